#include "GameBench.h"
#include "FieldBattle.h"
#include "FrameFigures.h"

#include "drive/EngineStage.h"
#include "drive/Gallery.h"
#include "drive/Journey.h"
#include "drive/Runner.h"

#include "battle/control/UserController.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "core/notice/KVScollLabel.h"
#include "cscommon/GameTypes.h"
#include "cscommon/Log.h"
#include "cscommon/battle/Random.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/AssetFolders.h"
#include "data/BootSteps.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "desktop/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/items/pack/BackPackWnd.h"
#include "features/items/pack/PackWndMgr.h"
#include "ui/WndBase.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace bench {
namespace {

constexpr int kWarmUpFrames = 40;
constexpr int kBlendedFrames = 40;    // frames of the full-screen blended picture, before and after a scene
constexpr int kWindowOpenFrames = 80; // a window that has not appeared after 2 s never will
constexpr int kWindowCloseFrames = 120;
constexpr int kCardRounds = 8;       // the card battle is measured over this many of the player's blows
constexpr int kBattleFrames = 120;   // each battle of the growth run: opening and first blows
constexpr int kRealTimeChapter = 14; // the real-time campaign's stages
constexpr int kGrowthStages = 5;     // the growth run fights stages 1 to 5 in turn
constexpr double kMicrosPerMilli = 1000;
constexpr const char* kStandInHero = "zhaoYun1";
constexpr int kBackpackPieces = 500;
constexpr int kBenchPieceUid = 800000; // far above the uids the sandbox hands out
constexpr const char* kBenchPieces[] = {"zb_tieJian", "zb_buYi"};
constexpr int kListHeroes = 100;
constexpr int kBenchHeroUid = 5000; // far above the lord's own heroes
constexpr const char* kBenchHeroes[] = {"guanYu", "zhangFei", "zhaoYun", "caoCao", "liuBei"};
constexpr int kFillFrames = 480;  // the last cells of a long list fill in, one a frame
constexpr int kDragFrames = 240;  // then the finger drags it
constexpr int kStrokeFrames = 40; // a drag up or down the list
constexpr float kStrokeStep = 12; // points a frame
constexpr const char* kStandInName = "Zhao Yun";
constexpr int kStandInLevel = 12;
constexpr int kWindowWidth = 720, kWindowHeight = 1280; // the design size, one pixel a point
constexpr double kScreenPixels = double(kWindowWidth) * kWindowHeight;
// Memory means little under the sanitizers, which keep freed blocks and shadow every byte.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kBuildKind = "sanitised build";
#elif defined(NDEBUG)
constexpr const char* kBuildKind = "release build";
#else
constexpr const char* kBuildKind = "debug build";
#endif

// The town's own buttons that open a window of their own.
const char* const kTownButtons[] = {
    "Button_97_zhuanHuan", "Button_98", "Button_99", "Button_100", "Button_101", "Button_25", "Button_26",
    "Button_27",           "Button_32", "Button_29", "Button_30",  "Button_31",  "Button_33"};

// Progress on standard error, with the seconds since the start.
void phase(const char* what) {
    static const int64_t start = nowMicros();
    std::fprintf(stderr, "bench: %6.1f s  %s\n", double(nowMicros() - start) / 1e6, what);
}

// The window drawn last (on top), or null.
WndBase* topWindow(eng::Node* node) {
    if (!node || !node->isVisible()) return nullptr;
    WndBase* found = nullptr;
    if (auto* w = dynamic_cast<WndBase*>(node); w && w->isOpened()) found = w;
    for (const auto& child : node->getChildren())
        if (WndBase* deeper = topWindow(child.get())) found = deeper;
    return found;
}

// One run of the game with a journey runner over it.
class Game {
public:
    static std::unique_ptr<Game> start(const GameBenchOptions& o, const std::string& data,
                                       const std::string& account) {
        fs::remove_all(data);
        fs::create_directories(data);
        // The journeys' screenshots go to the run's scratch folder, which is removed at the end.
        std::unique_ptr<Game> g(new Game(o, data + "/shots"));
        desktop::RuntimeOptions options;
        options.contentDir = o.contentDir;
        options.dataDir = data;
        options.account = account;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        std::string error;
        g->_stage = drive::EngineStage::start(options, error);
        if (!g->_stage) {
            std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
            return nullptr;
        }
        return g;
    }

