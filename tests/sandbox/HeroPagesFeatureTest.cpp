// The hero screens' requests as the sandbox answers them: pills and levels, wearing and replacing
// equipment, and raising a skill with its books.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "sandbox/features/pve/PveAccount.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

class SandboxHeroPages : public sandboxtest::SandboxSession {
protected:
    SandboxHeroPages() : SandboxSession("kv-heropages") {}
    void prepareAssets(const fs::path& assets) override {
        for (const char* dir : {"config/goods", "config/hero", "config/skill"})
            fs::create_directories(assets / dir);
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="6" copper="150" ingots="5"><hero id="guanYu" level="5" star="2"/>)"
               R"(<goods id="dj_jingYanM" num="3" gdsType="2"/><goods id="zb_daoA" gdsType="1"/>)"
               R"(<goods id="zb_daoB" gdsType="1"/><goods id="zb_daoHigh" gdsType="1"/>)"
               R"(<goods id="js_zhan" num="12" gdsType="5"/></newRole>)";
        std::ofstream(assets / "config/goods/zhuangBeiBase.xml")
            << R"(<zhuangBei><equip id="zb_daoA" name="A" weiZhi="1" zhiYe="1" xingJi="1" dengJi="1"/>)"
               R"(<equip id="zb_daoB" name="B" weiZhi="1" zhiYe="1" xingJi="2" dengJi="5"/>)"
               R"(<equip id="zb_daoHigh" name="H" weiZhi="1" zhiYe="1" xingJi="3" dengJi="20"/></zhuangBei>)";
        std::ofstream(assets / "config/goods/daoJuBase.xml")
            << R"(<daoJu><prop id="dj_jingYanM" effectVal="100"/><prop id="dj_jingYanPlayerB" effectVal="9"/></daoJu>)";
        // Levels start at 0, 100, 200, ... experience.
        std::ofstream levels(assets / "config/LevelAndExp.xml");
        levels << "<LevelAndExp>";
        for (int lv = 1; lv <= 10; ++lv)
            levels << "<level level=\"" << lv << "\" heroExp=\"" << (lv - 1) * 100 << "\"/>";
        levels << "</LevelAndExp>";
        levels.close();
        std::ofstream(assets / "config/skill/skillUpgradeCfg.xml")
            << R"(<skillUpgrade><level level="2" value="2"><probability><chance pinJie="5" value="60"/></probability></level>)"
               R"(<level level="3" value="3"><probability><chance pinJie="5" value="10"/></probability></level></skillUpgrade>)";
        std::ofstream(assets / "config/hero/heroBase.xml")
            << R"(<heroBase><wuJiang id="guanYu" activeSkill="jn_zhan"/></heroBase>)";
        std::ofstream(assets / "config/skill/skillBaseCfg.xml")
            << R"(<skillBase><skill id="jn_zhan" name="Cut" pinJie="5" type="active"/>)"
               R"(<skill id="jn_ci" name="Thrust" pinJie="5" type="active"/><skill id="jn_pi" name="Chop" pinJie="5" type="active"/>)"
               R"(<skill id="jn_low" name="Jab" pinJie="4" type="active"/><skill id="jn_dun" name="Guard" pinJie="5" type="passive"/>)"
               R"(</skillBase>)";
        // Two refreshes a hero: the first for copper, the second for ingots.
        std::ofstream(assets / "config/skill/refresh_times.xml")
            << R"(<refresh><time type="0" value="100"/><time type="1" value="10"/></refresh>)";
    }
    void TearDown() override {
        sandbox::pve::setRoll({});
        SandboxSession::TearDown();
    }
    int uidOf(const std::string& id) {
        for (const auto& [uid, bytes] : account->goods)
            if (sandbox::decodeRecord<GoodsMsg>(bytes).id() == id) return uid;
        return 0;
    }
    HeroMsg hero() { return sandbox::decodeRecord<HeroMsg>(account->heroes.begin()->second); }
    int heroUid() { return account->heroes.begin()->first; }
    std::vector<sandboxtest::SentFrame> feed(int count) {
        GoodsMsg use;
        use.set_type(GoodsMsg::USE);
        use.set_uid(uidOf("dj_jingYanM"));
        use.set_num(count);
        use.set_herouid(heroUid());
        return call(MessageType::Goods, use);
    }
    std::vector<sandboxtest::SentFrame> equip(const std::string& id) {
        GoodsMsg msg;
        msg.set_type(GoodsMsg::EQUIP);
        msg.set_uid(uidOf(id));
        msg.set_herouid(heroUid());
        return call(MessageType::Goods, msg);
    }
    std::vector<sandboxtest::SentFrame> upgrade(int books) {
        HeroMsg msg;
        msg.set_type(HeroMsg::SKILL_LV);
        msg.set_uid(heroUid());
        msg.set_skillid("jn_zhan");
        msg.mutable_skillupgrade()->set_num(books);
        msg.mutable_skillupgrade()->set_goodsid("js_zhan");
        return call(MessageType::Hero, msg);
    }
    void giveSkill() {
        HeroMsg begin;
        begin.set_type(HeroMsg::BEGIN);
        call(MessageType::Hero, begin);
    }
    int books() { return sandbox::pve::goodsCount(*account, "js_zhan"); }
};

