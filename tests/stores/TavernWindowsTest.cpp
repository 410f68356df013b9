// The draw hall, the shrine and the merchant's buy dialog on a running scene over the starter tables: a
// refused or empty draw gives the player his buttons back, the shrine's collect follows the server's
// answers, a vanished slot buys nothing; and the small rules the windows show by.
#include "ui/UiFixture.h"

#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/homage/visitHero.h"
#include "features/heroes/homage/visitManager.h"
#include "features/heroes/tavern/Pub.h"
#include "features/heroes/tavern/PubDataInteract.h"
#include "features/heroes/tavern/PubManager.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/IsBuildOpen.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/items/merchant/MZSRDataManager.h"
#include "features/items/merchant/MZSRWindow.h"
#include "support/NetCapture.h"
#include "support/StarterTables.h"
#include "ui/FrontWindow.h"
#include "ui/WaitingFor.h"

namespace {

using cscommon::MessageType;

// Adds to the running scene of UiFixture what these windows read: the tables, an entry for each
// building, and the interactors and stores. Tests press buttons by calling onTouchEvent directly
// and look at nodes by their layout names.
class TavernWindows : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(startertables::load());
        // Starts from a fresh manager, so that the entries added below are the only ones a window
        // can find, whatever ran earlier.
        HomeLayerOpenStateMgr::destroy();
        for (IsBuildOpen building : {IsBuildOpen::Tavern, IsBuildOpen::Homage, IsBuildOpen::Merchant})
            HomeLayerOpenStateMgr::getInstance()->addBuidInfo(buildNameOf(building), "", "1", true);
        ASSERT_TRUE(PubDataInteract::getInstance()->init());
        ASSERT_TRUE(visitDataInteract::getInstance()->init());
        ASSERT_NE(MZSRDataInteract::create(), nullptr);
        MZSRDataManager::create();
    }
    // The director is reset first, so that the scene lets go of its windows while the managers
    // they work with still exist. Tables are unloaded after heroes and goods are gone, and the
    // base fixture, which was set up first, is torn down last.
    void TearDown() override {
        eng::Director::get().reset();
        PubDataInteract::destroy();
        visitDataInteract::destroy();
        visitManager::destroy();
        MZSRDataInteract::destroy();
        MZSRDataManager::destroy();
        PubManager::destroy();
        HomeLayerOpenStateMgr::destroy();
        wuJiangManager().cleanup();
        backPack() = UserBackPackManager();
        startertables::unload();
        UiFixture::TearDown();
    }
    // The type is a parameter because the draw tokens have to be filed as props.
    static void hold(int uid, const char* id, int count, int type) {
        auto item = std::make_unique<GoodsInfo>();
        item->uid = uid;
        item->id = id;
        item->count = count;
        item->gdsType = type;
        backPack().addItem(std::move(item));
    }
    // Gives null both when no node has the name and when the node is of another class, so a test
    // should assert on the result before it uses it.
    template <class T> T* part(eng::Node* root, const char* name) {
        return dynamic_cast<T*>(root->findDescendant(name));
    }
    // Counts every captured frame of the type since the test began, including what a window sends
    // on opening. An expected 1 after a tap therefore also shows that opening sent none.
    int sentOf(MessageType type) const {
        int n = 0;
        for (const auto& f : net.sent)
            n += f.type == type;
        return n;
    }
    NetCapture net;
};

TEST_F(TavernWindows, ARefusedOrEmptyDrawGivesTheButtonsBack) {
    hold(1, Pub::kSmallToken, 3, cscommon::GoodsProp);
    eng::Ptr<Pub> pub = Pub::create();
    ASSERT_TRUE(pub);
    pub->open();
    seconds(0.5f);
    eng::Node* root = pub->getRoot();
    auto* one = part<eng::Button>(root, "Button_2");
    auto* mask = part<eng::ImageView>(root, "Image_5");
    ASSERT_TRUE(one && mask);
    EXPECT_TRUE(PubManager::getInstance()->getIsPubOpen());

    // Refused: the common failure ends the wait at once.
    pub->onTouchEvent(one, 2);
    EXPECT_EQ(sentOf(MessageType::JiuGuanDraw), 1);
    EXPECT_FALSE(pub->buttonsEnabled());
    // Posted by hand in place of a server refusal. It names no particular request, so the hall has
    // to relate it to its own pending draw.
    DataChangeNotification::getInstance()->notification(DataChange::ConditionFailed);
    frame(2);
    EXPECT_TRUE(pub->buttonsEnabled());
    EXPECT_FALSE(mask->isVisible());

    // Answered with nothing drawn: no result, the buttons back, and the held-back heroes let go.
    int shown = 0;
    // The callback captures a local by reference and is registered under `this`, the fixture,
    // which outlives that local. It must be unregistered before `shown` goes out of scope.
    DataChangeNotification::getInstance()->registe(DataChange::DrawResultShown, this, [&shown] { ++shown; });
    pub->onTouchEvent(one, 2);
    // A reply without a single drawn item. DrawResultShown must still be posted once, since that
    // is what releases heroes held back until the cards are shown.
    JiuGuanDrawMsg empty;
    empty.set_type(JiuGuanDrawMsg::GAME_MONEY);
    net.deliver(MessageType::JiuGuanDraw, empty);
    frame(2);
    DataChangeNotification::getInstance()->unregiste(this);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(pub->buttonsEnabled());
    EXPECT_FALSE(mask->isVisible());
    EXPECT_FALSE(part<eng::ImageView>(root, "Image_2")->isVisible());

    pub->onTouchEvent(part<eng::Button>(root, "Button_9"), 2);
    EXPECT_FALSE(PubManager::getInstance()->getIsPubOpen());
}