    // Plays a journey file (an account line at its top is left out: the game was started with one).
    bool play(const std::string& file) {
        drive::Script script = drive::readScript(file, _options.journeysDir);
        if (!script.error.empty()) {
            std::fprintf(stderr, "%s\n", script.error.c_str());
            return false;
        }
        std::erase_if(script.steps, [](const drive::Step& s) { return s.verb == "sandbox"; });
        std::ostringstream out;
        drive::Runner runner(*_stage, _gallery, out);
        if (runner.play(script)) return true;
        std::fprintf(stderr, "%s: %s\n", file.c_str(), runner.failure().c_str());
        return false;
    }

    desktop::Runtime& runtime() { return _stage->runtime(); }
    drive::Stage& stage() { return *_stage; }

    // Frames of the running scene: the game's own work (update and the draw list) and the whole
    // frame with rasterising, per frame in ms, and the most draw calls of a frame.
    struct SceneCost {
        std::vector<double> own, whole;
        std::vector<double> screens;   // pixels filled per frame, in screens' worth (overdraw counted)
        std::vector<double> rasterCpu; // ms of processor time, all threads, rasterising a frame
        int drawCalls = 0;
        // The whole frame as the window's loop draws it (only where it changed), in wall ms, and the
        // full-screen blended picture measured around it.
        std::vector<double> asDrawn, blended;
    };
    SceneCost measure(int frames) {
        SceneCost cost;
        warmUp();
        measureBlended(cost);
        measureMore(frames, cost);
        measureBlended(cost);
        return cost;
    }
    // The rasteriser's unit of cost in the same run: frames of one full-screen blended picture. The
    // game's next frame is drawn whole.
    void measureBlended(SceneCost& cost) {
        const std::vector<double> ms = blendedScreens(runtime(), kBlendedFrames);
        cost.blended.insert(cost.blended.end(), ms.begin(), ms.end());
        runtime().drawFrame();
    }
    void warmUp() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            runtime().step(1);
            runtime().drawFrame();
        }
    }
    // Adds `frames` more frames to `cost`; `before` (when given) runs ahead of each, unmeasured.
    void measureMore(int frames, SceneCost& cost, const std::function<void(int)>& before = {}) {
        for (int i = 0; i < frames; ++i) {
            if (before) before(i);
            const int64_t start = nowMicros(), cpuStart = threadCpuMicros();
            runtime().step(1);
            const double update = double(nowMicros() - start),
                         updateCpu = double(threadCpuMicros() - cpuStart);
            // First as the window's loop draws it: only what changed since the frame before.
            const desktop::DrawCost changes = runtime().drawFrame(true);
            cost.asDrawn.push_back((update + double(changes.listMicros + changes.rasterMicros)) /
                                   kMicrosPerMilli);
            const desktop::DrawCost draw = runtime().drawFrame();
            // The game's own work in the main thread's processor time: other programs on the machine
            // do not count. The whole frame is wall time, the rasteriser's threads included.
            cost.own.push_back((updateCpu + double(changes.listCpuMicros + changes.endCpuMicros)) /
                               kMicrosPerMilli);
            cost.whole.push_back((update + double(draw.listMicros + draw.rasterMicros)) / kMicrosPerMilli);
            cost.drawCalls = std::max(cost.drawCalls, draw.drawCalls);
            cost.screens.push_back(draw.pixels / kScreenPixels);
            cost.rasterCpu.push_back(double(draw.rasterCpuMicros) / kMicrosPerMilli);
        }
    }

    // A way to open a window: a tap on a widget of the open windows, or a layout shown as a window.
    struct Opener {
        std::string name;
        bool tap = false;
    };

    // Opens a window and says how long the game took until it was on screen (ms of work over the
    // frames from the release of the touch, or the call, to its appearance), then closes it as its
    // own close button does. Negative when no window came or it did not close.
    double openAndClose(const Opener& opener) {
        const size_t before = _stage->windows().size();
        int64_t start = 0;
        if (opener.tap) {
            const drive::WidgetInfo* target = nullptr;
            const std::vector<drive::WindowInfo> windows = _stage->windows();
            for (const drive::WindowInfo& window : windows)
                for (const drive::WidgetInfo& w : window.widgets)
                    if (w.path == opener.name || w.path.ends_with("/" + opener.name)) target = &w;
            if (!target || !target->touchable) return -1;
            const float x = target->box.midX(), y = target->box.midY();
            _stage->touch(drive::TouchPhase::Began, x, y);
            _stage->frame();
            start = nowMicros();
            _stage->touch(drive::TouchPhase::Ended, x, y);
        } else {
            start = nowMicros();
            std::string error;
            if (!_stage->show(opener.name, error)) return -1;
        }
        double took = -1;
        for (int i = 0; i < kWindowOpenFrames && took < 0; ++i) {
            if (_stage->windows().size() > before) took = double(nowMicros() - start) / kMicrosPerMilli;
            if (took < 0) _stage->frame();
        }
        if (took < 0) return -1;
        if (WndBase* top = topWindow(runtime().scene())) top->close(true);
        for (int i = 0; i < kWindowCloseFrames; ++i) {
            _stage->frame();
            if (_stage->windows().size() <= before) {
                _stage->takeFaults();
                return took;
            }
        }
        return -1;
    }

    // A long list as the player meets it: `open` shows it (that frame is timed, in ms of the game's own
    // work), then the frames while its cells fill in, then, filled, the frames while the finger drags it
    // up and down, a stroke of 40 frames each way through the middle of the screen.
    void measureList(const std::function<bool()>& open, double& openMs, SceneCost& fill, SceneCost& cost) {
        warmUp();
        const int64_t cpuStart = threadCpuMicros();
        if (!open()) return;
        runtime().step(1);
        const desktop::DrawCost draw = runtime().drawFrame();
        openMs = double(threadCpuMicros() - cpuStart + draw.listCpuMicros) / kMicrosPerMilli;
        measureMore(kFillFrames, fill);
        const eng::Vec2 middle{kWindowWidth / 2.0f, kWindowHeight / 2.0f};
        eng::Vec2 finger = middle;
        measureMore(kDragFrames, cost, [&](int frame) {
            const int stroke = frame % (2 * kStrokeFrames);
            if (stroke == 0) {
                finger = middle;
                runtime().touchDown(finger);
            } else if (stroke == kStrokeFrames) {
                runtime().touchUp(finger);
                runtime().touchDown(finger);
            } else {
                finger.y += stroke < kStrokeFrames ? kStrokeStep : -kStrokeStep;
                runtime().touchMove(finger);
            }
        });
        runtime().touchUp(finger);
    }

    // The backpack with `pieces` pieces of equipment more than the lord's own, its equipment page opened
    // (five rows filled, every row made) and dragged through; the pieces go again and the group closes.
    bool backpack(int pieces, double& openMs, SceneCost& fill, SceneCost& cost) {
        for (int k = 0; k < pieces; ++k) {
            GoodsMsg piece;
            piece.set_uid(kBenchPieceUid + k);
            piece.set_id(kBenchPieces[k % 2]);
            piece.set_num(1);
            piece.set_gdstype(cscommon::GoodsEquipment);
            backPack().addItem(piece);
        }
        const bool opened = PackWndMgr::openInRunningScene();
        PackWndMgr* group = PackWndMgr::peekInstance();
        BackPackWnd* pack = group ? group->backPackWnd() : nullptr;
        if (opened && pack) {
            measureList(
                [pack] {
                    pack->loadGoodsInfos(PackEquipment);
                    return true;
                },
                openMs, fill, cost);
            group->onQuit();
            runtime().step(2);
        }
        for (int k = 0; k < pieces; ++k)
            backPack().removeItem(kBenchPieceUid + k, 1);
        return opened && pack;
    }

    // The hero list with `heroes` heroes more than the lord's own, opened from nothing (ten cells at
    // once, then one a frame) and dragged through; the heroes go again and the group closes.
    bool heroList(int heroes, double& openMs, SceneCost& fill, SceneCost& cost) {
        for (int k = 0; k < heroes; ++k) {
            HeroMsg hero;
            hero.set_uid(kBenchHeroUid + k);
            hero.set_id(kBenchHeroes[k % std::size(kBenchHeroes)]);
            hero.set_level(1 + k % 40);
            hero.set_star(1 + k % 3);
            hero.set_shape(1);
            wuJiangManager().addWuJiang(hero);
        }
        bool opened = false;
        measureList(
            [&opened] {
                opened = HeroWndMgr::openInRunningScene();
                return opened;
            },
            openMs, fill, cost);
        if (HeroWndMgr* group = HeroWndMgr::peekInstance()) group->onQuit();
        runtime().step(2);
        for (int k = 0; k < heroes; ++k)
            wuJiangManager().removeWuJiang(kBenchHeroUid + k);
        return opened;
    }

    // A real-time campaign stage on automatic, for `frames` frames, then an empty scene in its place.
    bool fight(int mission, int frames, SceneCost* cost) {
        cscommon::seedRandom(unsigned(1000 + mission));
        MyUserDefault::getInstance()->setBoolForkey(UserController::kAutoFightKey, true);
        TollgateInfo* stage =
            TollgateManager::getInstance()->getTollgateInfoOrCreate(kRealTimeChapter, mission);
        if (!stage) return false;
        stage->resetSceneIndex();
        BattleSceneDef* scene = stage->getCurScene();
        if (!scene) return false;
        scene->startDialogue.clear();
        scene->endDialogue.clear();
        // A hero of the player's own in the campaign hero's place, as the campaign's own fights do.
        for (BattlePlayerDef& player : scene->players) {
            if (player.team != TeamSelf) continue;
            BattlePlayerDef hero;
            hero.initWithHeroInfo(kStandInHero, kStandInLevel, TeamCapturable, false);
            player.hero = hero.hero;
            player.name = kStandInName;
        }
        PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
        PveBattleStatistics::getInstance()->setCurMissionIdx(kRealTimeChapter, mission);
        eng::Ptr<Battle> battle = Battle::createWithDef(*scene, BattleType::Pve, stage);
        if (!battle) return false;
        eng::Director::get().replaceScene(battle);
        battle.reset();
        runtime().step(2);
        if (cost)
            *cost = measure(frames);
        else
            runtime().step(frames);
        eng::Director::get().replaceScene(eng::Scene::create());
        runtime().step(3);
        return Battle::getInstance() == nullptr;
    }

