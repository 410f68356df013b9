// Worked examples of the buff and skill families: stacking, counting down, and each family's own rule.
#include "CardRuleKit.h"

#include <gtest/gtest.h>

using namespace cardtest;

// Two heroes carry state from step to step here. x takes the same buff in turn under refresh,
// replace and join, so the counts and the final attack value depend on that order, while a
// collects the counted stacks. y and b are brought in fresh for the refusals. In f.give the first
// hero receives the buff and the second casts it; a null result means no new buff was added.
TEST(CardStacking, RulesOfARepeatedBuff) {
    RuleKit kit;
    kit.buff("cbuff_xuRuo", "debuff",
             R"(<Effects><E attrId="wugong" valueType="percent" value="-20"/></Effects>)");
    kit.buff("cbuff_zuZhou", "debuff", R"(<Damage valueType="percent" value="100"/>)");
    kit.buff("cbuff_baTi", "buff", "");
    kit.buff("cbuff_dt_gong", "buff",
             R"(<Effects><E attrId="wugong" valueType="relative" value="10"/></Effects>)");
    // With no stackType the entry gets the refresh rule, which the first two casts below rely on.
    kit.skill("cjn_refresh", "active", lists(R"(<B id="cbuff_xuRuo" lifecycle="2"/>)"));
    kit.skill("cjn_replace", "active",
              lists(R"(<B id="cbuff_xuRuo" lifecycle="2" stackType="removeandadd"/>)"));
    kit.skill("cjn_join", "active", lists(R"(<B id="cbuff_xuRuo" lifecycle="2" stackType="stackbuff"/>)"));
    // overloop together with overlooptimes="3" is what caps this stack at three; lifecycle -10
    // keeps it from running out by counting.
    kit.skill(
        "cjn_stack", "active",
        lists(
            R"(<B id="cbuff_dt_gong" lifecycle="-10" stackType="stacktimes" overloop="true" overlooptimes="3" priority="3000"/>)"));
    kit.skill("cjn_curse", "active", lists(R"(<B id="cbuff_zuZhou" lifecycle="3" stackType="stackbuff"/>)"));
    kit.skill("cjn_stance", "active", lists(R"(<B id="cbuff_baTi" lifecycle="2"/>)"));
    Field f(kit);
    auto* a = f.hero(1001, 1);
    auto* x = f.hero(4001, 1);

    ASSERT_TRUE(f.give("cjn_refresh", x, a));
    EXPECT_EQ(f.give("cjn_refresh", x, a), nullptr); // refreshed, not added
    EXPECT_EQ(x->heldBuffs().size(), 1u);
    // A refresh still reports to the display, marked as a replay of the buff already held.
    EXPECT_TRUE(f.shown.back().isReplay);
    EXPECT_TRUE(f.give("cjn_replace", x, a));
    // Replacing takes the held buff off and adds a new one, so exactly one removal is shown and
    // the hero still holds one buff. The refreshes before it removed nothing.
    EXPECT_EQ(f.count(CardBuffDamageInfo::kRemoved), 1);
    EXPECT_TRUE(f.give("cjn_join", x, a));
    EXPECT_EQ(x->heldBuffs().size(), 2u);
    // Two separate -20 percent buffs multiply: 400 becomes 320, then 256. Adding the percentages
    // first would give 240.
    EXPECT_FLOAT_EQ(x->getAttribute(kAttrWuGong), 400 * 0.8f * 0.8f);

    // Counted stacks: 1, 2, 3 shown, the fourth changes nothing; effects count three times.
    f.shown.clear();
    for (int n = 0; n < 4; ++n)
        f.give("cjn_stack", a, a);
    std::vector<int> counts;
    for (const auto& s : f.shown)
        if (s.kind == CardBuffDamageInfo::kStackChanged) counts.push_back(s.stackTimes);
    // The fourth cast is at the cap, so it sends no stack change at all, not a repeated 3.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // One buff with a relative value of 10 counted three times makes 400 + 30. A fourth count
    // would show as 440.
    EXPECT_FLOAT_EQ(a->getAttribute(kAttrWuGong), 430);

    // A second curse is refused whatever its stack rule; a debuff never lands on an unshakeable hero.
    auto* y = f.hero(4001, 2);
    EXPECT_TRUE(f.give("cjn_curse", y, a));
    // The stackbuff rule let a second cbuff_xuRuo join above; for this buff the family's own rule
    // comes first and the repeat is dropped.
    EXPECT_EQ(f.give("cjn_curse", y, a), nullptr);
    auto* b = f.hero(1001, 2);
    ASSERT_TRUE(f.give("cjn_stance", b, b));
    // The refusal depends on what b already holds. The same skill landed on x, and here the debuff
    // leaves no trace: b keeps just its stance.
    EXPECT_EQ(f.give("cjn_refresh", b, x), nullptr);
    EXPECT_EQ(b->heldBuffs().size(), 1u);
}

