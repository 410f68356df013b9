// The journey runner's decisions, on a small stage of fixed windows: it waits, taps what the player would
// touch, and stops with the line, the windows and a screenshot when a step fails.
#include "drive/Runner.h"
#include "drive/Gallery.h"
#include "drive/Journey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A login window whose button may be covered by a dimming panel that takes every touch; the exit
// window comes after `opensAfter` frames.
class FixtureStage : public drive::Stage {
public:
    int frames = 0;
    int opensAfter = 5;
    int answeredAfter = 0; // the game shows that it waits for a server until this frame
    bool covered = false;
    std::vector<std::string> faults;
    std::vector<std::string> touches;

    void frame() override {
        ++frames;
        if (frames == 3) faults.swap(pending);
    }
    std::vector<drive::WindowInfo> windows() override {
        std::vector<drive::WindowInfo> out;
        out.push_back({"UserLogin",
                       "ccsRes/login.csb",
                       true,
                       {{"root/btnLogin", "Button", "Log in", {260, 100, 200, 80}, true},
                        {"root/title", "Text", "Korvane", {160, 1000, 400, 60}, false}}});
        if (frames >= opensAfter)
            out.push_back({"LoginOutTipsWnd",
                           "ccsRes/ui_tongYong_TuiChuYouXi.csb",
                           frames >= opensAfter + 2,
                           {{"0/Button_1_5", "Button", "OK", {400, 480, 220, 84}, true}}});
        return out;
    }
    std::string touchOwner(float x, float y) override {
        if (covered) return "0/dim";
        if (waitingForServer()) return "waitingFor";
        for (const auto& w : windows())
            for (const auto& widget : w.widgets)
                if (widget.touchable && widget.box.contains(x, y)) return widget.path;
        return "";
    }
    void touch(drive::TouchPhase phase, float x, float y) override {
        if (phase != drive::TouchPhase::Ended) return;
        touches.push_back(touchOwner(x, y));
        dragEnd = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    std::pair<int, int> dragEnd;
    bool key(const std::string& name) override { return name == "back"; }
    void type(const std::string&) override {}
    bool screenshot(const std::string& path, std::string&) override {
        std::ofstream(path) << "png";
        return true;
    }
    bool waitingForServer() override { return frames < answeredAfter; }
    std::vector<std::string> takeFaults() override {
        std::vector<std::string> out;
        out.swap(faults);
        return out;
    }
    bool show(const std::string&, std::string& error) override {
        error = "no layouts on this stage";
        return false;
    }
    bool control(const std::vector<std::string>& words, std::string& error) override {
        error = "no such control";
        return false;
    }

    std::vector<std::string> pending;
};

struct Played {
    bool passed;
    std::string report;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("kv-runner-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    Played play(const std::string& text, FixtureStage& stage) {
        std::ofstream(_dir / "opening.journey") << "wait UserLogin\n";
        std::ofstream(_dir / "j.journey") << text;
        drive::Script script = drive::readScript((_dir / "j.journey").string(), _dir.string());
        drive::Gallery gallery((_dir / "gallery").string(), "j");
        std::ostringstream out;
        drive::Runner runner(stage, gallery, out);
        bool passed = runner.play(script);
        gallery.finish(passed, runner.failure());
        return {passed, out.str()};
    }

