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
#include <cstdio>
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

int told(int code, const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return code;
}

// Sets up the case in this process and runs the check: 0 when the check found no leak, else what went
// wrong, told on standard error. Crashes the program without the mend.
int scanBlockPastAPageBoundary() {
    void* module = dlopen(KV_THREAD_LOCAL_MODULE, RTLD_NOW);
    if (!module) return told(2, dlerror());
    auto touch = reinterpret_cast<char* (*)()>(dlsym(module, "kvModuleTouch"));
    const std::size_t size = threadLocalSize(KV_THREAD_LOCAL_MODULE);
    if (!touch || size == 0) return told(2, "the module has no thread-local block");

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
    if (block % kPage != kPastHeader) return told(3, "the block landed elsewhere; the case is not set up");

    if (__lsan_do_recoverable_leak_check() != 0) return told(4, "the check reported a leak");
    return 0;
}

} // namespace

// Where the loader puts the block depends on every allocation the process made before it, so the case is set
// up in a process of its own: the other tests of this program leave the heap as they like.
TEST(LeakCheck, AThreadLocalBlockJustPastAPageBoundaryIsScannedSafely) {
    if (!__lsan_do_recoverable_leak_check) GTEST_SKIP() << "needs the leak sanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child starts afresh rather than as a fork
    EXPECT_EXIT(std::_Exit(scanBlockPastAPageBoundary()), ::testing::ExitedWithCode(0), "");
}
