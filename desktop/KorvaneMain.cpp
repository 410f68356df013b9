// The desktop program: reads the options, starts the game in a window and runs it.
#include "desktop/Options.h"
#include "desktop/Runtime.h"

#include <cstdio>

// Options that yield no game end here, before anything is started. A run with --shot is headless:
// it steps, takes its picture and exits. Any other run stays in the window loop and returns that
// loop's exit code.
int main(int argc, char** argv) {
    desktop::ParseResult parsed = desktop::parseOptions(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const desktop::Options& o = *parsed.options;
    desktop::RuntimeOptions ro;
    ro.server = o.server;
    ro.dataDir = o.dataDir;
    ro.contentDir = o.contentDir;
    ro.account = o.account;
    ro.headless = !o.shot.empty();
    ro.seed = o.seed;
    ro.width = o.width;
    ro.height = o.height;
    std::string error;
    auto runtime = desktop::Runtime::create(ro, &error);
    if (!runtime) {
        std::fprintf(stderr, "korvane: %s\n", error.c_str());
        return 1;
    }
    if (!ro.headless) return runtime->run();
    // With the default 80 frames of 25 ms each, the picture shows the game after 2 virtual
    // seconds.
    runtime->step(o.frames);
    if (!runtime->screenshot(o.shot, &error)) {
        std::fprintf(stderr, "korvane: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
