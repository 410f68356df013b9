// A real-time bandit suppression on the real client: a fallen bandit is reported to the server, and the
// purse that the server's kill reply grants lies where he fell until the player picks it up.
#include "FieldBattle.h"

#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BloodBattleControls.h"
#include "battle/flow/JFDiaoLuoControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/ui/Button.h"
#include "support/NetCapture.h"

namespace {

using cscommon::MessageType;
constexpr int kFrames = 40;
constexpr int kPurseUid = 42;

// Only the player's own fighter gets an element id, 7; the bandits carry -1. The id also serves as
// the name.
BattlePlayerDef fighter(BattleTeamBelong team, const char* id, float x, float y) {
    BattlePlayerDef p;
    p.team = team;
    p.x = x;
    p.y = y;
    p.elementId = team == TeamSelf ? 7 : -1;
    p.name = id;
    WuJiangInfo& h = p.hero;
    h.id = id;
    h.star = 3;
    h.shape = 1;
    h.level = 20;
    h.attribute.data.gong = {300, 300, 0};
    h.attribute.data.fang = {40, 40, 0};
    h.attribute.data.xue = {2000, 2000, -1};
    h.attribute.data.attackDamageBonus = {1, 10, 0};
    h.attribute.rigid.power = {1000, 3000, 0};
    h.attribute.rigid.powerGain = {900, 3000, 0};
    return p;
}

// Holds what a bandit battle needs around it: a captured network in place of a server, and the
// chapter type in the shared statistics. Both must be in place before a test builds its battle.
struct BanditDrops : FieldBattleTest {
    std::unique_ptr<NetCapture> net;
    void SetUp() override {
        FieldBattleTest::SetUp();
        net = std::make_unique<NetCapture>();
        PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::BanditSuppression);
    }
    void TearDown() override {
        net.reset();
        endBattle();
        EXPECT_FALSE(JFDiaoLuoControl::exists());
        // The statistics and the back pack are shared and outlive the test, so the chapter type
        // and the purse must be taken out again or the next battle would start with them.
        PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::None);
        backPack().cleanup();
        FieldBattleTest::TearDown();
    }
    // Picks out the ground's direct children that are buttons at the drop icons' own z order, so
    // buttons on other layers are not counted. The pointers own nothing and hold only while the
    // icons stay on the ground.
    static std::vector<eng::Button*> drops(eng::Node* ground) {
        std::vector<eng::Button*> out;
        for (eng::Node* child : ground->getChildren())
            if (auto* b = dynamic_cast<eng::Button*>(child);
                b && b->getLocalZOrder() == JFDiaoLuoControl::kIconZ)
                out.push_back(b);
        return out;
    }
};

TEST_F(BanditDrops, AFallenBanditsPurseLiesWhereHeFellUntilPickedUp) {
    BattleSceneDef def;
    def.background.name = "zc002";
    def.players = {fighter(TeamSelf, "zhangFei", 360, 300), fighter(TeamCapturable, "guanYu", 250, 700),
                   fighter(TeamCapturable, "guanYu", 470, 700)};
    eng::Ptr<Battle> battle = Battle::createWithDef(def, BattleType::Pve, nullptr);
    ASSERT_NE(battle, nullptr);
    eng::Director::get().replaceScene(battle);
    runtime->step(4 * kFrames);
    // Checks that the chapter type set in SetUp really chose the bandit control; without it there
    // would be no drops to test.
    ASSERT_NE(dynamic_cast<JFBattleControl*>(battle->getBattleControl()), nullptr);
    ASSERT_TRUE(JFDiaoLuoControl::exists());
    auto purse = std::make_unique<GoodsInfo>();
    purse->uid = kPurseUid;
    purse->id = "dj_qianDaiM";
    purse->gdsType = cscommon::GoodsProp;
    // The reply names the purse by its uid alone, so the goods must already be in the back pack
    // when it arrives.
    backPack().addItem(std::move(purse));

    // The first bandit falls: the server hears of the kill and answers with the purse it grants.
    const eng::Vec2 fell{250, 700};
    // The death is announced directly, without a fight, at the spot where the first bandit was
    // placed.
    ElemDieInfo death{4001, fell.x, fell.y, {}, TeamCapturable, -1};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::ElemDie, nullptr, nullptr, &death);
    int kills = 0;
    for (const auto& frame : net->sent)
        if (frame.type == MessageType::Jiaofei && frame.as<JiaofeiMsg>().type() == JiaofeiMsg::KILL) ++kills;
    // Counted before any frame is stepped, so the report goes out while the event is being
    // handled, and exactly once.
    EXPECT_EQ(kills, 1);
    JiaofeiMsg reply;
    reply.set_type(JiaofeiMsg::KILL);
    reply.add_giftsinfo()->set_goodsuid(kPurseUid);
    net->deliver(MessageType::Jiaofei, reply);
    runtime->step(kFrames / 2);

    eng::Node* ground = BattleGroundView::current()->groundNode();
    ASSERT_EQ(drops(ground).size(), 1u);
    // Holding the icon keeps it alive after it leaves the ground, so its parent can still be
    // checked at the end.
    eng::Ptr<eng::Button> icon(drops(ground)[0]);
    EXPECT_EQ(icon->getPosition(), fell);
    shot("bandit-drop");

    // Picked up: the gain rises and the purse blinks away; it cannot be picked twice.
    tapNode(icon.get());
    // Touch is switched off by the tap itself, before any frame runs, so a second tap during the
    // blinking finds nothing to press.
    EXPECT_FALSE(icon->isTouchEnabled());
    runtime->step(kFrames / 3);
    shot("bandit-drop-picked");
    // With the 13 frames above this makes 53, by which time the blinking is over and the icon has
    // removed itself from the ground.
    runtime->step(kFrames);
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_TRUE(drops(ground).empty());
}

} // namespace