// The town waits for the hall to close before it opens it again: closed by its button or by the back key
// (which closes whatever window is in front), the hall says so once.
TEST_F(TavernWindows, TheHallToldClosedByItsButtonOrTheBackKey) {
    // A new hall is built for each round, with its own counter, so the two ways of closing cannot
    // hide each other's missing or doubled call.
    for (const bool byButton : {true, false}) {
        eng::Ptr<Pub> pub = Pub::create();
        ASSERT_TRUE(pub);
        int closed = 0;
        // Set before the hall opens, so that no close can happen without the callback in place.
        pub->setCallFunc([&closed] { ++closed; });
        pub->open();
        seconds(0.5f);
        if (byButton)
            pub->onTouchEvent(part<eng::Button>(pub->getRoot(), "Button_9"), 2);
        else
            EXPECT_TRUE(frontwindow::closeOnBack(scene.get(), {}));
        // Leaves time for the closing to finish and for a second call to turn up, as the count
        // must be exactly 1.
        seconds(0.5f);
        EXPECT_EQ(closed, 1) << (byButton ? "by its button" : "by the back key");
        EXPECT_FALSE(PubManager::getInstance()->getIsPubOpen());
    }
}

TEST_F(TavernWindows, TokensPayForSingleAndTenDrawsAndTheTenCardsHaveTheirPictures) {
    // Nine grand tokens pay for a single draw but not for ten. The first argument picks the kind
    // of token: for kind 0 none is held, and the grand ones do not stand in.
    hold(1, Pub::kGrandToken, 9, cscommon::GoodsProp);
    EXPECT_TRUE(Pub::isCardEnough(1, false));
    EXPECT_FALSE(Pub::isCardEnough(1, true));
    EXPECT_FALSE(Pub::isCardEnough(0, false));
    // Money and stamina ids have pictures of their own; "dj_xuePing" takes the general path, its
    // id followed by ".png".
    for (auto [id, picture] : {std::pair{"realMoney", "djYB.png"}, std::pair{"gameMoney", "djJB.png"},
                               std::pair{"tiLi", "zjmLC.png"}, std::pair{"naiLi", "dj_tieXueLingPai.png"},
                               std::pair{"dj_xuePing", "dj_xuePing.png"}})
        EXPECT_EQ(Pub::getGoodImgId(id), picture);
}