// One buff id is given three times under stackbuff, so three copies live side by side and differ
// in lifecycle and priority. Their priorityIndex serves as the name by which the test follows
// which copy has ended.
TEST(CardStacking, CountdownAndPriorityOrder) {
    RuleKit kit;
    kit.buff("cbuff_p", "buff", "");
    kit.skill(
        "cjn_lives", "active",
        lists(
            R"(<B id="cbuff_p" lifecycle="0" stackType="stackbuff"/><B id="cbuff_p" lifecycle="-10" stackType="stackbuff"/>)"
            R"(<B id="cbuff_p" lifecycle="2" stackType="stackbuff" priority="3000"/>)"));
    Field f(kit);
    auto* a = f.hero(1001, 1);
    // The last argument of give picks the entry in the skill's buff list, counted from 0. Copies
    // of equal priority are numbered on, 1 then 2. The copy with priority 3000 starts its own
    // numbering at 3001 and does not continue from 2.
    EXPECT_EQ(f.give("cjn_lives", a, a, 0)->priorityIndex, 1);
    EXPECT_EQ(f.give("cjn_lives", a, a, 1)->priorityIndex, 2);
    EXPECT_EQ(f.give("cjn_lives", a, a, 2)->priorityIndex, 3001);
    // Keys are collected in the order the hero holds its buffs, so the comparisons check that
    // order as well as which copies are left.
    auto held = [a] {
        std::vector<int> keys;
        for (CardBuff* buff : a->heldBuffs())
            keys.push_back(buff->priorityIndex);
        return keys;
    };
    a->onRoundEnd(); // lifecycle 0 ends at the first round end
    EXPECT_EQ(held(), (std::vector<int>{2, 3001}));
    a->onRoundEnd();
    // The copy with lifecycle 2 outlives the first round end and goes at the second.
    EXPECT_EQ(held(), (std::vector<int>{2}));
    for (int n = 0; n < 5; ++n)
        a->onRoundEnd(); // -10 never ends by counting
    EXPECT_EQ(held(), (std::vector<int>{2}));
}

// A skill's Damage record alters the result of attack minus defence in three ways. Percent scales
// the margin, relative adds points to it, and absolute replaces it, so that attack and defence no
// longer matter.
TEST(CardSkills, DamageRecordsChangeTheFormula) {
    struct Case {
        const char* kind;
        int value;
        float attack, defence;
        // Worked: percent takes half of 101 - 100, which is 0.5, and the blow still deals 1.
        // Relative gives 201 - 100 + 20 = 121. Absolute deals 300 although the margin is 1000.
        int expect;
    } cases[] = {
        {"percent", 50, 101, 100, 1}, {"relative", 20, 201, 100, 121}, {"absolute", 300, 1000, 0, 300}};
    for (const auto& c : cases) {
        // A fresh kit for each case lets the same skill id be defined again with another record.
        RuleKit kit;
        kit.skill("cjn_plain", "active",
                  std::string("<Target type=\"enemy\" aim=\"standard\"/><Damage valueType=\"") + c.kind +
                      "\" value=\"" + std::to_string(c.value) + "\"/>");
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        a->setAttribute(kAttrWuGong, c.attack, true);
        x->setAttribute(kAttrWuFang, c.defence, true);
        const float before = x->hp();
        // The spread moves the formula by up to a tenth; these cases are built to stay exact.
        a->setAttribute(kAttrAgile, 0, true);
        f.apply("cjn_plain", a, {x});
        const float dealt = before - x->hp();
        if (std::string(c.kind) == "relative") {
            // The spread is left in for this case: 121 less a tenth is 108.9 and 121 plus a tenth
            // is 133.1, so the bounds are the whole numbers around that range.
            EXPECT_GE(dealt, 108);
            EXPECT_LE(dealt, 133);
        } else {
            EXPECT_FLOAT_EQ(dealt, static_cast<float>(c.expect)) << c.kind;
        }
    }
}

