// The round manager and the hero agents: attack phases, damage by hit part, blood rules, buff stacking and
// the buff lists that hooks change while they are walked.
#include "cscommon/battle/Buff.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace cscommon;

namespace {

// A buff whose hooks run what the test gives them.
class ProbeBuff : public Buff {
public:
    std::function<void(ProbeBuff&)> roundBegin;
    std::function<void(ProbeBuff&)> die;
    int roundBegins = 0;
    int attackFroms = 0;
    int overlaps = 0;
    std::vector<float> landed; // damages seen by onAttackTo at step 1

    bool onRoundBegin() override {
        ++roundBegins;
        if (roundBegin) roundBegin(*this);
        return true;
    }
    bool onAttackTo(HeroAgent*, AttackStepType step, float damage, FixtureCategory) override {
        if (step == AttackLand) landed.push_back(damage);
        return true;
    }
    bool onAttackFrom(HeroAgent*, AttackStepType, float, FixtureCategory) override {
        ++attackFroms;
        return true;
    }
    bool onOverlap() override {
        ++overlaps;
        return true;
    }
    bool onDie() override {
        if (die) die(*this);
        return true;
    }
};

std::shared_ptr<ProbeBuff> probe(const BuffDef& def) {
    auto b = std::make_shared<ProbeBuff>();
    b->init(&def);
    return b;
}

BuffDef def(std::string id, int lifecycle, bool overlap = false) {
    BuffDef d;
    d.id = std::move(id);
    d.lifecycle = lifecycle;
    d.overlap = overlap;
    return d;
}

struct Battle : ::testing::Test {
    RoundMgr mgr;
    std::vector<std::string> buffLog; // "+id" / "-id"
    std::vector<std::pair<int, int>> hpLog;
    std::vector<int> attribLog;
    HeroAgent* a = nullptr; // uid 1001, team 1
    HeroAgent* b = nullptr; // uid 3001, team 2
    HeroAgent* c = nullptr; // uid 3002, team 2

