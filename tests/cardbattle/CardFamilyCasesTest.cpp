// The buff and skill families case by case: for each rule, the state before, what happens, the state after.
#include "CardRuleKit.h"

#include "cardbattle/control/CardDuelState.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <typeindex>

using namespace cardtest;

namespace {

// Effects that are pure parameters (they name no attribute), with their values in order.
std::string params(std::initializer_list<int> values) {
    // Builds one E element per value, so params({100, 2}) becomes an Effects block holding 100 and
    // then 2. The elements all carry the same attrId, which leaves position as the only thing
    // telling the values apart: swapping two numbers changes the rule under test.
    std::string out = "<Effects>";
    for (int v : values)
        out += R"(<E attrId="param" valueType="absolute" value=")" + std::to_string(v) + R"("/>)";
    return out + "</Effects>";
}

// A field of a and b (the player's side) against x and y, with what the rules posted.
struct Play : Field {
    // The Field base is built first and the four vectors next, so the handlers below can push into
    // them at once. The handlers capture this, which ties them to the object's address: a Play has
    // to stay where it was built while the bus may still call it.
    explicit Play(RuleKit& kit) : Field(kit) {
        auto* bus = CardBattleNotification::getInstance();
        bus->registe(CardBattleNotificationType::GeneralToken, this, 0,
                     [this](void* payload) { tokens.push_back(*static_cast<int*>(payload)); });
        // The payload pointers are read during the call and their ints copied. The first is the
        // hero's uid and the third the percent; the second is ignored.
        bus->registeEvent(CardBattleEventType::ResetTimeBar, this, [this](void* uid, void*, void* percent) {
            moves.emplace_back(*static_cast<int*>(uid), *static_cast<int*>(percent));
        });
        // Copies the whole record, so a case can inspect the hits after the action that posted
        // them has ended.
        bus->registeEvent(CardBattleEventType::AttackInfo, this, [this](void*, void*, void* record) {
            attacks.push_back(*static_cast<CardAttackInfo*>(record));
        });
        // Skill events come in several kinds, and those other than kBuildShow are dropped. That
        // keeps the size of uses equal to the number of skill uses shown, which the follow-up and
        // chain cases count.
        bus->registeEvent(CardBattleEventType::Skill, this, [this](void*, void*, void* info) {
            auto* skill = static_cast<CardSkillDamageInfo*>(info);
            if (skill->kind == CardSkillDamageInfo::kBuildShow) uses.push_back(*skill);
        });
        tokens.clear(); // the battle's own opening grant
    }
    // The two heroes of a side share the first number and differ in the second. The lookup runs
    // again on each call, so these getters hold no pointer of their own.
    _CARD_BATTLE_HERO_INFO* a() const { return hero(1001, 1); }
    _CARD_BATTLE_HERO_INFO* b() const { return hero(1001, 2); }
    _CARD_BATTLE_HERO_INFO* x() const { return hero(4001, 1); }
    _CARD_BATTLE_HERO_INFO* y() const { return hero(4001, 2); }
    // The index is the place, from 0, of the wanted entry in the list of the skill "cjn_give", so
    // a case must define that skill and keep its entries in the order it grants them. The holder
    // comes before the giver. The result is null when the grant merely refreshes a buff already
    // held, so check it before use where a repeat is possible.
    CardBuff* grantNth(int index, _CARD_BATTLE_HERO_INFO* to, _CARD_BATTLE_HERO_INFO* from) {
        return give("cjn_give", to, from, index);
    }
    // The heroes' attacks become exact: no spread of the formula can be avoided, so defence and crits go.
    void noDefence() {
        // Zeroes the two defence attributes and nothing else. The cases that call this still allow
        // a spread, bounding damage between 0.9 and 1.1 times the expected value, for instance 360
        // to 440 for a full-strength hit of 400.
        for (auto* h : {a(), b(), x(), y()}) {
            h->setAttribute(kAttrWuFang, 0, true);
            h->setAttribute(kAttrFaFang, 0, true);
        }
    }
    // Values exactly as posted, in order. In the cases below the expected value is 100 plus the
    // configured amount: an amount of 2 arrives as 102, and 3 as 103.
    std::vector<int> tokens;
    // Pairs of hero uid and percent. The cases expect 100 for acting next, 0 for the start of the
    // bar and a negative number for a push back.
    std::vector<std::pair<int, int>> moves;
    // One entry per posted attack, including attacks that hit nobody: those have an empty hits
    // map, which is not the same as no entry at all.
    std::vector<CardAttackInfo> attacks;
    std::vector<CardSkillDamageInfo> uses;
};

// The two steps are kept apart because they run at different times: rules fills the kit before a
// field exists, and play acts on the finished field. A buff or skill that play needs must
// therefore be defined in rules.
struct Case {
    const char* what;
    std::function<void(RuleKit&)> rules;
    std::function<void(Play&)> play;
};

// Each case gets a new kit and a new field, so heroes, buffs and recorded events don't carry over.
// Static state does, so a case that changes it must put it back itself, as the duel case does with
// its stack count.
void run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // Adds the case's text to each failure reported inside the loop body, which is what
        // identifies the case, since the whole table is one gtest test.
        SCOPED_TRACE(c.what);
        RuleKit kit;
        c.rules(kit);
        Play f(kit);
        // A failed ASSERT inside play returns from that lambda alone, so the remaining cases still
        // run. The field is destroyed before the kit it was built from.
        c.play(f);
    }
}

// One buff, listed by the skill "cjn_give" with its entry's attributes.
void listed(RuleKit& kit, const std::string& id, const std::string& parts,
            const std::string& entry = R"(lifecycle="-10")", const char* type = "buff") {
    // Defines the buff and a "cjn_give" with that single entry, so the buff is granted with index
    // 0. The parts go inside the buff's definition, while entry becomes the raw attributes of the
    // B element, such as lifecycle and stackType. Cases with several buffs write the skill
    // themselves.
    kit.buff(id, type, parts);
    kit.skill("cjn_give", "active", lists("<B id=\"" + id + "\" " + entry + "/>"));
}

} // namespace

