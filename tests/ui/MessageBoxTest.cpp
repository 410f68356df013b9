/*
 * Opens message boxes in a live scene and answers them with taps sent through the touch
 * dispatcher, then checks which callback ran and whether the box has gone. Boxes are found by
 * their shared node name on every lookup, so a closed box reads as null. The plain box is tested
 * for its button sets, text layout, owner and limit on notices; the battle dialog for its kinds
 * and the size of its sheet. Callback counters run on through a test, so each expected number
 * includes the answers given before it.
 */
#include "UiFixture.h"

#include "core/ChineseCfg.h"
#include "data/ClientContent.h"
#include "data/tables/csTipsCfg.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIShowMgr.h"

namespace {

class MessageBoxes : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        csTipsCfg::destroy();
        ChineseCfg::destroy();
        ASSERT_TRUE(csTipsCfg::getInstance()->initWithXMLFile(clientContent(), "tipsCfg.xml"));
        ASSERT_TRUE(ChineseCfg::getInstance()->initWithXMLFile(clientContent(), "ChineseCfg.xml"));
        // The list of open windows is a singleton, so it is dropped before and after each test;
        // otherwise the front entry checked below could come from an earlier box.
        UIShowMgr::destroy();
    }
    void TearDown() override {
        UiFixture::TearDown();
        UIShowMgr::destroy();
    }
    MessageBoxKv* box() const {
        return dynamic_cast<MessageBoxKv*>(scene->getChildByName(MessageBoxKv::kNodeName));
    }
    // A box must be standing, since box() is used without a check. A part that is missing or of
    // another type gives null.
    template <class T> T* part(const char* name) const {
        return dynamic_cast<T*>(box()->getRoot()->findDescendant(name));
    }
    // A tap at the centre of a widget, through the touch dispatcher, as a finger would.
    void tap(eng::Node* node) {
        const eng::Size s = node->getContentSize();
        tapAt(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    // Press and release use the same finger number and the same point, with no movement between
    // them.
    void tapAt(eng::Vec2 at) {
        auto& events = eng::Director::get().getEventDispatcher();
        events.touchBegan(1, at);
        events.touchEnded(1, at);
    }
    // A widget counts as visible only if its parents are visible too. A name that is not found
    // counts as hidden.
    bool visibleInTree(const char* name) const {
        auto* w = part<eng::Widget>(name);
        return w && w->isVisibleInTree();
    }
};

} // namespace

TEST_F(MessageBoxes, EachButtonSetAndItsAnswer) {
    int ensured = 0, cancelled = 0;
    ASSERT_TRUE(MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure, [&] { ++ensured; }));
    seconds(0.5f);
    ASSERT_TRUE(box());
    EXPECT_EQ(part<eng::Text>("Text_1_2_1")->getString(), csTipsCfg::getInstance()->getTips(13));
    EXPECT_TRUE(visibleInTree("Button_1_3"));
    EXPECT_FALSE(visibleInTree("Button_1_5"));
    EXPECT_EQ(UIShowMgr::getInstance()->getCurUIType().first, UIShowType::MessageBox);
    auto* ok = part<eng::Button>("Button_1_3");
    // No frame runs between the two taps, so the box has had no chance to leave the scene when the
    // second one arrives.
    tap(ok);
    tap(ok); // a second tap cannot answer twice
    frame(2);
    EXPECT_EQ(ensured, 1);
    EXPECT_EQ(box(), nullptr);

    ASSERT_TRUE(MessageBoxKv::show(
        "Sell this sword?", BtnType::EnsureCancel, [&] { ++ensured; }, [&] { ++cancelled; }));
    seconds(0.5f);
    // With two buttons, Button_1_4 appears beside the cancelling Button_1_5, and Button_1_3, the
    // lone button of an Ensure box, stays hidden.
    EXPECT_TRUE(visibleInTree("Button_1_4"));
    EXPECT_TRUE(visibleInTree("Button_1_5"));
    EXPECT_FALSE(visibleInTree("Button_1_3"));
    tap(part<eng::Button>("Button_1_5"));
    frame(2);
    EXPECT_EQ(cancelled, 1);

    ASSERT_TRUE(MessageBoxKv::show("Only a way back.", BtnType::Cancel, nullptr, [&] { ++cancelled; }));
    seconds(0.5f);
    EXPECT_TRUE(visibleInTree("Button_1_5"));
    EXPECT_FALSE(visibleInTree("Button_1_3"));
    EXPECT_FALSE(visibleInTree("Button_1_4"));
    // A further button, apart from the three checked above, also counts as cancelling: the count
    // goes from 1 to 2.
    tap(part<eng::Button>("Button_1_1_2"));
    frame(2);
    EXPECT_EQ(cancelled, 2);

    // Closing itself runs only the cancel callback when both are set.
    ASSERT_TRUE(MessageBoxKv::show(
        "Saved.", BtnType::AutoClose, [&] { ++ensured; }, [&] { ++cancelled; }));
    // The box is still there after one second and gone after two. The ensured count of 1 dates
    // from the first box in this test.
    seconds(1.0f);
    EXPECT_TRUE(box());
    seconds(1.0f);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(ensured, 1);
    EXPECT_EQ(cancelled, 3);

    // A tip the table does not have shows nothing.
    EXPECT_FALSE(MessageBoxKv::show(987654, BtnType::Ensure));
}

