/*
 * Turns attack records and skill infos into moving cards, bolts, flashes and name ribbons on the
 * field node. A normal attack reports its moments to the pacer, while a skill without a display of
 * its own posts events on the notification bus as its bolts land. Cards are found by uid through
 * the lookup given at construction, and a missing card has its own way out in each show. Assets
 * are loaded in the constructor, before any show can start. Attacks need setPacer first, as
 * playNormalAttack does nothing without a pacer.
 */
#include "cardbattle/view/CardBattleStage.h"

#include "cardbattle/buffshow/CardBuffUIDef.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardSkillUI.h"
#include "cardbattle/view/CardSkillUIDef.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace cardlook;

namespace {
constexpr int kEffectZ = 1000;
constexpr float kBurstSeconds = 0.3f;
// Travel time at a constant speed, never below kMinMove. At 3000 points a second 900 points take
// 0.3 seconds, while 300 points at 5000 would take 0.06 and are stretched to 0.14.
float moveTime(float distance, float speed) {
    return std::max(CardBattleStage::kMinMove, distance / speed);
}

// Sends a changed copy, so the caller's info keeps its kind and target. The event carries pointers
// to locals of this function, so a listener must copy what it wants to keep beyond the call.
void post(const CardSkillDamageInfo& info, int kind, int target) {
    CardSkillDamageInfo out = info;
    out.kind = kind;
    out.targetUid = target;
    int uid = info.uid;
    CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::Skill, &uid, nullptr, &out);
}
} // namespace

// The field is held as a plain pointer and the actions' callbacks capture the stage itself, so
// both have to live as long as a show is running.
CardBattleStage::CardBattleStage(eng::Node* field, CardLookup cards)
    : _field(field), _cards(std::move(cards)) {
    preload();
}

void CardBattleStage::preload() {
    // The shows' effects are built once and their sounds decoded as the battle is built, so that
    // their files are read, their pictures decoded and their timelines parsed before the first
    // blow rather than in its frame.
    std::set<std::string> effects, sounds{kAimSound, kMeleeSound, kMagicSound};
    // Both managers add to the same two sets, so an effect or sound used by several shows is
    // loaded once.
    CardSkillUIDefMgr::getInstance()->collectAssets(effects, sounds);
    CardBuffUIDefMgr::getInstance()->collectAssets(effects, sounds);
    for (const std::string& effect : effects)
        if (auto node = eng::EffectLoader::load(effect)) _preloadedEffects.push_back(std::move(node));
    for (const std::string& sound : sounds)
        eng::AudioEngine::getInstance()->preloadEffect(sound);
    // The skill button shows the icon of the active skill of the hero whose round it is.
    if (Card_BattleUserManager* heroes = Card_BattleUserManager::existing())
        for (const _CARD_BATTLE_HERO_INFO* hero : heroes->allHeroes()) {
            const std::string icon = hero->activeSkill.skillId + ".png";
            if (hero->activeSkill.skillId.empty() || !eng::FileUtils::getInstance()->isFileExist(icon))
                continue;
            if (auto picture = eng::TextureCache::get().load(icon))
                _preloadedPictures.push_back(std::move(picture));
        }
}

// Draws eight rays 45 degrees apart around a disc, which grows and fades together for
// kBurstSeconds and then removes itself. Friendly wins over magic in the choice of colour, so a
// healing spell flashes in kHeal.
void CardBattleStage::burst(eng::Vec2 at, bool friendly, bool magic) {
    auto flash = eng::DrawNode::create();
    const eng::Color4 color = friendly ? kHeal : magic ? eng::Color4{0x9a, 0x7c, 0xf0} : kCritical;
    for (int ray = 0; ray < 8; ++ray) {
        const float angle = ray * 3.14159f / 4;
        flash->drawSegment({0, 0}, {std::cos(angle) * 60, std::sin(angle) * 60}, 4, eng::Color4f(color));
    }
    flash->drawSolidCircle({0, 0}, 26, 24,
                           eng::Color4f(color.r / 255.f, color.g / 255.f, color.b / 255.f, 0.8f));
    flash->setPosition(at);
    flash->setScale(0.3f);
    _field->addChild(flash, kEffectZ);
    flash->runAction(eng::Sequence::create({eng::Parallel::create({eng::ScaleTo::create(kBurstSeconds, 1.2f),
                                                                   eng::FadeTo::create(kBurstSeconds, 0)}),
                                            eng::RemoveSelf::create()}));
}