// Each of these skills has a rule beyond its Damage record. f.apply is handed its targets
// directly, so the outcome turns on the blood and attributes set just before the call, and those
// settings must stay ahead of it.
TEST(CardSkills, OwnRulesOfTheirClasses) {
    RuleKit kit;
    kit.skill("cjn_tuCi", "active",
              R"(<Target type="enemy" aim="standard"/><Damage valueType="percent" value="100"/>)");
    kit.skill("cjn_zhiSi", "active",
              R"(<Target type="enemy" aim="all"/><Damage valueType="percent" value="100"/>)");
    kit.skill("cjn_xsFuHuo", "active",
              R"(<Target type="friends" aim="self"/><Damage valueType="percent" value="50"/>)");
    kit.skill("cjn_jingQi", "active",
              R"(<Target type="friends" aim="all"/><Damage valueType="percent" value="50"/>)");
    Field f(kit);
    auto* a = f.hero(1001, 1);
    auto* x = f.hero(4001, 1);
    auto* y = f.hero(4001, 2);
    for (auto* h : {x, y})
        h->setAttribute(kAttrWuFang, 0, true);

    // The thrust deals 150 % on a healthy target and 60 % on one at 30 % or less.
    const float full = x->hp();
    f.apply("cjn_tuCi", a, {x});
    // With defence at 0 the margin is the whole attack of 400: 400 × 1.5 × 0.9 = 540 at the low
    // end of the spread, less a point for rounding.
    EXPECT_GE(full - x->hp(), 400 * 1.5f * 0.9f - 1);
    // 300 of 1000 is exactly 30 percent, so this also pins that the limit belongs to the weak
    // side.
    x->setAttribute(kAttrBlood, 300);
    f.apply("cjn_tuCi", a, {x});
    // At most 400 × 0.6 × 1.1 = 264, which x survives. At 150 percent the blow would deal at least
    // 540 and take the full 300.
    EXPECT_LE(300 - x->hp(), 400 * 0.6f * 1.1f + 1);

    // The death blow doubles from the first weakened target on.
    x->setAttribute(kAttrBlood, 4000, true);
    y->setAttribute(kAttrBlood, 4000, true);
    // Passing true above raised the maximum too, so this plain call leaves y at a quarter of its
    // blood, while x stays full.
    y->setAttribute(kAttrBlood, 1000);
    // The order of the targets is part of the case: x is healthy and comes before y, so its blow
    // must not be doubled.
    f.apply("cjn_zhiSi", a, {x, y});
    // x takes a single blow, at most 400 × 1.1 = 440. y takes a doubled one, at least 400 × 2 ×
    // 0.9 = 720. The two ranges cannot overlap, so the spread cannot hide a wrong doubling.
    EXPECT_LE(4000 - x->hp(), 440);
    EXPECT_GE(1000 - y->hp(), 720);

    // Rise again with half the blood; a heal of half the physical defence when there is no magic.
    auto* b = f.hero(1001, 2);
    // Reaching 0 through setAttribute is enough to mark the hero dead; no blow is needed.
    b->setAttribute(kAttrBlood, 0);
    ASSERT_TRUE(b->dead);
    f.apply("cjn_xsFuHuo", b, {b});
    EXPECT_FALSE(b->dead);
    EXPECT_FLOAT_EQ(b->hp(), 500);
    b->reviving = false;
    a->setAttribute(kAttrFaGong, 0, true);
    a->setAttribute(kAttrWuFang, 300, true);
    // The caster's 300 defence at 50 percent heals 150, so b goes from 500 to 650. The heal is
    // compared exactly, so no spread is expected on it.
    f.apply("cjn_jingQi", a, {b});
    EXPECT_FLOAT_EQ(b->hp(), 650);
}