private:
    Game(const GameBenchOptions& o, const std::string& shots) : _options(o), _gallery(shots, "bench") {}
    GameBenchOptions _options;
    drive::Gallery _gallery;
    std::unique_ptr<drive::EngineStage> _stage;
};

Figure unmeasured(std::string name, double budget, std::string unit, std::string why) {
    Figure f{std::move(name), 0, budget, std::move(unit)};
    f.measured = false;
    f.note = std::move(why);
    return f;
}

void sceneFigures(std::vector<Figure>& own, std::vector<Figure>& whole, std::vector<Figure>& calls,
                  const std::string& scene, const Game::SceneCost& c) {
    auto median = [](const std::vector<double>& v) {
        char note[48];
        std::snprintf(note, sizeof note, "median %.2f ms", percentile(v, 0.5));
        return std::string(note);
    };
    own.push_back(
        {"game's own work per frame, p99, " + scene, percentile(c.own, 0.99), 1, "ms", false, median(c.own)});
    // The software GL rasterises on every core, so the whole frame depends on what else the machine runs.
    char load[128];
    std::snprintf(load, sizeof load,
                  ", %.2f screens filled in %.1f ms of processor time, machine load %.1f on %u cores",
                  percentile(c.screens, 0.5), percentile(c.rasterCpu, 0.5), loadAverage(),
                  std::thread::hardware_concurrency());
    whole.push_back({"whole frame with rasterising, p99, " + scene, percentile(c.whole, 0.99), 12.5, "ms",
                     false, median(c.whole) + load});
    calls.push_back({"draw calls, " + scene, double(c.drawCalls), 40, "calls"});
}

