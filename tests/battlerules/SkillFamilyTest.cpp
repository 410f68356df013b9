// Worked examples of every skill and buff of the real-time battle's rules, on a round manager with heroes
// whose numbers the tests set. The definitions are written here, so each number checked is in sight.
#include "RuleFiles.h"

#include "cscommon/battle/BuffFamily.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/battle/Skill.h"
#include "cscommon/battle/SkillDefManager.h"
#include "cscommon/battle/SkillFamily.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace cscommon;
using namespace ruletest;

namespace {

struct Hp {
    int uid, change, source, kind;
    bool operator==(const Hp&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Hp& h) {
    return o << "{" << h.uid << ", " << h.change << ", " << h.source << ", " << h.kind << "}";
}

struct Family : ::testing::Test {
    testsupport::MemoryFiles files;
    RoundMgr mgr;
    std::vector<Hp> hp;
    std::vector<std::string> buffLog; // "uid+id" / "uid-id"
    HeroAgent* me = nullptr;          // 1001, team 1, at (0, 0)
    HeroAgent* near = nullptr;        // 3001, team 3, at (100, 0)
    HeroAgent* far = nullptr;         // 3002, team 3, at (400, 0)

    void SetUp() override {
        HeroAgent::_attackFormula = "gonga-fangb";
        HeroAgent::_headAttackRatio = 1.5f;
        HeroAgent::_horseAttackRatio = 0.5f;
        mgr.registerHeroHpChanged([this](int uid, int change, int source, bool, int kind) {
            hp.push_back({uid, change, source, kind});
        });
        mgr.registerHeroBuffChanged([this](int uid, bool added, const std::string& id) {
            buffLog.push_back(std::to_string(uid) + (added ? "+" : "-") + id);
        });
        me = hero(1, 1001, 0);
        near = hero(3, 3001, 100);
        far = hero(3, 3002, 400);

        addBuff(files, "buff_liuXue", "lifecycle=\"2\" buffType=\"debuff\"", damage("percent", 10));
        addBuff(files, "buff_chuDian", "lifecycle=\"2\" buffType=\"debuff\"", damage("absolute", 25));
        addBuff(files, "buff_maBi", "lifecycle=\"1\" buffType=\"debuff\"", "",
                effect(0, "forbid_skill", "absolute", 1));
        addBuff(files, "buff_xuanYun", "lifecycle=\"1\" buffType=\"debuff\"",
                "<Damage valueType=\"absolute\"/>");
        addBuff(files, "buff_wuDi", "lifecycle=\"1\" buffType=\"buff\"", "",
                effect(0, "invincible", "absolute", 1));
        addBuff(files, "buff_buMie", "lifecycle=\"1\" buffType=\"buff\"", "",
                effect(0, "immortal", "absolute", 1));
        addBuff(files, "buff_erCiXingDong", "lifecycle=\"1\" buffType=\"buff\"", "",
                effect(0, "round", "relative", 1));
        addBuff(files, "buff_poFengQiJin",
                "lifecycle=\"3\" buffType=\"buff\" overlap=\"true\" overlapTimes=\"3\"", "",
                effect(0, "offence", "percent", 10));
        addBuff(files, "buff_notInTheFamily", "lifecycle=\"1\"");

        addSkill(files, "jn_chuanYun", 1, damage("percent", 50, 10), sub("buff_liuXue", 100));
        addSkill(files, "jn_duoPo", 1, damage("absolute", 50),
                 sub("buff_notInTheFamily", 100) + sub("buff_liuXue", 100));
        addSkill(files, "jn_leiMing", 1, damage("percent", 50, 10), sub("buff_chuDian", -1));
        addSkill(files, "jn_wuShuangLuanWu", 2, damage("percent", 20), sub("buff_xuanYun", 100));
        addSkill(files, "jn_quSan", 1);
        addSkill(files, "jn_qingXin", 1);
        addSkill(files, "jn_miaoShouHuiChun", 1, damage("percent", -20, -5));
        addSkill(files, "jn_emergencyTreatment", 1, damage("percent", 10));
        addSkill(files, "jn_shanDian", -1, "", sub("buff_maBi", 100));
        addSkill(files, "jn_erCiXingDong", -1, "", sub("buff_erCiXingDong", 100));
        addSkill(files, "jn_buMie", -1, "", sub("buff_buMie", 100));
        addSkill(files, "jn_poFeng", -1, "", sub("buff_poFengQiJin", 100));
        addSkill(files, "jn_tieBuShan", 2, "", "", effect(0, "defence", "percent", 50));
        addSkill(files, "jn_huiBiGuLi", -1);
        addSkill(files, "jn_zhiFeiJi", 3);
        addSkill(files, "jn_plain", 2, "", "", effect(0, "power", "relative", 5));
        files.files["skill/HuiBiGuLiConfig.xml"] =
            "<c><attackHead value=\"20\"/><attackBody value=\"10\"/><attackedBody value=\"-300\"/>"
            "<attackedHead value=\"-20\"/></c>";
        ASSERT_TRUE(SkillDefManager::getInstance()->initSkillConfigs(files, "skill/", "skill/buffs/"));
    }
    void TearDown() override { SkillDefManager::destroy(); }

