/*
 * Turns energy points into general tokens and keeps the token count within its limits. Bus
 * messages and the ends of the player's own rounds both reach updateEnergy, which treats the value
 * either as points or as a direct token change. updateGeneralTokenNum then stores the count,
 * copies it to the player's team and only afterwards posts AutoHeroInfo, so listeners find the new
 * number there.
 */
#include "cardbattle/control/CardTokenPool.h"

#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <algorithm>

using namespace cardbattle;

CardTokenPool::CardTokenPool() {
    CardBattleNotification::getInstance()->registe(CardBattleNotificationType::GeneralToken, this, 0,
                                                   [this](void* payload) {
                                                       if (payload) updateEnergy(*static_cast<int*>(payload));
                                                   });
    // Every round of one of the player's heroes brings one energy point.
    CardBattleNotification::getInstance()->registeEvent(
        CardBattleEventType::RoundEnd, this, [this](void* uid, void*, void*) {
            if (uid && CardElementsUidMaker::teamOfUid(*static_cast<int*>(uid)) == kTeamSelf) updateEnergy(1);
        });
}

CardTokenPool::~CardTokenPool() {
    // Uses existing() because getInstance() would create a new bus if the old one had already been
    // destroyed.
    if (auto* bus = CardBattleNotification::existing()) bus->unregisteAll(this);
}

void CardTokenPool::updateEnergy(int value) {
    // 100 itself is a grant of no token: a scene started with 0 tokens must not become 100 points.
    if (value == kGrantBase) return;
    if (value > kGrantBase && _tokens >= kMaxGeneralTokens) return;
    if (value >= 0 && value < kGrantBase) {
        _points += value;
        // The division comes first, so only full fives convert: 4 points held plus 7 make 11,
        // which gives 6 tokens and leaves 1 point.
        updateGeneralTokenNum(_points / kPointsPerConversion * kTokensPerConversion);
        _points %= kPointsPerConversion;
        return;
    }
    updateGeneralTokenNum(value % kGrantBase);
}

int CardTokenPool::updateGeneralTokenNum(int n) {
    // Cuts a grant to the room left: with 9 tokens, a grant of 3 becomes 1.
    if (_tokens + n > kMaxGeneralTokens) n = kMaxGeneralTokens - _tokens;
    if (n == 0) return 0;
    const int before = _tokens;
    _tokens = std::max(0, _tokens + n);
    if (auto* manager = Card_BattleUserManager::existing())
        if (auto* self = manager->selfTeam()) self->generalTokens = static_cast<float>(_tokens);
    CardBattleNotification::getInstance()->notification(CardBattleNotificationType::AutoHeroInfo);
    // The change can be smaller than asked: spending 3 from 2 tokens stops at 0 and answers -2.
    return _tokens - before;
}
