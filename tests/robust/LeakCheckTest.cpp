// The leak check that every test program and journey runs at its end stops all threads and scans their
// memory. Every game process has a thread-local block from the heap: the graphics driver's shader compiler
// is loaded at run time and keeps thread-local state. The sanitiser's runtime, left to itself, records the
// bounds of such a block by guessing at the C library's layout: a block that starts 16 bytes past a page
// boundary is taken to follow a header, and the allocator's own chunk header is read as one. The check then
// scans a range made of those bytes and its tracer crashes ("Tracer caught signal 11"). Where a block lands
// depends on every allocation before it, so the crash came now and then, or every time in one build.
// The test programs and the journey runner therefore tell the runtime not to guess (tests/support/
// TestEnvironment.cpp, tests/drive/DriveMain.cpp); the block is still scanned, as the heap chunk it is.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Present only in sanitised builds.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kPastHeader = 16; // where the runtime expects a block that follows a header

// The size of the module's thread-local block, as its program header gives it.
std::size_t threadLocalSize(const char* path) {
    struct Search {
        const char* path;
        std::size_t size;
    } search{path, 0};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (!info->dlpi_name || std::strcmp(info->dlpi_name, s->path) != 0) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_TLS) s->size = info->dlpi_phdr[i].p_memsz;
            return 1;
        },
        &search);
    return search.size;
}

} // namespace

TEST(LeakCheck, AThreadLocalBlockJustPastAPageBoundaryIsScannedSafely) {
    if (!__lsan_do_recoverable_leak_check) GTEST_SKIP() << "needs the leak sanitizer";
    void* module = dlopen(KV_THREAD_LOCAL_MODULE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    auto touch = reinterpret_cast<char* (*)()>(dlsym(module, "kvModuleTouch"));
    ASSERT_NE(touch, nullptr);
    const std::size_t size = threadLocalSize(KV_THREAD_LOCAL_MODULE);
    ASSERT_GT(size, 0u);

    // Chunks of the block's size come one after the other; take them until the next one starts just past a
    // page boundary, so that the loader's allocation of the block, on the first touch, gets that one.
    std::vector<void*> taken;
    std::uintptr_t last = 0, stride = 0;
    for (int i = 0; i < 100000; ++i) {
        void* chunk = std::malloc(size);
        taken.push_back(chunk);
        const auto at = reinterpret_cast<std::uintptr_t>(chunk);
        if (last != 0 && at > last && at - last < kPage) stride = at - last;
        last = at;
        if (stride != 0 && (at + stride) % kPage == kPastHeader) break;
    }
    const auto block = reinterpret_cast<std::uintptr_t>(touch());
    for (void* chunk : taken)
        std::free(chunk);
    ASSERT_EQ(block % kPage, kPastHeader) << "the block landed elsewhere; the case is not set up";

    // Crashes the program without the mend; finds no leak with it.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}
