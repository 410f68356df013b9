#pragma once
// The command line of the desktop host.
#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct Options {
    std::string server;     // empty: the sandbox starts inside the process
    std::string dataDir;    // empty: the XDG data folder
    std::string contentDir; // empty: the assets beside the program
    std::string account;
    int width = 0, height = 0; // window size; 0 = fit the screen
    // Headless picture: run `frames` frames of virtual time with `seed`, write a PNG, quit.
    std::string shot;
    int frames = 80;
    uint64_t seed = 1;
};

struct ParseResult {
    std::optional<Options> options; // set when the game should start
    int exitCode = 0;               // otherwise: 0 after --help/--version, non-zero on a bad option
    std::string message;            // text to print (help, version or the one-line error)
};

ParseResult parseOptions(int argc, const char* const* argv);

} // namespace desktop