    HeroAgent* hero(int team, int uid, float x) {
        HeroAgent* h = mgr.addHero(team, uid);
        h->bloodMax = h->blood = 1000;
        h->attribute(AttrBlood) = {1000, 1000, 0};
        h->attribute(AttrOffence) = {200, 200, 0};
        h->attribute(AttrDefence) = {50, 50, 0};
        h->x = x;
        return h;
    }
    // `who` uses the skill in his own round.
    Skill* use(HeroAgent* who, const std::string& id, int level = 1) {
        mgr.setCurHero(who->uid);
        mgr.onSkill(who->uid, id, level);
        for (const auto& b : who->buffs())
            if (b->id() == id) return dynamic_cast<Skill*>(b.get());
        return nullptr;
    }
    void hit(int attacker, int victim, const std::vector<int>& parts) {
        mgr.setAttackPosList({{{attacker, victim}, parts}});
        mgr.onAttack();
    }
    bool carries(const HeroAgent* h, const std::string& id) const {
        return std::any_of(h->buffs().begin(), h->buffs().end(),
                           [&](const auto& b) { return b->id() == id; });
    }
    const Buff* find(const HeroAgent* h, const std::string& id) const {
        for (const auto& b : h->buffs())
            if (b->id() == id) return b.get();
        return nullptr;
    }
};

TEST_F(Family, TheFactoryBuildsByExactIdAndNeedsADefinition) {
    EXPECT_NE(dynamic_cast<BuMie*>(Skill::create("jn_buMie", 1).get()), nullptr);
    // Found case-insensitively, but only the exact id is the undying class.
    std::shared_ptr<Skill> folded = Skill::create("JN_BUMIE", 1);
    ASSERT_NE(folded, nullptr);
    EXPECT_NE(dynamic_cast<SkillCommon*>(folded.get()), nullptr);
    EXPECT_EQ(folded->id(), "JN_BUMIE");
    EXPECT_NE(dynamic_cast<SkillCommon*>(Skill::create("jn_plain", 1).get()), nullptr);
    EXPECT_EQ(Skill::create("jn_nothing", 1), nullptr);
    EXPECT_FALSE(me->onSkill("jn_nothing", 1));
    EXPECT_EQ(Skill::create("jn_zhiFeiJi", 1)->lifecycle(), 0); // whatever "skills.xml" says

    const SkillDef* chuanYun = SkillDefManager::getInstance()->getSkillDef("jn_chuanYun");
    EXPECT_NE(dynamic_cast<BuffLiuXue*>(Buff::buildBuff(chuanYun->subs.at(0).get()).get()), nullptr);
    EXPECT_EQ(Buff::buildBuff(nullptr), nullptr);
    BuffDef folding;
    folding.id = "buff_liuxue";
    EXPECT_EQ(Buff::buildBuff(&folding), nullptr);
}

TEST_F(Family, UsingASkillTwiceReplacesItAndIsSeenByTheOthers) {
    Skill* first = use(me, "jn_plain");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(me->current(AttrPower), 15.f); // the skill's own effect
    use(me, "jn_poFeng");                          // sees the next arrival
    Skill* second = use(me, "jn_plain");
    EXPECT_NE(first, second);
    EXPECT_EQ(me->buffs().size(), 2u);
    EXPECT_EQ(buffLog, (std::vector<std::string>{"1001+jn_plain", "1001+jn_poFeng", "1001-jn_plain",
                                                 "1001+jn_plain"}));
    // A skill of a hero whose round it is not is ignored.
    mgr.setCurHero(3001);
    mgr.onSkill(1001, "jn_tieBuShan", 1);
    EXPECT_FALSE(carries(me, "jn_tieBuShan"));
}

TEST_F(Family, StrikesLandOnTopOfTheAttack) {
    struct Case {
        const char* skill;
        int level;
        std::vector<int> parts;
        int skillLoss; // taken by the skill itself
        bool bleeds;   // the handed-on buff arrived
    };
    // Attack: 200-50 = 150, x1.25 body, x0.5 horse, x1.5 head. Skill: (50+10 x level)% of offence 200.
    const Case cases[] = {
        {"jn_chuanYun", 2, {4}, 140, true}, // (50+20)% of 200 on the horse
        {"jn_chuanYun", 0, {1, 2}, 100, true},
        {"jn_chuanYun", 2, {16}, 0, false}, // weapons only: nothing at all
        {"jn_duoPo", 1, {2}, 0, true},      // not a percentage: 0, still reported and handed on
        {"jn_leiMing", 1, {2}, 120, false}, // probability -1: never handed on
    };
    for (const Case& c : cases) {
        near->blood = 1000;
        near->removeAllBuffs();
        me->removeAllBuffs();
        hp.clear();
        use(me, c.skill, c.level);
        hit(1001, 3001, c.parts);
        const int k = c.parts.front() == 16 ? 16 : (c.parts.front() == 1 ? 1 : c.parts.front());
        std::vector<Hp> expected;
        if (k != 16) expected.push_back({3001, -c.skillLoss, 1, k});
        const int attack = k == 16 ? 0 : k == 1 ? 225 : k == 2 ? 187 : 75;
        if (k != 16) expected.push_back({3001, -attack, 0, 0xffff});
        EXPECT_EQ(hp, expected) << c.skill;
        EXPECT_EQ(near->blood, 1000 - c.skillLoss - attack) << c.skill;
        EXPECT_EQ(carries(near, "buff_liuXue") || carries(near, "buff_chuDian"), c.bleeds) << c.skill;
        mgr.onRoundEnd();
    }
    // Out of the owner's round a strike skill does nothing.
    near->blood = 1000;
    use(me, "jn_chuanYun", 2);
    mgr.setCurHero(3001);
    hit(1001, 3001, {2});
    EXPECT_EQ(near->blood, 1000 - 187);
}

TEST_F(Family, TheWhirlStrikesTheNearestEnemyAtRoundEnd) {
    Skill* whirl = use(me, "jn_wuShuangLuanWu");
    mgr.onRoundEnd();
    EXPECT_EQ(near->blood, 1000 - 40); // 20% of 200
    EXPECT_EQ(far->blood, 1000);
    EXPECT_TRUE(carries(near, "buff_xuanYun"));
    EXPECT_EQ(whirl->lifecycle(), 1);
    // With the other team gone there is no strike and no countdown.
    mgr.delHero(3001);
    mgr.delHero(3002);
    mgr.setCurHero(1001);
    mgr.onRoundEnd();
    EXPECT_EQ(whirl->lifecycle(), 1);
    EXPECT_TRUE(me->hasBuff(whirl));
}

TEST_F(Family, CleansingAndHealing) {
    // Two enemies at the same distance: the lower team key loses its blessings.
    HeroAgent* twin = hero(2, 2001, -100);
    for (HeroAgent* h : {near, twin}) {
        mgr.setCurHero(h->uid);
        std::shared_ptr<Buff> wuDi = Buff::buildBuff(
            SkillDefManager::getInstance()->getSkillDef("jn_buMie")->subs.at(0).get()); // a helpful buff
        wuDi->attach(h);
    }
    use(me, "jn_quSan");
    EXPECT_FALSE(carries(twin, "buff_buMie"));
    EXPECT_TRUE(carries(near, "buff_buMie"));

    // Clear mind takes the afflictions and leaves the blessings.
    const SkillDef* chuanYun = SkillDefManager::getInstance()->getSkillDef("jn_chuanYun");
    Buff::buildBuff(chuanYun->subs.at(0).get())->attach(near);
    use(near, "jn_qingXin");
    EXPECT_FALSE(carries(near, "buff_liuXue"));
    EXPECT_TRUE(carries(near, "buff_buMie"));

    // Healing hands: -(20+5 x 2)% of base blood 1000 is +300, capped at the maximum.
    me->blood = 500;
    hp.clear();
    use(me, "jn_miaoShouHuiChun", 2);
    EXPECT_EQ(me->blood, 800);
    EXPECT_EQ(hp, (std::vector<Hp>{{1001, 300, 1, 0xffff}}));
    use(me, "jn_miaoShouHuiChun", 2);
    EXPECT_EQ(me->blood, 1000);
    use(me, "jn_emergencyTreatment"); // a positive share costs blood
    EXPECT_EQ(me->blood, 900);
}

TEST_F(Family, ReactionsToHitsAndArrivals) {
    // Lightning: a charged attacker who lands on the owner in his own round is numbed.
    use(near, "jn_shanDian");
    BuffDef charged;
    charged.id = "buff_chuDian";
    charged.lifecycle = 2;
    Buff::buildBuff(&charged)->attach(me);
    mgr.setCurHero(1001);
    hit(1001, 3001, {16});
    EXPECT_FALSE(carries(me, "buff_maBi")); // weapons only
    hit(1001, 3001, {2});
    EXPECT_TRUE(carries(me, "buff_maBi"));
    EXPECT_FLOAT_EQ(me->current(AttrForbidSkill), 1.f);

    // Wind breaker: every piercing skill arriving on the owner builds momentum, counted up to three.
    mgr.onRoundEnd();
    use(me, "jn_poFeng");
    std::vector<int> stacks;
    for (int i = 0; i < 4; ++i) {
        use(me, "jn_chuanYun");
        stacks.push_back(dynamic_cast<const BuffPoFengQiJin*>(find(me, "buff_poFengQiJin"))->stacks());
    }
    EXPECT_EQ(stacks, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_FLOAT_EQ(me->current(AttrOffence), 220.f); // the stacks do not enter the attributes

    // Dodge and rally: a head hit raises the bonus by 0.2; taking a body hit of -300 cannot push it below 1.
    me->removeAllBuffs(); // no charge left to answer, no recomputation to undo the change
    use(me, "jn_huiBiGuLi");
    hit(1001, 3001, {1});
    EXPECT_NEAR(me->current(AttrBonus), 1.2f, 1e-4f);
    mgr.setCurHero(3001);
    hit(3001, 1001, {2});
    EXPECT_FLOAT_EQ(me->current(AttrBonus), 1.f);
}

TEST_F(Family, TurnsAndCountdowns) {
    // Second move: at each of the owner's round ends he gets another round; the skill stays.
    Skill* again = use(me, "jn_erCiXingDong");
    mgr.onRoundEnd();
    EXPECT_EQ(me->roundsLeft, 1);
    EXPECT_TRUE(me->hasBuff(again));

    // Iron shirt counts at the owner's round begins: two of them end it; round ends do nothing.
    Skill* shirt = use(near, "jn_tieBuShan");
    EXPECT_FLOAT_EQ(near->current(AttrDefence), 75.f);
    mgr.onRoundEnd();
    mgr.onRoundEnd();
    EXPECT_EQ(shirt->lifecycle(), 2);
    mgr.onRoundBegin();
    mgr.onRoundBegin();
    EXPECT_FALSE(near->hasBuff(shirt));
    EXPECT_FLOAT_EQ(near->current(AttrDefence), 50.f);

    // The paper plane ends at the first round end although its list says 3.
    Skill* plane = use(far, "jn_zhiFeiJi");
    mgr.onRoundEnd();
    EXPECT_FALSE(far->hasBuff(plane));
}

TEST_F(Family, UndyingActsOnceAndASecondDeathStands) {
    use(me, "jn_buMie");
    hp.clear();
    me->setBloodCur(-50);
    EXPECT_EQ(me->blood, 0); // the undying buff makes him immortal at blood 0
    EXPECT_TRUE(carries(me, "buff_buMie"));
    EXPECT_FALSE(carries(me, "jn_buMie")); // spent and swept
    EXPECT_EQ(hp, (std::vector<Hp>{{1001, 0, 0, 0xffff}}));

    // Without immortality the blood 0 it sets is a second death, which stands, and nothing loops.
    files.files["skill/buffs/buff_buMie.xml"] = definition("buff", "id=\"buff_buMie\" lifecycle=\"1\"");
    ASSERT_TRUE(SkillDefManager::getInstance()->initSkillConfigs(files, "skill/", "skill/buffs/"));
    use(near, "jn_buMie");
    near->setBloodCur(-50);
    EXPECT_EQ(near->blood, -1);
    EXPECT_FALSE(carries(near, "jn_buMie"));
}

TEST_F(Family, BleedingFollowsItsGiver) {
    // 10% of the giver's offence 300 at each of the owner's round begins, reported as a buff's change.
    me->attribute(AttrOffence) = {300, 300, 0};
    const SkillDef* chuanYun = SkillDefManager::getInstance()->getSkillDef("jn_chuanYun");
    std::shared_ptr<Buff> bleed = Buff::buildBuff(chuanYun->subs.at(0).get());
    ASSERT_TRUE(bleed->attach(near));
    bleed->setSource(me);
    mgr.setCurHero(3002); // another hero's round: nothing
    mgr.onRoundBegin();
    near->onRoundBegin();
    EXPECT_EQ(near->blood, 1000);
    mgr.setCurHero(3001);
    mgr.onRoundBegin();
    EXPECT_EQ(near->blood, 970);
    EXPECT_EQ(hp.back(), (Hp{3001, -30, 2, 0xffff}));
    // The giver leaves the battle: his last known offence still counts.
    mgr.delHero(1001);
    mgr.setCurHero(3001);
    mgr.onRoundBegin();
    EXPECT_EQ(near->blood, 940);

    // An absolute 25 takes 25 whatever the giver; a damage element without value takes nothing.
    const SkillDef* leiMing = SkillDefManager::getInstance()->getSkillDef("jn_leiMing");
    Buff::buildBuff(leiMing->subs.at(0).get())->attach(far);
    const SkillDef* whirl = SkillDefManager::getInstance()->getSkillDef("jn_wuShuangLuanWu");
    Buff::buildBuff(whirl->subs.at(0).get())->attach(far);
    mgr.setCurHero(3002);
    mgr.onRoundBegin();
    EXPECT_EQ(far->blood, 975);
}

} // namespace
