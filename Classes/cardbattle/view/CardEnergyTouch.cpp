// The card battle panel's touches: the attack, skill and duel buttons choose the attack and show their
// descriptions, the toggles open the automatic play and the priority row, and a hero of that row turns
// its automatic skill on or off with a tap or shows the skill on a long press.
#include "cardbattle/view/CardEnergyControl.h"

#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "core/MyUserDefault.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/shader/GrayShader.h"

#include <algorithm>
#include <fmt/format.h>
#include <initializer_list>
#include <string>

using namespace cardbattle;

namespace {
// Counted from the release of a head. `cancelSkillDesc` then adds its own 0.5 s wait and 0.3 s
// fade, so an open bubble is gone about 5.8 s after the finger lifts.
constexpr float kBubbleLinger = 5.0f;
constexpr float kCancelDelay = 0.5f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kHideDescAfter = 1.0f;
constexpr float kLockTipSeconds = 2.5f; // long enough to read the sentence
constexpr const char* kPressKey = "priorityPress";
// The press time grows in these steps, so with `kLongPress` at 0.2 s the description opens after
// about four ticks.
constexpr float kPressTick = 0.05f;
constexpr int kTextSkillShort = 98011, kTextDuelShort = 98012;

// The text with each "{}" in turn replaced by the next value.
std::string filled(std::string text, std::initializer_list<std::string> values) {
    // The search goes on behind the inserted value, so a "{}" inside a value is never filled
    // itself. "{} of {}" with "3" and "1" becomes "3 of 1"; values without a placeholder left are
    // dropped.
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find("{}", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}
} // namespace

// Null for a widget that is no head, and also for a head whose uid is still -1, so unfilled places
// take no taps. The pointer leads into `_heads` itself, so changes made through it stay.
CardEnergyControl::PriorityHeaderInfo* CardEnergyControl::headOf(eng::Widget* widget) {
    for (auto& head : _heads)
        if (head.button == widget && head.uid >= 0) return &head;
    return nullptr;
}

// A hidden node is left alone, so the caller must show it first. Stopping the running actions
// restarts the countdown, so an earlier hide cannot cut the new one short.
void CardEnergyControl::hideLater(eng::Node* node, float seconds) {
    if (!node->isVisible()) return;
    node->stopAllActions();
    node->runAction(eng::Sequence::create({eng::Delay::create(seconds), eng::Hide::create()}));
}

void CardEnergyControl::onTouchBegan(eng::Widget* widget) {
    if (widget != _background) playClickSound();
    if (widget == _attack) {
        _skillPanel->stopAllActions();
        _duelPanel->stopAllActions();
        _skillPanel->setVisible(false);
        _duelPanel->setVisible(false);
    } else if (widget == _skill.button) {
        _duelPanel->setVisible(false);
        // A tap on the background may have left a delayed hide running on this panel; without the
        // stop it would close the text just opened.
        _skillPanel->stopAllActions();
        _skillPanel->setVisible(true);
        _skillText->setVisible(true);
    } else if (widget == _duel.button) {
        _skillPanel->setVisible(false);
        _duelPanel->stopAllActions();
        _duelPanel->setVisible(true);
    } else if (PriorityHeaderInfo* head = headOf(widget)) {
        // The uid and the place of the bubble are copied, so the timer below needs no pointer to
        // the head.
        _pressedUid = head->uid;
        _pressX = head->descX;
        _pressY = head->descY;
        _pressTime = 0;
        schedule(
            [this](float dt) {
                _pressTime += dt;
                if (_pressTime >= kLongPress && _pressedUid >= 0) {
                    showSkillDesc(_pressedUid, _pressX, _pressY);
                    // Clearing the uid opens the description once per press, and tells
                    // `onTouchEnded` that this press was a long one and must not switch the skill.
                    _pressedUid = -1;
                }
            },
            kPressTick, kPressKey);
    }
}

void CardEnergyControl::endPress() {
    _pressTime = 0;
    _pressedUid = -1;
    unschedule(kPressKey);
}

void CardEnergyControl::onTouchCanceled(eng::Widget* widget) {
    if (!headOf(widget)) return;
    endPress();
    const bool wasShown = _descShown;
    _descShown = !_descShown;
    if (wasShown) {
        _bubble->stopAllActions();
        _bubble->setVisible(false);
    }
}

// A skill or duel button the tokens cannot pay for takes no touch; a tap on it reaches the background,
// and the player is told what it costs and what he has.
bool CardEnergyControl::tellIfShort(eng::Vec2 at) {
    // A hit needs the button on screen, its short mark showing and the point inside its box, edges
    // included. The touch is first turned into the button's own coordinates: on a button 120 wide,
    // a local x of 130 misses.
    const auto tapped = [at](const ActionButton& action) {
        if (!action.button->isVisible() || !action.short_->isVisible()) return false;
        const eng::Vec2 local = action.button->convertToNodeSpace(at);
        const eng::Size size = action.button->getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    };
    const int have = getGeneralToken();
    std::string text;
    if (tapped(_skill)) {
        // The cost is read from the button's own label, so the message names the same number the
        // player sees there.
        text = filled(uitext::get(kTextSkillShort), {_skill.cost->getString(), std::to_string(have)});
    } else if (tapped(_duel)) {
        text = filled(uitext::get(kTextDuelShort), {_duel.cost->getString(), std::to_string(have)});
    } else {
        return false;
    }
    _shortTipText->setString(text);
    _shortTip->setVisible(true);
    // A second tap while the tip is up starts the 2.5 s afresh.
    _shortTip->stopAllActions();
    _shortTip->runAction(eng::Sequence::create({eng::Delay::create(kLockTipSeconds), eng::Hide::create()}));
    return true;
}

void CardEnergyControl::onTouchEnded(eng::Widget* widget) {
    if (widget == _background) {
        tellIfShort(widget->getTouchEndPosition());
        hideLater(_skillPanel, kHideDescAfter);
        hideLater(_duelPanel, kHideDescAfter);
    } else if (widget == _skill.button) {
        choose(kAttackModeSkill, _skill.button);
    } else if (widget == _attack) {
        choose(kAttackModeNormal, _attack);
    } else if (widget == _duel.button) {
        choose(kAttackModeDuel, _duel.button);
    } else if (widget == _toggle) {
        if (_toggleOpen) {
            toggleAuto();
        } else if (!_lockTip->isVisible()) {
            // Shown before `hideLater`, which ignores hidden nodes.
            _lockTip->setVisible(true);
            hideLater(_lockTip, kLockTipSeconds);
        }
    } else if (widget == _priorityToggle) {
        _priorityPanel->stopAllActions();
        _priorityPanel->setVisible(!_priorityPanel->isVisible());
    } else if (widget == _reward) {
        // Taps are ignored while the tip is up, so its animation is not restarted. It grows from
        // scale 0 to 1 in 0.2 s, stays 2 s and hides, about 2.2 s in all.
        if (_rewardTip->isVisible()) return;
        _rewardTip->setScale(0);
        _rewardTip->setVisible(true);
        _rewardTip->runAction(eng::Sequence::create(
            {eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.2f, 1.0f)),
             eng::Delay::create(2.0f), eng::Hide::create()}));
    } else if (PriorityHeaderInfo* head = headOf(widget)) {
        // Only a short press that has not yet opened the description counts as a tap. The test
        // must come before `endPress`, which clears both values it reads.
        if (_pressTime < kLongPress && _pressedUid >= 0) onBtnPriorityHeader(*head);
        endPress();
        runAction(eng::Sequence::create(
            {eng::Delay::create(kBubbleLinger), eng::Call::create([this] { cancelSkillDesc(); })}));
    }
}

