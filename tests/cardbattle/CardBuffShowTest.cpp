// The card buffs on screen: the real buff rules post what happens to a buff, and its icon, stack count and
// animations come and go on the hero cards of a battlefield; every buff of the starter content has a
// display whose pictures and clips exist.
#include "CardFieldFixture.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/buffshow/CardBuffUI.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "engine/anim/EffectLoader.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "support/CardContent.h"
#include "support/StarterTables.h"

#include <algorithm>
#include <cscommon/table/AssetFolders.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace cardtest;

namespace {

// Every buff definition the skills reach, by id.
void collectBuffs(const std::map<int, std::unique_ptr<Card_BuffDef>>& buffs,
                  std::map<std::string, const Card_BuffDef*>& out) {
    for (const auto& [index, def] : buffs) {
        if (!def || !out.emplace(def->id, def.get()).second) continue;
        collectBuffs(def->subBuffs, out);
    }
}
std::map<std::string, const Card_BuffDef*> allBuffDefs() {
    std::map<std::string, const Card_BuffDef*> out;
    for (const auto& [id, skill] : Card_SkillDefManager::getInstance()->skills())
        collectBuffs(skill->subBuffs, out);
    return out;
}

class CardBuffShow : public CardFieldTest {
protected:
    void beforeField() override { defs = allBuffDefs(); }
    CardBuff* give(const std::string& id, _CARD_BATTLE_HERO_INFO* from, _CARD_BATTLE_HERO_INFO* to) {
        auto it = defs.find(id);
        if (it == defs.end()) return nullptr;
        return CardBuff::grant(it->second, from, to);
    }
    std::vector<CardBuffUI*> displays() const {
        std::vector<CardBuffUI*> out;
        for (const auto& child : ground->getChildren())
            if (auto* shown = dynamic_cast<CardBuffUI*>(child.get())) out.push_back(shown);
        return out;
    }
    // The buff animations standing on a card (above its own parts).
    int visibleArmsOn(const CardPlayerAndBloodbar* on) const {
        int n = 0;
        for (const auto& child : on->getChildren())
            if (child->getLocalZOrder() >= CardBuffUI::kGetZ && child->isVisible()) ++n;
        return n;
    }
    static int armsOfType(const CardBuffTrgArmInfos& show, CardBuffArmType type) {
        int n = 0;
        for (const auto& [index, entry] : show.arms)
            n += entry.first == type;
        return n;
    }
    // Counts the blood changes shown on a hero's card.
    void countBlood(const _CARD_BATTLE_HERO_INFO* h, int& count) {
        CardBattleNotification::getInstance()->registe(CardBattleNotificationType::Blood, &count, h->uid,
                                                       [&count](void*) { ++count; });
    }

    std::map<std::string, const Card_BuffDef*> defs;
};

} // namespace

TEST_F(CardBuffShow, ABuffGotRefreshedStackedAndRemovedShowsAndClearsOnItsCard) {
    CardBuff* stun = give("cbuff_xuanYun", x, a);
    ASSERT_NE(stun, nullptr);
    eng::Node* icon = card(a)->stateIcon(x->uid, "cbuff_xuanYun");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    ASSERT_EQ(displays().size(), 1u);
    EXPECT_EQ(displays()[0]->getId(), "cbuff_xuanYun_client");
    EXPECT_EQ(card(b)->stateIconCount(), 0u);
    // The get animation plays and hands over to the stun's circling motes, which stay while it holds.
    frames(40);
    EXPECT_EQ(visibleArmsOn(card(a)), 1);

    // Given again, the stun is refreshed: the get show plays again, the icon is not doubled.
    EXPECT_EQ(give("cbuff_xuanYun", x, a), nullptr);
    EXPECT_EQ(card(a)->stateIconCount(), 1u);
    EXPECT_EQ(displays().size(), 1u);

    ASSERT_TRUE(stun->addBuffStackTimes(1, false));
    eng::Label* stacks = card(a)->stateIconStacks(x->uid, "cbuff_xuanYun");
    ASSERT_NE(stacks, nullptr);
    EXPECT_TRUE(stacks->isVisible());
    EXPECT_EQ(stacks->getString(), "x2");
    ASSERT_TRUE(stun->addBuffStackTimes(1, false));
    EXPECT_EQ(stacks->getString(), "x3");

    // Removed: the icon goes at once, the fading ring plays, then nothing of the buff is left.
    ASSERT_TRUE(a->removeBuff(stun));
    EXPECT_EQ(card(a)->stateIconCount(), 0u);
    EXPECT_EQ(visibleArmsOn(card(a)), 1);
    frames(40);
    EXPECT_TRUE(displays().empty());
    EXPECT_EQ(visibleArmsOn(card(a)), 0);
}