// Follows the collect button through its whole cycle: locked with 30 left, unlocked by an INFO
// reply with 0, locked again once the stones have been collected.
TEST_F(TavernWindows, TheShrineUnlocksItsCollectOnTheServersWordOnly) {
    auto hero = std::make_unique<WuJiangInfo>();
    hero->uid = 1;
    hero->id = "liuBei";
    wuJiangManager().addWuJiang(std::move(hero));
    visitManager::getInstance()->updateHeroId("liuBei");
    // The store is filled before the window is created, so that the shrine opens on a running wait
    // with its collect locked.
    visitManager::getInstance()->updateCurTime(30);
    eng::Ptr<visitHero> shrine = visitHero::create();
    ASSERT_TRUE(shrine);
    shrine->open();
    seconds(0.5f);
    EXPECT_FALSE(shrine->collectEnabled());

    // Back from the background with the stones ready: the refresh unlocks the collect.
    DataChangeNotification::getInstance()->notification(DataChange::ForegroundReturned);
    EXPECT_EQ(sentOf(MessageType::CanBai), 1);
    CanBaiMsg ready;
    ready.set_type(CanBaiMsg::INFO);
    ready.set_heroid("liuBei");
    // The value acts as the time left: 0 means ready, while the 21600 sent further down locks the
    // button again.
    ready.set_begintime(0);
    net.deliver(MessageType::CanBai, ready);
    frame(2);
    EXPECT_TRUE(shrine->collectEnabled());

    // The celebration waits for the stones: nothing shows while the request is out.
    eng::Node* popup = shrine->getRoot()->findDescendant("Panel_4");
    auto* collect = part<eng::Button>(shrine->getRoot(), "Button_1");
    ASSERT_TRUE(popup && collect);
    shrine->onTouchEvent(collect, 2);
    frame(2);
    EXPECT_FALSE(popup->isVisible());
    // Copying the earlier reply keeps the same hero, so only the type and the new wait differ.
    CanBaiMsg collected = ready;
    collected.set_type(CanBaiMsg::GAIN_SOUL);
    collected.set_begintime(21600);
    net.deliver(MessageType::CanBai, collected);
    frame(2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(shrine->collectEnabled());
    // 3661 seconds are 3600 + 60 + 1; each part is padded to two digits, with spaces around the
    // colons.
    EXPECT_EQ(visitHero::timeText(3661), "01 : 01 : 01");
}

// The dialog is created with the slot number, and the test empties the store behind its back to
// see that it looks the slot up anew at each tap.
TEST_F(TavernWindows, ABuyDialogWhoseSlotHasGoneBuysNothing) {
    userInfo().gameMoney = 1000;
    // Listed at 100 with 80 percent to pay, a piece costs 80, so the two pieces chosen below show
    // 160. The money of 1000 is ample and does not stop the plus button.
    MZSRDataManager::getInstance()->addGoods(1, "dj_xuePing", 5, 100, false, 80);
    eng::Ptr<MZSRWindowResult> dialog = MZSRWindowResult::create(1);
    ASSERT_TRUE(dialog);
    dialog->open();
    seconds(0.5f);
    eng::Node* root = dialog->getRoot();
    auto* plus = part<eng::Button>(root, "Button_3_5");
    auto* buy = part<eng::Button>(root, "Button_7_suoXiao");
    dialog->onTouchEvent(plus, 2);
    EXPECT_EQ(dialog->amount(), 2);
    EXPECT_EQ(part<eng::Text>(root, "Label_10_3")->getString(), "160");

    MZSRDataManager::getInstance()->cleanup(); // a new offer is on its way
    // With the slot gone, a tap on plus must neither crash nor raise the amount; the label falls
    // to x0.
    dialog->onTouchEvent(plus, 2);
    EXPECT_EQ(part<eng::Text>(root, "Label_3_1_2_1")->getString(), "x0");
    dialog->onTouchEvent(buy, 2);
    EXPECT_EQ(sentOf(MessageType::Shop), 0);
    // TearDown above does not touch the user's money, so the test sets it back itself.
    userInfo().gameMoney = 0;
}

// These rules are plain functions, so they need neither scene nor tables. unitPrice takes the
// percentage to pay and not the percentage taken off: 150 at 70 is 105.
TEST(MerchantPrices, DiscountsPricesAndAmounts) {
    EXPECT_EQ(merchant::unitPrice(150, 70), 105);
    // From some amount above 9999 the text is in units of ten thousand with two decimals, and the
    // flag tells the cell so: 12345 becomes 1.23, while 9999 is written out.
    EXPECT_EQ(merchant::cellPriceText(12345), (std::pair<std::string, bool>{"1.23", true}));
    EXPECT_EQ(merchant::cellPriceText(9999), (std::pair<std::string, bool>{"9999", false}));
    // 100 percent means full price, so there is no label to show.
    EXPECT_TRUE(merchant::discountText(100).empty());
    // Plus stops at the stock and at the last piece paid for; maximum counts the list price.
    EXPECT_TRUE(merchant::canAddOne(1, 3, 80, 250));
    // The first refusal comes from the stock, 3 of 3 already chosen. The second comes from the
    // purse: a fourth piece would make 4 * 80 = 320, more than 250.
    EXPECT_FALSE(merchant::canAddOne(3, 3, 80, 250));
    EXPECT_FALSE(merchant::canAddOne(3, 9, 80, 250));
    // Here 250 / 100 allows 2 although 9 are in stock. At a list price of 0 money sets no limit
    // and the stock of 4 decides, so the price must not be divided by blindly.
    EXPECT_EQ(merchant::maximumAmount(9, 100, 250), 2);
    EXPECT_EQ(merchant::maximumAmount(4, 0, 0), 4);
    EXPECT_EQ(merchant::heroOfSlot("hero_zhaoYun"), "zhaoYun");
    EXPECT_EQ(merchant::heroOfSlot("dj_xuePing"), "");
}

} // namespace