void frameFigures(std::vector<Figure>& out, const std::string& scene, const Game::SceneCost& c) {
    out.push_back(frameAgainstBlended(scene, c.asDrawn, c.blended));
    out.push_back(pixelsFilled(scene, c.screens));
}

void unmeasuredScene(std::vector<Figure>& own, std::vector<Figure>& whole, std::vector<Figure>& calls,
                     const std::string& scene, const std::string& why) {
    own.push_back(unmeasured("game's own work per frame, p99, " + scene, 1, "ms", why));
    whole.push_back(unmeasured("whole frame with rasterising, p99, " + scene, 12.5, "ms", why));
    calls.push_back(unmeasured("draw calls, " + scene, 40, "calls", why));
}

} // namespace

int firstLoginFrameChild(const std::string& contentDir, const std::string& dataDir) {
    desktop::RuntimeOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    options.width = kWindowWidth;
    options.height = kWindowHeight;
    std::string error;
    auto runtime = desktop::Runtime::create(options, &error);
    if (!runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The first scene is run at the first frame; the frame that draws it is the first one seen.
    while (!runtime->scene() && !runtime->hasEnded())
        runtime->step(1);
    runtime->drawFrame();
    std::printf("%lld\n", static_cast<long long>(nowMicros()));
    std::fflush(stdout);
    std::_Exit(0); // the time is taken; tearing down is not part of it
}

namespace {
// Runs this program again with `args`; its standard output, or nullopt when it failed.
std::optional<std::string> runChild(const std::string& self, std::vector<std::string> args,
                                    int64_t* startedAt) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    args.insert(args.begin(), self);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (startedAt) *startedAt = nowMicros();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}
} // namespace

