// The game's window as the player handles it: minimised, nothing runs or draws until it comes back,
// and then the game hears of the return; closed, the game logs out and keeps the time of leaving.
#include "core/DataChange.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "desktop/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class WindowLife : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = fs::path(::testing::TempDir()) / ("kv-window-life-" + std::to_string(getpid()));
        fs::remove_all(dir);
        const char* assets = std::getenv("KV_ASSET_DIR");
        options.contentDir = assets ? assets : "assets";
        options.dataDir = (dir / "data").string();
        options.server = "http://127.0.0.1:9/"; // no sandbox: nothing here needs one
        options.headless = false;
        options.width = 360;
        options.height = 640;
        std::string error;
        rt = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(rt) << error;
        rt->runFrames(2);
        eng::Director::get().getScheduler().scheduleUpdate(this, 0, [this](float) { ++frames; });
    }
    void TearDown() override {
        if (eng::Director* director = eng::Director::existing())
            director->getScheduler().unscheduleUpdate(this);
        rt.reset();
        fs::remove_all(dir);
    }

    static void pushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    fs::path dir;
    desktop::RuntimeOptions options;
    std::unique_ptr<desktop::Runtime> rt;
    int frames = 0;
};

TEST_F(WindowLife, MinimisedNothingRunsAndTheReturnIsTold) {
    int framesAtReturn = -1;
    const int owner = 0;
    DataChangeNotification::getInstance()->registe(DataChange::BackToForeground, &owner,
                                                   [&] { framesAtReturn = frames; });
    const int before = frames;
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The window comes back a moment later; until then the loop sleeps in its event wait.
    SDL_AddTimer(
        100,
        [](Uint32, void*) -> Uint32 {
            pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            return 0;
        },
        nullptr);
    rt->runFrames(1);
    DataChangeNotification::getInstance()->unregiste(&owner);
    EXPECT_EQ(framesAtReturn, before); // no frame while minimised
    EXPECT_EQ(frames, before + 1);     // and the loop goes on after the return
}

TEST_F(WindowLife, ClosingTheWindowLogsOut) {
    MyUserDefault::getInstance()->setIntegerForKey("userInfo.lastLogoutTime", 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    rt->runFrames(5);
    EXPECT_TRUE(rt->hasEnded());
    EXPECT_GT(MyUserDefault::getInstance()->getIntegerForKey("userInfo.lastLogoutTime"), 0);
}

} // namespace