TEST_F(CardBuffShow, BeginArmsOfAGetShowStartPointFourSecondsApart) {
    // Weakened: first the card's attributes sink, then the ring opens 0.4 s later.
    ASSERT_NE(give("cbuff_xuRuo", x, a), nullptr);
    frames(2);
    const auto attributeShows = [this] {
        int n = 0;
        for (const auto& child : card(a)->getChildren())
            n += eng::EffectLoader::timelineOf(child.get()) && child->getLocalZOrder() < CardBuffUI::kGetZ;
        return n;
    };
    EXPECT_EQ(attributeShows(), 1);
    frames(12); // 0.35 s
    EXPECT_EQ(visibleArmsOn(card(a)), 0);
    frames(4); // 0.45 s
    EXPECT_EQ(visibleArmsOn(card(a)), 1);
    frames(60);
    EXPECT_EQ(visibleArmsOn(card(a)), 0);
    EXPECT_EQ(attributeShows(), 0);
}

TEST_F(CardBuffShow, ATriggerSendsOneArmPerBlowAndShowsEveryAmountButZero) {
    CardBuff* poison = give("cbuff_guDu", x, a);
    ASSERT_NE(poison, nullptr);
    frames(40);
    int onX = 0, onY = 0;
    countBlood(x, onX);
    countBlood(y, onY);
    // Two blows on one hero and one on another.
    poison->onHandleTriggerBuff({{0, {x->uid, 120}}, {1, {x->uid, 80}}, {2, {y->uid, 50}}});
    EXPECT_EQ(onX, 2);
    EXPECT_EQ(onY, 1);
    ASSERT_EQ(displays().size(), 1u);
    const CardBuffUI* shown = displays()[0];
    ASSERT_EQ(shown->trgArmSets().size(), 1u);
    const CardBuffTrgArmInfos& show = shown->trgArmSets().begin()->second;
    EXPECT_EQ(armsOfType(show, kBuffArmBegin), 1);
    EXPECT_EQ(armsOfType(show, kBuffArmMoving), 3);
    EXPECT_EQ(armsOfType(show, kBuffArmEnd), 3);
    // A second trigger while the first still plays is a show of its own; both end.
    poison->onHandleTriggerBuff({{0, {y->uid, 0}}});
    EXPECT_EQ(onY, 1) << "a zero amount shows no blood change";
    EXPECT_EQ(shown->trgArmSets().size(), 2u);
    frames(120);
    EXPECT_TRUE(shown->trgArmSets().empty());
    EXPECT_EQ(visibleArmsOn(card(x)), 0);
    EXPECT_NE(card(a)->stateIcon(x->uid, "cbuff_guDu"), nullptr);
}

TEST_F(CardBuffShow, TokenArmsLeaveOneAfterAnotherForTheTokens) {
    // Devotion as the war drums' stance: held all battle, shown when it acts, not as an icon.
    const Card_skillDef* drums = Card_SkillDefManager::getInstance()->getCardSkillDef("cjn_gu");
    ASSERT_NE(drums, nullptr);
    const Card_BuffDef* stance = nullptr;
    for (const auto& [index, def] : drums->subBuffs)
        if (def->id == "cbuff_bFengXian") stance = def.get();
    ASSERT_NE(stance, nullptr);
    CardBuff* devotion = CardBuff::grant(stance, a, a);
    ASSERT_NE(devotion, nullptr);
    EXPECT_EQ(card(a)->stateIconCount(), 0u);
    frames(40);
    devotion->onHandleTriggerBuff({});
    const CardBuffUI* shown = displays().at(0);
    ASSERT_EQ(shown->trgArmSets().size(), 1u);
    const CardBuffTrgArmInfos& show = shown->trgArmSets().begin()->second;
    ASSERT_EQ(armsOfType(show, kBuffArmMoving), 5);
    std::vector<eng::Node*> moving;
    for (const auto& [index, entry] : show.arms)
        if (entry.first == kBuffArmMoving) {
            EXPECT_NEAR(entry.second.targetPos.x, 100, 0.5);
            moving.push_back(entry.second.node.get());
        }
    // Once the holder's flash is over the first leaves; the last leaves 0.8 s later.
    int frame = 0;
    while (frame < 40 && !moving.front()->isVisible())
        frames(1), ++frame;
    ASSERT_TRUE(moving.front()->isVisible());
    EXPECT_FALSE(moving.back()->isVisible());
    frames(36);
    EXPECT_TRUE(moving.back()->isVisible() || shown->trgArmSets().empty());
    frames(60);
    EXPECT_TRUE(shown->trgArmSets().empty());
}

TEST_F(CardBuffShow, ABuffWithoutADisplayChangesNothingButItsBloodStillShows) {
    int onX = 0;
    countBlood(x, onX);
    CardBuffDamageInfo info;
    info.kind = CardBuffDamageInfo::kGot;
    info.buffKey = 99999;
    info.ownerUid = a->uid;
    info.buffId = "cbuff_noSuchBuff";
    auto* bus = CardBattleNotification::getInstance();
    bus->notificationEvent(CardBattleEventType::BuffShow, nullptr, nullptr, &info);
    EXPECT_TRUE(displays().empty());
    info.kind = CardBuffDamageInfo::kTriggered;
    info.damages = {{0, {x->uid, 40}}};
    bus->notificationEvent(CardBattleEventType::BuffShow, nullptr, nullptr, &info);
    info.kind = 7; // no such kind: ignored
    bus->notificationEvent(CardBattleEventType::BuffShow, nullptr, nullptr, &info);
    EXPECT_EQ(onX, 1);
    EXPECT_TRUE(displays().empty());
    EXPECT_EQ(card(a)->stateIconCount(), 0u);
}

