// The capture question over a won battle offers both answers side by side: taking the hero runs the
// continue callback, letting him go the exit callback, each once, and either closes the question.

#include "ui/UiFixture.h"

#include "core/ChineseCfg.h"
#include "data/ClientContent.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIShowMgr.h"

namespace {

// Puts the capture question on a live scene and answers it with simulated touches. The fixture
// loads the texts and the capture details before any box is asked for; ask() then shows a box
// whose two callbacks bump counters, and tapTwice() presses a button through the event dispatcher.
// Counters and the scene's children together tell which answer ran, how often, and whether the box
// closed.
class CaptureQuestion : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ChineseCfg::destroy();
        ASSERT_TRUE(ChineseCfg::getInstance()->initWithXMLFile(clientContent(), "ChineseCfg.xml"));
        UIShowMgr::destroy();
        BattleMessageBox::setCapture(
            {.enemyName = "Zhang Jiao", .heroName = "Chunyu Qiong", .heroId = "chunYuQiong"});
    }
    void TearDown() override {
        UiFixture::TearDown();
        UIShowMgr::destroy();
        ChineseCfg::destroy();
    }
    BattleMessageBox* ask() {
        EXPECT_TRUE(MessageBoxKv::showDelay(
            "11", scene.get(), MType::BattleMessageBox,
            static_cast<BtnType>(BattleMessageBox::Kind::CaptureAsk), [this] { ++taken; },
            [this] { ++letGo; }));
        // Time runs before the lookup; with no box under that name by then, the cast yields null,
        // which the test asserts against.
        seconds(0.5f);
        return dynamic_cast<BattleMessageBox*>(scene->getChildByName(MessageBoxKv::kNodeName));
    }
    eng::Button* button(BattleMessageBox* box, const char* name) {
        return dynamic_cast<eng::Button*>(box->getRoot()->findDescendant(name));
    }
    void tapTwice(eng::Node* node) {
        const eng::Size s = node->getContentSize();
        // Worked out once, before the first touch, so the second tap needs nothing from a node the
        // first may have closed.
        const eng::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
        auto& events = eng::Director::get().getEventDispatcher();
        for (int i = 0; i < 2; ++i) {
            events.touchBegan(1, at);
            events.touchEnded(1, at);
        }
        // Frames run only after both taps, so the second lands before the scene has advanced.
        frame(2);
    }
    int taken = 0, letGo = 0;
};

} // namespace

TEST_F(CaptureQuestion, OffersCaptureAndLetGoEachAnsweringOnce) {
    BattleMessageBox* box = ask();
    ASSERT_TRUE(box);
    eng::Button* capture = button(box, "Button_5");
    eng::Button* skip = button(box, "Button_4");
    ASSERT_TRUE(capture && skip);
    EXPECT_TRUE(capture->isVisibleInTree());
    EXPECT_TRUE(skip->isVisibleInTree());
    EXPECT_FALSE(capture->getBoundingBox().intersects(skip->getBoundingBox()));
    EXPECT_EQ(UIShowMgr::getInstance()->getCurUIType().first, UIShowType::BattleMessageBoxCapture);
    tapTwice(skip);
    EXPECT_EQ(letGo, 1);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(scene->getChildByName(MessageBoxKv::kNodeName), nullptr);

    // The counters carry over from the first question: this answer takes taken from 0 to 1, while
    // letGo must stay at 1.
    box = ask();
    ASSERT_TRUE(box);
    tapTwice(button(box, "Button_5"));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(letGo, 1);
    EXPECT_EQ(scene->getChildByName(MessageBoxKv::kNodeName), nullptr);
}