TEST(CardBuffCases, TriggersTokensAndStances) {
    run({
        {"a stance whose draw fails still shows and keeps the cost",
         [](RuleKit& k) { listed(k, "cbuff_bQiDing", params({0})); },
         [](Play& f) {
             int cost = 3;
             // The parameter 0 makes the draw fail for certain and the 100 of the next case makes
             // it succeed, so neither outcome depends on luck. The hook takes the cost by
             // reference and may rewrite it: here it stays 3, there it becomes 0. The show is
             // counted although the draw failed, so showing doesn't depend on the draw.
             f.grantNth(0, f.a(), f.a())->onSkillBegin(cost);
             EXPECT_EQ(cost, 3);
             EXPECT_EQ(f.count(CardBuffDamageInfo::kTriggered), 1);
         }},
        {"a stance whose draw succeeds makes the skill free",
         [](RuleKit& k) { listed(k, "cbuff_bQiDing", params({100})); },
         [](Play& f) {
             int cost = 3;
             f.grantNth(0, f.a(), f.a())->onSkillBegin(cost);
             EXPECT_EQ(cost, 0);
         }},
        {"an enemy's revenge and generals grant the player nothing; a fallen enemy's devotion does",
         [](RuleKit& k) {
             k.buff("cbuff_fuHuoXiangYi", "buff", R"(<Others><O damageBonus="100" times="2"/></Others>)");
             k.buff("cbuff_dianJiang", "buff", R"(<Others><O damageBonus="100" times="4"/></Others>)");
             k.buff("cbuff_bFengXian", "buff", params({3}));
             k.skill(
                 "cjn_give", "active",
                 lists(
                     R"(<B id="cbuff_fuHuoXiangYi" lifecycle="-10"/><B id="cbuff_dianJiang" lifecycle="-10"/>)"
                     R"(<B id="cbuff_bFengXian" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             // The enemy goes through both triggers first: being struck for the first buff, the
             // beginning of its round for the second. The empty token list then proves that the
             // side decides, because the same two steps on the player's hero below post 102 for
             // the amount 2 and 104 for the amount 4.
             f.grantNth(0, f.x(), f.x());
             f.grantNth(1, f.x(), f.x());
             f.strike(f.a(), f.x(), 100);
             f.x()->onRoundBegin();
             EXPECT_TRUE(f.tokens.empty());
             f.grantNth(0, f.a(), f.a());
             f.grantNth(1, f.a(), f.a());
             f.strike(f.x(), f.a(), 100);
             f.a()->onRoundBegin();
             EXPECT_EQ(f.tokens, (std::vector<int>{102, 104}));
             f.grantNth(2, f.x(), f.x());
             // The blow of 5000 is far above the blood x has left, so it kills. Here the holder is
             // on the enemy's side and the tokens still go to the player: 103 for the parameter 3.
             // The check looks at the last entry because 102 and 104 are still in the list.
             f.strike(f.a(), f.x(), 5000);
             EXPECT_EQ(f.tokens.back(), 103);
         }},
        {"the enemy's sandstorm and drill grant nothing and leave their skipped countdown",
         [](RuleKit& k) {
             k.buff("cbuff_shaChangDianBing", "buff", params({100, 2}));
             k.buff("cbuff_zDianBing", "buff", params({100, 2}));
             k.skill(
                 "cjn_give", "active",
                 lists(
                     R"(<B id="cbuff_shaChangDianBing" lifecycle="3"/><B id="cbuff_zDianBing" lifecycle="3"/>)"));
         },
         [](Play& f) {
             CardBuff* storm = f.grantNth(0, f.x(), f.x());
             CardBuff* drill = f.grantNth(1, f.x(), f.x());
             // The flags are raised by hand so that an untouched flag can be told from one that
             // was never set. If the enemy's round begin handled these buffs as it does the
             // player's, the change would show here.
             storm->isSkipRoundEnd = drill->isSkipRoundEnd = true;
             f.x()->onRoundBegin();
             EXPECT_TRUE(storm->isSkipRoundEnd);
             EXPECT_TRUE(drill->isSkipRoundEnd);
             EXPECT_TRUE(f.tokens.empty());
             f.grantNth(0, f.a(), f.a());
             f.grantNth(1, f.a(), f.a());
             // Both buffs answer the same round begin, one token post each, so an amount of 2 in
             // both gives 102 twice and not a single sum.
             f.a()->onRoundBegin();
             EXPECT_EQ(f.tokens, (std::vector<int>{102, 102}));
         }},
        {"classes without a countdown stay whatever their lifecycle",
         [](RuleKit& k) {
             // The definitions are empty on purpose: staying must come from the class, not from a
             // setting.
             for (const char* id :
                  {"cbuff_bJianShou", "cbuff_bXinMo", "cbuff_bShenSu", "cbuff_kuangQi", "cbuff_zJiFeng"})
                 k.buff(id, "buff", "");
             k.skill("cjn_give", "active",
                     lists(R"(<B id="cbuff_bJianShou" lifecycle="1"/><B id="cbuff_bXinMo" lifecycle="1"/>)"
                           R"(<B id="cbuff_bShenSu" lifecycle="1"/><B id="cbuff_kuangQi" lifecycle="1"/>)"
                           R"(<B id="cbuff_zJiFeng" lifecycle="1"/>)"));
         },
         [](Play& f) {
             for (int n = 0; n < 5; ++n)
                 f.grantNth(n, f.a(), f.a());
             // Six round ends against a lifecycle of 1 is five more than a counting buff would
             // survive, so finding all five buffs afterwards shows that none of them counts down.
             for (int n = 0; n < 6; ++n)
                 f.a()->onRoundEnd();
             EXPECT_EQ(f.a()->heldBuffs().size(), 5u);
         }},
        {"the drill master acts again at once; the overlord pushes its target back",
         [](RuleKit& k) {
             k.buff("cbuff_zJiFeng", "buff", params({100}));
             k.buff("cbuff_zBaWang", "buff", params({100, -30}));
             k.skill(
                 "cjn_give", "active",
                 lists(R"(<B id="cbuff_zJiFeng" lifecycle="-10"/><B id="cbuff_zBaWang" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             f.grantNth(0, f.a(), f.a());
             f.grantNth(1, f.a(), f.a());
             // The comparison below covers order as well as content. The round end comes first and
             // posts 100 for the owner, then the strike posts -30 for its target, so swapping
             // these two calls would fail the case.
             f.a()->onRoundEnd();
             f.strike(f.a(), f.x(), 100);
             EXPECT_EQ(f.moves, (std::vector<std::pair<int, int>>{{f.a()->uid, 100}, {f.x()->uid, -30}}));
         }},
    });
}

TEST(CardBuffCases, BloodHealsAndRevivals) {
    run({
        {"the skilled hand raises the heals its owner gives, not its hits",
         [](RuleKit& k) { listed(k, "cbuff_miaoShou", R"(<Others><O damageBonus="30"/></Others>)"); },
         [](Play& f) {
             f.grantNth(0, f.a(), f.a());
             // Lowering the blood first leaves room for the heal, since a hero is not healed past
             // its maximum. A negative strike is a heal: 100 raised by 30 percent is 130, and 500
             // + 130 = 630. At full blood the bonus couldn't be seen.
             f.b()->setAttribute(kAttrBlood, 500);
             f.strike(f.a(), f.b(), -100);
             EXPECT_FLOAT_EQ(f.b()->hp(), 630);
             EXPECT_EQ(f.strike(f.a(), f.x(), 100), 100);
         }},
        {"sleep wakes on a dodged blow, not on a heal nor on a blow that ignores sleep",
         [](RuleKit& k) { listed(k, "cbuff_shuiMian", "", R"(lifecycle="3")", "debuff"); },
         [](Play& f) {
             f.grantNth(0, f.x(), f.a());
             f.x()->setAttribute(kAttrBlood, 500);
             // Three blows with one expected waking. The heal of 50 comes from b and leaves the
             // sleep. The hit of 100 comes from a, who has just been given the ignoring attribute,
             // and leaves it too. The last blow of 0 stands for the dodge and must come from b: a
             // still ignores sleep, so a blow from a would prove nothing.
             f.strike(f.b(), f.x(), -50);
             f.a()->setAttribute(kAttrAttackIgnoreSleep, 1, true);
             f.strike(f.a(), f.x(), 100);
             EXPECT_NE(f.x()->findBuff("cbuff_shuiMian"), nullptr);
             f.strike(f.b(), f.x(), 0);
             EXPECT_EQ(f.x()->findBuff("cbuff_shuiMian"), nullptr);
         }},
        {"the general relay heals each chosen hero as far as its maximum and shows what was healed",
         [](RuleKit& k) {
             listed(k, "cbuff_tongYongHuiXue", R"(<Target type="friends" aim="all" times="1"/>)");
         },
         [](Play& f) {
             // The two starting values separate the clipped heal from the full one. With a maximum
             // of 1000, a has room for 100 of the 200, and b at 500 takes all of it.
             f.a()->setAttribute(kAttrBlood, 900);
             f.b()->setAttribute(kAttrBlood, 500);
             CardBuff* relay = f.grantNth(0, f.a(), f.a());
             // Forgets what the grant itself may have shown, so that the single entry expected
             // below is the relay's.
             f.shown.clear();
             CardBuff::relay(relay, -200, CardDamageDisposeInfo::hooksOnly());
             EXPECT_FLOAT_EQ(f.a()->hp(), 1000);
             EXPECT_FLOAT_EQ(f.b()->hp(), 700);
             ASSERT_EQ(f.shown.size(), 1u);
             // The shown damages are keyed by something other than the uid, with the uid and
             // amount as the value. Keying them by uid again lets the case name its heroes. Heals
             // are shown as negative amounts, and a's is the 100 it received, not the 200 offered.
             std::map<int, int> healed;
             for (const auto& [n, entry] : f.shown[0].damages)
                 healed[entry.first] = entry.second;
             EXPECT_EQ(healed, (std::map<int, int>{{f.a()->uid, -100}, {f.b()->uid, -200}}));
         }},
        {"the high sun strikes again at a stronger target and heals its owner against a weaker one",
         [](RuleKit& k) {
             k.buff("cbuff_tongYongHuiXue", "buff", R"(<Target type="friends" aim="self"/>)");
             // The four parameters must all be present: the next case leaves out the last one and
             // the buff stays idle. The nested entry names the healing buff defined just above,
             // whose target is its own holder.
             k.buff(
                 "cbuff_bZhuRi", "buff",
                 params({100, -30, 100, 30}) +
                     R"(<Buffs><B id="cbuff_tongYongHuiXue" stackType="stackbuff" lifecycle="0"/></Buffs>)");
             k.skill("cjn_give", "active", lists(R"(<B id="cbuff_bZhuRi" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             f.grantNth(0, f.a(), f.a());
             f.a()->setAttribute(kAttrBlood, 900);
             f.x()->setAttribute(kAttrBlood, 500);
             // The owner has 900 blood against 500 here. The hit of 100 is followed by 30 more, so
             // 500 - 100 - 30 = 370.
             f.strike(f.a(), f.x(), 100);
             EXPECT_FLOAT_EQ(f.x()->hp(), 370);
             f.a()->setAttribute(kAttrBlood, 300);
             // Now the owner has 300 blood against the target's 370. The target loses just the 100
             // and ends at 270, while the owner gains 30 and ends at 330. Both results are
             // checked, so a rule that did both things at once would fail.
             f.strike(f.a(), f.x(), 100);
             EXPECT_FLOAT_EQ(f.x()->hp(), 270);
             EXPECT_FLOAT_EQ(f.a()->hp(), 330);
         }},
        {"the high sun with three numbers does nothing",
         [](RuleKit& k) {
             listed(k, "cbuff_bZhuRi", params({100, -30, 100}));
         },
         [](Play& f) {
             f.grantNth(0, f.a(), f.a());
             f.a()->setAttribute(kAttrBlood, 900);
             f.x()->setAttribute(kAttrBlood, 500);
             // The blood is the same as in the first half of the previous case, where the target
             // ended at 370. Ending at 400 shows that the extra 30 is gone and the plain hit
             // remains.
             f.strike(f.a(), f.x(), 100);
             EXPECT_FLOAT_EQ(f.x()->hp(), 400);
         }},
        {"the guardian revives with half its base blood and is gone",
         [](RuleKit& k) { listed(k, "cbuff_shouHu", R"(<Damage valueType="percent" value="50"/>)"); },
         [](Play& f) {
             // Passing true changes the base value too, which the revival is measured by: 50
             // percent of 1200 is 600. With the usual base of 1000 the result would be 500, so 600
             // also proves that the hero's own base is used.
             f.x()->setAttribute(kAttrBlood, 1200, true);
             f.grantNth(0, f.x(), f.x());
             f.strike(f.a(), f.x(), 5000);
             EXPECT_FALSE(f.x()->dead);
             EXPECT_FLOAT_EQ(f.x()->hp(), 600);
             EXPECT_EQ(f.x()->findBuff("cbuff_shouHu"), nullptr);
         }},
        {"the gathered spirit revives at its count, not below it",
         [](RuleKit& k) {
             listed(k, "cbuff_yuanQi_zi", R"(<Others><O times="3" damageBonus="40"/></Others>)",
                    R"(lifecycle="-10" stackType="stacktimes")");
         },
         [](Play& f) {
             // The count is written directly instead of being built up by repeated grants. The
             // rule asks for 3, so x with 2 stays dead and y with 3 comes back. Its blood is then
             // 40 percent of 1000, which is 400.
             f.grantNth(0, f.x(), f.x())->stackTimes = 2;
             f.strike(f.a(), f.x(), 5000);
             EXPECT_TRUE(f.x()->dead);
             f.grantNth(0, f.y(), f.y())->stackTimes = 3;
             f.strike(f.a(), f.y(), 5000);
             EXPECT_FALSE(f.y()->dead);
             EXPECT_FLOAT_EQ(f.y()->hp(), 400);
         }},
        {"armour grows on the caster by the holder's lost blood and falls back when it heals",
         [](RuleKit& k) {
             k.buff("cbuff_jianJia", "buff", "");
             k.buff("cbuff_bJianJia", "buff", params({10}));
             k.skill(
                 "cjn_give", "active",
                 lists(R"(<B id="cbuff_jianJia" lifecycle="-10"/><B id="cbuff_bJianJia" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             // The stacks gather on this buff, held by a, while the second buff sits on b and
             // names a as its giver. That link is what carries b's loss over to a, so the order of
             // holder and giver in the next grant matters.
             CardBuff* armour = f.grantNth(0, f.a(), f.a());
             f.grantNth(1, f.b(), f.a());
             // A loss of 650 out of 1000 is 65 percent, and at one stack per full 10 percent that
             // gives 6, rounded down. The heal of the same amount brings b back to full blood and
             // the stacks to 0, so they follow the present loss and not the sum of past hits.
             f.strike(f.x(), f.b(), 650);
             EXPECT_EQ(armour->stackTimes, 6);
             f.strike(f.b(), f.b(), -650);
             EXPECT_EQ(armour->stackTimes, 0);
         }},
        {"an overflow shows its whole amount on each hero it reaches, whatever blood that hero had",
         [](RuleKit& k) { listed(k, "cbuff_longYa", ""); },
         [](Play& f) {
             f.grantNth(0, f.a(), f.a());
             // The hit of 800 on 300 blood leaves 500 over. It reaches y, who has 200 and dies,
             // but the amount shown is the full 500 and not the 200 that y could lose.
             f.x()->setAttribute(kAttrBlood, 300);
             f.y()->setAttribute(kAttrBlood, 200);
             f.shown.clear();
             f.strike(f.a(), f.x(), 800);
             EXPECT_TRUE(f.y()->dead);
             ASSERT_EQ(f.count(CardBuffDamageInfo::kTriggered), 1);
             // Other kinds of shows may stand in the list too, so the loop picks out the triggered
             // one. The count before it guarantees that there is exactly one, without which the
             // loop could pass by checking nothing.
             for (const auto& shown : f.shown) {
                 if (shown.kind != CardBuffDamageInfo::kTriggered) continue;
                 EXPECT_EQ(shown.damages, (CardBuffDamages{{f.y()->position, {f.y()->uid, 500}}}));
             }
         }},
        {"the rage strike with no stacks adds no strike",
         [](RuleKit& k) { listed(k, "cbuff_kuangQi_zi", "", R"(lifecycle="-10" stackType="stacktimes")"); },
         [](Play& f) {
             // A grant alone might leave a stack, so the count is set to 0. The hit of 100 then
             // takes 1000 to 900 with nothing added.
             f.grantNth(0, f.a(), f.a())->stackTimes = 0;
             f.strike(f.a(), f.x(), 100);
             EXPECT_FLOAT_EQ(f.x()->hp(), 900);
         }},
    });
}

TEST(CardBuffCases, CursesCountersAndBlocks) {
    // Shared by the first two cases, which reach the burst in different ways: by running out of
    // rounds and by a team-mate's death.
    const auto curse = [](RuleKit& k) {
        listed(k, "cbuff_zuZhou", R"(<Damage valueType="percent" value="50"/>)", R"(lifecycle="3")",
               "debuff");
    };
    run({
        {"a curse bursts at its holder's third round begin", curse,
         [](Play& f) {
             f.noDefence();
             f.grantNth(0, f.x(), f.a());
             // The countdown of 3 runs at round begin. After two of them the blood is still 1000,
             // and the third one both deals the damage and removes the buff.
             f.x()->onRoundBegin();
             f.x()->onRoundBegin();
             EXPECT_FLOAT_EQ(f.x()->hp(), 1000);
             f.x()->onRoundBegin();
             EXPECT_LT(f.x()->hp(), 1000);
             EXPECT_EQ(f.x()->findBuff("cbuff_zuZhou"), nullptr);
         }},
        {"a cursed hero's death bursts the curse on its cursed team-mates", curse,
         [](Play& f) {
             f.noDefence();
             f.grantNth(0, f.x(), f.a());
             f.grantNth(0, f.y(), f.a());
             // No round of y has begun, so its own countdown can't have caused the burst. The
             // death of x is the only thing that can.
             f.strike(f.a(), f.x(), 5000);
             EXPECT_LT(f.y()->hp(), 1000);
             EXPECT_EQ(f.y()->findBuff("cbuff_zuZhou"), nullptr);
         }},
        {"the fearless block without carriers lets the hit land",
         [](RuleKit& k) { listed(k, "cbuff_wuWei", params({100})); },
         [](Play& f) {
             f.grantNth(0, f.x(), f.x());
             // The block's chance is 100, yet the full hit gets through, because this definition
             // lists no Buffs to hang on the attacker. The next case adds that list and the same
             // strike returns 0.
             EXPECT_EQ(f.strike(f.a(), f.x(), 100), 100);
         }},
        {"the fearless block takes nothing and the carrier returns the whole hit",
         [](RuleKit& k) {
             k.buff("cbuff_fanJiShangHai", "buff", "");
             k.buff(
                 "cbuff_wuWei", "buff",
                 params({100}) +
                     R"(<Buffs><B id="cbuff_fanJiShangHai" stackType="stackbuff" lifecycle="-10"/></Buffs>)");
             k.skill("cjn_give", "active", lists(R"(<B id="cbuff_wuWei" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             f.grantNth(0, f.x(), f.x());
             EXPECT_EQ(f.strike(f.a(), f.x(), 100), 0);
             ASSERT_NE(f.a()->findBuff("cbuff_fanJiShangHai"), nullptr);
             // The round end is called on the buff itself, so nothing else on the hero runs. It
             // deals the blocked 100 to its holder and takes itself off, which is why the buff is
             // looked up again afterwards and no earlier pointer is reused.
             f.a()->findBuff("cbuff_fanJiShangHai")->onRoundEnd();
             EXPECT_FLOAT_EQ(f.a()->hp(), 900);
             EXPECT_EQ(f.a()->findBuff("cbuff_fanJiShangHai"), nullptr);
         }},
        {"one pending counter per attacker, striker and origin",
         [](RuleKit& k) {
             k.buff("cbuff_fanJiShangHai", "buff", "");
             const std::string carrier =
                 R"(<Buffs><B id="cbuff_fanJiShangHai" stackType="stackbuff" lifecycle="-10"/></Buffs>)";
             k.buff("cbuff_zPoJi", "buff", R"(<Damage valueType="percent" value="50"/>)" + carrier);
             k.buff("cbuff_bBeiMing", "buff", params({100, 50}) + carrier);
             k.skill(
                 "cjn_give", "active",
                 lists(R"(<B id="cbuff_zPoJi" lifecycle="-10"/><B id="cbuff_bBeiMing" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             f.grantNth(0, f.x(), f.x());
             f.grantNth(1, f.x(), f.x());
             // Three strikes against two countering buffs could leave six counters on a. Two are
             // expected: attacker and striker are the same throughout, so the two origins alone
             // make a difference. The strikes are small, 30 in total, so x lives through them.
             for (int n = 0; n < 3; ++n)
                 f.strike(f.a(), f.x(), 10);
             EXPECT_EQ(f.a()->heldBuffs().size(), 2u);
         }},
        {"a counter mark hangs one counter per round on a hero using its skills",
         [](RuleKit& k) {
             k.buff("cbuff_fanJiShangHai", "buff", "");
             listed(
                 k, "cbuff_fanJiYinJi",
                 R"(<Damage valueType="percent" value="50"/><Buffs><B id="cbuff_fanJiShangHai" stackType="stackbuff" lifecycle="-10"/></Buffs>)",
                 R"(lifecycle="5")", "debuff");
         },
         [](Play& f) {
             // The held buffs of x are the mark plus its counters. Two skill uses in one round add
             // one counter, which makes 2. The mark's round end allows the next, which makes 3.
             // The cost is there because the hook needs a variable to refer to.
             CardBuff* mark = f.grantNth(0, f.x(), f.a());
             int cost = 0;
             mark->onSkillBegin(cost);
             mark->onSkillBegin(cost);
             EXPECT_EQ(f.x()->heldBuffs().size(), 2u);
             mark->onRoundEnd();
             mark->onSkillBegin(cost);
             EXPECT_EQ(f.x()->heldBuffs().size(), 3u);
         }},
        {"a counter whose striker fell is dropped and ends the action",
         [](RuleKit& k) {
             k.buff("cbuff_fanJiShangHai", "buff", "");
             k.buff(
                 "cbuff_bFanGong", "buff",
                 params({100}) + R"(<Damage valueType="percent" value="100"/>)" +
                     R"(<Buffs><B id="cbuff_fanJiShangHai" stackType="stackbuff" lifecycle="-10"/></Buffs>)");
             k.skill("cjn_give", "active", lists(R"(<B id="cbuff_bFanGong" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             f.grantNth(0, f.x(), f.x());
             f.strike(f.a(), f.x(), 10);
             CardBuff* carrier = f.a()->findBuff("cbuff_fanJiShangHai");
             ASSERT_NE(carrier, nullptr);
             // The killing blow comes from b, so a doesn't collect another counter from this
             // strike and still holds the one whose striker is now dead.
             f.strike(f.b(), f.x(), 5000);
             // The listener is added just before the round end, so an ActionOver posted by the
             // earlier strikes isn't counted. Dropping the counter must still post the event once,
             // although nobody was hurt.
             int over = 0;
             CardBattleNotification::getInstance()->registeEvent(CardBattleEventType::ActionOver, &over,
                                                                 [&over](void*, void*, void*) { ++over; });
             carrier->onRoundEnd();
             EXPECT_FLOAT_EQ(f.a()->hp(), 1000);
             EXPECT_EQ(f.a()->findBuff("cbuff_fanJiShangHai"), nullptr);
             EXPECT_EQ(over, 1);
         }},
        {"the rescue never acts when switched off, nor on a skill aimed at all",
         [](RuleKit& k) {
             // The first parameter is the switch. With 0 the hit on a stays at 100 and b pays
             // nothing; the next case sets it to 1 and leaves the other two numbers alone.
             k.buff("cbuff_zJiuYuan", "buff", params({0, 20, 50}));
             k.skill("cjn_give", "active", lists(R"(<B id="cbuff_zJiuYuan" lifecycle="-10"/>)"));
             k.skill("cjn_wide", "active", R"(<Target type="enemy" aim="all"/>)");
         },
         [](Play& f) {
             f.grantNth(0, f.b(), f.b());
             EXPECT_EQ(f.strike(f.x(), f.a(), 100), 100);
             EXPECT_FLOAT_EQ(f.b()->hp(), 1000);
         }},
        {"the rescue cuts a single hit but not one of a skill aimed at all",
         [](RuleKit& k) {
             k.buff("cbuff_zJiuYuan", "buff", params({1, 20, 50}));
             k.skill("cjn_give", "active", lists(R"(<B id="cbuff_zJiuYuan" lifecycle="-10"/>)"));
             k.skill("cjn_wide", "active", R"(<Target type="enemy" aim="all"/>)");
         },
         [](Play& f) {
             f.grantNth(0, f.b(), f.b());
             // The hit is put together by hand because it has to name the skill it belongs to, and
             // "cjn_wide" is the one whose target is aim="all". The damage is read back from the
             // same object, which ChangedHeroHp may change.
             BeAttackedHeroInfo hit{f.x(), f.a(), {{100, false, false, false}}};
             CardDamageDisposeInfo info = CardDamageDisposeInfo::skill("cjn_wide");
             CardBuffHookScope scope;
             Card_DamageDispose::getInstance()->ChangedHeroHp(hit, info);
             EXPECT_EQ(hit.damages[0].damage, 100);
             // The expected numbers fit together: 100 less 20 percent is 80, and 50 percent of
             // that is 40, so a takes 40 and the rescuer b loses the other 40, going from 1000 to
             // 960.
             EXPECT_EQ(f.strike(f.x(), f.a(), 100), 40);
             EXPECT_FLOAT_EQ(f.b()->hp(), 960);
         }},
    });
}

TEST(CardSkillCases, DamageByBloodAndByChain) {
    run({
        {"judgement takes half on a healthy first target and carries the cut to the next",
         [](RuleKit& k) {
             k.skill("cjn_yaoShuShenPan", "active",
                     R"(<Target type="enemy" aim="all"/><Damage valueType="percent" value="100"/>)");
         },
         [](Play& f) {
             f.noDefence();
             // Both targets are at full blood, so the cut applies to each. The first takes about
             // 400 * 0.5 = 200. The second takes 1: the cuts add up along the targets, 50 and then
             // 100 percent, with 1 as what is left. Multiplied halves would have cost it about
             // 100.
             f.apply("cjn_yaoShuShenPan", f.a(), {f.x(), f.y()});
             // Targets go in uid order.
             auto* first = f.x()->uid < f.y()->uid ? f.x() : f.y();
             auto* second = first == f.x() ? f.y() : f.x();
             // The factors 0.9 and 1.1 are the spread of the damage formula, and the extra point
             // allows for rounding to whole numbers.
             EXPECT_GE(1000 - first->hp(), 400 * 0.5f * 0.9f - 1);
             EXPECT_LE(1000 - first->hp(), 400 * 0.5f * 1.1f + 1);
             EXPECT_FLOAT_EQ(second->hp(), 999);
         }},
        {"pursuit deals whole multiples: 150 gives one, a follow-up's 250 two",
         [](RuleKit& k) {
             k.skill("cjn_zhuiJi", "active",
                     R"(<Target type="enemy" aim="standard"/><Damage valueType="percent" value="150"/>)"
                     R"(<Others><O type="enemy" aim="all" damageBonus="250"/></Others>)");
         },
         [](Play& f) {
             f.noDefence();
             // The 150 percent counts as one whole multiple, about 400 and so between 360 and 440.
             // Without the rounding down it would be about 600.
             f.apply("cjn_zhuiJi", f.a(), {f.x()});
             EXPECT_LE(1000 - f.x()->hp(), 440);
             EXPECT_GE(1000 - f.x()->hp(), 360);
             // The last argument marks this use as a follow-up, so the 250 from the Others entry
             // applies in place of the 150. Two whole multiples are about 800, at least 720 with
             // the spread. It goes to y, who has not been hurt yet.
             f.apply("cjn_zhuiJi", f.a(), {f.y()}, 1);
             EXPECT_GE(1000 - f.y()->hp(), 720);
         }},
        {"a pursuit killing a target hit twice sets off two follow-ups",
         [](RuleKit& k) {
             k.skill(
                 "cjn_zhuiJi", "active",
                 R"(<Target type="enemy" aim="standard" times="2"/><Damage valueType="percent" value="100"/>)"
                 R"(<Others><O type="enemy" aim="all" damageBonus="100"/></Others>)"
                 R"(<Buffs><B id="cjn_zhuiJi" probability="100"/></Buffs>)");
         },
         [](Play& f) {
             f.noDefence();
             // With 100 blood the first of the two hits already kills, as even the weakest full
             // hit is about 360. The second lands on a dead target and still sets off its own
             // follow-up. Both go to y, the one enemy left standing.
             f.x()->setAttribute(kAttrBlood, 100);
             f.applyHits("cjn_zhuiJi", f.a(), {{f.x(), 2}});
             ASSERT_TRUE(f.x()->dead);
             ASSERT_EQ(f.uses.size(), 2u);
             EXPECT_EQ(f.uses[0].timeCnt, 1);
             EXPECT_EQ(f.uses[0].targets.count(f.y()->uid), 1u);
         }},
        {"devouring turns later plain hits critical once a first hit kills",
         [](RuleKit& k) {
             k.skill("cjn_tunShi", "active",
                     R"(<Target type="enemy" aim="all" times="2"/><Damage value="100"/>)");
         },
         [](Play& f) {
             f.noDefence();
             f.x()->setAttribute(kAttrBlood, 100);
             f.applyHits("cjn_tunShi", f.a(), {{f.x(), 2}, {f.y(), 2}});
             ASSERT_EQ(f.attacks.size(), 1u);
             // The first hit on y stays plain, although x falls to its own first hit. The change
             // starts with the second hit, which at 1.5 times is at least 400 * 0.9 * 1.5 = 540.
             const auto& onY = f.attacks[0].hits.at(f.y()->uid).damages;
             ASSERT_EQ(onY.size(), 2u);
             EXPECT_FALSE(onY[0].crit);
             EXPECT_TRUE(onY[1].crit);
             EXPECT_GE(onY[1].damage, static_cast<int>(400 * 0.9f * 1.5f));
         }},
        {"a rampage draws itself again on a survivor, each time at the first other's share, until it falls",
         [](RuleKit& k) {
             k.skill(
                 "cjn_baoZou", "active",
                 R"(<Target type="enemy" aim="standard"/><Damage valueType="percent" value="100"/>)"
                 R"(<Others><O damageBonus="60"/></Others><Buffs><B id="cjn_baoZou" probability="100"/></Buffs>)");
         },
         [](Play& f) {
             f.noDefence();
             // The first strike takes about 400 of 1000 and the repeats about 240 each, so roughly
             // three repeats are needed. The spread makes the exact number uncertain, which is why
             // the checks below are tied to the size of uses.
             f.apply("cjn_baoZou", f.a(), {f.x()});
             EXPECT_TRUE(f.x()->dead);
             ASSERT_GE(f.uses.size(), 2u);
             // The opening strike posts an attack but no show of its own, hence one attack more
             // than uses.
             ASSERT_EQ(f.attacks.size(), f.uses.size() + 1);
             for (size_t n = 0; n < f.uses.size(); ++n) {
                 EXPECT_EQ(f.uses[n].targets.size(), 1u);
                 // A repeat is started before the one that caused it has been shown, so the shows
                 // arrive in reverse: with three repeats the counts read 3, 2, 1.
                 EXPECT_EQ(f.uses[n].timeCnt, static_cast<int>(f.uses.size() - n)) << "the innermost first";
             }
             // Leaves out both ends of the list and checks the attacks between them against 60
             // percent: 400 * 0.6 * 1.1 + 1 is 265.
             for (size_t n = 1; n + 1 < f.attacks.size(); ++n)
                 EXPECT_LE(f.attacks[n].hits.begin()->second.damages[0].damage, 400 * 0.6f * 1.1f + 1);
             f.y()->setAttribute(kAttrBlood, 10);
             // Clears the repeats recorded for x. The probability is still 100, so an empty list
             // afterwards can only mean that the kill itself stops the chain.
             f.uses.clear();
             f.apply("cjn_baoZou", f.a(), {f.y()});
             EXPECT_TRUE(f.uses.empty()) << "a target killed sets off nothing";
         }},
        {"the wild dance strikes a target struck before at less, until the chain ends",
         [](RuleKit& k) {
             k.skill(
                 "cjn_luanWu", "active",
                 R"(<Target type="enemy" aim="standard"/><Damage valueType="percent" value="100"/>)"
                 R"(<Others><O damageBonus="30"/></Others><Buffs><B id="cjn_luanWu" probability="100"/></Buffs>)",
                 2);
         },
         [](Play& f) {
             f.noDefence();
             // Blood far above what four strikes can take keeps the target alive, so the chain
             // ends by its limit and not by a death.
             f.x()->setAttribute(kAttrBlood, 100000, true);
             // The first use sets off the second, its last: the same target at 70 %.
             f.apply("cjn_luanWu", f.a(), {f.x()});
             ASSERT_EQ(f.attacks.size(), 2u);
             auto dealt = [&f](size_t n) { return f.attacks[n].hits.begin()->second.damages[0].damage; };
             EXPECT_GE(dealt(0), 400 * 0.9f - 1);
             EXPECT_LE(dealt(1), 400 * 0.7f * 1.1f + 1);
             EXPECT_GE(dealt(1), 400 * 0.7f * 0.9f - 1);
             // The chain ended and emptied its record: a new chain starts at full strength.
             f.apply("cjn_luanWu", f.a(), {f.x()});
             ASSERT_EQ(f.attacks.size(), 4u);
             // If the record of struck targets had survived the first chain, this strike would be
             // at 70 percent and reach 309 at most. At least 359 therefore shows that it starts
             // anew.
             EXPECT_GE(dealt(2), 400 * 0.9f - 1);
         }},
    });
}

TEST(CardSkillCases, SacrificeSupportTokensAndDuels) {
    run({
        {"the sacrifice with no fallen ally strengthens every living mate and dies, unless brave",
         [](RuleKit& k) {
             k.buff("cbuff_mark", "buff", "");
             k.buff("cbuff_bYingYong", "buff", params({100}));
             k.skill("cjn_xiSheng", "active",
                     R"(<Target type="friends" aim="self"/>)" +
                         lists(R"(<B id="cbuff_mark" lifecycle="2" stackType="stackbuff"/>)"));
             k.skill("cjn_give", "active", lists(R"(<B id="cbuff_bYingYong" lifecycle="-10"/>)"));
         },
         [](Play& f) {
             f.apply("cjn_xiSheng", f.a(), {f.a()});
             EXPECT_TRUE(f.a()->dead);
             EXPECT_NE(f.b()->findBuff("cbuff_mark"), nullptr);
             f.grantNth(0, f.b(), f.b());
             // By now a is dead, so this second use does have a fallen ally, unlike the first.
             // What counts here is that b, now holding the brave buff, goes through the same
             // sacrifice and is left with 100 blood.
             f.apply("cjn_xiSheng", f.b(), {f.b()});
             EXPECT_FALSE(f.b()->dead);
             EXPECT_FLOAT_EQ(f.b()->hp(), 100);
         }},
        {"the lingering song moves living targets to act next and deals nothing",
         [](RuleKit& k) { k.skill("cjn_yuYinRaoLiang", "active", R"(<Target type="friends" aim="all"/>)"); },
         [](Play& f) {
             // The blood is set to 0 directly, with no blow struck. Both heroes are named as
             // targets and just a is moved, so the skill itself passes over those without blood.
             f.b()->setAttribute(kAttrBlood, 0);
             f.apply("cjn_yuYinRaoLiang", f.a(), {f.a(), f.b()});
             EXPECT_EQ(f.moves, (std::vector<std::pair<int, int>>{{f.a()->uid, 100}}));
             ASSERT_EQ(f.attacks.size(), 1u);
             EXPECT_TRUE(f.attacks[0].hits.empty());
         }},
        {"one draw for a whole team: all or nobody",
         [](RuleKit& k) {
             k.buff("cbuff_mark", "buff", "");
             k.skill("cjn_tiaoZhuHanYu", "active",
                     R"(<Target type="friends" aim="all"/>)" +
                         lists(R"(<B id="cbuff_mark" probability="0"/>)"));
             k.skill("cjn_ningShen", "active",
                     R"(<Target type="friends" aim="all"/>)" +
                         lists(R"(<B id="cbuff_mark" probability="100"/>)"));
         },
         [](Play& f) {
             // The two skills use the extreme chances, 0 and 100, so the result is the same on
             // each run: no one on the team gets the mark, then both do.
             f.apply("cjn_tiaoZhuHanYu", f.a(), {f.a(), f.b()});
             EXPECT_TRUE(f.a()->heldBuffs().empty() && f.b()->heldBuffs().empty());
             f.apply("cjn_ningShen", f.a(), {f.a(), f.b()});
             EXPECT_NE(f.a()->findBuff("cbuff_mark"), nullptr);
             EXPECT_NE(f.b()->findBuff("cbuff_mark"), nullptr);
         }},
        {"the roar splashes the rest of its target's row with a share of the main hit",
         [](RuleKit& k) {
             k.skill(
                 "cjn_kuangXiao", "active",
                 R"(<Target type="enemy" aim="standard"/><Damage valueType="percent" value="100"/>)"
                 R"(<Buffs><B id="cjn_kuangXiaoJianShe" type="active" lifecycle="0" skillForm="damage" probability="100"/></Buffs>)");
             // The splash is a skill with a definition of its own, stored under its id. The entry
             // above only names it, with type="active", so the content must be there before the
             // field is built.
             k.content.put(
                 "skillCard/cjn_kuangXiaoJianShe.xml",
                 R"(<s id="cjn_kuangXiaoJianShe"><Conditions/><Target/><Damage valueType="percent" value="50"/><Effects/></s>)");
         },
         [](Play& f) {
             f.noDefence();
             f.apply("cjn_kuangXiao", f.a(), {f.x()});
             ASSERT_EQ(f.uses.size(), 1u);
             EXPECT_EQ(f.uses[0].skillId, "cjn_kuangXiaoJianShe");
             EXPECT_EQ(f.uses[0].targets.size(), 1u);
             EXPECT_EQ(f.uses[0].targets.count(f.y()->uid), 1u);
             // The splash was shown and applied as a use of its own.
             const int main = static_cast<int>(1000 - f.x()->hp());
             // The splash is worked out from the blood x really lost, with no new spread, and then
             // cut to a whole number: a main hit of 385 gives 192.5, so y loses 192.
             EXPECT_FLOAT_EQ(f.y()->hp(), 1000 - static_cast<int>(50 * main / 100.0f));
         }},
        {"the sandstorm camp grants tokens only to the player's side",
         [](RuleKit& k) { k.skill("cjn_shaChang", "active", R"(<Others><O damageBonus="3"/></Others>)"); },
         [](Play& f) {
             // The target list is empty because the skill strikes no one. It posts no attack
             // record at all, unlike the song above, which posts one without hits.
             f.apply("cjn_shaChang", f.x(), {});
             EXPECT_TRUE(f.tokens.empty());
             f.apply("cjn_shaChang", f.a(), {});
             EXPECT_EQ(f.tokens, (std::vector<int>{103}));
             EXPECT_TRUE(f.attacks.empty());
         }},
        {"fury gives its user one draw per hit",
         [](RuleKit& k) {
             k.buff("cbuff_mark", "buff", "");
             k.skill("cjn_nuHuo", "active",
                     R"(<Target type="enemy" aim="all"/><Damage valueType="percent" value="10"/>)" +
                         lists(R"(<B id="cbuff_mark" lifecycle="2" stackType="stackbuff"/>)"));
         },
         [](Play& f) {
             f.apply("cjn_nuHuo", f.a(), {f.x(), f.y()});
             // The two targets are hit once each, and stackBuff entries stand side by side, so the
             // user holds two marks. The targets hold none, although the skill lists the buff in
             // the ordinary way.
             EXPECT_EQ(f.a()->heldBuffs().size(), 2u);
             EXPECT_TRUE(f.x()->heldBuffs().empty());
         }},
        {"the reset sends every target to the very start of the bar",
         [](RuleKit& k) { k.skill("cjn_resetTimeBar", "active", R"(<Target type="enemy" aim="all"/>)"); },
         [](Play& f) {
             f.apply("cjn_resetTimeBar", f.a(), {f.x(), f.y()});
             // The order in which the targets are moved is not part of the rule, so both lists are
             // sorted before they are compared.
             std::sort(f.moves.begin(), f.moves.end());
             auto expect = std::vector<std::pair<int, int>>{{f.x()->uid, 0}, {f.y()->uid, 0}};
             std::sort(expect.begin(), expect.end());
             EXPECT_EQ(f.moves, expect);
         }},
        {"a counter-attack without its amount deals nothing",
         [](RuleKit& k) {
             k.skill("cjn_fanJiShangHai", "active", R"(<Target type="enemy" aim="standard"/>)");
         },
         [](Play& f) {
             f.apply("cjn_fanJiShangHai", f.a(), {f.x()});
             EXPECT_FLOAT_EQ(f.x()->hp(), 1000);
             ASSERT_EQ(f.attacks.size(), 1u);
             EXPECT_TRUE(f.attacks[0].hits.empty());
         }},
        {"a won duel raises the held bonus to its maximum once; a failed one costs a share of base blood",
         [](RuleKit& k) {
             k.buff("cbuff_dt_bao", "buff", "");
             k.skill(
                 "cjn_give", "active",
                 lists(
                     R"(<B id="cbuff_dt_bao" lifecycle="-10" overloop="true" stackType="stacktimes" overlooptimes="10"/>)"));
             k.skill("cjn_dt_bao", "passive", R"(<Target type="friends" aim="self"/>)");
             k.skill("cjn_dt_xue", "passive", R"(<Target type="friends" aim="all"/>)");
         },
         [](Play& f) {
             CardBuff* bonus = f.grantNth(0, f.a(), f.a());
             // The grant starts the bonus at 1 stack, and this makes it 2. With the 8 set below,
             // the won duel lands exactly on the maximum of 10 given by overlooptimes.
             bonus->addBuffStackTimes(1, false);
             ASSERT_EQ(bonus->stackTimes, 2);
             // A reference to shared state that the duel skills read. The case uses 8 for the won
             // duel and -4 for the failed one.
             CardDuelState::buffStackTimes() = 8;
             f.apply("cjn_dt_bao", f.a(), {f.a()});
             EXPECT_EQ(bonus->stackTimes, 10);
             f.shown.clear();
             f.apply("cjn_dt_bao", f.a(), {f.a()});
             EXPECT_TRUE(f.shown.empty()) << "at its maximum nothing changes";
             CardDuelState::buffStackTimes() = -4;
             // The cost is 4 percent of a base of 1000, which is 40. Only a is passed as a target,
             // yet b also drops to 960: the skill's definition aims at all friends.
             f.apply("cjn_dt_xue", f.a(), {f.a()});
             EXPECT_FLOAT_EQ(f.a()->hp(), 960);
             EXPECT_FLOAT_EQ(f.b()->hp(), 960);
             // The value outlives this case, so it is put back by hand. The checks since it was
             // first set are all EXPECTs, which don't return early, so this line is reached even
             // when one of them fails.
             CardDuelState::buffStackTimes() = 0;
         }},
    });
}

TEST(CardFactories, EveryIdMakesAClassOfItsOwnAndOnlyItsExactSpelling) {
    std::set<std::type_index> buffClasses;
    for (const std::string& id : CardBuffFactoryIds()) {
        Card_BuffDef def;
        def.id = id;
        auto made = CardBuff::createBuff(&def);
        ASSERT_TRUE(made) << id;
        // Compares the class of the object actually made. An id that the factory lists but doesn't
        // handle would give a plain CardBuff and fail here.
        EXPECT_NE(typeid(*made), typeid(CardBuff)) << id;
        buffClasses.insert(typeid(*made));
        std::string shouted = id;
        // The same id in capitals must still give a buff, but one of the plain class, so matching
        // ids without regard to case would fail here.
        std::transform(shouted.begin(), shouted.end(), shouted.begin(), ::toupper);
        def.id = shouted;
        auto plain = CardBuff::createBuff(&def);
        ASSERT_TRUE(plain) << shouted;
        EXPECT_EQ(typeid(*plain), typeid(CardBuff)) << shouted;
    }
    // A set keeps one entry per class, so the sizes match only when no two ids share a class. An
    // id listed twice would also fail this.
    EXPECT_EQ(buffClasses.size(), CardBuffFactoryIds().size());

    RuleKit kit;
    for (const std::string& id : CardSkillFactoryIds())
        kit.skill(id, "active",
                  R"(<Target type="enemy" aim="standard"/><Damage valueType="percent" value="100"/>)");
    // Creating a skill takes nothing but an id, and the definition is looked up in what has been
    // loaded. The definitions must therefore be written and loaded before the loop below.
    ASSERT_TRUE(kit.load());
    std::set<std::type_index> skillClasses;
    for (const std::string& id : CardSkillFactoryIds()) {
        auto made = CardSkill::create(id);
        ASSERT_TRUE(made) << id;
        EXPECT_NE(typeid(*made), typeid(CardSkill)) << id;
        skillClasses.insert(typeid(*made));
    }
    EXPECT_EQ(skillClasses.size(), CardSkillFactoryIds().size());
    // The definition is found whatever the letter case; the class only by the exact id.
    auto plain = CardSkill::create("cjn_TUCI");
    ASSERT_TRUE(plain);
    EXPECT_EQ(typeid(*plain), typeid(CardSkill));
}

TEST(CardBuffCases, ARefreshSetsTheRoundsBackAndSkipsTheNextCountdown) {
    RuleKit kit;
    listed(kit, "cbuff_xuanYun", "", R"(lifecycle="2")", "debuff");
    Play f(kit);
    CardBuff* stun = f.grantNth(0, f.x(), f.a());
    f.x()->onRoundEnd();
    EXPECT_EQ(stun->lifeCycle, 1);
    // Granting the same buff again makes no second one, so the result is null and the first
    // pointer stays the one to watch. Its rounds go from 1 back to 2.
    EXPECT_EQ(f.grantNth(0, f.x(), f.a()), nullptr);
    f.x()->onRoundEnd(); // skipped
    EXPECT_EQ(stun->lifeCycle, 2);
    f.x()->onRoundEnd();
    EXPECT_NE(f.x()->findBuff("cbuff_xuanYun"), nullptr);
    // The full count is 2, 1, back to 2, 2 after the skipped end, 1, and now gone. The pointer
    // kept above must not be used after this call, so the check asks the hero instead.
    f.x()->onRoundEnd();
    EXPECT_EQ(f.x()->findBuff("cbuff_xuanYun"), nullptr);
}
