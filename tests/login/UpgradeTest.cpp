// The hot update window's download figure: hidden until the download moves, then running along the
// bar with the percentage.
#include "core/login/ui/Upgrade.h"
#include "engine/ui/LoadingBar.h"
#include "ui/UiFixture.h"

namespace {

class UpgradeWindow : public UiFixture {};

TEST_F(UpgradeWindow, TheFigureRunsAlongTheBarWithTheDownload) {
    auto window = Upgrade::create();
    ASSERT_NE(window, nullptr);
    scene->addChild(window);
    frame();
    eng::Node* runner = window->runner();
    ASSERT_NE(runner, nullptr) << "the running figure was not made";
    EXPECT_FALSE(runner->isVisible());

    auto* bar = dynamic_cast<eng::LoadingBar*>(window->findDescendant("ProgressBar_1"));
    ASSERT_NE(bar, nullptr);
    const float width = bar->getContentSize().width;
    window->onProgress(-1); // a negative share moves nothing
    EXPECT_FALSE(runner->isVisible());
    for (float percent : {0.f, 37.5f, 100.f}) {
        window->onProgress(percent);
        EXPECT_TRUE(runner->isVisible());
        EXPECT_FLOAT_EQ(runner->getPositionX(), window->runnerBaseX() + percent * width / 100) << percent;
        EXPECT_FLOAT_EQ(bar->getPercent(), percent);
    }
}

} // namespace