// The new state is the opposite of the mark now visible. It goes to the hero in the running battle
// and then to the stored settings, under a key made from the owned uid: 57 gives "isFirstSkill57".
// The choice thus follows the hero and not his position; heroes without a positive owned uid are
// not stored.
void CardEnergyControl::onBtnPriorityHeader(PriorityHeaderInfo& head) {
    const bool on = !head.on->isVisible();
    head.on->setVisible(on);
    head.off->setVisible(!on);
    auto* manager = Card_BattleUserManager::getInstance();
    auto* hero = manager->getHeroInfo(manager->selfTeam(), head.position);
    if (!hero) return;
    hero->autoSkill = on;
    // The choice is the player's own, kept for the owned hero.
    if (CardBattle* battle = CardBattle::getInstance())
        for (const CardBattlePlayerDef* def : battle->sceneDef().heroesOfTeam(kTeamSelf))
            if (def->position == head.position && def->hero.ownedUid > 0)
                MyUserDefault::getInstance()->setBoolForkey(
                    fmt::format("isFirstSkill{}", def->hero.ownedUid).c_str(), on);
}

void CardEnergyControl::showSkillDesc(int uid, float x, float y) {
    // The old bubble goes first, along with any fade still running on it, so an unknown hero or
    // one without an active skill leaves nothing on screen.
    _bubble->stopAllActions();
    _bubble->setVisible(false);
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    if (!hero || hero->activeSkill.skillId.empty()) return;
    auto* texts = CardRuleTexts::getInstance();
    _bubbleName->setString(texts->name(hero->activeSkill.skillId));
    _bubbleText->setString(texts->desc(hero->activeSkill.skillId));
    _bubbleCost->setString(fmt::format("{} tokens", hero->activeSkill.tokenCost));
    _bubble->setPosition(x, y);
    _bubble->setOpacity(0);
    _bubble->setVisible(true);
    _bubble->runAction(eng::FadeTo::create(kFadeSeconds, 255));
    _descShown = true;
}

void CardEnergyControl::cancelSkillDesc() {
    if (!_bubble->isVisible()) return;
    _bubble->stopAllActions();
    // A fade-in stopped halfway would leave the bubble half transparent, so the fade-out starts
    // from full opacity. The closing hide matters too, because the visible flag is what the check
    // at the top reads.
    _bubble->setOpacity(255);
    _bubble->runAction(eng::Sequence::create(
        {eng::Delay::create(kCancelDelay), eng::FadeTo::create(kFadeSeconds, 0), eng::Hide::create()}));
}
