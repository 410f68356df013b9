/*
 * Turns the command line into an Options value, or into a message and an exit code when the game
 * should not start. CLI11 fills the fields while parsing; the size and the server address are
 * checked afterwards on the finished text. The options are handed over as the last step, so each
 * early return leaves them unset, which tells the caller to print and quit.
 */
#include "desktop/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace desktop {
namespace {
constexpr int kBadOption = 2;
constexpr int kMinSide = 90;
constexpr int kMaxSide = 8192;

// The fourth conversion catches trailing text: "450x800" yields three values and passes,
// "450x800p" yields four and fails. The numbers may be written even when the answer is false, so a
// refused size must not be used.
bool parseSize(const std::string& text, int& w, int& h) {
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    return w >= kMinSide && h >= kMinSide && w <= kMaxSide && h <= kMaxSide;
}
} // namespace

ParseResult parseOptions(int argc, const char* const* argv) {
    CLI::App app{"Korvane: a hero-collection game of the Three Kingdoms.", "korvane"};
    Options o;
    std::string size;
    app.set_version_flag("--version", std::string("korvane ") + KV_VERSION);
    app.add_option("--server", o.server,
                   "Base address of the account check, web login and update manifest "
                   "(without it a local sandbox starts inside the game)");
    app.add_option(
        "--data-dir", o.dataDir,
        "Folder for settings, downloads and the built-in sandbox's accounts (default: the XDG data folder)");
    app.add_option("--content", o.contentDir,
                   "Folder of the baked content (default: the assets beside the program)");
    app.add_option("--account", o.account, "Account name to log in with");
    app.add_option("--size", size, "Window size in pixels, for example 450x800");
    app.add_option("--shot", o.shot,
                   "Run without a window on virtual time, write the screen to this PNG and quit");
    app.add_option("--frames", o.frames, "Frames (1/40 s each) to run before --shot takes the picture")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--seed", o.seed, "Seed of chance for --shot");
    ParseResult r;
    // CLI11 throws help and version as kinds of ParseError, so their handlers must stand before
    // the general one; they keep exit code 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.message = app.help();
        return r;
    } catch (const CLI::CallForVersion&) {
        r.message = std::string("korvane ") + KV_VERSION + "\n";
        return r;
    } catch (const CLI::ParseError& e) {
        r.exitCode = kBadOption;
        r.message = std::string("korvane: ") + e.what() + " (see --help)\n";
        return r;
    }
    if (!size.empty() && !parseSize(size, o.width, o.height)) {
        r.exitCode = kBadOption;
        r.message = "korvane: --size wants WIDTHxHEIGHT between 90 and 8192, for example 450x800\n";
        return r;
    }
    // rfind from position 0 tests only the beginning, so the scheme must lead and be in lower
    // case.
    if (!o.server.empty() && o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0) {
        r.exitCode = kBadOption;
        r.message = "korvane: --server wants an http:// or https:// address\n";
        return r;
    }
    r.options = o;
    return r;
}

} // namespace desktop
