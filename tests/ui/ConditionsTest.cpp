/*
 * Checks the rules that decide whether a hero or a piece of equipment has something to offer the
 * player: advancing, levelling, equipping, strengthening, and the news marks. The tests put heroes
 * and items into the shared hero and backpack managers, then put questions to the single
 * ConditionManager, which reads its answers from them. Most cases set up a state just short of a
 * condition, or just past it, so that one changed field flips the answer. The strengthening test
 * passes its own stock instead and loads small tables from memory.
 */
#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/social/mail/MailDataInteract.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "ui/menu/ConditionManager.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Heroes and items made in memory; no table is needed for the rules below.
class Conditions : public ::testing::Test {
protected:
    // Cleared both before and after: the backpack, the heroes and the ConditionManager are shared
    // by the whole process, so leftovers from one test would change the answers in the next.
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    void clear() {
        backPack().cleanup();
        wuJiangManager().cleanup();
        ConditionManager::destroy();
    }
    // The manager takes ownership, so the raw pointer is taken before the move empties h. It lets
    // a test alter the stored hero in place and is good only until clear() runs.
    WuJiangInfo* hero(int uid, int level, int star) {
        auto h = std::make_unique<WuJiangInfo>();
        h->uid = uid;
        h->id = "caoCao";
        h->level = level;
        h->star = star;
        WuJiangInfo* raw = h.get();
        wuJiangManager().addWuJiang(std::move(h));
        return raw;
    }
    void item(int uid, const std::string& id, int type, int count) {
        auto g = std::make_unique<GoodsInfo>();
        g->uid = uid;
        g->id = id;
        g->gdsType = type;
        g->count = count;
        backPack().addItem(std::move(g));
    }
    ConditionManager& conditions() { return *ConditionManager::getInstance(); }
};

} // namespace

TEST_F(Conditions, LevelsGateStarsAndPills) {
    hero(1, 25, 3);
    EXPECT_FALSE(conditions().isCanAdvance(1)); // 25 / 10 = 2 is below star 3
    EXPECT_FALSE(conditions().isCanAdvance(7)); // no such hero
    // Three experience pills in the bag are what make the level-25 hero upgradable; the level-60
    // hero below is refused with the same pills still there.
    item(100, cscommon::csGoodsCfg::getJingYanDanId(0), cscommon::GoodsProp, 3);
    EXPECT_TRUE(conditions().isCanUpgrade(1));
    hero(2, 60, 3);
    EXPECT_FALSE(conditions().isCanUpgrade(2)); // the top level shows no level-up point
}

TEST_F(Conditions, GeneralStonesMakeNoHeroAndWornSlotsCount) {
    item(200, "hs_tongYong3", cscommon::GoodsSoulStone, 999);
    EXPECT_EQ(conditions().isCanSynSoulStone(), "");
    WuJiangInfo* h = hero(1, 30, 2);
    EXPECT_FALSE(conditions().isCanEquipmentMeet(1));
    // Four worn pieces of grade 2 match the hero's star 2. Slot 2 is left out and the set still
    // counts as complete, so that slot is not required.
    for (int slot : {0, 1, 3, 4}) {
        auto e = std::make_unique<ZhuangBeiInfo>();
        e->uid = 10000 + slot;
        e->slot = slot;
        e->grade = 2;
        e->gdsType = cscommon::GoodsEquipment;
        h->getEquimentManager().addEquiment(std::move(e));
    }
    EXPECT_TRUE(conditions().isCanEquipmentMeet(1));
    EXPECT_TRUE(conditions().isEquipMeet(1));
    EXPECT_FALSE(conditions().isCanEquipEquipment(1, 0)); // the slot is taken
}

TEST_F(Conditions, NewsSetsNotifyOnlyOnChange) {
    int told = 0;
    int owner = 0;
    conditions().registe(ConditionType::JiuGuanNews, &owner, [&] { ++told; });
    // Removing an id that was never added changes nothing, so no one is told. The later add and
    // remove each change the set, which makes two calls.
    conditions().delConditionMeetOfJiuGuan(5);
    EXPECT_EQ(told, 0);
    conditions().addConditionMeetOfJiuGuan(5);
    EXPECT_TRUE(conditions().isConditionMeetOfJiuGuan(5));
    conditions().delConditionMeetOfJiuGuan(5);
    EXPECT_EQ(told, 2);
}

TEST_F(Conditions, FirstUseAsksForTheMailListOnce) {
    NetCapture net;
    MailDataInteract::destroy(); // the first use makes the mail handler when there is none
    // There is no hero 1 here; the call matters only as the first use. The second call then must
    // not send another request, hence exactly one message.
    conditions().isCanUpgrade(1);
    conditions().addConditionMeetOfCollect(3);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::Mail);
    EXPECT_EQ(net.sent[0].as<MailMsg>().type(), MailMsg::REQUEST_LIST);
    EXPECT_TRUE(Singleton<MailDataInteract>::exists());
    // clear() does not cover the mail handler, so the test removes the one it caused to be made.
    MailDataInteract::destroy();
}