// Runs two independent timelines: the half-second mark on the attacker's card, and the strike,
// which calls onBlow on contact and onBlowDone kBurstSeconds later. Only the first entry of the
// hits decides where the attack goes. The pacer is copied to a local so that the callbacks keep
// the one this attack began with.
void CardBattleStage::playNormalAttack(const CardAttackInfo& record) {
    CardShowPacer* pacer = _pacer;
    CardPlayerAndBloodbar* attacker = record.attacker ? _cards(record.attacker->uid) : nullptr;
    CardPlayerAndBloodbar* target = record.hits.empty() ? nullptr : _cards(record.hits.begin()->first);
    if (!pacer) return;
    if (!attacker || !target) {
        // Without cards the blow still lands and the round goes on.
        pacer->onHalfSecondPassed();
        pacer->onBlow();
        pacer->onBlowDone();
        return;
    }
    // The attacker stays above the other cards until onAttackShown has brought it home.
    attacker->setLocalZOrder(CardPlayerAndBloodbar::kRaisedZ);
    const eng::Vec2 from = attacker->homePosition();
    const eng::Vec2 to = target->homePosition();
    attacker->runAction(eng::Sequence::create(
        {eng::Delay::create(kHalfSecond), eng::Call::create([pacer] { pacer->onHalfSecondPassed(); })}));
    eng::AudioEngine::getInstance()->playEffect(kAimSound, false, 1, 0, 1);
    if (record.attacker->attackType != 2) {
        // Melee: a hop to a point short of the target, the strike, and the way back.
        const eng::Vec2 line = from - to;
        const float length = std::max(1.0f, line.length());
        // The card stops 150 points short of the target, or halfway if they stand closer: at a
        // distance of 400 it stops 150 away, at 200 it stops 100 away. The lower bound of 1 on the
        // length prevents a division by zero when both places coincide.
        const eng::Vec2 stop = to + line * (std::min(kStopBefore, length * 0.5f) / length);
        const float hop = moveTime((stop - from).length(), kHopSpeed);
        // The first control point lies on the side away from the target, so the card swings out
        // before it closes in. From (100, 200) to a stop at (200, 500) the points are (60, 300)
        // and (100, 400).
        const eng::Vec2 c1{from.x - (stop.x - from.x) / 2.5f, from.y + (stop.y - from.y) / 3};
        const eng::Vec2 c2{from.x, from.y + (stop.y - from.y) / 1.5f};
        attacker->runAction(eng::Sequence::create(
            {eng::Ease::create(eng::EaseKind::InOut, eng::BezierTo::create(hop, c1, c2, stop), 0.5f),
             eng::Call::create([this, pacer, to] {
                 burst(to, false, false);
                 eng::AudioEngine::getInstance()->playEffect(kMeleeSound, false, 1, 0, 1);
                 pacer->onBlow();
             }),
             eng::Delay::create(kBurstSeconds), eng::Call::create([pacer] { pacer->onBlowDone(); })}));
        return;
    }
    // Ranged: a bolt flies from the attacker to the target.
    auto bolt = eng::DrawNode::create();
    bolt->drawSolidCircle({0, 0}, 12, 16, eng::Color4f(kCritical));
    bolt->drawSolidCircle({0, 0}, 6, 12, eng::Color4f(kPaper));
    bolt->setPosition(from);
    _field->addChild(bolt, kEffectZ);
    // The bolt itself runs the whole sequence, including the wait after the hit, so its removal
    // has to come last or onBlowDone would be lost with it.
    bolt->runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::In,
                           eng::MoveTo::create(moveTime((to - from).length(), kFlightSpeed), to), 2),
         eng::Call::create([this, pacer, to] {
             burst(to, false, false);
             eng::AudioEngine::getInstance()->playEffect(kMagicSound, false, 1, 0, 1);
             pacer->onBlow();
         }),
         eng::Delay::create(kBurstSeconds), eng::Call::create([pacer] { pacer->onBlowDone(); }),
         eng::RemoveSelf::create()}));
}

