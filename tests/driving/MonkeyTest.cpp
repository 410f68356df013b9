// The monkey's way home, on a small stage of fixed windows.
#include "drive/Monkey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A stage of fixed windows: a touch goes to the topmost touchable widget under it, in the windows that
// take touches; no pictures, layouts or faults; a dropped connection changes nothing.
class FixedStage : public drive::Stage {
public:
    // The windows a touch may reach, bottom first: all of them unless one takes every touch.
    virtual std::vector<drive::WindowInfo> reachable() { return windows(); }
    std::string touchOwner(float x, float y) override {
        auto all = reachable();
        for (auto w = all.rbegin(); w != all.rend(); ++w)
            for (auto it = w->widgets.rbegin(); it != w->widgets.rend(); ++it)
                if (it->touchable && it->box.contains(x, y)) return it->path;
        return "";
    }
    void type(const std::string&) override {}
    bool screenshot(const std::string&, std::string&) override { return true; }
    std::vector<std::string> takeFaults() override { return {}; }
    bool show(const std::string&, std::string& error) override {
        error = "no layouts on this stage";
        return false;
    }
    bool control(const std::vector<std::string>& words, std::string& error) override {
        if (words == std::vector<std::string>{"drop"}) return true;
        error = "no such control";
        return false;
    }
};

// The campaign: any touch on the map opens the heroes, a full-screen group whose back arrow (top left)
// belongs to the group, not to the hero list in front. The back key only asks whether to leave the game,
// and that question takes every touch until its Cancel is tapped.
class CampaignStage : public FixedStage {
public:
    bool heroesOpen = false;
    bool exitAsked = false;
    int arrowTaps = 0;

    void frame() override {}
    std::vector<drive::WindowInfo> windows() override {
        std::vector<drive::WindowInfo> out;
        drive::WindowInfo scene{"ChapterScene", "", true, {}};
        scene.widgets.push_back({"map", "Image", "", {0, 0, 720, 1180}, true});
        if (heroesOpen)
            scene.widgets.push_back({"0/Image_1/Button_1_suoXiao", "Button", "", {12, 1184, 80, 80}, true});
        out.push_back(scene);
        if (heroesOpen)
            out.push_back({"HeroListWnd",
                           "ccsRes/ui_wuJiang_lieBiao.csb",
                           true,
                           {{"0/Image_27", "Image", "", {8, 100, 704, 1000}, true},
                            {"0/Button_3", "Button", "All", {16, 1000, 106, 64}, true}}});
        if (exitAsked)
            out.push_back({"LoginOutTipsWnd",
                           "ccsRes/ui_tongYong_TuiChuYouXi.csb",
                           true,
                           {{"0/Button_1_6", "Button", "Cancel", {400, 480, 220, 84}, true}}});
        return out;
    }
    std::vector<drive::WindowInfo> reachable() override {
        auto all = windows();
        if (exitAsked) all.erase(all.begin(), all.end() - 1);
        return all;
    }
    void touch(drive::TouchPhase phase, float x, float y) override {
        if (phase != drive::TouchPhase::Ended) return;
        const std::string owner = touchOwner(x, y);
        if (owner == "0/Button_1_6") {
            exitAsked = false;
        } else if (owner == "0/Image_1/Button_1_suoXiao") {
            heroesOpen = false;
            ++arrowTaps;
        } else if (owner == "map") {
            heroesOpen = true;
        }
    }
    bool key(const std::string& name) override {
        if (name == "back") exitAsked = true;
        return true;
    }
};

// The town: a touch on it opens the summoning hall, a full-screen window whose largest picture is one of
// its inner boxes, with a square "+" near that box's corner (it opens the merchant over the hall) and the
// hall's own cross at the screen's top right. The back key closes the merchant only.
class SummonsStage : public FixedStage {
public:
    bool hallOpen = false;
    bool merchantOpen = false;
    int crossTaps = 0;

    void frame() override {}
    std::vector<drive::WindowInfo> windows() override {
        std::vector<drive::WindowInfo> out;
        drive::WindowInfo town{"HomeLayer", "", true, {}};
        town.widgets.push_back({"town", "Image", "", {0, 0, 720, 1280}, true});
        out.push_back(town);
        if (hallOpen)
            out.push_back({"Pub",
                           "ccsRes/ui_choujiang.csb",
                           true,
                           {{"root", "Layout", "", {0, 0, 720, 1280}, false},
                            {"root/Image_1", "Image", "", {30, 660, 660, 400}, true},
                            {"root/Image_1/Button_10", "Button", "", {600, 960, 60, 60}, true},
                            {"root/Button_9", "Button", "", {620, 1160, 80, 80}, true}}});
        if (merchantOpen)
            out.push_back({"MZSRWindow",
                           "ccsRes/ui_youShang_WuPinLieBiao.csb",
                           true,
                           {{"0/Image_1", "Image", "", {0, 0, 720, 1280}, true}}});
        return out;
    }
    void touch(drive::TouchPhase phase, float x, float y) override {
        if (phase != drive::TouchPhase::Ended) return;
        const std::string owner = touchOwner(x, y);
        if (owner == "root/Image_1/Button_10") {
            merchantOpen = true;
        } else if (owner == "root/Button_9") {
            hallOpen = false;
            ++crossTaps;
        } else if (owner == "town") {
            hallOpen = true;
        }
    }
    bool key(const std::string& name) override {
        if (name == "back") merchantOpen = false;
        return true;
    }
};

} // namespace

// A square button nearer the window's largest box than its cross leads nowhere home: the next way is the
// cross at the screen's top right.
TEST(Monkey, LeavesAFullScreenWindowByItsCrossAtTheScreensTopRight) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SummonsStage stage;
        drive::Monkey monkey(stage, seed);
        std::string failure;
        EXPECT_TRUE(monkey.play(drive::Monkey::kBurst * 2, failure)) << "seed " << seed << ": " << failure;
        EXPECT_FALSE(stage.hallOpen || stage.merchantOpen) << "seed " << seed;
        EXPECT_GT(stage.crossTaps, 0) << "seed " << seed;
    }
}

// Where the back key only asks to leave the game, the way home is the group's back arrow, which stands
// outside the window in front.
TEST(Monkey, GoesHomeByTheMenusBackArrowWhereTheBackKeyOnlyAsksToLeave) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        CampaignStage stage;
        drive::Monkey monkey(stage, seed);
        std::string failure;
        EXPECT_TRUE(monkey.play(drive::Monkey::kBurst * 2, failure)) << "seed " << seed << ": " << failure;
        EXPECT_FALSE(stage.heroesOpen || stage.exitAsked) << "seed " << seed;
        EXPECT_GT(stage.arrowTaps, 0) << "seed " << seed;
    }
}
