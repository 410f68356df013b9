// The login road on the real game, headless, against the sandbox inside the process: first launch,
// role creation and the end of the login load; a second launch finds the role.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/AtomicFile.h"
#include "core/DataChange.h"
#include "core/KVGame.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "desktop/Runtime.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace fs = std::filesystem;

namespace {

class LoginJourney : public ::testing::Test {
protected:
    static constexpr double kPatienceSeconds = 30;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kv-journey-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const char* assets = std::getenv("KV_ASSET_DIR");
        options.contentDir = assets ? assets : "assets";
        options.dataDir = (dir / "data").string();
        options.seed = 7;
        options.headless = true;
        options.account = "journeyPlayer";
        // A first launch on a fresh install: no saved file of this folder has been set aside, so the first
        // box is the announcement. Damaged files another test of this process made are not this player's.
        core::takeUntoldSetAside();
    }
    void TearDown() override {
        rt.reset();
        fs::remove_all(dir);
    }

    void launch() {
        std::string error;
        rt = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(rt) << error;
    }

    eng::Node* node(const char* name) const {
        return rt->scene() ? rt->scene()->findDescendant(name) : nullptr;
    }

    bool shown(const char* name) const {
        const eng::Node* n = node(name);
        if (!n) {
            return false;
        }
        for (const eng::Node* p = n; p; p = p->getParent()) {
            if (!p->isVisible()) {
                return false;
            }
        }
        return true;
    }

    // Steps frames until the condition holds. The servers answer on real threads, so virtual time
    // is kept from running ahead of real time (the waits' time-outs would fire before any answer).
    // The bound is the game's own time: on a loaded machine a frame costs more than its 25 ms and
    // virtual time falls behind the clock, which is no fault of the game.
    bool until(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        const double virtualStart = rt->elapsedSeconds();
        while (!done()) {
            if (rt->elapsedSeconds() - virtualStart > kPatienceSeconds) {
                return false;
            }
            const auto now = std::chrono::steady_clock::now();
            const double real = std::chrono::duration<double>(now - start).count();
            if (rt->elapsedSeconds() - virtualStart < real) {
                rt->step(1);
            } else {
                std::this_thread::yield();
            }
        }
        return true;
    }

    void tapNode(const char* name, const char* inside = nullptr) {
        eng::Node* n = inside ? (node(inside) ? node(inside)->findDescendant(name) : nullptr) : node(name);
        ASSERT_NE(n, nullptr) << name;
        const eng::Size size = n->getContentSize();
        rt->tap(n->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    void shot(const char* name) {
        if (const char* gallery = std::getenv("KV_GALLERY")) {
            rt->screenshot((fs::path(gallery) / name).string());
        }
    }

    fs::path dir;
    desktop::RuntimeOptions options;
    std::unique_ptr<desktop::Runtime> rt;
};

TEST_F(LoginJourney, FirstLaunchCreatesARoleAndTheSecondFindsIt) {
    launch();
    // The channel login answers, the announcement is shown.
    ASSERT_TRUE(until([&] { return shown("msgBox"); })) << rt->tree();
    rt->step(20);
    shot("login-announcement.png");
    // The account's channel is the game's platform, asked at every exit.
    EXPECT_EQ(KVGame::getInstance()->platformId, "desktop");

    tapNode("Button_1_3");
    ASSERT_TRUE(until([&] { return shown("ListView_1"); })) << rt->tree();
    rt->step(40); // the cells slide in
    shot("login-servers.png");
    // The scene's emblem has played its opening (a second) and loops behind the list.
    const eng::Node* host = node("Image_8");
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->getChildren().size(), 1u) << rt->tree();
    const eng::Timeline* emblem = eng::EffectLoader::timelineOf(host->getChildren().front().get());
    ASSERT_NE(emblem, nullptr);
    EXPECT_TRUE(emblem->isPlaying());
    EXPECT_GE(emblem->getStartFrame(), 40) << "the loop follows the opening";
    tapNode("Button_2", "ListView_1");
    ASSERT_TRUE(until([&] { return shown("Button_12"); })) << rt->tree();
    ASSERT_TRUE(until([&] { return !userInfo().name.empty(); })); // the suggested name
    rt->step(20);
    shot("login-rolecreate.png");
    tapNode("Button_12");
    ASSERT_TRUE(until([&] { return userInfo().getUserState() == cscommon::UserStateInGame; })) << rt->tree();
    rt->step(20);
    shot("login-done.png");
    const std::string name = userInfo().name;
    EXPECT_FALSE(name.empty());
    rt.reset();

    launch();
    ASSERT_TRUE(until([&] { return shown("msgBox"); }));
    rt->step(20);
    tapNode("Button_1_3");
    ASSERT_TRUE(until([&] { return shown("ListView_1"); }));
    rt->step(40);
    tapNode("Button_2", "ListView_1");
    ASSERT_TRUE(until([&] { return userInfo().getUserState() == cscommon::UserStateInGame; })) << rt->tree();
    EXPECT_EQ(userInfo().name, name);
    EXPECT_EQ(node("Button_12"), nullptr); // no role creation the second time
}

} // namespace
