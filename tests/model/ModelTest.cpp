/*
 * Feeds hand-made messages and items into the classes that hold a player's data and reads the
 * result back through their getters. The backpack, worn equipment, heroes, skills and stage
 * progress are first tested apart; the last test loads a whole UserInfo, which contains a backpack
 * and a progress record. The tests share no objects, but one hero test installs a static callback
 * that reaches every hero manager, so it is taken out again at the end.
 */
#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/model/UserInfo.h"

#include <gtest/gtest.h>

namespace {

GoodsMsg goods(int uid, const char* id, int num, int type) {
    GoodsMsg m;
    m.set_uid(uid);
    m.set_id(id);
    m.set_num(num);
    m.set_gdstype(type);
    return m;
}

HeroMsg hero(int uid, const char* id, int state = 0, int star = 1) {
    HeroMsg m;
    m.set_uid(uid);
    m.set_id(id);
    m.set_state(state);
    m.set_star(star);
    m.set_level(1);
    return m;
}

} // namespace

TEST(Backpack, StacksRemovalsAndPositions) {
    UserBackPackManager pack;
    pack.addItem(goods(7, "dj_a", 2, cscommon::GoodsProp));
    pack.addItem(goods(7, "dj_a", 3, cscommon::GoodsProp)); // known uid: counts add
    EXPECT_EQ(pack.getGoodsAmount(7), 5);
    EXPECT_EQ(pack.getPropInfos().size(), 1u);
    pack.addItem(goods(8, "hs_x", 1, cscommon::GoodsSoulStone));
    // Uid 7 holds position 0 and its second add created no entry, so uid 8 gets 1, not 2.
    EXPECT_EQ(pack.getGoodsInfo(8)->index, 1); // the first merge took no position
    // A negative count takes away: 5 - 5 = 0, and an entry that reaches zero disappears from both
    // the uid lookup and the type lookup.
    pack.addItem(goods(7, "dj_a", -5, cscommon::GoodsProp));
    EXPECT_EQ(pack.getGoodsInfo(7), nullptr);
    EXPECT_EQ(pack.getGoodsType(7), 0);
    for (int bad : {0, 6, 7, -1})
        pack.addItem(goods(20, "x", 1, bad));
    EXPECT_EQ(pack.getGoodsType(20), 0);

    pack.addItem(goods(1, "zb_a", 1, cscommon::GoodsEquipment));
    pack.addItem(goods(2, "zb_a", 1, cscommon::GoodsEquipment));
    pack.addItem(goods(3, "js_b", 9, cscommon::GoodsSkillBook));
    // Equal equipment with different uids stays as separate entries, so the amount by id is a sum
    // over uids: 1 + 1.
    EXPECT_EQ(pack.getGoodsAmount("zb_a", cscommon::GoodsEquipment), 2);
    pack.removeItem(3, 1); // the whole item
    EXPECT_EQ(pack.getGoodsInfo(3), nullptr);
    pack.addItem(goods(4, "cl_m", 1, cscommon::GoodsMaterial));
    pack.addItem(goods(5, "js_b", 1, cscommon::GoodsSkillBook));
    // Five items remain here, uids 8, 1, 2, 4 and 5. Sorting must renumber them 0 to 4 without the
    // holes that uids 7 and 3 left.
    pack.sortGoods();
    std::vector<int> order;
    for (GoodsInfo* g : pack.getGoodsInfos())
        order.push_back(g->index);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pack.getGoodsInfos().back()->uid, 5); // skill books last

    GoodsMsg change = goods(8, "hs_x", 9, cscommon::GoodsSoulStone);
    const int position = pack.getGoodsInfo(8)->index;
    // Modifying sets the count to 9, where adding would give 1 + 9 = 10, and it keeps the position
    // given by the sort.
    pack.modifyItem(change);
    EXPECT_EQ(pack.getGoodsAmount(8), 9);
    EXPECT_EQ(pack.getGoodsInfo(8)->index, position);

    // The copy needs items of its own, since the source is emptied before the copy is read.
    UserBackPackManager copy = pack;
    pack.cleanup();
    EXPECT_EQ(copy.getGoodsAmount(8), 9);
    EXPECT_EQ(copy.size(), 5u);
}

TEST(Backpack, RemovingByGradeKeepsLockedItems) {
    UserBackPackManager pack;
    for (int uid = 1; uid <= 3; ++uid) {
        auto item = std::make_unique<GoodsInfo>();
        item->uid = uid;
        item->gdsType = cscommon::GoodsProp;
        item->grade = 3;
        item->isLock = uid == 2;
        pack.addItem(std::move(item));
    }
    pack.removeItem(cscommon::GoodsProp, 3);
    ASSERT_EQ(pack.getPropInfos().size(), 1u);
    EXPECT_EQ(pack.getPropInfos()[0]->uid, 2);
    EXPECT_EQ(pack.getGoodsType(1), 0);
}

