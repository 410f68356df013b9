// The headless runtime as test drivers use it: virtual time, a fixed seed, real touches through the
// dispatcher, the node tree as text and screenshots; and the host's start-up errors.
#include "core/login/SignProtector.h"
#include "core/login/VqMetrics.h"
#include "desktop/Options.h"
#include "desktop/Paths.h"
#include "desktop/Runtime.h"
#include "desktop/platform/DesktopPlatform.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Prepares only folders and options; each test creates the runtime itself, so it can change an
// option first. The process id in the folder name keeps test processes running at the same time
// apart.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kv-headless-" + std::to_string(getpid()));
        fs::create_directories(dir / "content");
        std::ofstream(dir / "content" / "placeholder.txt") << "content";
        options.contentDir = (dir / "content").string();
        // This folder is only named, not created: starting the runtime has to make it, as the sign
        // key test relies on.
        options.dataDir = (dir / "data").string();
        options.seed = 42;
        options.server = "http://127.0.0.1:9/"; // no sandbox: these tests need none
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    desktop::RuntimeOptions options;
};
} // namespace

TEST_F(Headless, RunsOnVirtualTimeTakesTapsAndShowsItsTree) {
    std::string error;
    auto rt = desktop::Runtime::create(options, &error);
    ASSERT_TRUE(rt) << error;
    const double start = rt->elapsedSeconds();
    rt->step(40);
    // Forty steps make exactly one second, so a step is 1/40 s of virtual time however long it
    // really takes.
    EXPECT_DOUBLE_EQ(rt->elapsedSeconds() - start, 1.0);
    ASSERT_TRUE(rt->scene());

    auto label = eng::Label::create("Press me", "Arial", 30);
    label->setName("pressMe");
    label->setPosition(200, 300);
    // The very high order puts the label above whatever the game's own scene shows, so that the
    // tap is offered to it first.
    rt->scene()->addChild(label, 1 << 30);
    int taps = 0;
    auto l = eng::TouchListener::create();
    // Returning true claims the touch, and onEnded follows only for a claimed one. The tap at
    // (600, 1200) lies outside the label's box, which is why the count stays at 1.
    l->onBegan = [&](eng::Touch& t) { return label->getBoundingBox().contains(t.location); };
    l->onEnded = [&](eng::Touch&) { ++taps; };
    label->addTouchListener(l);
    rt->tap({200, 300});
    rt->tap({600, 1200}); // elsewhere: not claimed
    EXPECT_EQ(taps, 1);
    EXPECT_NE(rt->tree().find("\"pressMe\""), std::string::npos);
    EXPECT_NE(rt->tree().find("text=\"Press me\""), std::string::npos);

    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(rt->screenshot(shot, &error)) << error;
    // Checks only that something of plausible size was written, not what the picture shows.
    EXPECT_GT(fs::file_size(shot), 100u);
}

TEST_F(Headless, TheSeedFixesChance) {
    std::vector<int64_t> draws[2];
    for (auto& d : draws) {
        std::string error;
        // The runtime of the first round is gone before the second starts. Creation has to seed
        // the generator anew, or the second round would carry on the first one's sequence and draw
        // other numbers.
        auto rt = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(rt) << error;
        for (int i = 0; i < 5; ++i)
            d.push_back(eng::random().between(1, 1000000));
    }
    EXPECT_EQ(draws[0], draws[1]);
}

// Without the key the login sign and the server signs are stored empty, and the sign is never remembered.
TEST_F(Headless, TheHostHandsTheGameItsDeviceNameAndSignKey) {
    std::string error;
    auto rt = desktop::Runtime::create(options, &error);
    ASSERT_TRUE(rt) << error;
    EXPECT_TRUE(fs::exists(dir / "data" / "sign.key"));
    // Stops the test here if there is no key, since the round trip below depends on it.
    ASSERT_TRUE(core::hasSignKey());
    EXPECT_EQ(core::unprotectSign(core::protectSign("a sign")), "a sign");
    EXPECT_EQ(VqMetrics::getInstance()->getDeviceName(), desktop::deviceName());
}

TEST_F(Headless, MissingContentAndUnwritableFoldersAreOneLineErrors) {
    std::string error;
    // SetUp never creates this folder, so the start has to fail and fill in the error.
    options.contentDir = (dir / "nothing-here").string();
    EXPECT_FALSE(desktop::Runtime::create(options, &error));
    EXPECT_NE(error.find("no game content"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);

    std::ofstream(dir / "afile") << "x";
    // A folder cannot be made below a regular file, whoever runs the test. Taking away write
    // permission would not stop root.
    EXPECT_FALSE(desktop::prepareWritableDir((dir / "afile" / "sub").string(), &error));
    EXPECT_NE(error.find("data folder"), std::string::npos);
}

// Help and version give no options but exit with 0, while bad input exits with 2. Values out of
// range, such as a 1x1 size or zero frames, are refused rather than adjusted.
TEST(Options, ParsesTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool starts;
        int exitCode;
    } cases[] = {
        {{"korvane"}, true, 0},
        {{"korvane", "--server", "https://example.org/", "--size", "450x800", "--account", "liu"}, true, 0},
        {{"korvane", "--help"}, false, 0},
        {{"korvane", "--version"}, false, 0},
        {{"korvane", "--bogus"}, false, 2},
        {{"korvane", "--size", "450"}, false, 2},
        {{"korvane", "--size", "1x1"}, false, 2},
        {{"korvane", "--server", "ftp://x"}, false, 2},
        {{"korvane", "--shot", "x.png", "--frames", "0"}, false, 2},
        {{"korvane", "--shot", "x.png", "--frames", "10", "--seed", "5"}, true, 0},
    };
    for (auto& c : cases) {
        auto r = desktop::parseOptions(int(c.args.size()), c.args.data());
        EXPECT_EQ(bool(r.options), c.starts) << c.args.back();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        if (c.exitCode != 0) {
            // The first line break must also be the last character, so the message is one complete
            // line.
            EXPECT_EQ(r.message.find('\n'), r.message.size() - 1) << "one line: " << r.message;
        }
    }
    // Seven counts the program name and three pairs of option and value. The temporary vector
    // lives until the end of this statement, long enough for the parser to read the array.
    auto r = desktop::parseOptions(7, std::vector<const char*>{"korvane", "--server", "https://example.org/",
                                                               "--size", "450x800", "--account", "liu"}
                                          .data());
    // Must hold before the options are dereferenced below.
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->width, 450);
    EXPECT_EQ(r.options->height, 800);
    EXPECT_EQ(r.options->account, "liu");
}