TEST_F(SandboxHeroPages, PillsRaiseTheLevelUpToTheRolesAndAnswerHeroGoodsAndUse) {
    auto answer = feed(2); // level 5 starts at 400: 400 + 200 reaches level 7, held at the role's 6
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[0].as<HeroMsg>().type(), HeroMsg::MOD);
    EXPECT_EQ(answer[0].as<HeroMsg>().exp(), 600);
    EXPECT_EQ(answer[0].as<HeroMsg>().level(), 6);
    EXPECT_EQ(answer[1].as<GoodsMsg>().type(), GoodsMsg::MOD);
    EXPECT_EQ(answer[1].as<GoodsMsg>().num(), 1);
    EXPECT_EQ(answer[2].as<GoodsMsg>().type(), GoodsMsg::USE);
    EXPECT_EQ(hero().level(), 6);

    // At the role's level the hero takes no pill; the refusal is the pill page's own error.
    answer = feed(1);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].type, MessageType::Error);
    EXPECT_EQ(answer[0].as<ErrorMsg>().type(), ErrorMsg::heroExpDrop);
    EXPECT_EQ(sandbox::decodeRecord<GoodsMsg>(account->goods[uidOf("dj_jingYanM")]).num(), 1);
}

// Three pills asked where two fill the role's level: the hero stops at the end of that level (his bar
// full, not past it) and the third pill stays in the backpack.
TEST_F(SandboxHeroPages, PillsBeyondTheEndOfTheRolesLevelStayInTheBackpack) {
    const auto answer = feed(3);
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[0].as<HeroMsg>().exp(), 600);
    EXPECT_EQ(answer[0].as<HeroMsg>().level(), 6);
    EXPECT_EQ(answer[1].as<GoodsMsg>().type(), GoodsMsg::MOD);
    EXPECT_EQ(answer[1].as<GoodsMsg>().num(), 1);
    EXPECT_EQ(sandbox::decodeRecord<GoodsMsg>(account->goods[uidOf("dj_jingYanM")]).num(), 1);
}

TEST_F(SandboxHeroPages, MorePillsThanOwnedAreRefusedAndTheLastPillIsDeleted) {
    EXPECT_EQ(feed(4)[0].as<ErrorMsg>().type(), ErrorMsg::heroExpDrop);
    EXPECT_EQ(hero().exp(), 0);
    account->role.level = 20;
    const auto answer = feed(3);
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[1].as<GoodsMsg>().type(), GoodsMsg::DEL);
    EXPECT_EQ(uidOf("dj_jingYanM"), 0);
    EXPECT_EQ(hero().level(), 8);
}

TEST_F(SandboxHeroPages, EquippingWearsThePieceAndSendsTheOldOneBack) {
    const int a = uidOf("zb_daoA");
    const int worn = 10000 + heroUid() * 10 + 0;
    auto answer = equip("zb_daoA");
    ASSERT_EQ(answer.size(), 3u); // out of the backpack, onto the hero, the answer
    EXPECT_EQ(answer[0].as<GoodsMsg>().type(), GoodsMsg::DEL);
    EXPECT_EQ(answer[0].as<GoodsMsg>().uid(), a);
    EXPECT_EQ(answer[1].as<GoodsMsg>().type(), GoodsMsg::ADD);
    EXPECT_EQ(answer[1].as<GoodsMsg>().uid(), worn);
    EXPECT_EQ(answer[2].as<GoodsMsg>().type(), GoodsMsg::EQUIP);
    EXPECT_FALSE(account->goods.count(a));

    answer = equip("zb_daoB"); // replaces A, which goes back under a new uid
    ASSERT_EQ(answer.size(), 5u);
    EXPECT_EQ(answer[0].as<GoodsMsg>().uid(), worn);
    EXPECT_EQ(answer[1].as<GoodsMsg>().type(), GoodsMsg::ADD);
    EXPECT_EQ(answer[1].as<GoodsMsg>().id(), "zb_daoA");
    EXPECT_LT(answer[1].as<GoodsMsg>().uid(), 10000);
    EXPECT_EQ(sandbox::decodeRecord<GoodsMsg>(account->goods[worn]).id(), "zb_daoB");

    // A piece above the hero's level stays where it is.
    answer = equip("zb_daoHigh");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].as<ErrorMsg>().type(), ErrorMsg::conditionErr);
    EXPECT_NE(uidOf("zb_daoHigh"), 0);
    EXPECT_EQ(sandbox::decodeRecord<GoodsMsg>(account->goods[worn]).id(), "zb_daoB");
}