    fs::path _dir;
};

TEST_F(RunnerTest, PlaysAJourneyAndKeepsItsShots) {
    FixtureStage stage;
    Played p = play("include opening.journey\n"
                    "tap \"Log in\"          # by visible text\n"
                    "wait LoginOutTipsWnd\n"
                    "expect Button_1_5 \"OK\"\n"
                    "shot exit\n"
                    "tap 0/Button_1_5\n"
                    "tree\n",
                    stage);
    EXPECT_TRUE(p.passed) << p.report;
    EXPECT_EQ(stage.touches, (std::vector<std::string>{"root/btnLogin", "0/Button_1_5"}));
    EXPECT_GE(stage.frames, 7) << "the exit window is at rest two frames after it opens";
    EXPECT_NE(p.report.find("0/Button_1_5 Button (400,480 220x84) \"OK\" touch"), std::string::npos)
        << p.report;
    EXPECT_TRUE(fs::exists(_dir / "gallery/j/exit.png"));
    std::ifstream index(_dir / "gallery/index.html");
    std::string page((std::istreambuf_iterator<char>(index)), {});
    EXPECT_NE(page.find("j/exit.png"), std::string::npos);
    std::ifstream layouts(_dir / "gallery/j/layouts.txt");
    std::string opened((std::istreambuf_iterator<char>(layouts)), {});
    EXPECT_NE(opened.find("ccsRes/ui_tongYong_TuiChuYouXi.csb"), std::string::npos);
}

TEST_F(RunnerTest, RepeatsStepsUntilTheirTargetShowsAndDragsTowardsAWidget) {
    FixtureStage stage;
    stage.opensAfter = 6;
    // Each round taps once and lets a frame pass; the round under way stops once the window is at rest.
    Played p = play("until LoginOutTipsWnd 5\n"
                    "  tap \"Log in\"\n"
                    "  pass 0.025\n"
                    "end\n"
                    "drag field title toward 100 \"Shop\" \"OK\"\n",
                    stage);
    EXPECT_TRUE(p.passed) << p.report;
    // The window is at rest on frame 8: three rounds of tap (two frames) and pass (one frame) reach it.
    const auto taps = std::count(stage.touches.begin(), stage.touches.end(), "root/btnLogin");
    EXPECT_EQ(taps, 3);
    // The drag on the title (which takes no touch) ends 100 points towards the OK button's middle.
    ASSERT_FALSE(stage.touches.empty());
    EXPECT_EQ(stage.touches.back(), "") << "the drag ends on no widget";
    EXPECT_EQ(stage.dragEnd.first, 388); // from (360, 1030) towards (510, 522): 100 points
    EXPECT_EQ(stage.dragEnd.second, 934);
}

TEST_F(RunnerTest, AWaitCountsOnlyTheGamesTimeNotTheServers) {
    // The exit window opens with the server's answer, 24 frames on; the wait allows the game 10 frames.
    // While the game waits for the answer the frames are the server's, and the window is at rest two
    // frames of the game's own time after it.
    FixtureStage slow;
    slow.opensAfter = 24;
    slow.answeredAfter = 24;
    Played p = play("wait LoginOutTipsWnd 0.25\npass 0.5\n", slow);
    EXPECT_TRUE(p.passed) << p.report;
    EXPECT_EQ(slow.frames, 26 + 20) << "the window rests on frame 26; a pass counts every frame";

    // The same window without a server to wait for: the ten frames run out first.
    FixtureStage late;
    late.opensAfter = 24;
    p = play("wait LoginOutTipsWnd 0.25\n", late);
    EXPECT_FALSE(p.passed);
    EXPECT_NE(p.report.find("no LoginOutTipsWnd window came within 0.25 s"), std::string::npos) << p.report;
}

TEST_F(RunnerTest, ATapUnderTheWaitingOverlayWaitsForTheAnswer) {
    FixtureStage stage;
    stage.opensAfter = 100;
    stage.answeredAfter = 12;
    Played p = play("tap \"Log in\"\n", stage);
    EXPECT_TRUE(p.passed) << p.report;
    EXPECT_EQ(stage.touches, std::vector<std::string>{"root/btnLogin"});
    EXPECT_EQ(stage.frames, 12 + 2) << "the answer, then the touch's two frames";
}

TEST_F(RunnerTest, StopsAtTheFirstFailingStep) {
    struct Case {
        const char* what;
        std::string journey;
        bool covered;
        std::vector<std::string> faults;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a window that never comes",
         "wait UserLogin\nwait ShopWnd 2\ntap \"Log in\"\n",
         false,
         {},
         "j.journey:2: wait ShopWnd 2\n  no ShopWnd window came within 2 s"},
        {"a covered button",
         "\ntap \"Log in\"\n",
         true,
         {},
         "j.journey:2: tap \"Log in\"\n  'root/btnLogin' (260,100 200x80) is covered: a touch there goes to "
         "'0/dim'"},
        {"a missing picture",
         "wait UserLogin\npass 1\n",
         false,
         {"[texture] missing picture \"ui/nothing.png\""},
         "j.journey:2: pass 1\n  the game reported a fault:\n    [texture] missing picture "
         "\"ui/nothing.png\""},
        {"a widget that is not there", "expect btnLogout\n", false, {}, "no visible widget 'btnLogout'"},
        {"a wrong text", "expect btnLogin \"Log out\"\n", false, {}, "shows \"Log in\", not \"Log out\""},
        {"an unknown step", "jump\n", false, {}, "j.journey:1: jump\n  unknown step 'jump'"},
        {"a restart the stage cannot do", "restart\n", false, {}, "cannot restart the game"},
        {"a window that stays", "wait nowindow UserLogin 1\n", false, {}, "UserLogin window was still open"},
        {"an open quote", "tap \"Log in\n", false, {}, "j.journey:1: a quote is not closed"},
        {"an until whose window never comes",
         "until ShopWnd 1\n  pass 0.2\nend\ntap \"Log in\"\n",
         false,
         {},
         "j.journey:1: until ShopWnd 1\n  it did not show within"},
        {"an until without its end", "until ShopWnd\n  pass 1\n", false, {}, "an 'until' without its 'end'"},
        {"a drag towards nothing shown",
         "drag field btnLogin toward 100 \"Shop\"\n",
         false,
         {},
         "none of the AIM widgets shows"},
        {"a missing include",
         "include nowhere.journey\n",
         false,
         {},
         "j.journey:1: cannot include nowhere.journey"},
    };
    for (const auto& c : cases) {
        FixtureStage stage;
        stage.covered = c.covered;
        stage.pending = c.faults;
        Played p = play(c.journey, stage);
        EXPECT_FALSE(p.passed) << c.what;
        EXPECT_NE(p.report.find(c.expected), std::string::npos) << c.what << ":\n" << p.report;
        if (c.journey.find("include") == std::string::npos &&
            c.journey.find("\"Log in\n") == std::string::npos) {
            EXPECT_NE(p.report.find("open windows: UserLogin (ccsRes/login.csb)"), std::string::npos)
                << c.what;
            EXPECT_NE(p.report.find("screenshot: "), std::string::npos) << c.what;
        }
        EXPECT_TRUE(stage.touches.empty()) << c.what << ": nothing after the failing step runs";
    }
}