// One skill lists four protective buffs, and each block puts a single one of them on a new field
// by its index. The blocks share definitions but no heroes, so blood and buffs start over each
// time.
TEST(CardBuffs, ShieldsSharingCoverAndRescue) {
    RuleKit kit;
    kit.buff("cbuff_poFuChenZhou", "buff",
             R"(<Effects><E attrId="param" valueType="absolute" value="20"/></Effects>)");
    kit.buff("cbuff_shengMingGongXiang", "buff", R"(<Target type="friends" aim="all"/>)");
    kit.buff("cbuff_yuanHu", "buff", "");
    // The word param names no real attribute, so the three values can be told apart just by their
    // order in the list.
    kit.buff(
        "cbuff_zJiuYuan", "buff",
        R"(<Effects><E attrId="param" valueType="absolute" value="1"/><E attrId="param" valueType="absolute" value="20"/><E attrId="param" valueType="absolute" value="50"/></Effects>)");
    kit.skill(
        "cjn_guard", "active",
        lists(R"(<B id="cbuff_poFuChenZhou" lifecycle="3"/><B id="cbuff_shengMingGongXiang" lifecycle="3"/>)"
              R"(<B id="cbuff_yuanHu" lifecycle="3"/><B id="cbuff_zJiuYuan" lifecycle="3"/>)"));
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        ASSERT_TRUE(f.give("cjn_guard", a, a, 0)); // 200 points from a caster of 1000
        f.strike(x, a, 150);
        EXPECT_FLOAT_EQ(a->hp(), 1000);
        // The shield has 50 of its 200 points left. It swallows those, the other 50 reach the
        // blood, and the emptied buff goes at once although its three rounds are not over.
        f.strike(x, a, 100);
        EXPECT_FLOAT_EQ(a->hp(), 950);
        EXPECT_EQ(a->heldBuffs().size(), 0u);
    }
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* b = f.hero(1001, 2);
        auto* x = f.hero(4001, 1);
        // One holder is enough: a alone carries the buff, yet b pays half of the enemy's 100
        // because the buff's target is all friends.
        f.give("cjn_guard", a, a, 1);
        f.strike(x, a, 100);
        EXPECT_FLOAT_EQ(a->hp(), 950);
        EXPECT_FLOAT_EQ(b->hp(), 950);
        f.strike(b, a, 100); // a team-mate's hit is not shared
        EXPECT_FLOAT_EQ(a->hp(), 850);
    }
    {
        // Two covering heroes tied at the lowest blood: the hit is taken over once and lands.
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* b = f.hero(1001, 2);
        auto* x = f.hero(4001, 1);
        f.give("cjn_guard", a, a, 2);
        f.give("cjn_guard", b, b, 2);
        f.strike(x, a, 100);
        // Either hero may end up with the wound, so the sum is checked: 2000 - 100. A hit passed
        // back and forth without landing would leave 2000, and one landing twice would leave 1800.
        EXPECT_FLOAT_EQ(a->hp() + b->hp(), 1900);
    }
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* b = f.hero(1001, 2);
        auto* x = f.hero(4001, 1);
        // Here the buff sits on b, who is not the one being struck.
        f.give("cjn_guard", b, b, 3);
        // The numbers fit the second and third values of the buff: 100 less 20 percent is 80, and
        // half of that is 40. The same 40 is what b loses.
        EXPECT_EQ(f.strike(x, a, 100), 40);
        EXPECT_FLOAT_EQ(b->hp(), 960);
    }
}

