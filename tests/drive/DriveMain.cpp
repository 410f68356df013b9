// korvane-drive [game options] [--gallery DIR] FILE
// korvane-drive --coverage GALLERY [UNSHOWN-GUIDES]
// korvane-drive --overlaps GALLERY
// korvane-drive [game options] --monkey SEED ACTIONS
// korvane-drive --window ... plays in a real window on $DISPLAY, on real time, with real mouse and keys.
// Plays one journey (FILE, or "-" for standard input) against the game, headless on virtual time, and
// exits non-zero at the first failing step with the line, the open windows and a screenshot.
#include "EngineStage.h"
#include "Gallery.h"
#include "Journey.h"
#include "Runner.h"
#include "SourceTree.h"

#include "desktop/Options.h"
#include "desktop/Runtime.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kShotWidth = 720, kShotHeight = 1280;
constexpr int kWindowWidth = 360, kWindowHeight = 640; // a real window: half the design size

// The journey's name in the gallery: its path below the journeys folder, with dots for slashes.
std::string journeyName(const std::string& file) {
    if (file == "-") return "stdin";
    fs::path p = fs::weakly_canonical(file);
    std::string s = p.string();
    auto at = s.find("/journeys/");
    std::string rel = at == std::string::npos ? p.filename().string() : s.substr(at + 10);
    if (rel.size() > 8 && rel.substr(rel.size() - 8) == ".journey") rel.resize(rel.size() - 8);
    for (auto& c : rel)
        if (c == '/') c = '.';
    return rel;
}

} // namespace

// Present only in sanitised builds.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

