#pragma once
// The figures measured on the real game: the client headless on the baked content, with the sandbox
// in the same process, driven by the journey runner (its scripts reach the scenes to measure).
#include "Figures.h"

#include <string>
#include <vector>

namespace bench {

struct GameBenchOptions {
    std::string self;       // this program, run again for figures that need a process of their own
    std::string contentDir; // baked assets
    std::string dataDir;    // a scratch folder, emptied first
    std::string journeysDir;
    std::string benchJourneysDir;
    int framesPerScene = 400;
    int battles = 50;
    int windows = 500;
    double idleSeconds = 10;  // real time idling in the town and on the campaign map, each
    bool fullChapter = false; // peak memory over all of chapter 1, else over its first stage
};

// Process start (of `self`, run again as `self --first-login-frame CONTENT DATA`) to the first drawn
// frame of the login.
Figure startToFirstLoginFrame(const std::string& self, const std::string& contentDir,
                              const std::string& dataDir);
// The child's side: starts the game, draws its first frame, prints the monotonic microseconds.
int firstLoginFrameChild(const std::string& contentDir, const std::string& dataDir);
// The child's side of the peak memory: plays the journey, prints the peak resident MB.
int chapterPeakChild(const GameBenchOptions& options, const std::string& journey);
// Every table of the start-up bootstrap, read from the baked content.
Figure tablesLoaded(const std::string& contentDir);
// The field battle's growth with its units alone (in a game of its own).
std::vector<Figure> fieldFigures(const GameBenchOptions& options);
// Town, card battle and real-time battle, windows, memory: in table order.
std::vector<Figure> playedFigures(const GameBenchOptions& options);

} // namespace bench