TEST_F(MessageBoxes, TapsOutsideCancelAndInsideDoNothing) {
    int cancelled = 0;
    ASSERT_TRUE(MessageBoxKv::show("Leave the camp?", BtnType::EnsureCancel, nullptr, [&] { ++cancelled; }));
    seconds(0.5f);
    auto* paper = part<eng::ImageView>("Image_1");
    // A point 30 units in from the left and top edges of the sheet; y grows upwards, so the top is
    // at the full height.
    const eng::Vec2 inside = paper->convertToWorldSpace({30, paper->getContentSize().height - 30});
    tapAt(inside);
    frame(2);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(box());
    // Close to the corner of the screen and off the sheet. The tap both closes the box and runs
    // the cancel callback.
    tapAt({20, 20});
    frame(2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(MessageBoxes, TextsSplitAndScroll) {
    // The mark ^!^ splits the text over two text nodes and is not shown itself.
    ASSERT_TRUE(MessageBoxKv::show("Victory^!^The pass is yours.", BtnType::Ensure));
    seconds(0.5f);
    EXPECT_EQ(part<eng::Text>("Text_1_2_1")->getString(), "Victory");
    EXPECT_EQ(part<eng::Text>("Text_1_2_2")->getString(), "The pass is yours.");
    tap(part<eng::Button>("Button_1_3"));
    frame(2);

    // Four lines go into the panel as one scrolling child, and the plain text node is hidden so
    // that the text does not appear twice.
    ASSERT_TRUE(MessageBoxKv::show("First line\nSecond line\nThird line\nFourth", BtnType::Ensure));
    seconds(0.5f);
    auto* panel = part<eng::Widget>("Panel_1");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getChildrenCount(), 1u); // the scrolling view
    EXPECT_FALSE(part<eng::Text>("Text_1_2_1")->isVisible());
}

TEST_F(MessageBoxes, AnAnswerAfterItsOwnerIsGoneDoesNoHarm) {
    struct Owner {
        int calls = 0;
    };
    auto owner = eng::Node::create();
    scene->addChild(owner);
    auto record = std::make_shared<Owner>();
    Owner* raw = record.get();
    // The callback holds a bare pointer into record, which does not keep it alive. Naming the
    // owner ties the callback to that node: once the node is gone, a tap may close the box but
    // must not run the callback.
    ASSERT_TRUE(MessageBoxKv::show(
        {.text = "Take the reward?", .buttons = BtnType::Ensure, .owner = owner.get(), .onEnsure = [raw] {
             ++raw->calls;
         }}));
    seconds(0.5f);
    owner->removeFromParent();
    // Drops the test's own reference; removing the node from its parent alone would leave it
    // alive.
    owner.reset();
    record.reset(); // what the callback points at is gone with its owner
    tap(part<eng::Button>("Button_1_3"));
    frame(2);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(MessageBoxes, NoticesDoNotPileUpButQuestionsAlwaysOpen) {
    // Counts the boxes that are open, not just present, among the direct children of the scene.
    auto openBoxes = [this] {
        int n = 0;
        for (const auto& child : scene->getChildren())
            if (auto* b = dynamic_cast<MessageBoxKv*>(child.get()); b && b->isOpened()) ++n;
        return n;
    };
    // The same notice over and over stands once; different ones up to the limit.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(MessageBoxKv::show(Tip::NoAnswer));
    EXPECT_EQ(openBoxes(), 1);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(MessageBoxKv::show("Notice " + std::to_string(i), BtnType::Ensure));
    // The tip from the first loop is one of the notices counted here, so fewer than the limit come
    // from the second loop.
    EXPECT_EQ(openBoxes(), MessageBoxKv::kMaxNotices);
    // A box whose answer someone waits for opens whatever stands.
    int answered = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(MessageBoxKv::show("Notice 0", BtnType::Ensure, [&] { ++answered; }));
    EXPECT_EQ(openBoxes(), MessageBoxKv::kMaxNotices + 2);
    seconds(0.5f);
    // A tap goes by position. Whichever box the lookup finds, the one on top receives it, so one
    // question is answered and the other stays open.
    tap(part<eng::Button>("Button_1_3")); // the topmost: the last question
    frame(2);
    EXPECT_EQ(answered, 1);
}

TEST_F(MessageBoxes, BattleDialogKinds) {
    int continued = 0, left = 0;
    // The parameter is a BtnType for both sorts of box, so the kind of a battle dialog is passed
    // as a cast value. Its lines are split at ^~^, which makes two here.
    ASSERT_TRUE(MessageBoxKv::showDelay(
        "The enemy flees!^~^Chase them?", scene.get(), MType::BattleMessageBox,
        static_cast<BtnType>(BattleMessageBox::Kind::Exit), [&] { ++continued; }, [&] { ++left; }));
    seconds(0.5f);
    auto* dialog = dynamic_cast<BattleMessageBox*>(scene->getChildByName(MessageBoxKv::kNodeName));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->lineCount(), 2);
    auto* exit = dynamic_cast<eng::Button*>(dialog->getRoot()->findDescendant("Button_3"));
    // Button_2 is hidden for this kind, and the exit button stands alone at x = 360.
    EXPECT_FLOAT_EQ(exit->getPositionX(), 360);
    EXPECT_FALSE(dynamic_cast<eng::Widget*>(dialog->getRoot()->findDescendant("Button_2"))->isVisible());
    tap(exit);
    frame(2);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(scene->getChildByName(MessageBoxKv::kNodeName), nullptr);

    // The outcome is set through a static call and must be in place before the dialog is shown,
    // since showDelay has no parameter for it.
    BattleMessageBox::setCapture({.heroName = "Lu Bu", .heroId = "lvBu", .caught = false});
    ASSERT_TRUE(MessageBoxKv::showDelay("x", scene.get(), MType::BattleMessageBox,
                                        static_cast<BtnType>(BattleMessageBox::Kind::CaptureResult)));
    frame(1);
    auto* result = dynamic_cast<BattleMessageBox*>(scene->getChildByName(MessageBoxKv::kNodeName));
    ASSERT_TRUE(result);
    auto* line6 = result->getRoot()->findDescendant("Text_6");
    auto* line7 = result->getRoot()->findDescendant("Text_7");
    EXPECT_GT(line7->getPositionY(), line6->getPositionY()); // swapped: the outcome reads first
    seconds(2.5f);
    EXPECT_EQ(scene->getChildByName(MessageBoxKv::kNodeName), nullptr);
    EXPECT_FALSE(MessageBoxKv::showDelay("x", nullptr, MType::MessageBox, BtnType::Ensure));

    // A notice that closes by itself has no buttons: its sheet holds its lines and little more.
    for (const char* text : {"One line.", "A first line^~^and a second", "One^~^two^~^three"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(MessageBoxKv::showDelay(text, scene.get(), MType::BattleMessageBox,
                                            static_cast<BtnType>(BattleMessageBox::Kind::AutoClose)));
        frame(1);
        auto* notice = dynamic_cast<BattleMessageBox*>(scene->getChildByName(MessageBoxKv::kNodeName));
        ASSERT_TRUE(notice);
        const eng::Rect sheet = notice->getRoot()->findDescendant("Image_1")->getBoundingBox();
        EXPECT_LE(sheet.size.height, 320);
        for (const char* line : {"Text_1", "Text_2", "Text_3"}) {
            eng::Node* node = notice->getRoot()->findDescendant(line);
            // Text nodes that a shorter notice does not use are hidden, and their boxes would say
            // nothing about the layout.
            if (!node->isVisible()) continue;
            const eng::Rect box = node->getBoundingBox();
            // Each visible line must keep 40 units clear of the lower and upper edges of the
            // sheet.
            EXPECT_GE(box.minY(), sheet.minY() + 40) << line;
            EXPECT_LE(box.maxY(), sheet.maxY() - 40) << line;
        }
        // The notice must be gone before the next round, or the lookup by name could find the old
        // one.
        seconds(2.5f);
        EXPECT_EQ(scene->getChildByName(MessageBoxKv::kNodeName), nullptr);
    }
}