eng::Vec2 CardBattleStage::placeCaption(float x, float y, float width) {
    // A ribbon removes itself when it has faded, so entries whose node is gone or has left the
    // field are dropped before they can block a place.
    std::erase_if(_captions, [](const Caption& c) { return !c.node.get() || !c.node.get()->getParent(); });
    // A ribbon at scale 1 covers its width and kCaptionHeight; it goes up a step at a time until it meets
    // none of the ribbons on screen.
    auto meets = [&](float top) {
        // Two ribbons touch only if they are too near both across and up: two of width 200 need
        // centres 206 apart across, or 66 apart in height.
        for (const Caption& c : _captions)
            if (std::abs(c.at.x - x) < (c.width + width) / 2 + kCaptionGap &&
                std::abs(c.at.y - top) < kCaptionHeight + kCaptionGap)
                return true;
        return false;
    };
    // One step equals a ribbon's height plus the gap, so a ribbon wanted at y 400 over one already
    // there lands at 466. The screen's height ends the search even if no free place was found.
    while (meets(y) && y < kScreen.y)
        y += kCaptionStep;
    return {x, y};
}

void CardBattleStage::onAttackShown(const CardAttackInfo& record) {
    if (!record.attacker) return;
    if (auto* card = _cards(record.attacker->uid)) {
        card->stopAllActions();
        // The card drops to its normal layer only on arrival, so it still passes over its
        // neighbours on the way back. The tag marks this action as the return.
        card->runAction(eng::Sequence::create({eng::MoveTo::create(kReturnSeconds, card->restingPosition()),
                                               eng::Call::withNode([](eng::Node* n) {
                                                   n->setLocalZOrder(CardPlayerAndBloodbar::kCardZ);
                                               })}))
            ->setTag(CardPlayerAndBloodbar::kReturnTag);
    }
}

void CardBattleStage::onEnemyAttackEnded(int attackerUid, int targetUid) {
    if (_enemyAttack) _enemyAttack(attackerUid, targetUid);
}

