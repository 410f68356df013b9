// Linked into every unit-test program: the environment the tests expect, whether they run under ctest or
// by hand. Variables already set win, so a developer can point a run elsewhere.

#include "core/Singleton.h"
#include "support/SourceTree.h"

#include <cstdlib>

#include <gtest/gtest.h>

// Mesa keeps driver allocations until the process ends; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:dri\nleak:libLLVM\nleak:swrast_dri\n"
           "leak:libglapi\nleak:libdbus\n";
}

// The sanitiser's runtime guesses the bounds of each thread-local block that a module loaded at run time
// (the graphics driver's compiler) gets from the heap, and now and then guesses from the allocator's own
// chunk header; the leak check then scans a range made of those bytes and crashes. Unguessed, such a block
// is still scanned, as the heap chunk it is (tests/robust/LeakCheckTest.cpp).
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

std::filesystem::path testsupport::sourceTree() {
    return KV_SOURCE_DIR;
}

const char* testsupport::assetDir() {
    return KV_TEST_ASSET_DIR;
}

// Present only in sanitised builds.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace {

// The leak check runs once all tests are done, while the program is still whole. Left to the exit handlers,
// it now and then met a library thread that was ending, and its thread stop crashed ("Tracer caught signal
// 11"), failing a test program that leaked nothing. Run here, it disables the exit-time check.
class LeakCheckAtEnd : public ::testing::Environment {
public:
    void TearDown() override {
        // The game's singletons end while the program is whole, as the game root ends them: left to static
        // destruction, a handler would unregister from a network client already gone.
        core::destroyAllSingletons();
        if (__lsan_do_leak_check) __lsan_do_leak_check();
    }
};

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Software GL draws on this thread: its worker threads made the leak sanitizer's exit-time thread stop
    // crash now and then ("Tracer caught signal 11"), failing a test that did nothing wrong.
    setenv("LP_NUM_THREADS", "0", 0);
    // Its shader cache is written to disk by a thread of its own, which may still be busy when the leak
    // check stops every thread: that crashed the check too, after a test that had passed.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("KV_ASSET_DIR", testsupport::assetDir(), 0);
    ::testing::AddGlobalTestEnvironment(new LeakCheckAtEnd); // gtest owns it
    return true;
}();
} // namespace
