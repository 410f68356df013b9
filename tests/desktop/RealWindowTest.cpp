// The desktop window under a real X server (Xvfb): a real click reaches the touch listeners at the
// right place, a real Esc arrives as the back key and an arrow key tilts. Skipped where Xvfb or xdotool is
// missing.
#include "desktop/Runtime.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace fs = std::filesystem;

bool onPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server on a free display number, stopped with the test.
class VirtualDisplay {
public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "720x1280x24", "-nolisten",  "tcp",      nullptr};
        if (posix_spawnp(&_pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return false;
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1); // the server writes its number once it is ready
        close(fds[0]);
        if (n <= 0) return false;
        _display = ":" + std::string(buf, size_t(n - (buf[n - 1] == '\n' ? 1 : 0)));
        return true;
    }
    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& name() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};
} // namespace

TEST(RealWindow, ARealClickAndEscapeReachTheGame) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    VirtualDisplay x;
    ASSERT_TRUE(x.start());
    setenv("DISPLAY", x.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // An earlier test in this process may have started video on the invisible driver.
    for (int i = 0; i < 100 && SDL_WasInit(SDL_INIT_VIDEO); ++i)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);

    const fs::path dir = fs::path(::testing::TempDir()) / ("kv-window-" + std::to_string(getpid()));
    fs::create_directories(dir / "content");
    std::ofstream(dir / "content" / "placeholder.txt") << "content";
    desktop::RuntimeOptions o;
    o.headless = false;
    o.server = "http://127.0.0.1:9/"; // no sandbox: the test needs none
    o.contentDir = (dir / "content").string();
    o.dataDir = (dir / "data").string();
    o.width = 360;
    o.height = 640;
    std::string error;
    auto rt = desktop::Runtime::create(o, &error);
    ASSERT_TRUE(rt) << error;
    rt->runFrames(2);
    ASSERT_TRUE(rt->scene());

    // A catcher above whatever the game shows.
    eng::Vec2 touched{-1, -1};
    bool back = false;
    auto catcher = eng::Node::create();
    rt->scene()->addChild(catcher, 1 << 30);
    auto touch = eng::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onBegan = [&](eng::Touch& t) {
        touched = t.location;
        return true;
    };
    catcher->addTouchListener(touch);
    auto keys = eng::KeyListener::create();
    keys->onReleased = [&](eng::KeyCode k) { back = back || k == eng::KeyCode::Back; };
    catcher->addKeyListener(keys);
    double tiltX = 0;
    auto tilt = eng::TiltListener::create();
    tilt->onTilt = [&](const eng::Tilt& t) { tiltX = std::min(tiltX, t.x); };
    catcher->addTiltListener(tilt);

    // A quarter across and a quarter up from the bottom of the window.
    // Real input through the X server (no window manager here, so focus is set directly).
    const std::string cmd =
        "timeout 20 xdotool search --sync --name Korvane windowfocus --sync %1 mousemove --window %1 90 480 "
        "click 1 key Escape >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The game may change scenes meanwhile: the catcher follows the running one.
    auto frame = [&] {
        rt->runFrames(1);
        if (rt->scene() && catcher->getScene() != rt->scene()) {
            catcher->removeFromParent(false);
            rt->scene()->addChild(catcher, 1 << 30);
        }
    };
    for (int i = 0; i < 400 && !(back && touched.x >= 0); ++i)
        frame();
    EXPECT_NEAR(touched.x, 180, 8);
    EXPECT_NEAR(touched.y, 320, 8);
    EXPECT_TRUE(back);

    // Held down, the left arrow tilts fully left.
    ASSERT_EQ(std::system("timeout 5 xdotool keydown Left"), 0);
    for (int i = 0; i < 400 && tiltX >= 0; ++i)
        frame();
    ASSERT_EQ(std::system("timeout 5 xdotool keyup Left"), 0);
    EXPECT_NEAR(tiltX, -0.154, 1e-6);
    rt.reset();
    fs::remove_all(dir);
}