// As in the test before, one skill holds the buffs and each block tries one on a new field. Most
// of them depend on a share of the blood, so it is set right before the strike it is meant for.
TEST(CardBuffs, StrikesOverflowsAndStacksFromBlood) {
    RuleKit kit;
    kit.buff("cbuff_juQi_zi", "buff", R"(<Others><O damageBonus="20"/></Others>)");
    kit.buff("cbuff_jueQing", "buff", R"(<Others><O damageBonus="30"/></Others>)");
    kit.buff("cbuff_longYa", "buff", "");
    kit.buff(
        "cbuff_zShaLu", "buff",
        R"(<Effects><E attrId="param" valueType="absolute" value="80"/><E attrId="param" valueType="absolute" value="50"/></Effects>)");
    kit.buff("cbuff_xianXueZhiNu", "buff", R"(<Others><O times="10"/></Others>)");
    kit.skill(
        "cjn_kit", "active",
        lists(
            R"(<B id="cbuff_juQi_zi" lifecycle="-10" stackType="stacktimes"/><B id="cbuff_jueQing" lifecycle="-10"/>)"
            R"(<B id="cbuff_longYa" lifecycle="-10"/><B id="cbuff_zShaLu" lifecycle="-10"/>)"
            R"(<B id="cbuff_xianXueZhiNu" lifecycle="-10" overloop="true" stackType="stacktimes"/>)"));
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        CardBuff* strength = f.give("cjn_kit", a, a, 0);
        // The count is written straight into the buff, which keeps this block about the bonus and
        // not about stacking.
        strength->stackTimes = 3;
        // 20 percent for each of three stacks: 100 × (1 + 0.6).
        EXPECT_EQ(f.strike(a, x, 100), 160);
    }
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        f.give("cjn_kit", a, a, 1);
        // 300 of 1000 sits exactly on the 30 percent limit and still earns the bonus; 310 below is
        // just past it and does not. The strike in between costs blood, hence the second setting.
        x->setAttribute(kAttrBlood, 300);
        EXPECT_EQ(f.strike(a, x, 100), 150);
        x->setAttribute(kAttrBlood, 310);
        EXPECT_EQ(f.strike(a, x, 100), 100);
    }
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        auto* y = f.hero(4001, 2);
        f.give("cjn_kit", a, a, 2);
        x->setAttribute(kAttrBlood, 300);
        f.strike(a, x, 800);
        // x had 300 to lose, so 500 of the 800 are left over and pass to y, who drops from 1000 to
        // 500.
        EXPECT_FLOAT_EQ(y->hp(), 500);
    }
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        f.give("cjn_kit", a, a, 3);
        // At 90 percent, above the first value of 80, the blow gains the second value, 50 percent,
        // and takes 150. At 70 percent the same blow takes its plain 100.
        x->setAttribute(kAttrBlood, 900);
        f.strike(a, x, 100);
        EXPECT_FLOAT_EQ(x->hp(), 750);
        x->setAttribute(kAttrBlood, 700);
        f.strike(a, x, 100);
        EXPECT_FLOAT_EQ(x->hp(), 600);
    }
    {
        Field f(kit);
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        CardBuff* fury = f.give("cjn_kit", a, a, 4);
        // The extra point is for the strike that follows, since the stacks are checked after a
        // blow. At 350 the hero has lost 65 percent; in steps of 10 that is 6 full ones, and the
        // unfinished seventh does not count.
        a->setAttribute(kAttrBlood, 350 + 1);
        f.strike(x, a, 1);
        EXPECT_EQ(fury->stackTimes, 6);
    }
}

