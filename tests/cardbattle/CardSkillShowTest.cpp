// A skill's show on the battlefield: where its arms stand and when, the impacts that tell each target, the
// apply event it posts once, arms that follow a card that moves, and the shows that strike at once.
#include "CardFieldFixture.h"

#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardContent.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "cardbattle/view/CardSkillUI.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/CardContent.h"
#include "support/StarterTables.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace {

// The %s is filled in by hit(), so one impact line serves both for a single target and for a whole
// side.
const char* const kHit =
    R"(<animate filename="tx_kpJiNengJiZhong_jade.csb" animationName="animation_hit" armType="end" loop="false" posType="%s"/>)";
const char* const kFly =
    R"(<animate filename="tx_kpJiNengFei_jade.csb" animationName="animation_fly" armType="moving" loop="true" posType="single"/>)";
const char* const kBegin =
    R"(<animate filename="tx_kpJiNengQiShou.csb" animationName="animation_begin" armType="begin" loop="false" posType="single"/>)";

// Swaps the two characters of %s for the position word: hit("all") ends in posType="all". The
// marker must stay in kHit, since replace() throws when find() comes back with npos.
std::string hit(const char* posType) {
    std::string out = kHit;
    out.replace(out.find("%s"), 2, posType);
    return out;
}

// One skill notice as the tests need it. The values are copied out of the payload, so nothing here
// depends on the payload once the handler has returned.
struct Posted {
    int kind;
    int target;
    float at;
};

// Display definitions are loaded in beforeField and listening starts in afterField. A test then
// starts a show with show(), lets time pass with frames() and reads the outcome from posted
// through count() and firstAt().
class CardSkillShow : public CardFieldTest {
protected:
    void beforeField() override {
        // Displays of test skills, beside those of the content.
        std::map<std::string, std::string> files = {
            {"t/cardSkills_client.xml", R"(<l><s id="cjn_t3_client"/><s id="cjn_tAll_client"/>)"
                                        R"(<s id="cjn_tFly_client"/></l>)"},
            {"t/cjn_t3_client.xml", "<s id=\"cjn_t3_client\"><animates>" + hit("single") + "</animates></s>"},
            {"t/cjn_tAll_client.xml",
             "<s id=\"cjn_tAll_client\"><animates>" + hit("all") + "</animates></s>"},
            {"t/cjn_tFly_client.xml", std::string("<s id=\"cjn_tFly_client\"><animates>") + kBegin + kFly +
                                          hit("single") + "</animates></s>"},
        };
        // The reader captures the map by copy, because the local map ends with this method. A name
        // outside the map returns false, which the loader takes as a file that is not there.
        cardbattle::setContentReader([files](const std::string& name, std::string& text) {
            auto it = files.find(name);
            if (it == files.end()) return false;
            text = it->second;
            return true;
        });
        // The prefix is joined to the list file first and then to each listed id, so "t/" leads to
        // t/cardSkills_client.xml and from there to t/cjn_t3_client.xml.
        ASSERT_TRUE(CardSkillUIDefMgr::getInstance()->initSkillClientConfigs("t/"));
        // Setting an empty function takes the in-memory reader out again, so later content is not
        // looked up among the four test files.
        cardbattle::setContentReader({});
    }
    void afterField() override {
        // The handler notes the fixture's clock at the moment a notice arrives, which lets a test
        // measure the time between two kinds. Build notices are dropped, as the tests only judge
        // what comes after a show is built.
        CardBattleNotification::getInstance()->registeEvent(
            CardBattleEventType::Skill, this, [this](void*, void*, void* payload) {
                auto* info = static_cast<CardSkillDamageInfo*>(payload);
                if (info->kind != CardSkillDamageInfo::kBuildShow)
                    posted.push_back({info->kind, info->targetUid, clock});
            });
    }
    // Builds a show used by hero a and starts it at once. Each target maps a uid to its position
    // and number of hits, and timeCnt is 0 for a first use and above 0 for a repetition. Because
    // onUse() runs before the return, whatever it posts directly is already in posted when the
    // caller gets the show. A null from build() is passed on, so tests assert the result first.
    eng::Ptr<CardSkillUI> show(const std::string& skillId, CardTargetMap targets, int timeCnt = 0) {
        CardSkillDamageInfo info;
        info.skillIndex = 7;
        info.uid = a->uid;
        info.skillId = skillId;
        info.timeCnt = timeCnt;
        info.targets = std::move(targets);
        auto shown = CardSkillUI::build(
            ground, [this](int uid) { return ground->getPlayerByUid(uid); }, info);
        if (shown) shown->onUse();
        return shown;
    }
    // A target of -2 stands for any target. With one kArmReached notice each for x and y,
    // count(kArmReached) is 2 and count(kArmReached, x->uid) is 1.
    int count(int kind, int target = -2) const {
        int n = 0;
        for (const auto& p : posted)
            n += p.kind == kind && (target == -2 || p.target == target);
        return n;
    }
    // Notices are kept in order of arrival, so the first match is also the earliest. The result is
    // -1 when the kind was not posted.
    float firstAt(int kind) const {
        for (const auto& p : posted)
            if (p.kind == kind) return p.at;
        return -1;
    }