TEST_F(SandboxHeroPages, SkillBooksRaiseTheSkillOrAreSpentOnAFailedRoll) {
    // Without its active skill in the record the hero has nothing to raise; the login gives it.
    EXPECT_EQ(upgrade(2)[0].as<ErrorMsg>().type(), ErrorMsg::conditionErr);
    giveSkill();
    EXPECT_EQ(hero().skillid(), "jn_zhan");
    EXPECT_EQ(hero().skilllv(), 1);

    EXPECT_EQ(ofType(upgrade(3), MessageType::Error).size(), 1u) << "level 2 takes at most two books";
    EXPECT_EQ(books(), 12);
    auto answer = upgrade(2); // 2 x 60: certain
    ASSERT_EQ(ofType(answer, MessageType::Hero).size(), 1u);
    EXPECT_EQ(ofType(answer, MessageType::Hero)[0].as<HeroMsg>().skilllv(), 2);
    EXPECT_EQ(books(), 10);

    sandbox::pve::setRoll([](int, int high) { return high; }); // 3 x 10 against a roll of 100
    answer = upgrade(3);
    EXPECT_EQ(ofType(answer, MessageType::Error).size(), 1u);
    EXPECT_EQ(books(), 7);
    EXPECT_EQ(hero().skilllv(), 2);
}

// A refresh pays its number's price, trades the skill for another active one of its grade and keeps the
// level; it is refused, and nothing is paid, without the money or once the table's refreshes are used.
TEST_F(SandboxHeroPages, ARefreshPaysItsPriceAndDrawsAnotherSkillOfTheGrade) {
    giveSkill();
    auto refresh = [this] {
        HeroMsg msg;
        msg.set_type(HeroMsg::REFRESH_TIMES);
        msg.set_uid(heroUid());
        return call(MessageType::Hero, msg);
    };
    sandbox::pve::setRoll([](int, int high) { return high; });
    auto answer = refresh();
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0].type, MessageType::Role); // the copper first
    EXPECT_EQ(answer[0].as<RoleMsg>().gamemoney(), 50);
    ASSERT_EQ(answer[1].type, MessageType::Hero);
    const HeroMsg told = answer[1].as<HeroMsg>();
    EXPECT_EQ(told.type(), HeroMsg::MOD);
    EXPECT_EQ(told.skillid(), "jn_pi"); // the last of the other grade-5 actives: not the passive
    EXPECT_EQ(told.refreshtimes(), 1);
    EXPECT_EQ(told.skilllv(), 1);
    EXPECT_EQ(hero().skillid(), "jn_pi");
    EXPECT_EQ(account->role.copper, 50);

    // The second costs 10 ingots of the 5 held.
    answer = refresh();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].as<ErrorMsg>().type(), ErrorMsg::conditionErr);
    EXPECT_EQ(hero().skillid(), "jn_pi");
    EXPECT_EQ(account->role.ingots, 5);

    account->role.ingots = 10;
    sandbox::pve::setRoll([](int low, int) { return low; });
    answer = refresh();
    ASSERT_EQ(ofType(answer, MessageType::Hero).size(), 1u);
    EXPECT_EQ(hero().skillid(), "jn_zhan");
    EXPECT_EQ(hero().refreshtimes(), 2);
    EXPECT_EQ(account->role.ingots, 0);

    account->role.ingots = 100;
    EXPECT_EQ(ofType(refresh(), MessageType::Error).size(), 1u); // the table has two
    EXPECT_EQ(account->role.ingots, 100);

    HeroMsg stranger;
    stranger.set_type(HeroMsg::REFRESH_TIMES);
    stranger.set_uid(999);
    EXPECT_EQ(ofType(call(MessageType::Hero, stranger), MessageType::Error).size(), 1u);
}

} // namespace
