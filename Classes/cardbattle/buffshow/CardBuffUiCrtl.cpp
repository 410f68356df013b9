/*
 * Turns the battle's BuffShow events into displays on the field. onBuff sorts each record by its
 * kind, and _buffs keeps one display for a buffKey from its get event until its remove event or
 * clearThis. Triggers also post blood changes to the cards, so numbers do not depend on a display.
 */
#include "cardbattle/buffshow/CardBuffUiCrtl.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"

namespace {
constexpr float kNameSize = 22;
constexpr int kLastingLife = -10; // a buff of this lifecycle or less never ends by counting: a stance
} // namespace

// Field and lookup are checked here because the handlers use them without a test of their own.
std::unique_ptr<CardBuffUiCrtl> CardBuffUiCrtl::create(eng::Node* field, CardBuffUI::CardLookup cards) {
    if (!field || !cards) return nullptr;
    return std::make_unique<CardBuffUiCrtl>(field, std::move(cards));
}

CardBuffUiCrtl::CardBuffUiCrtl(eng::Node* field, CardBuffUI::CardLookup cards)
    : _field(field), _cards(std::move(cards)) {
    CardBattleNotification::getInstance()->registeEvent(
        CardBattleEventType::BuffShow, this, [this](void*, void*, void* info) {
            if (info) onBuff(*static_cast<CardBuffDamageInfo*>(info));
        });
}

CardBuffUiCrtl::~CardBuffUiCrtl() {
    // The registered callback holds a raw this, so it has to go before the members do.
    if (auto* bus = CardBattleNotification::existing()) bus->unregisteAll(this);
    clearThis();
}

void CardBuffUiCrtl::clearThis() {
    // Moved out first: a display that leaves may not reach back into the map being emptied.
    auto buffs = std::move(_buffs);
    // A moved-from map has no promised content; clearing it makes it surely empty.
    _buffs.clear();
    for (auto& [key, display] : buffs)
        display->removeBuff(false);
}

CardBuffUI* CardBuffUiCrtl::displayOf(int buffKey) const {
    auto it = _buffs.find(buffKey);
    return it == _buffs.end() ? nullptr : it->second.get();
}

void CardBuffUiCrtl::onBuff(const CardBuffDamageInfo& shown) {
    const CardBuffDamageInfo info = shown; // the poster's record may change while the shows run
    switch (info.kind) {
    case CardBuffDamageInfo::kGot:
        return onBuffGet(info);
    case CardBuffDamageInfo::kTriggered:
        return onBuffTrigget(info);
    case CardBuffDamageInfo::kRemoved:
        return onBuffRemove(info);
    case CardBuffDamageInfo::kStackChanged:
        return onBuffOverLap(info);
    default:
        return;
    }
}

// A key that already has a display never gets a second one: a replay plays its get show again, a
// plain repeat does nothing. A replay for an unknown key is dropped.
void CardBuffUiCrtl::onBuffGet(const CardBuffDamageInfo& info) {
    if (CardBuffUI* display = displayOf(info.buffKey)) {
        if (info.isReplay) display->playCardBuffGetShowBegin();
        return;
    }
    if (info.isReplay) return;
    eng::Ptr<CardBuffUI> display =
        CardBuffUI::build(_field, _cards, info.ownerUid, info.buffId + CardBuffUI::kDisplaySuffix);
    if (!display) return;
    display->setFormUid(info.fromUid);
    auto* heroes = Card_BattleUserManager::existing();
    if (const _CARD_BATTLE_HERO_INFO* hero = heroes ? heroes->getHeroInfo(info.ownerUid) : nullptr) {
        const auto held = hero->buffs().find(info.buffKey);
        // Lifecycles of -10 and -12 count as held for the whole battle, -9 and 3 do not.
        display->setHeldAllBattle(held != hero->buffs().end() && held->second->lifeCycle <= kLastingLife);
    }
    // Stored before onGetBuff, so that an event for this key raised during that call finds the
    // display.
    _buffs[info.buffKey] = display;
    display->onGetBuff();
}

void CardBuffUiCrtl::onBuffTrigget(const CardBuffDamageInfo& info) {
    // Every blow or heal the buff dealt shows on the card it reached, with or without a display.
    bool numbers = false;
    for (const auto& [key, entry] : info.damages) {
        // Amounts of 30 and 0 post one change, for the 30, and set numbers; with zeros alone
        // numbers stays false and the name is shown below.
        if (entry.second == 0) continue;
        numbers = true;
        CardBloodChange change{entry.second, false, false, false};
        CardBattleNotification::getInstance()->notification(CardBattleNotificationType::Blood, entry.first,
                                                            &change);
    }
    if (CardBuffUI* display = displayOf(info.buffKey)) {
        // A trigger without numbers says on its holder's card what acted.
        CardPlayerAndBloodbar* card = _cards(info.ownerUid);
        const std::string name = CardRuleTexts::getInstance()->name(info.buffId);
        if (!numbers && card && !name.empty()) card->showFloatingText(name, cardlook::kCritical, kNameSize);
        // Must come before onTriggerBuff, which builds its arms from the targets set last.
        display->setTargets(info.targets);
        display->onTriggerBuff();
    }
}

void CardBuffUiCrtl::onBuffRemove(const CardBuffDamageInfo& info) {
    auto it = _buffs.find(info.buffKey);
    if (it == _buffs.end()) return;
    // This own reference keeps the display alive once the map's entry is erased, so removeBuff can
    // still be called on it.
    eng::Ptr<CardBuffUI> display = it->second;
    _buffs.erase(it);
    display->removeBuff();
}

void CardBuffUiCrtl::onBuffOverLap(const CardBuffDamageInfo& info) {
    CardBuffUI* display = displayOf(info.buffKey);
    if (!display) return;
    if (info.isReplay) display->playCardBuffGetShowBegin();
    display->onOverLapBuff(info.stackTimes);
}
