// The instruction book on the real client: the arrows follow the page at the moment of the touch, so
// however fast the player taps it never turns past either end; a touch inside the page keeps it open, one
// outside closes it and takes it off the open-window list.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "features/home/intro/GameIntro.h"
#include "support/ClientFixture.h"
#include "ui/UIShowMgr.h"

namespace {

class GameIntroTest : public ClientFixture {
protected:
    GameIntroTest() : ClientFixture("intro") {}
    void SetUp() override {
        ClientFixture::SetUp();
        if (HasFatalFailure()) return;
        eng::Ptr<GameIntro> made = GameIntro::create();
        ASSERT_TRUE(made);
        intro = made.get();
        scene()->addChild(made, 20000);
    }
    eng::Node* page(int n) const { return intro->getChildByName("introPage" + std::to_string(n)); }
    bool open() const { return scene()->getChildByName("gameIntro") != nullptr; }

    GameIntro* intro = nullptr;
};

TEST_F(GameIntroTest, TheArrowsFollowThePageSoFastTapsNeverPassTheEnds) {
    EXPECT_EQ(intro->current(), 0);
    EXPECT_FALSE(intro->leftShown());
    EXPECT_FALSE(intro->rightShown());
    runtime->step(1);
    tapNode(intro->getChildByName("introRight")); // hidden during the opening slide: nothing turns
    EXPECT_EQ(intro->current(), 0);
    runtime->step(30);
    ASSERT_EQ(intro->current(), 1);
    EXPECT_TRUE(intro->rightShown());
    EXPECT_FALSE(intro->leftShown());

    for (int i = 0; i < 10; ++i)
        tapNode(intro->getChildByName("introRight"));
    EXPECT_EQ(intro->current(), GameIntro::kPages);
    EXPECT_FALSE(intro->rightShown());
    EXPECT_TRUE(intro->leftShown());
    runtime->step(30);
    const float middle = scene()->getContentSize().width / 2;
    EXPECT_NEAR(page(GameIntro::kPages)->getPositionX(), middle, 1);
    for (int n = 1; n < GameIntro::kPages; ++n)
        EXPECT_LT(page(n)->getPositionX(), 0) << "page " << n << " waits off the left edge";

    for (int i = 0; i < 10; ++i)
        tapNode(intro->getChildByName("introLeft"));
    EXPECT_EQ(intro->current(), 1);
    EXPECT_FALSE(intro->leftShown());
    runtime->step(30);
    EXPECT_NEAR(page(1)->getPositionX(), middle, 1);
}

TEST_F(GameIntroTest, ATouchInsideThePageKeepsTheBookAndOneOutsideClosesIt) {
    runtime->step(30);
    EXPECT_TRUE(UIShowMgr::getInstance()->isUIOpenByType(UIShowType::GameIntro));
    const eng::Size screen = scene()->getContentSize();
    runtime->tap({screen.width / 2 - 300, screen.height / 2 - 300}); // a corner of the page
    runtime->step(2);
    EXPECT_TRUE(open());
    runtime->tap({screen.width / 2, screen.height / 2 + 400}); // above the page
    runtime->step(2);
    EXPECT_FALSE(open());
    EXPECT_FALSE(UIShowMgr::getInstance()->isUIOpenByType(UIShowType::GameIntro));
}

} // namespace