// As in the test programs (tests/support/TestEnvironment.cpp): the runtime's guess at the bounds of the
// graphics driver's thread-local blocks crashed the leak check now and then; the blocks are scanned as the
// heap chunks they are.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    // korvane-drive --coverage GALLERY [UNSHOWN-GUIDES]: fails, naming them, when window layouts were
    // opened by no journey; with the list of the guides no rule of the game shows, also when a guide with
    // steps was shown by no journey, or a listed one was shown after all.
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--coverage") {
        const char* assets = std::getenv("KV_ASSET_DIR");
        const std::string assetDir = assets ? assets : "assets";
        auto unopened = drive::Gallery::unopenedLayouts(argv[2], assetDir);
        for (const auto& layout : unopened)
            std::cout << layout
                      << ": no journey opened this window layout; add one that opens its window (or `show "
                      << layout << "`)\n";
        std::vector<std::string> unshown;
        if (argc == 4) {
            if (!fs::is_regular_file(argv[3])) {
                std::cout << argv[3] << ": no such list of unshown guides\n";
                return 1;
            }
            unshown = drive::Gallery::unshownGuides(argv[2], assetDir, argv[3]);
        }
        for (const auto& fault : unshown)
            std::cout << fault << "\n";
        return unopened.empty() && unshown.empty() ? 0 : 1;
    }
    // korvane-drive --overlaps GALLERY: fails, naming them, when a shot of any journey held texts that
    // overlap or run off the screen.
    if (argc == 3 && std::string(argv[1]) == "--overlaps") {
        const auto faults = drive::Gallery::unreadableTexts(argv[2]);
        for (const auto& f : faults)
            std::cout << f << "\n";
        if (!faults.empty()) std::cout << faults.size() << " texts a player cannot read whole\n";
        return faults.empty() ? 0 : 1;
    }
    std::string gallery, file;
    std::vector<std::string> monkey; // seed and actions
    bool window = false;
    std::vector<const char*> gameArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--gallery" && i + 1 < argc)
            gallery = argv[++i];
        else if (a == "--window")
            window = true;
        else if (a == "--monkey" && i + 2 < argc) {
            monkey = {argv[i + 1], argv[i + 2]};
            i += 2;
        } else if (i == argc - 1 && monkey.empty())
            file = a;
        else
            gameArgs.push_back(argv[i]);
    }
    std::string journeysDir = (drive::sourceTree() / "tests/journeys").string();
    // The monkey plays from the town of a seasoned account: the opening journey, then the random play.
    if (!monkey.empty()) file = (fs::path(journeysDir) / "robust" / "monkey-start.journey").string();
    if (file.empty() || file.rfind("--", 0) == 0) {
        std::cerr
            << "usage: korvane-drive [game options] [--gallery DIR] FILE   (FILE - reads standard input)\n"
               "       korvane-drive [game options] --monkey SEED ACTIONS\n"
               "       korvane-drive --window ...   (in a real window on $DISPLAY, real time and input)\n";
        return 2;
    }
    desktop::ParseResult parsed = desktop::parseOptions(static_cast<int>(gameArgs.size()), gameArgs.data());
    if (!parsed.options) {
        std::cerr << parsed.message << "\n";
        return parsed.exitCode == 0 ? 2 : parsed.exitCode;
    }
    const desktop::Options& game = *parsed.options;

    fs::path here = file == "-" ? fs::current_path() : fs::path(file).parent_path();
    drive::Script script = drive::readScript(file, journeysDir);
    if (!monkey.empty()) {
        drive::Step step{file, 0, "monkey", monkey, {false, false}, "monkey " + monkey[0] + " " + monkey[1]};
        script.steps.push_back(step);
    }

    desktop::RuntimeOptions options;
    options.headless = !window;
    options.server = game.server;
    options.account = game.account;
    options.width = window ? kWindowWidth : kShotWidth;
    options.height = window ? kWindowHeight : kShotHeight;
    // The assets: the option, else the tests' KV_ASSET_DIR, else the bake's folder beside the program.
    options.contentDir = game.contentDir;
    if (options.contentDir.empty() && std::getenv("KV_ASSET_DIR"))
        options.contentDir = std::getenv("KV_ASSET_DIR");
    if (options.contentDir.empty())
        options.contentDir =
            (fs::weakly_canonical(fs::path(argv[0])).parent_path().parent_path() / "assets").string();
    // Each journey starts from nothing: its own data folder, removed afterwards unless one was given.
    fs::path data = game.dataDir;
    bool ownData = data.empty();
    if (ownData) {
        data = fs::temp_directory_path() / ("korvane-drive-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
    }
    options.dataDir = data.string();
    // The game's tables are read through the same folder.
    if (!options.contentDir.empty()) ::setenv("KV_ASSET_DIR", options.contentDir.c_str(), 1);

    // Leading `sandbox account NAME` steps choose the account the game logs in with.
    size_t chosen = 0;
    while (chosen < script.steps.size() && script.steps[chosen].verb == "sandbox" &&
           script.steps[chosen].args.size() == 2 && script.steps[chosen].args[0] == "account")
        options.account = script.steps[chosen++].args[1];
    script.steps.erase(script.steps.begin(), script.steps.begin() + static_cast<long>(chosen));
    // A prepared account (tests/journeys/accounts/NAME.json, in the sandbox's own account format) is put
    // in place before the sandbox starts, so the journey begins from that state.
    if (!options.account.empty() && game.server.empty()) {
        fs::path prepared = fs::path(journeysDir) / "accounts" / (options.account + ".json");
        if (fs::exists(prepared)) {
            fs::create_directories(data / "sandbox" / "accounts");
            fs::copy_file(prepared, data / "sandbox" / "accounts" / prepared.filename(),
                          fs::copy_options::overwrite_existing);
        }
    }

    // Without a gallery the screenshots (of a failure too) go to a folder of the temporary directory.
    if (gallery.empty()) gallery = (fs::temp_directory_path() / "korvane-drive").string();
    drive::Gallery shots(gallery, journeyName(file));
    // A second game a journey starts puts its shots into the same gallery.
    ::setenv("KV_DRIVE_GALLERY", gallery.c_str(), 1);
    std::string error;
    bool passed = false, started = false;
    std::string failure;
    if (script.error.empty()) {
        auto stage = drive::EngineStage::start(options, error);
        if (stage) {
            started = true;
            drive::Runner runner(*stage, shots, std::cout);
            passed = runner.play(script);
            failure = runner.failure();
        } else {
            failure = "the game did not start: " + error;
        }
    } else {
        failure = script.error;
    }
    if (!started && !failure.empty()) std::cout << failure << "\n";
    shots.finish(passed, failure, options.contentDir);
    if (ownData) fs::remove_all(data);
    if (passed) std::cout << "journey passed: " << script.steps.size() << " steps\n";
    // The leak check runs here, the game ended and its threads joined, as the unit tests run theirs; the
    // exit handlers would meet whatever a library is still tearing down.
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    return passed ? 0 : 1;
}