TEST_F(Conditions, APieceAboveTheLevelIsShownOnlyForTheHerosKindAndStar) {
    WuJiangInfo* h = hero(1, 10, 3);
    h->maxStar = 3;
    h->attackType = 1;
    // Each piece is for slot 0 and differs from the wanted one in a single respect. The hero is
    // kind 1, level 10, star 3, so only kind 1, grade 3 and a needed level above 10 make a locked
    // piece.
    auto piece = [&](int uid, int heroType, int grade, int needLevel) {
        auto e = std::make_unique<ZhuangBeiInfo>();
        e->uid = uid;
        e->slot = 0;
        e->heroType = heroType;
        e->grade = grade;
        e->needLevel = needLevel;
        e->gdsType = cscommon::GoodsEquipment;
        backPack().addItem(std::move(e));
    };
    piece(1, 2, 3, 20); // another kind of hero's
    piece(2, 1, 2, 20); // another grade
    piece(3, 1, 3, 5);  // wearable now: not a locked piece
    EXPECT_FALSE(conditions().isEquipExistAndCannotEquip(1, 0));
    EXPECT_TRUE(conditions().isCanEquipEquipment(1, 0));
    piece(4, 1, 3, 20);
    ASSERT_TRUE(conditions().isEquipExistAndCannotEquip(1, 0));
    EXPECT_EQ(conditions().equipmentCannotEquipYet(1, 0)->uid, 4);
    EXPECT_FALSE(conditions().isEquipExistAndCannotEquip(1, 1)); // nothing for that slot
    // Nothing in the bag changes: piece 4 stops being shown only because star 3 is no longer the
    // hero's top star.
    h->maxStar = 4;
    EXPECT_FALSE(conditions().isEquipExistAndCannotEquip(1, 0)); // below his top star
}

TEST_F(Conditions, StrengtheningAgainstAGivenStockMakesNoStones) {
    testsupport::MemoryFiles files{
        {"base.xml", R"(<r><equipPower maxPowerTime="2"/><equip id="zb_a" mainprotype="1" mainupgrudstage="1"
            equipPowerMoney="7" standardVal="10" quality_1_Down="0.5" quality_5_Up="2"/></r>)"},
        {"stone.xml",
         R"(<r><zhuangBeiJie2QiangHuaShi><l level="1"><s id="dj_qiangHuaS"/><s id="dj_qiangHuaM"/>
            </l></zhuangBeiJie2QiangHuaShi><qiangHuaOdds><o value="1"><qiangHuaLevel stoneCount="3"/>
            <qiangHuaLevel stoneCount="5"/></o></qiangHuaOdds></r>)"},
    };
    auto* strengthen = cscommon::GoodsStrengthenCfg::getInstance();
    // The strengthening tables are a shared singleton, so they are copied here and put back at the
    // end; otherwise later tests would see the two small tables loaded below.
    const cscommon::GoodsStrengthenCfg saved = *strengthen;
    *strengthen = cscommon::GoodsStrengthenCfg{};
    ASSERT_TRUE(strengthen->load(files, "base.xml", "stone.xml"));
    ZhuangBeiInfo sword;
    sword.id = "zb_a";
    sword.grade = 1;
    struct Case {
        int power;
        std::map<std::string, int> stock;
        bool can;
    };
    // The count is summed over the listed stones, but each kind must be present. From power 0 the
    // need is 3: 2 + 1 is enough, 1 + 1 is not, and 3 of one kind alone fails. From power 1 the
    // need is 5, and 2 + 2 = 4 falls short. Power 2 equals maxPowerTime, so no stock helps.
    for (const Case& c : {Case{0, {{"dj_qiangHuaS", 2}, {"dj_qiangHuaM", 1}}, true},
                          Case{0, {{"dj_qiangHuaS", 3}}, false}, // every listed stone must be there
                          Case{0, {{"dj_qiangHuaS", 1}, {"dj_qiangHuaM", 1}}, false},
                          Case{1, {{"dj_qiangHuaS", 2}, {"dj_qiangHuaM", 2}}, false},    // level 2 needs 5
                          Case{2, {{"dj_qiangHuaS", 9}, {"dj_qiangHuaM", 9}}, false}}) { // at the top
        sword.power = c.power;
        EXPECT_EQ(conditions().isCanStrengthenEquip(&sword, c.stock), c.can) << c.power;
    }
    EXPECT_FALSE(conditions().isCanStrengthenEquip(nullptr, {}));
    *strengthen = saved;
}
