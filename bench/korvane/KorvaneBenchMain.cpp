// korvane-bench [--quick | --full-chapter | --lists | --field | --sprites]: the game's speed and memory
// figures, one line each with its budget and "ok" or "MISS". Runs the real client headless on software GL
// over the baked content; build it with the release preset for figures that mean anything. The peak
// memory is taken over the first stage of chapter 1, which keeps the run under a minute; --full-chapter
// plays all of chapter 1 for it (some minutes). --quick plays fewer frames, windows and battles (a smoke
// run, not the figures). --lists measures the long lists alone, --field the field battle's growth alone,
// --sprites the race of moving sprites against SDL's renderer alone.
#include "GameBench.h"
#include "ListBuild.h"
#include "SpriteRace.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // Headless, silent, and the same software GL as the tests.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string self = fs::canonical("/proc/self/exe").string();
    if (argc == 4 && std::string(argv[1]) == "--first-login-frame")
        return bench::firstLoginFrameChild(argv[2], argv[3]);
    bench::GameBenchOptions o;
    o.self = self;
    o.journeysDir = std::string(KV_SOURCE_DIR) + "/tests/journeys";
    o.benchJourneysDir = std::string(KV_SOURCE_DIR) + "/bench/korvane/journeys";
    if (argc == 5 && std::string(argv[1]) == "--chapter-peak") {
        o.contentDir = argv[2];
        o.dataDir = argv[3];
        return bench::chapterPeakChild(o, argv[4]);
    }
    const std::string mode = argc == 2 ? argv[1] : "";
    const bool quick = mode == "--quick";
    if (mode == "--lists") {
        // The list figures alone: they need no game.
        bench::report(bench::listBuildGrowth(640, 6400, 5));
        bench::report(bench::listScrollCost(64, 6400, 400));
        return bench::allMet() ? 0 : 1;
    }
    if (mode == "--sprites") {
        bench::report(bench::spriteRace(5000, 150));
        return bench::allMet() ? 0 : 1;
    }
    if (argc > 2 || (argc == 2 && !quick && mode != "--full-chapter" && mode != "--field")) {
        std::fprintf(stderr,
                     "usage: korvane-bench [--quick | --full-chapter | --lists | --field | --sprites]\n");
        return 2;
    }
    o.fullChapter = mode == "--full-chapter";

    const char* assets = std::getenv("KV_ASSET_DIR");
    o.contentDir =
        assets && *assets ? assets : (fs::path(self).parent_path().parent_path() / "assets").string();
    if (!fs::is_directory(o.contentDir)) {
        std::fprintf(stderr, "no baked content at %s (set KV_ASSET_DIR)\n", o.contentDir.c_str());
        return 1;
    }
    setenv("KV_ASSET_DIR", o.contentDir.c_str(), 1);
    o.dataDir = (fs::temp_directory_path() / ("korvane-bench-" + std::to_string(getpid()))).string();
    if (quick) {
        o.framesPerScene = 40;
        o.battles = 2;
        o.windows = 10;
        o.idleSeconds = 2;
    }

    if (mode == "--field") {
        for (const bench::Figure& f : bench::fieldFigures(o))
            bench::report(f);
        fs::remove_all(o.dataDir);
        return bench::allMet() ? 0 : 1;
    }
    std::printf("korvane-bench%s: figure, value, budget, verdict\n", quick ? " (quick)" : "");
    bench::report(bench::startToFirstLoginFrame(self, o.contentDir, o.dataDir + "/start"));
    bench::report(bench::tablesLoaded(o.contentDir));
    for (const bench::Figure& f : bench::playedFigures(o))
        bench::report(f);
    bench::report(bench::spriteRace(5000, quick ? 20 : 150));
    bench::report(bench::listBuildGrowth(640, 6400, quick ? 1 : 5));
    bench::report(bench::listScrollCost(64, 6400, quick ? 80 : 400));
    fs::remove_all(o.dataDir);
    std::printf("%s\n", bench::allMet() ? "all figures within budget" : "some figures MISS their budget");
    return bench::allMet() ? 0 : 1;
}