// The readability check: texts that overlap or run off the screen are named with their widgets and
// boxes; neighbours touching by a sliver, and texts side by side, pass.
TEST(Readability, OverlapsAndTextsOffTheScreenAreNamed) {
    using drive::Box;
    using drive::TextInfo;
    struct Case {
        const char* what;
        std::vector<TextInfo> texts;
        std::vector<std::string> found;
    };
    const TextInfo title{"Wnd:Title", "Mad Roar", {100, 1000, 200, 40}};
    const std::vector<Case> cases = {
        {"apart", {title, {"Wnd:Name", "Guan Yu", {100, 900, 200, 40}}}, {}},
        {"touching by a sliver", {title, {"Wnd:Name", "Guan Yu", {100, 962, 200, 40}}}, {}},
        {"one over the other",
         {title, {"Wnd:Bracket", "Level up", {180, 1010, 120, 30}}},
         {"\"Level up\" (Wnd:Bracket at 180,1010 120x30) lies over \"Mad Roar\" (Wnd:Title at 100,1000 "
          "200x40)"}},
        {"off the right edge",
         {{"Hud:Ring", "AUTO", {680, 100, 80, 30}}},
         {"\"AUTO\" (Hud:Ring at 680,100 80x30) runs off the screen"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drive::Gallery::unreadable(c.texts, 720, 1280), c.found) << c.what;
}

} // namespace