Figure startToFirstLoginFrame(const std::string& self, const std::string& contentDir,
                              const std::string& dataDir) {
    const std::string name = "process start to the first login frame";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    int64_t start = 0;
    const std::optional<std::string> out =
        runChild(self, {"--first-login-frame", contentDir, dataDir}, &start);
    const long long shown = out ? std::atoll(out->c_str()) : 0;
    if (shown <= start) return unmeasured(name, 0.5, "s", "the game did not start");
    return {name, double(shown - start) / 1e6, 0.5, "s"};
}

int chapterPeakChild(const GameBenchOptions& o, const std::string& journey) {
    auto game = Game::start(o, o.dataDir, "benchChapter");
    if (!game || !game->play(journey)) return 1;
    std::printf("%.2f\n", peakResidentMB());
    std::fflush(stdout);
    std::_Exit(0);
}

Figure tablesLoaded(const std::string& contentDir) {
    cscommon::FolderFiles files(contentDir, cscommon::assetFolders());
    cscommon::setLogSink([](std::string_view) {});
    std::vector<double> runs;
    bool ok = true;
    for (int i = 0; i < 5; ++i) {
        destroyBootTables();
        GoodsBaseData::destroy();
        const int64_t start = nowMicros();
        ok = ok && GoodsBaseData::create(files) != nullptr;
        runs.push_back(double(nowMicros() - start) / kMicrosPerMilli);
    }
    cscommon::setLogSink({});
    destroyBootTables();
    GoodsBaseData::destroy();
    if (!ok) return unmeasured("all tables loaded", 50, "ms", "the bootstrap failed on the content");
    return {"all tables loaded", percentile(runs, 0.5), 50, "ms", false, "median of 5"};
}

std::vector<Figure> fieldFigures(const GameBenchOptions& o) {
    auto game = Game::start(o, o.dataDir + "/field", "benchLord");
    if (!game || !game->play(o.journeysDir + "/road/login.journey"))
        return {unmeasured("field battle update, 48 more units against 8 more", 7, "x", "no town")};
    return fieldBattleGrowth(game->runtime(), o.framesPerScene);
}