TEST(WornEquipment, UidsSlotsAndDuplicates) {
    int heroUid = -5, pos = -5;
    EXPECT_FALSE(cscommon::getGoodsPosInHero(9999, heroUid, pos));
    EXPECT_FALSE(cscommon::getGoodsPosInHero(20000, heroUid, pos));
    EXPECT_EQ(heroUid, -5);
    // 12345 - 10000 = 2345; the last digit, 5, is the position and the rest, 234, is the hero's
    // uid.
    ASSERT_TRUE(cscommon::getGoodsPosInHero(12345, heroUid, pos));
    EXPECT_EQ(heroUid, 234);
    EXPECT_EQ(pos, 5);

    HeroEquimentManager worn;
    GoodsMsg belt = goods(12344, "zb_unknown", 1, cscommon::GoodsEquipment);
    belt.mutable_equipinfo()->set_gong(10);
    EXPECT_TRUE(worn.addEquiment(belt));
    EXPECT_EQ(worn.getEquiment(cscommon::EquipBelt)->uid, 12344); // the uid's digit is the slot
    belt.mutable_equipinfo()->set_gong(99);
    EXPECT_FALSE(worn.addEquiment(belt));
    EXPECT_FLOAT_EQ(worn.getEquimentsEffect().gong, 10.f);
    EXPECT_EQ(ZhuangBeiInfo{}.power, 0);

    // A formula giving 0 at the item's level must not divide by zero.
    auto zero = [](int, int, int) { return 0.0; };
    EXPECT_FLOAT_EQ(worn.getNextLevelEffect(cscommon::EquipBelt, 5, zero).gong, 0.f);
    auto linear = [](int level, int, int) { return 10.0 * level; };
    worn.getEquiment(12344)->power = 1; // L0 = 1
    // The stored gong of 10 belongs to level 1, so level 3 gives 10 * linear(3) / linear(1) = 10 *
    // 30 / 10 = 30. A stat of 0 stays 0.
    EXPECT_FLOAT_EQ(worn.getNextLevelEffect(cscommon::EquipBelt, 3, linear).gong, 30.f);
    EXPECT_FLOAT_EQ(worn.getNextLevelEffect(cscommon::EquipBelt, 3, linear).fang, 0.f);
}

TEST(Heroes, SlotsStatesAndPvpChoice) {
    UserWuJiangManager heroes;
    EXPECT_TRUE(heroes.addWuJiang(hero(3, "a", cscommon::HeroStatePveAndPvp)));
    EXPECT_FALSE(heroes.addWuJiang(hero(3, "b")));
    EXPECT_EQ(heroes.getWuJiangById(3)->id, "a");
    EXPECT_EQ(heroes.pveWuJiangUid(), 3);
    EXPECT_EQ(heroes.pvpWuJiangUid(), 3);
    // A hero has one state at a time: becoming guard takes it out of the PvE slot, and -1 marks an
    // empty slot.
    heroes.modifyWuJiangState(3, cscommon::HeroStateGuard);
    EXPECT_EQ(heroes.guardWuJiangUid(), 3);
    EXPECT_EQ(heroes.pveWuJiangUid(), -1);
    heroes.modifyWuJiangState(3, cscommon::HeroStateNone);
    EXPECT_EQ(heroes.guardWuJiangUid(), -1);
    EXPECT_TRUE(heroes.setXZWuJiang(-1));
    EXPECT_FALSE(heroes.setJiaoFeiWuJiang(-1));
    EXPECT_TRUE(heroes.setPaiweiWujiang(3));
    // Removing a hero must also empty the slot that points to it, or the getter would hand out a
    // hero that is gone.
    heroes.removeWuJiang(3);
    EXPECT_EQ(heroes.getPaiWeiWujiang(), nullptr);

    UserWuJiangManager::setSavedPvpHeroUid([] { return 5; });
    UserWuJiangManager pvp;
    pvp.addWuJiang(hero(5, "s", cscommon::HeroStatePvp, 1));
    pvp.addWuJiang(hero(7, "t", cscommon::HeroStatePve, 5));
    pvp.addWuJiang(hero(9, "u", cscommon::HeroStatePveAndPvp, 2));
    // Uid 7 has the most stars but is in the PvE state, so it is no candidate, not even once it is
    // the last hero left. Uid 9 goes before uid 5 although 5 is the saved one.
    EXPECT_EQ(pvp.getPVPWuJiang()->uid, 9);
    pvp.removeWuJiang(9);
    EXPECT_EQ(pvp.getPVPWuJiang()->uid, 5);
    pvp.removeWuJiang(5);
    EXPECT_EQ(pvp.getPVPWuJiang(), nullptr);
    UserWuJiangManager::setSavedPvpHeroUid({});
}