TEST_F(CardBuffShow, EveryBuffHasADisplayWhosePicturesAndClipsExistAndWhoseShowsEnd) {
    std::set<std::string> ids;
    for (const std::string& id : CardBuffFactoryIds())
        ids.insert(id);
    for (const auto& [id, def] : defs)
        ids.insert(id);
    ASSERT_GE(ids.size(), 88u);
    auto* files = eng::FileUtils::getInstance();
    auto clipExists = [](const CardBuffAnimateDef& arm) {
        eng::Ptr<eng::Node> node = eng::EffectLoader::load(arm.filename);
        const eng::Timeline* timeline = eng::EffectLoader::timelineOf(node.get());
        return timeline && timeline->hasAnimation(arm.animationName);
    };
    for (const std::string& id : ids) {
        const CardBuffUIDef* display = CardBuffUIDefMgr::getInstance()->getBuffDef(id + "_client");
        ASSERT_NE(display, nullptr) << id << " has no display";
        EXPECT_TRUE(files->isFileExist(display->statePic())) << id << ": " << display->statePic();
        for (const CardBuffAnimates& arms :
             {display->getCardAnimatesGetDef(), display->getCardAnimatesTrgDef(),
              display->getCardAnimatesRemoveDef()})
            for (const auto& [index, arm] : arms) {
                EXPECT_TRUE(clipExists(arm)) << id << ": " << arm.filename << " " << arm.animationName;
                EXPECT_TRUE(arm.soundFileName.empty() || files->isFileExist(arm.soundFileName))
                    << id << ": " << arm.soundFileName;
            }
        const CardBuffAnimates get = display->getCardAnimatesGetDef();
        const CardBuffAnimateDef* lastBegin = nullptr;
        for (const auto& [index, arm] : get)
            if (arm.armType == kBuffArmBegin) lastBegin = &arm;
        ASSERT_NE(lastBegin, nullptr) << id;
        EXPECT_FALSE(lastBegin->loop || lastBegin->filename == CardBuffUI::kAttributeArmFile) << id;
        // Only flying arms loop in a trigger show; its other arms end, and so does the show.
        for (const auto& [index, arm] : display->getCardAnimatesTrgDef())
            EXPECT_FALSE(arm.armType != kBuffArmMoving && arm.loop) << id << " triggers for ever";
        bool removeEnds = false;
        for (const auto& [index, arm] : display->getCardAnimatesRemoveDef())
            removeEnds = removeEnds || arm.armType == kBuffArmEnd;
        EXPECT_TRUE(removeEnds) << id << " has no end to its remove show";
    }
}

// The notes over a card (blows, heals, states) rise from above its top edge and its state icons, one above
// another, so that none covers the portrait, the name or another note; when the battle is won they end,
// the waiting ones included, rather than rise behind the victory page.
TEST_F(CardBuffShow, NotesRiseClearOfTheCardAndEndWithTheBattle) {
    CardPlayerAndBloodbar* on = card(x);
    auto notes = [on] {
        std::vector<const eng::Label*> out;
        for (const auto& child : on->getChildren())
            if (auto* text = dynamic_cast<const eng::Label*>(child.get());
                text && text->getString().rfind("Note ", 0) == 0)
                out.push_back(text);
        std::sort(out.begin(), out.end(),
                  [](auto* l, auto* r) { return l->getPositionY() < r->getPositionY(); });
        return out;
    };
    // The row of state icons stands half above the card's top edge.
    const float edge = cardlook::kCardHeight + CardPlayerAndBloodbar::kIconSize / 2;
    for (const bool withIcon : {false, true}) {
        SCOPED_TRACE(withIcon ? "a state icon on the card" : "a bare card");
        if (withIcon) on->addBuffStatePic(a->uid, "cbuff_shuiMian", "xxxxx.png");
        for (int n = 0; n < 5; ++n)
            on->showFloatingText("Note " + std::to_string(n), cardlook::kDamage, 40);
        const auto rising = notes();
        ASSERT_EQ(rising.size(), 3u) << "three rise at once, the others wait their turn";
        float below = edge;
        for (const eng::Label* note : rising) {
            const float half = note->getContentSize().height / 2;
            EXPECT_GE(note->getPositionY() - half, below) << note->getString();
            below = note->getPositionY() + half;
        }
        on->clearFloatingText();
        EXPECT_TRUE(notes().empty());
        frames(80);
        EXPECT_TRUE(notes().empty()) << "a note that waited its turn came back after the battle";
    }
}