std::vector<Figure> playedFigures(const GameBenchOptions& o) {
    std::vector<Figure> own, whole, calls, rest, frames;
    const std::string bj = o.benchJourneysDir + "/";

    phase("playing chapter 1");
    // Peak memory in a process of its own, so that nothing else has raised its peak.
    const std::string chapter =
        o.journeysDir + (o.fullChapter ? "/road/chapter-one.journey" : "/road/first-stage.journey");
    Figure peak = unmeasured("peak memory over chapter 1", 250, "MB", "chapter 1 did not finish");
    // A journey that stops leaves the figure unmeasured; its failure is printed.
    if (std::optional<std::string> out =
            runChild(o.self, {"--chapter-peak", o.contentDir, o.dataDir + "/chapter", chapter}, nullptr))
        peak = {"peak memory over chapter 1",
                std::atof(out->c_str()),
                250,
                "MB",
                false,
                std::string(o.fullChapter
                                ? "whole process, all of chapter 1"
                                : "whole process, first stage of chapter 1 (--full-chapter: all of it)") +
                    ", " + kBuildKind};
    phase("chapter 1 played");

    auto game = Game::start(o, o.dataDir + "/town", "benchLord");
    if (!game || !game->play(o.journeysDir + "/road/login.journey")) {
        for (const char* scene : {"town", "card battle", "real-time battle"}) {
            own.push_back(
                unmeasured(std::string("game's own work per frame, p99, ") + scene, 1, "ms", "no town"));
        }
        return own;
    }
    Game::SceneCost town = game->measure(o.framesPerScene);
    phase("town measured");
    sceneFigures(own, whole, calls, "town", town);
    frameFigures(frames, "town", town);

    // Idle: the town, then the campaign map, with only the marquee moving and with nothing moving.
    auto marquee = [](bool on) {
        KVScollLabel* m = KVScollLabel::_instance.get();
        if (!m) return false;
        if (on)
            m->startScoll();
        else
            m->stopScoll();
        return m->isRunning() == on;
    };
    for (const Figure& f : idleFigures(game->runtime(), "town", "the marquee", KVScollLabel::_instance.get(),
                                       o.idleSeconds, marquee))
        frames.push_back(f);
    if (game->play(bj + "campaign-map.journey")) {
        for (const Figure& f : idleFigures(game->runtime(), "campaign map", "the marquee",
                                           KVScollLabel::_instance.get(), o.idleSeconds, marquee))
            frames.push_back(f);
        game->play(bj + "campaign-map-end.journey");
    } else {
        Figure f{"idle on the campaign map", 0, 10, "% core"};
        f.measured = false;
        f.note = "the campaign map did not open";
        frames.push_back(f);
    }
    phase("idle measured");

    // The card battle of the first stage, fought by hand: the player's blows and the enemy's
    // answers play while it is measured.
    Game::SceneCost card;
    const bool carded = game->play(bj + "card-battle.journey");
    if (carded) {
        game->warmUp();
        game->measureBlended(card);
        for (int round = 0; round < kCardRounds; ++round) {
            game->play(bj + "card-battle-strike.journey");
            game->measureMore(o.framesPerScene / kCardRounds, card);
        }
        game->measureBlended(card);
    }
    if (carded) sceneFigures(own, whole, calls, "card battle", card);
    if (carded)
        frameFigures(frames, "card battle", card);
    else
        unmeasuredScene(own, whole, calls, "card battle", "the card battle was not reached");
    if (carded) game->play(bj + "card-battle-end.journey");
    phase("card battle measured");

    // Windows: the town's, and every window layout shown as a window; each once to warm up, then
    // again, timed.
    std::vector<Game::Opener> openers;
    for (const char* button : kTownButtons)
        openers.push_back({button, true});
    for (const std::string& layout : drive::Gallery::unopenedLayouts(o.dataDir + "/no-gallery", o.contentDir))
        openers.push_back({layout, false});
    std::vector<Game::Opener> working;
    for (const Game::Opener& opener : openers)
        if (game->openAndClose(opener) >= 0) working.push_back(opener);
    double slowest = -1;
    std::string slowestName;
    for (const Game::Opener& opener : working) {
        const double took = game->openAndClose(opener);
        if (took > slowest) slowest = took, slowestName = opener.name;
    }
    Figure windowFigure =
        slowest < 0 ? unmeasured("slowest window to open, second time", 25, "ms", "no window opened")
                    : Figure{"slowest window to open, second time",
                             slowest,
                             25,
                             "ms",
                             false,
                             std::to_string(working.size()) + " of " + std::to_string(openers.size()) +
                                 " windows opened, slowest " + slowestName};
    phase("windows opened");

    // Growth: 500 windows, then 50 battles, after the warm-up above and one battle of warm-up.
    const double windowsBefore = heapInUseMB();
    int opened = 0;
    for (int i = 0; i < o.windows && !working.empty(); ++i)
        if (game->openAndClose(working[size_t(i) % working.size()]) >= 0) ++opened;
    const double windowsGrowth = heapInUseMB() - windowsBefore;
    phase("windows repeated");

    Game::SceneCost realTime;
    if (game->fight(1, o.framesPerScene, &realTime)) {
        sceneFigures(own, whole, calls, "real-time battle", realTime);
        frameFigures(frames, "real-time battle", realTime);
    } else
        unmeasuredScene(own, whole, calls, "real-time battle", "the battle could not be built");

    std::vector<Figure> field = fieldBattleGrowth(game->runtime(), o.framesPerScene);
    rest.insert(rest.end(), field.begin(), field.end());
    phase("field battle grown");

    // Every stage of the cycle once, so that their pictures and tables are in the caches before counting.
    for (int i = 1; i < kGrowthStages; ++i)
        game->fight(1 + i, kBattleFrames, nullptr);
    phase("real-time battles warmed up");
    const double battlesBefore = heapInUseMB();
    int fought = 0;
    for (int i = 0; i < o.battles; ++i)
        if (game->fight(1 + i % kGrowthStages, kBattleFrames, nullptr)) ++fought;
    const double battlesGrowth = heapInUseMB() - battlesBefore;
    phase("battles repeated");
    char note[160];
    std::snprintf(note, sizeof note, "heap in use: %d windows %+.2f MB, %d battles %+.2f MB", opened,
                  windowsGrowth, fought, battlesGrowth);
    Figure growth{"growth of memory over 50 battles and 500 windows",
                  std::max(0.0, windowsGrowth) + std::max(0.0, battlesGrowth),
                  2,
                  "MB",
                  false,
                  note};
    if (opened < o.windows || fought < o.battles) growth.note += " (not all of them ran)";

    // The long lists: a backpack of 500 pieces and 100 heroes, the frame each opens in and the frames of
    // their fill and scrolling.
    std::vector<Figure> lists;
    auto listFigures = [&](const std::string& what, const std::string& how, bool measured, double openMs,
                           const Game::SceneCost& fill, const Game::SceneCost& cost) {
        Figure opening =
            unmeasured(what + ", the frame it opens in, game's own work", 16.7, "ms", "it did not open");
        Figure filling = unmeasured(what + ", slowest frame while it fills, game's own work", 16.7, "ms",
                                    "it did not open");
        if (measured) {
            opening = {opening.name, openMs, 16.7, "ms", false, how};
            const double slowest = fill.own.empty() ? 0 : *std::max_element(fill.own.begin(), fill.own.end());
            filling = {filling.name, slowest, 16.7, "ms", false, "one cell a frame"};
            sceneFigures(own, whole, calls, what + " scrolled", cost);
        } else {
            unmeasuredScene(own, whole, calls, what + " scrolled", "it did not open");
        }
        lists.push_back(opening);
        lists.push_back(filling);
    };
    double packOpenMs = 0, heroesOpenMs = 0;
    Game::SceneCost packFill, pack, heroesFill, heroes;
    const bool packed = game->backpack(kBackpackPieces, packOpenMs, packFill, pack);
    listFigures("backpack of 500 pieces", "five rows filled and 100 made, then a cell a frame", packed,
                packOpenMs, packFill, pack);
    const bool listed = game->heroList(kListHeroes, heroesOpenMs, heroesFill, heroes);
    listFigures("hero list of 100 heroes", "ten cells filled, then one a frame", listed, heroesOpenMs,
                heroesFill, heroes);
    phase("long lists measured");

    std::vector<Figure> all;
    for (auto* list : {&own, &whole, &calls})
        all.insert(all.end(), list->begin(), list->end());
    all.push_back(windowFigure);
    all.insert(all.end(), lists.begin(), lists.end());
    all.push_back(peak);
    all.push_back(growth);
    all.insert(all.end(), frames.begin(), frames.end());
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

} // namespace bench