    void SetUp() override {
        HeroAgent::_attackFormula = "gonga-fangb";
        HeroAgent::_headAttackRatio = 1.5f;
        HeroAgent::_horseAttackRatio = 0.5f;
        mgr.registerHeroBuffChanged(
            [this](int, bool added, const std::string& id) { buffLog.push_back((added ? "+" : "-") + id); });
        mgr.registerHeroHpChanged(
            [this](int uid, int change, int, bool, int) { hpLog.emplace_back(uid, change); });
        mgr.registerHeroAttribChanged([this](int, AttributeId id) { attribLog.push_back(id); });
        a = mgr.addHero(1, 1001);
        b = mgr.addHero(2, 3001);
        c = mgr.addHero(2, 3002);
        for (HeroAgent* h : {a, b, c}) {
            h->bloodMax = h->blood = 1000;
            h->attribute(AttrOffence) = {100, 100, 0};
            h->attribute(AttrDefence) = {20, 20, 0};
        }
    }
};

TEST_F(Battle, TeamsUidsAndTheCurrentHero) {
    EXPECT_EQ(mgr.addHero(2, 3001), nullptr);
    HeroAgent* twin = mgr.addHero(3, 3001);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(mgr.getHero(3001), b); // the lower team key first
    EXPECT_EQ(b->side, 2);
    EXPECT_EQ(c->side, 2);
    EXPECT_EQ(mgr.setCurHero(3001), b);
    mgr.delHero(3001); // b goes, and with it the current hero
    EXPECT_EQ(mgr.curHero(), nullptr);
    EXPECT_EQ(mgr.getHero(3001), twin);
    mgr.delHero(3002);
    EXPECT_EQ(mgr.heroes().count(2), 0u); // the emptied team is gone
    EXPECT_TRUE(mgr.onRoundBegin());      // no current hero: nothing to do, nothing breaks
    EXPECT_EQ(mgr.setCurHero(4242), nullptr);
    EXPECT_FLOAT_EQ(RoundMgr::getDistance({0, 0}, {3, 4}), 5.f);
}

TEST_F(Battle, DamageByTheHitPart) {
    // gonga-fangb = 100-20 = 80; head x1.5, body x1.25, horse x0.5, weapons alone nothing.
    struct Case {
        std::vector<int> categories;
        int taken;
    };
    const Case cases[] = {{{1, 2}, 120}, {{2, 4}, 100}, {{4}, 40}, {{16}, 0}, {{16, 4}, 40}};
    for (const Case& k : cases) {
        b->blood = 1000;
        hpLog.clear();
        const BuffDef keep = def("buff_probe", -1);
        auto watcher = probe(keep);
        ASSERT_TRUE(watcher->attach(a));
        mgr.setCurHero(1001);
        mgr.setAttackPosList({{{1001, 3001}, k.categories}});
        ASSERT_TRUE(mgr.onAttack());
        EXPECT_EQ(b->blood, 1000 - k.taken);
        EXPECT_EQ(watcher->landed.size(), k.taken ? 1u : 0u); // a weapons-only touch runs no hook
        if (k.taken) {
            EXPECT_EQ(hpLog, (std::vector<std::pair<int, int>>{{3001, -k.taken}}));
        }
        a->removeAllBuffs();
        mgr.onRoundEnd();
        EXPECT_FALSE(mgr.onAttack()); // the positions went with the round
    }
}

TEST_F(Battle, TwoAttackersAddUpAndLowResultsGiveOne) {
    mgr.setCurHero(1001);
    mgr.setAttackPosList({{{1001, 3001}, {2}}, {{3002, 3001}, {2}}});
    mgr.onAttack();
    EXPECT_EQ(b->blood, 1000 - 2 * 100);
    EXPECT_EQ(b->hitKind, FixtureBody);

    bool crit = true;
    for (const char* formula : {"fangb-gonga", "0.7", "gonga*0", ""}) {
        HeroAgent::_attackFormula = formula;
        EXPECT_EQ(b->calcuDamage(a, crit), *formula ? 1 : 0) << formula;
        EXPECT_FALSE(crit);
    }
    HeroAgent::_attackFormula = "gonga*{1,0,2,1}+bonusb";
    EXPECT_EQ(b->calcuDamage(a, crit), 201);
    EXPECT_TRUE(crit);
    EXPECT_EQ(b->calcuDamage(nullptr, crit), 0);
}

TEST_F(Battle, BloodRules) {
    b->setBloodCur(5000);
    EXPECT_EQ(b->blood, 1000);
    bool died = false;
    const BuffDef d = def("buff_watch", -1);
    auto watch = probe(d);
    watch->die = [&](ProbeBuff&) { died = true; };
    watch->attach(b);
    b->setBloodCur(0);
    EXPECT_EQ(b->blood, -1);
    EXPECT_TRUE(died);
    died = false;
    b->attribute(AttrImmortal).current = 1;
    b->setBloodCur(-300);
    EXPECT_EQ(b->blood, 0);
    EXPECT_FALSE(died);
}

TEST_F(Battle, StackingLifecycleAndEffects) {
    BuffDef rage = def("buff_rage", 2);
    auto percent = std::make_shared<EffectDef>();
    percent->attrId = AttrOffence, percent->valueType = ValuePercent, percent->value = 50;
    auto still = std::make_shared<EffectDef>();
    still->attrId = AttrForbidMove, still->valueType = ValueAbsolute, still->value = 0, still->index = 1;
    rage.effects = {{0, percent}, {1, still}};
    auto first = probe(rage);
    ASSERT_TRUE(first->attach(a));
    EXPECT_FLOAT_EQ(a->current(AttrOffence), 150.f);
    EXPECT_FLOAT_EQ(a->current(AttrForbidMove), 0.f);
    EXPECT_NE(std::find(attribLog.begin(), attribLog.end(), AttrForbidMove), attribLog.end());
    EXPECT_FALSE(first->attach(a)); // already there

    auto second = probe(rage); // no overlap: replaces the first
    ASSERT_TRUE(second->attach(a));
    EXPECT_EQ(a->buffs().size(), 1u);
    EXPECT_EQ(buffLog, (std::vector<std::string>{"+buff_rage", "-buff_rage", "+buff_rage"}));

    const BuffDef stackDef = def("buff_stack", -1, true);
    auto stack = probe(stackDef);
    stack->attach(a);
    auto again = probe(stackDef);
    EXPECT_FALSE(again->attach(a));
    EXPECT_EQ(stack->overlaps, 1);
    EXPECT_EQ(a->buffs().size(), 2u);

    // Lifecycle 2: still there after the owner's first round end, gone at the second; -1 stays.
    mgr.setCurHero(1001);
    mgr.onRoundEnd();
    EXPECT_TRUE(a->hasBuff(second.get()));
    mgr.onRoundEnd();
    EXPECT_FALSE(a->hasBuff(second.get()));
    EXPECT_TRUE(a->hasBuff(stack.get()));
    EXPECT_FLOAT_EQ(a->current(AttrOffence), 100.f);
    // Another hero's round ends count nothing down for this one.
    auto other = probe(rage);
    other->attach(b);
    mgr.onRoundEnd();
    mgr.onRoundEnd();
    EXPECT_TRUE(b->hasBuff(other.get()));

    // Moving a buff: out of the first agent's list, into the second's.
    stack->attach(c);
    EXPECT_FALSE(a->hasBuff(stack.get()));
    EXPECT_TRUE(c->hasBuff(stack.get()));
}

TEST_F(Battle, HooksThatChangeTheListBeingWalked) {
    const BuffDef d1 = def("buff_one", -1), d2 = def("buff_two", -1), d3 = def("buff_three", -1);
    auto one = probe(d1);
    auto two = probe(d2);
    std::shared_ptr<ProbeBuff> arrived;
    Buff* second = two.get();
    // The first buff removes the second and brings a third during the same pass (once).
    bool done = false;
    one->roundBegin = [&](ProbeBuff&) {
        if (std::exchange(done, true)) return;
        a->removeBuff(second);
        arrived = probe(d3);
        arrived->attach(a);
    };
    one->attach(a);
    two->attach(a);
    std::weak_ptr<ProbeBuff> gone = two;
    two.reset(); // the agent's list held the only other reference
    mgr.setCurHero(1001);
    mgr.onRoundBegin();
    EXPECT_TRUE(gone.expired());        // freed once the pass let go of it
    EXPECT_EQ(arrived->roundBegins, 0); // no hook from the pass it arrived in
    EXPECT_EQ(a->buffs().size(), 2u);
    mgr.onRoundBegin();
    EXPECT_EQ(arrived->roundBegins, 1);
}

} // namespace
