// The reward terms of a guided battle: one page at a time, the battle paused while it shows, a chest that
// opens only on the server's answer and gives the buttons back when refused, and trying again.
#include "cscommon/proto/CSMessage.pb.h"
#include "engine/ui/Widget.h"
#include "features/guide/NewPlayerGuideLayer.h"
#include "features/home/GuidesInteract.h"
#include "support/NetCapture.h"
#include "ui/UiFixture.h"
#include "ui/WaitingFor.h"

namespace {

// Plays a guided battle's reward pages against a captured connection. showLayerByType() pauses the
// battle and shows one page; a tap on the chest plays its opening and then sends a request, which
// the tests read from net.sent. A success fed in through net.deliver() removes the layer and
// resumes the battle, while a failure notification only gives the buttons back. Pausing and
// resuming send the same notification, so the tests count it to tell which state the battle is in.
class RewardTerms : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GuidesInteract::getInstance()->init();
        layer = NewPlayerGuideLayer::create();
        ASSERT_TRUE(layer);
        scene->addChild(layer);
    }
    void TearDown() override {
        // The fixture's own reference goes first, so that it does not keep the layer alive past
        // the base fixture's teardown.
        layer = nullptr;
        GuidesInteract::destroy();
        UiFixture::TearDown();
    }
    // Searches inside the page, because pages share button names: Image_2 and Image_3 both have a
    // Button_5. Null when the page or the widget is missing.
    eng::Widget* widget(const char* page, const char* name) const {
        eng::Node* view = layer->getRoot()->findDescendant(page);
        return view ? dynamic_cast<eng::Widget*>(view->findDescendant(name)) : nullptr;
    }
    void tap(const char* page, const char* name) {
        eng::Widget* w = widget(page, name);
        ASSERT_TRUE(w) << page << "/" << name;
        layer->onTouchEvent(w, 2);
    }
    // The page must exist in the layout, as the lookup is used unchecked.
    bool pageShows(const char* page) const { return layer->getRoot()->findDescendant(page)->isVisible(); }
    // The guide messages sent since the test began, oldest first; other message types are left
    // out, so they cannot upset the counts.
    std::vector<GuideMsg> boxRequests() const {
        std::vector<GuideMsg> out;
        for (const auto& frame : net.sent)
            if (frame.type == cscommon::MessageType::Guide) out.push_back(frame.as<GuideMsg>());
        return out;
    }

    NetCapture net;
    eng::Ptr<NewPlayerGuideLayer> layer;
};

TEST_F(RewardTerms, AChestOpensOnTheServersAnswerAndTheBattleGoesOn) {
    EventCounter pauses({DataChange::BattlePauseToggle});
    EXPECT_FALSE(layer->isVisible()) << "hidden until a page is asked for";
    layer->showLayerByType(NewPlayerGuideLayer::Chest, NewPlayerGuideLayer::Silver);
    frame();
    EXPECT_TRUE(pageShows("Image_2"));
    EXPECT_FALSE(pageShows("Image_1"));
    EXPECT_FALSE(pageShows("Image_3"));
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 1);
    EXPECT_TRUE(widget("Image_2", "Button_2")->isVisible()) << "the check box shows while not ticked";

    tap("Image_2", "Button_6");
    EXPECT_TRUE(boxRequests().empty()) << "the chest opens on screen first";
    EXPECT_FALSE(widget("Image_2", "Button_5")->isTouchEnabled()) << "no trying again while it opens";
    // Long enough for the opening to finish, which is when the request goes out.
    seconds(1);
    const auto asked = boxRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].type(), GuideMsg::OPEN_GUIDEBOX);
    EXPECT_EQ(asked[0].boxtype(), GuideMsg::SILVER_BOX);
    EXPECT_EQ(layer->getParent(), scene.get()) << "the page waits for the answer";

    GuideMsg opened;
    opened.set_type(GuideMsg::OPEN_GUIDEBOX_SUCC);
    auto* goods = opened.add_guideboxgoodsinfo();
    goods->set_goodsid("dj_jingYanS");
    goods->set_goodsnum(3);
    // Counted from just before the answer, so only a change the answer causes is seen.
    EventCounter backpack({DataChange::BackpackChanged});
    net.deliver(cscommon::MessageType::Guide, opened);
    frame();
    EXPECT_EQ(backpack.count(DataChange::BackpackChanged), 1)
        << "the backpack's windows count the goods anew";
    EXPECT_EQ(layer->getParent(), nullptr) << "opened, the page goes";
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 2) << "and the battle goes on";
}

TEST_F(RewardTerms, ARefusedChestGivesTheButtonsBack) {
    layer->showLayerByType(NewPlayerGuideLayer::GoldChest, NewPlayerGuideLayer::Gold);
    frame();
    EXPECT_TRUE(pageShows("Image_3"));
    // On this page Button_5 opens the chest; on Image_2 that is Button_6, and Button_5 there means
    // trying again.
    tap("Image_3", "Button_5");
    seconds(1);
    ASSERT_EQ(boxRequests().size(), 1u);
    EXPECT_FALSE(widget("Image_3", "Button_5")->isTouchEnabled());
    // The refusal is raised as the common failure notification, with no guide message delivered.
    DataChangeNotification::getInstance()->notification(WaitingFor::kCommonFailure);
    frame();
    EXPECT_TRUE(widget("Image_3", "Button_5")->isTouchEnabled());
    EXPECT_TRUE(layer->shown()) << "the page stays for another try";
}

TEST_F(RewardTerms, TryingAgainShowsTheGoalsOrClosesOnceTicked) {
    EventCounter pauses({DataChange::BattlePauseToggle});
    layer->showLayerByType(NewPlayerGuideLayer::Chest, NewPlayerGuideLayer::Bronze);
    frame();
    tap("Image_2", "Button_5");
    frame();
    EXPECT_TRUE(pageShows("Image_1")) << "the goals again";
    EXPECT_FALSE(pageShows("Image_2"));
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 1) << "the battle stays paused";

    // Shown again while the battle is already paused, which must not toggle it: the final count of
    // 2 is one for the first showing and one for the close.
    layer->showLayerByType(NewPlayerGuideLayer::Chest, NewPlayerGuideLayer::Bronze);
    tap("Image_2", "Button_2");
    EXPECT_TRUE(layer->ticked());
    // The same button that led to the goals before now closes the page, because the box is ticked.
    tap("Image_2", "Button_5");
    frame();
    EXPECT_FALSE(layer->shown());
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 2);
    layer->showLayerByType(NewPlayerGuideLayer::Chest, NewPlayerGuideLayer::Bronze);
    EXPECT_FALSE(widget("Image_2", "Button_2")->isVisible()) << "ticked, the box is not offered again";
    EXPECT_TRUE(boxRequests().empty());
}

} // namespace