TEST(Heroes, ModifyKeepsEquipmentAndTakesNewSkills) {
    UserWuJiangManager heroes;
    HeroMsg first = hero(1, "a");
    first.set_skillid("skill_old");
    first.set_skilllv(2);
    heroes.addWuJiang(first);
    // 10010 decodes to hero 1, position 0, which is how the item finds its hero.
    heroes.addEquimentToWuJiang(goods(10010, "zb_w", 1, cscommon::GoodsEquipment));
    WuJiangInfo* held = heroes.getWuJiangById(1);
    HeroMsg update = hero(1, "a");
    update.set_level(7);
    update.set_skillid("skill_new");
    heroes.modifyWuJiang(update);
    EXPECT_EQ(heroes.getWuJiangById(1), held); // updated in place
    EXPECT_EQ(held->level, 7);
    EXPECT_NE(held->getEquiment(10010), nullptr);
    heroes.modifyWuJiang(hero(44, "z")); // unknown uid: nothing
    EXPECT_EQ(heroes.size(), 1u);
}

TEST(HeroSkills, KindsAndLevels) {
    HeroSkillsControl skills;
    EXPECT_EQ(skills.addSkill(HeroSkill("a", cscommon::SkillActive, 3, 2)), 1);
    skills.addSkill(HeroSkill("a", cscommon::SkillActive, 9, 5));
    // Adding a known id again takes the new level, 5, but keeps the first grade, 3.
    EXPECT_EQ(skills.getSkillById("a", cscommon::SkillActive)->level, 5);
    EXPECT_EQ(skills.getSkillById("a", cscommon::SkillActive)->grade, 3);
    skills.replaceSkill("a", HeroSkill("b", cscommon::SkillActive, 1, 1));
    EXPECT_FALSE(skills.isSkillExsit("a", cscommon::SkillActive));
    EXPECT_TRUE(skills.isSkillExsit("b", cscommon::SkillActive));
    EXPECT_EQ(skills.addSkill(HeroSkill("c", static_cast<cscommon::HeroSkillType>(2), 1, 1)), 0);
    EXPECT_FALSE(skills.isSkillEmpty(static_cast<cscommon::HeroSkillType>(2)));
    EXPECT_EQ(skills.initWithHeroId("anyone"), 0);
}

TEST(Progress, FrontiersAndModes) {
    PlayerRecord r;
    r.updatePVERecord({0, 0});
    EXPECT_EQ(r.pveChapter, 1);
    EXPECT_EQ(r.pveMission, 1);
    // The record names the next mission to play, not the last one won: at {3, 2}, missions 2-9 and
    // 3-1 are finished, 3-2 is open, and chapter 4 is closed.
    r.updatePVERecord({3, 2});
    EXPECT_TRUE(r.isMissionFinished(2, 9));
    EXPECT_TRUE(r.isMissionFinished(3, 1));
    EXPECT_FALSE(r.isMissionFinished(3, 2));
    EXPECT_TRUE(r.isMissionToBeFinished(3, 2));
    EXPECT_TRUE(r.isMissionCanOpen(3, 2));
    EXPECT_FALSE(r.isMissionCanOpen(4, 1));
    r.updateXZRecord({3, 2});
    // In this mode an earlier chapter is not taken as finished; mission 1 of the recorded chapter
    // 3 is.
    EXPECT_FALSE(r.isMissionFinished(2, 1, RecordXz));
    EXPECT_TRUE(r.isMissionFinished(3, 1, RecordXz));
    EXPECT_FALSE(r.isMissionFinished(1, 1, 3));
    EXPECT_EQ(r.getCardJFRecord(7), 1);
    r.updateCardJFRecord({7, 4});
    // Here the stored mission itself counts as finished, unlike in the PvE record.
    EXPECT_TRUE(r.isCardJFMissionFinished(7, 4));
    EXPECT_FALSE(r.isCardJFMissionFinished(7, 5));
}

TEST(RoleRecord, FullLoadCountersAndLogout) {
    UserInfo user;
    RoleMsg role;
    role.set_id(12);
    role.set_sex(5);
    role.set_pvechapter0(0);
    role.set_level(9);
    user << role;
    EXPECT_EQ(user.sex, cscommon::SexFemale);
    EXPECT_EQ(user.playerRecord.pveChapter, 1);
    role.set_sex(0);
    user << role;
    EXPECT_EQ(user.sex, cscommon::SexMale);
    EXPECT_EQ(user.getMoneyAmout(0), 0);
    EXPECT_EQ(user.getMoneyAmout(3), 0);
    // Reading a counter that was never raised must not add an entry.
    EXPECT_EQ(user.getGoodsBuySuccNumOfIngot("dj_a"), 0);
    EXPECT_TRUE(user.goodsBuySuccNumOfIngot.empty());
    user.increaseGoodsBuySuccNumOfIngot("dj_a", 3);
    user.increaseGoodsBuySuccNumOfIngot("dj_a", 2);
    EXPECT_EQ(user.getGoodsBuySuccNumOfIngot("dj_a"), 5);
    user.backPack.addItem(goods(1, "dj_a", 1, cscommon::GoodsProp));
    user.cleanup();
    user = UserInfo{};
    EXPECT_EQ(user.id, -1);
    EXPECT_EQ(user.guildUid, -1);
    EXPECT_EQ(user.headIcon, "tx_diaoChan1.png");
    EXPECT_EQ(user.backPack.size(), 0u);
}