    // Grows over the whole test, so a test that runs a second show clears it in between to count
    // from zero.
    std::vector<Posted> posted;
};

} // namespace

TEST_F(CardSkillShow, ThreeHitsOnOneTargetAreThreeImpactsApartAndThreeNotices) {
    // The 3 is the number of hits on x, and each hit becomes an end arm of its own.
    eng::Ptr<CardSkillUI> shown = show("cjn_t3", {{x->uid, {x->position, 3}}});
    ASSERT_TRUE(shown);
    std::vector<float> delays;
    for (const auto& [n, entry] : shown->arms()) {
        EXPECT_EQ(entry.first, kArmEnd);
        EXPECT_EQ(entry.second.targetWidget.get(), card(x));
        // The impact stands on the target's card, over its own parts.
        ASSERT_TRUE(entry.second.node.get());
        EXPECT_EQ(entry.second.node.get()->getParent(), card(x));
        EXPECT_EQ(entry.second.node.get()->getLocalZOrder(), CardSkillUI::kOnCardZ);
        delays.push_back(entry.second.delay);
    }
    // Comparing whole vectors checks the number of arms, their order and their delays together:
    // three hits 0.3 seconds apart start at 0, 0.3 and 0.6.
    EXPECT_EQ(delays, (std::vector<float>{0, 0.3f, 0.6f}));
    frames(120);
    // Three impacts still make one apply, while the arm notice comes once per impact.
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 1);
    EXPECT_EQ(count(CardSkillDamageInfo::kArmReached, x->uid), 3);
    EXPECT_EQ(shown->getParent(), nullptr) << "the show leaves once its arms are over";
}

TEST_F(CardSkillShow, AnImpactOnTheWholeSideStandsAtItsPlaceAndTellsEveryTarget) {
    eng::Ptr<CardSkillUI> shown = show("cjn_tAll", {{x->uid, {x->position, 1}}, {y->uid, {y->position, 1}}});
    ASSERT_TRUE(shown);
    // Two targets share one arm because the position type is "all". The assertion also guards the
    // begin() below.
    ASSERT_EQ(shown->arms().size(), 1u);
    const CardAnimationInfo& arm = shown->arms().begin()->second.second;
    // The arm belongs to a place on the ground rather than to a card, so it has no widget to
    // follow.
    EXPECT_EQ(arm.targetWidget.get(), nullptr);
    const auto place =
        CardFormatPosCfg::getInstance()->getFormatPosOfType(card(x)->getTeam(), kArmPosAll, x->position);
    EXPECT_FLOAT_EQ(arm.position.x, place.x);
    EXPECT_FLOAT_EQ(arm.position.y, place.y);
    EXPECT_EQ(arm.node.get()->getParent(), ground);
    EXPECT_EQ(arm.node.get()->getLocalZOrder(), CardSkillUI::kOnGroundZ);
    // The impact plays at the next frame: the skill applies and both targets are told together.
    frames(1);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 1);
    EXPECT_EQ(count(CardSkillDamageInfo::kArmReached, x->uid), 1);
    EXPECT_EQ(count(CardSkillDamageInfo::kArmReached, y->uid), 1);
}