// Returns false when the skill's user has no card; nothing has been shown or posted then.
bool CardBattleStage::playSkillShow(const CardSkillDamageInfo& info) {
    CardPlayerAndBloodbar* caster = _cards(info.uid);
    if (!caster) return false;
    const Card_skillDef* def = Card_SkillDefManager::getInstance()->getCardSkillDef(info.skillId);
    // Without a definition both flags stay false, and the plain bolts below fly in gold.
    const bool friendly = def && def->target.type == kTargetFriends;
    const bool magic = def && def->damage && def->damage->unitType == kUnitMagic;
    // The skill's name rises over its user first, so everyone sees who acts and with what.
    const std::string name = CardRuleTexts::getInstance()->name(info.skillId);
    if (info.timeCnt == 0 && !name.empty()) {
        if (auto title = label(name, 40, kCritical)) {
            auto ribbon = eng::Node::create();
            auto back = eng::DrawNode::create();
            const float width = title->getContentSize().width + 48;
            back->drawSolidRect(
                {-width / 2, -30}, {width / 2, 30},
                eng::Color4f(kLacquer.r / 255.f, kLacquer.g / 255.f, kLacquer.b / 255.f, 0.92f));
            back->drawRect({-width / 2, -30}, {width / 2, 30}, eng::Color4f(kGold));
            ribbon->addChild(back);
            ribbon->addChild(title);
            // Kept inside the screen, and raised above every name still showing that it would touch,
            // whoever's it is, so that no two cross while they grow and fade.
            const eng::Vec2 home = caster->homePosition();
            const float x =
                std::clamp(home.x, width / 2 + kCaptionMargin, kScreen.x - width / 2 - kCaptionMargin);
            const eng::Vec2 at = placeCaption(x, home.y + kCardHeight / 2 + 40, width);
            ribbon->setPosition(at);
            ribbon->setScale(0.4f);
            _field->addChild(ribbon, kEffectZ + 1);
            // The place and width recorded are those at full size, although the ribbon starts at
            // scale 0.4, so later names leave room for its growth.
            _captions.push_back({eng::WeakPtr<eng::Node>(ribbon.get()), at, width});
            ribbon->runAction(eng::Sequence::create(
                {eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.2f, 1.0f)),
                 eng::Delay::create(0.6f), eng::FadeTo::create(0.3f, 0), eng::RemoveSelf::create()}));
        }
    }
    // The name is on screen for 1.1 seconds in all, but the skill starts after 0.55, while the
    // ribbon is still fully visible. A show with a timeCnt other than 0 brings no name and waits
    // only 0.1.
    const float lead = info.timeCnt == 0 ? kSkillNameSeconds : 0.1f;
    // A skill with a display plays it once its name has been seen; the display posts the apply event and
    // reaches every target itself.
    if (eng::Ptr<CardSkillUI> show = CardSkillUI::build(_field, _cards, info)) {
        show->runAction(eng::Sequence::create(
            {eng::Delay::create(lead),
             eng::Call::withNode([](eng::Node* n) { static_cast<CardSkillUI*>(n)->onUse(); })}));
        return true;
    }
    auto shared = std::make_shared<bool>(false); // the apply event goes out once, at the first arrival
    float delay = lead;
    for (const auto& [uid, target] : info.targets) {
        CardPlayerAndBloodbar* card = _cards(uid);
        // A target without a card gets its bolt at the user's own place, so its arrival is still
        // posted.
        const eng::Vec2 at = card ? card->homePosition() : caster->homePosition();
        auto bolt = eng::DrawNode::create();
        const eng::Color4 color = friendly ? kHeal : magic ? eng::Color4{0x9a, 0x7c, 0xf0} : kGold;
        bolt->drawSolidCircle({0, 0}, 14, 16, eng::Color4f(color));
        bolt->setPosition(caster->homePosition());
        bolt->setVisible(false);
        _field->addChild(bolt, kEffectZ);
        const int targetUid = uid;
        // The callback holds its own copy of the info, because the caller's reference may be gone
        // when the bolt lands. Bolts wait hidden and leave 0.15 seconds apart: with a lead of 0.55
        // they start at 0.55, 0.70 and 0.85.
        bolt->runAction(eng::Sequence::create(
            {eng::Delay::create(delay), eng::Show::create(),
             eng::MoveTo::create(moveTime((at - caster->homePosition()).length(), kFlightSpeed), at),
             eng::Call::create([this, info, targetUid, at, friendly, magic, shared] {
                 burst(at, friendly, magic);
                 // Landing order can differ from starting order, so a flag shared by all bolts
                 // decides who is first. A bolt leaving at 0.55 for 1500 points lands at 1.05,
                 // after one leaving at 0.70 for 300 points, which lands at 0.84. The apply event
                 // precedes the first arrival event.
                 if (!*shared) {
                     *shared = true;
                     post(info, CardSkillDamageInfo::kApply, -1);
                 }
                 post(info, CardSkillDamageInfo::kArmReached, targetUid);
             }),
             eng::RemoveSelf::create()}));
        delay += kBetweenTargets;
    }
    return true;
}
