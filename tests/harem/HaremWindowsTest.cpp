// The court's windows on the real client, headless, with the court filled by hand and the server's answers
// posted as the handler would: a visit that reaches the target exactly is won, a refused incense gives the
// choice back as an ordinary one, and a visit that cannot be laid out leaves the court usable.
#include <gtest/gtest.h>

#include <memory>

#include "core/DataChangeNotification.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserConcubineManager.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/HaremDataMgr.h"
#include "features/harem/wnd/ConcubineListWnd.h"
#include "features/harem/wnd/ConcubineLuck.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "support/ClientFixture.h"
#include "ui/UIShowMgr.h"

namespace {

constexpr int kLady = 1; // Diao Chan: target 120; her best way in the first turn is worth 30 (level 10)

class HaremWindows : public ClientFixture {
protected:
    HaremWindows() : ClientFixture("harem") {}
    void SetUp() override {
        ClientFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(ConcubineCfg::getInstance()->getConcubineBaseInfo(kLady), nullptr)
            << "the tables are loaded";
        userInfo().getConcubineManagerHandle().cleanup();
        userInfo().haremTili = 3;
    }
    void TearDown() override {
        userInfo().getConcubineManagerHandle().cleanup();
        backPack().cleanup();
        ClientFixture::TearDown();
    }
    static void atCourt(float intimacy) {
        HaremMsg msg;
        auto* info = msg.add_info();
        info->set_uid(kLady);
        info->set_intimacy(intimacy);
        userInfo().getConcubineManagerHandle().onHandleConcubineInfo(msg);
    }
    static void own(const std::string& id, int count) {
        auto goods = std::make_unique<GoodsInfo>();
        goods->id = id;
        goods->uid = 900;
        goods->count = count;
        goods->gdsType = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(id);
        backPack().addItem(std::move(goods));
    }
    template <class T> static T* in(eng::Node* from, const char* name) {
        return dynamic_cast<T*>(from->findDescendant(name));
    }
    // A visit with the incense lit, the first way chosen and the request under way.
    eng::Ptr<ConcubineLuck> visitWithIncense() {
        eng::Ptr<ConcubineLuck> visit = ConcubineLuck::create(kLady, 0);
        if (!visit) return nullptr;
        visit->open();
        runtime->step(120);
        tapNode(in<eng::Widget>(visit.get(), "Image_1_3"));
        tapNode(in<eng::Widget>(visit.get(), "Button_17"));
        EXPECT_TRUE(visit->isIncenseArmed());
        tapNode(in<eng::Widget>(visit.get(), "Button_5"));
        EXPECT_FALSE(in<eng::Button>(visit.get(), "Button_5")->isEnabled())
            << "no second choice while waiting";
        return visit;
    }
};

TEST_F(HaremWindows, AVisitWhoseTotalReachesTheTargetExactlyIsWon) {
    atCourt(90);
    own(ConcubineLuck::kIncenseId, 1);
    eng::Ptr<ConcubineLuck> visit = visitWithIncense();
    ASSERT_TRUE(visit);
    HaremDataMgr::getInstance()->updatePropUseSucc(ConcubineLuck::kIncenseId, 1); // the server's yes
    runtime->step(2);
    EXPECT_FLOAT_EQ(visit->total(), visit->target());
    EXPECT_TRUE(visit->isFinished());
    EXPECT_EQ(visit->turnsDone(), 1);
    EXPECT_FALSE(in<eng::Button>(visit.get(), "Button_6")->isEnabled());
}

TEST_F(HaremWindows, ARefusedIncenseGivesTheChoiceBackAsAnOrdinaryOne) {
    atCourt(1);
    own(ConcubineLuck::kIncenseId, 1);
    eng::Ptr<ConcubineLuck> visit = visitWithIncense();
    ASSERT_TRUE(visit);
    DataChangeNotification::getInstance()->notification(DataChange::ConditionFailed);
    runtime->step(2);
    EXPECT_FALSE(visit->isIncenseArmed());
    EXPECT_EQ(visit->turnsDone(), 0);
    for (const char* button : {"Button_5", "Button_6", "Button_7"})
        EXPECT_TRUE(in<eng::Button>(visit.get(), button)->isEnabled()) << button;
    EXPECT_TRUE(in<eng::Widget>(visit.get(), "Image_1_3")->isTouchEnabled());
    EXPECT_FALSE(in<eng::Widget>(visit.get(), "Image_1_3_3")->isVisible());
    tapNode(in<eng::Widget>(visit.get(), "Button_6"));
    EXPECT_EQ(visit->turnsDone(), 1) << "the next choice is an ordinary one, answered at once";
}

TEST_F(HaremWindows, AVisitThatCannotBeLaidOutLeavesTheCourtUsable) {
    HomeLayerOpenStateMgr::getInstance()->addBuidInfo("Button_2_14", "", "1", true);
    atCourt(1);
    eng::Ptr<ConcubineListWnd> court = ConcubineListWnd::create();
    ASSERT_TRUE(court);
    court->open();
    runtime->step(60);
    tapNode(in<eng::Widget>(court.get(), "lady_1"));
    runtime->step(10);
    ASSERT_TRUE(in<eng::Widget>(court.get(), "Image_3")->isVisible());
    tapNode(in<eng::Widget>(court.get(), "Button_2_1"));
    // She leaves the court's records before the server's yes comes: her visit cannot be made.
    userInfo().getConcubineManagerHandle().cleanup();
    DataChangeNotification::getInstance()->notification(DataChange::HaremConcubineSelected);
    runtime->step(10);
    EXPECT_FALSE(UIShowMgr::getInstance()->isUIOpenByType(UIShowType::ConcubineLuck));
    auto* layer = in<eng::Widget>(court.get(), "Panel_3");
    EXPECT_FALSE(layer->isVisible() && layer->isSwallowTouches()) << "the court takes touches again";
    EXPECT_FALSE(in<eng::Widget>(court.get(), "Image_3")->isVisible());
    EXPECT_FALSE(in<eng::Widget>(court.get(), "Panel_2")->isVisible());
    EXPECT_TRUE(court->isOpened());
}

} // namespace