TEST_F(CardSkillShow, ARepetitionPlaysNoBeginAndAppliesAMomentAfterItsImpact) {
    // The final 1 is timeCnt and makes this a repetition, whose apply waits after the impact
    // instead of coming with it.
    eng::Ptr<CardSkillUI> shown = show("cjn_t3", {{x->uid, {x->position, 1}}}, 1);
    ASSERT_TRUE(shown);
    frames(1);
    EXPECT_EQ(count(CardSkillDamageInfo::kArmReached), 1);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 0);
    // With the frame already run this makes 15, within which the 0.3 second wait has to be over.
    frames(14);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 1);
    // The tolerance allows for the apply falling on a frame rather than exactly 0.3 seconds after
    // the impact.
    EXPECT_NEAR(firstAt(CardSkillDamageInfo::kApply) - firstAt(CardSkillDamageInfo::kArmReached), 0.3f,
                0.03f);
    // The first use of a flying skill plays its begin arm, then flies, then applies at the impact.
    posted.clear();
    eng::Ptr<CardSkillUI> first = show("cjn_tFly", {{x->uid, {x->position, 1}}});
    ASSERT_TRUE(first);
    // The begin arm comes first in arms() and stands on the user's card, not on the target's.
    EXPECT_EQ(first->arms().begin()->second.first, kArmBegin);
    EXPECT_EQ(first->arms().begin()->second.second.node.get()->getParent(), card(a));
    frames(160);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 1);
    EXPECT_EQ(count(CardSkillDamageInfo::kArmReached, x->uid), 1);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(CardSkillShow, AFlyingArmFollowsItsTargetWhenTheCardMoves) {
    eng::Ptr<CardSkillUI> shown = show("cjn_tFly", {{x->uid, {x->position, 1}}});
    ASSERT_TRUE(shown);
    // The pointer is read again after frames have run, so arms() has to hand out the show's own
    // entries and the show must keep them in place.
    const CardAnimationInfo* flying = nullptr;
    for (const auto& [n, entry] : shown->arms())
        if (entry.first == kArmMoving) flying = &entry.second;
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->node.get()->getParent(), ground);
    EXPECT_EQ(flying->node.get()->getLocalZOrder(), CardSkillUI::kOnGroundZ);
    int frame = 0;
    // The moving arm exists from the start but stays hidden until the begin arm is over. The limit
    // of 80 frames turns a flight that does not start into a failed assertion instead of an
    // endless loop.
    while (frame < 80 && !flying->node.get()->isVisible())
        frames(1), ++frame;
    ASSERT_TRUE(flying->node.get()->isVisible()) << "the begin arm hands over to the flight";
    // Taken as a copy, since the arm's own value changes once the card moves.
    const eng::Vec2 before = flying->lastTargetPos;
    EXPECT_NE(before, eng::Vec2{});
    // The target card moves while the arm flies: the next frame sends it again, to where the card is.
    card(x)->eng::Node::setPosition(card(x)->eng::Node::getPosition() + eng::Vec2{-200, 150});
    frames(1);
    EXPECT_NE(flying->lastTargetPos, before);
    // The aim shifts by exactly the card's own step: an aim of (500, 300) would become (300, 450).
    EXPECT_FLOAT_EQ(flying->lastTargetPos.x, before.x - 200);
    EXPECT_FLOAT_EQ(flying->lastTargetPos.y, before.y + 150);
    frames(160);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 1);
    EXPECT_EQ(shown->getParent(), nullptr);
}

TEST_F(CardSkillShow, TheTokenSkillSendsThreeArmsAndTellsItsTargetsWhenTheLastIsBack) {
    // This display comes from the content, not from the test files, and the user is its own
    // target.
    eng::Ptr<CardSkillUI> shown = show("cjn_shaChangDianBing", {{a->uid, {a->position, 1}}});
    ASSERT_TRUE(shown);
    std::vector<float> delays;
    for (const auto& [n, entry] : shown->arms())
        if (entry.first == kArmMoving) {
            EXPECT_EQ(entry.second.targetWidget.get(), card(a)); // the user's own card
            delays.push_back(entry.second.delay);
        }
    // The target asks for one hit, yet three moving arms leave 0.3 seconds apart, so their number
    // does not follow the hit count.
    EXPECT_EQ(delays, (std::vector<float>{0, 0.3f, 0.6f}));
    frames(200);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 1);
    EXPECT_GE(count(CardSkillDamageInfo::kArmReached, a->uid), 1);
    EXPECT_EQ(shown->getParent(), nullptr);
}

TEST_F(CardSkillShow, TheMoonSlashStrikesEveryTargetAtOnceAndAppliesWhenAnImpactEnds) {
    eng::Ptr<CardSkillUI> shown =
        show("cjn_cangYue", {{x->uid, {x->position, 1}}, {y->uid, {y->position, 1}}});
    ASSERT_TRUE(shown);
    EXPECT_NE(dynamic_cast<CangYueSkillUi*>(shown.get()), nullptr);
    // No frame has run yet, so these notices were posted inside onUse(). Only the apply waits for
    // an animation.
    EXPECT_EQ(count(CardSkillDamageInfo::kArmReached, x->uid), 1);
    EXPECT_EQ(count(CardSkillDamageInfo::kArmReached, y->uid), 1);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 0);
    frames(120);
    EXPECT_EQ(count(CardSkillDamageInfo::kApply), 1);
    EXPECT_EQ(shown->getParent(), nullptr);
    // The kind of show is chosen by skill id. The temporary pointer lives until the end of the
    // whole expression, so the cast reads a live object, and a null show would fail the check too.
    EXPECT_NE(
        dynamic_cast<TianXiangZhanSkillUi*>(show("cjn_tianXiangZhan", {{x->uid, {x->position, 1}}}).get()),
        nullptr);
}