// A counter travels from victim to killer and waits there. The death blow comes first, then the
// action listener is registered, and then the killer's turn is started, so that just the actions
// of this turn are counted.
TEST(CardBuffs, CountersFireAtTheEndOfTheAttackersRound) {
    RuleKit kit;
    kit.buff("cbuff_fanJiShangHai", "buff", "");
    kit.buff(
        "cbuff_baoFu", "buff",
        R"(<Others><O times="100" damageBonus="50"/></Others><Buffs><B id="cbuff_fanJiShangHai" stackType="stackbuff" lifecycle="-10"/></Buffs>)");
    kit.skill("cjn_revenge", "active", lists(R"(<B id="cbuff_baoFu" lifecycle="-10"/>)"));
    Field f(kit);
    auto* a = f.hero(1001, 1);
    auto* x = f.hero(4001, 1);
    f.give("cjn_revenge", x, x);
    x->setAttribute(kAttrBlood, 300);
    f.strike(a, x, 900);
    EXPECT_TRUE(x->dead);
    ASSERT_EQ(a->heldBuffs().size(), 1u); // the killer carries the counter of the fallen
    int over = 0;
    // The address of the counter serves as the listener's identity. The callback writes to it by
    // reference, so it has to outlive the turn below.
    CardBattleNotification::getInstance()->registeEvent(CardBattleEventType::ActionOver, &over,
                                                        [&](void*, void*, void*) { ++over; });
    const float before = a->hp();
    // The killer's next round: its attack on the other enemy, then the counter it carries.
    Card_HeroControlMgr::getInstance()->setCurAttackHeroInfo(a->uid);
    EXPECT_FLOAT_EQ(before - a->hp(), 300);
    EXPECT_EQ(over, 2); // its own action, and the counter's
    // The counter has lifecycle -10 and could not have run out by rounds, so an empty list means
    // that firing used it up.
    EXPECT_TRUE(a->heldBuffs().empty());
}

// Both sides get the same two suit skills, so whatever differs between them afterwards comes from
// the team and not from the data.
TEST(CardSkills, OwnHeroesAlsoFightWithTheSkillsOfTheirEquipmentSuits) {
    RuleKit kit;
    kit.skill("cjn_suitGuard", "passive", R"(<Target type="friends" aim="self"/>)");
    // This test builds a World, which is given no kit, so the definitions are loaded by hand
    // before any hero asks for its skills.
    ASSERT_TRUE(kit.load());
    World w;
    for (int team : {1001, 4001}) {
        auto def = makeDef({.team = team, .position = 1, .heroId = team == 1001 ? "own" : "foe"});
        def->hero.suitSkills = {"cjn_suitGuard", "cjn_noSuchSkill"};
        w.addDef(std::move(def));
    }
    ASSERT_TRUE(w.build());
    const _CARD_BATTLE_HERO_INFO* own = w.hero(1001, 1);
    ASSERT_EQ(own->passiveSkills.size(), 1u); // a suit skill without definition is not granted
    EXPECT_EQ(own->passiveSkills.front().skillId, "cjn_suitGuard");
    // A granted passive skill is found in two places, the list of passives and the map by id.
    EXPECT_EQ(own->skills.count("cjn_suitGuard"), 1u);
    EXPECT_TRUE(w.hero(4001, 1)->skills.empty()); // the enemy's records bring no suits
    auto* heroes = Card_BattleUserManager::getInstance();
    // Pointers are compared, not contents: the lookup must lead to the hero's own entry, whether
    // asked by place or by hero id.
    EXPECT_EQ(heroes->getPassiveSkill(heroes->selfTeam(), 1, "cjn_suitGuard"),
              &own->skills.at("cjn_suitGuard"));
    EXPECT_EQ(heroes->getPassiveSkill(heroes->selfTeam(), "own", "cjn_suitGuard"),
              &own->skills.at("cjn_suitGuard"));
    EXPECT_EQ(heroes->getPassiveSkill(heroes->enemyTeam(), 1, "cjn_suitGuard"), nullptr);
    EXPECT_EQ(heroes->getActiveSkill(true, "cjn_suitGuard"), nullptr); // a passive skill is no active one
}
