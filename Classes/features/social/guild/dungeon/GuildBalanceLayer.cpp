/*
 * Closes a guild fight on the client: init shows the damage and clears the fight flag, then a
 * touch on the button or the layer leads to the home scene.
 */
#include "features/social/guild/dungeon/GuildBalanceLayer.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/home/HomeLayer.h"
#include "features/social/guild/GuildCopyManager.h"
#include "ui/UICommonInterface.h"

int GuildBalanceLayer::fightDamage() {
    const GuildCopyManager* copy = GuildCopyManager::getInstance();
    // A total of 1200 at the start and 1950 now gives 750; a total below the start gives 0.
    return std::max(0, copy->getSelfDamageVal() - copy->damageAtFightStart);
}

bool GuildBalanceLayer::init() {
    _damage = find<eng::Text>("Text_2");
    _back = find<eng::Button>("Button_1");
    _layer = find<eng::Widget>("0");
    listen(_back);
    listen(_layer);
    _damage->setString(fmt::format("{}", fightDamage()));
    GuildCopyManager::getInstance()->isGuildFight = false;
    return true;
}

void GuildBalanceLayer::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void GuildBalanceLayer::onTouchEnded(eng::Widget* widget) {
    if (widget != _back && widget != _layer) return;
    // Both are switched off first, so that a second touch cannot start the scene change again.
    _back->setTouchEnabled(false);
    _layer->setTouchEnabled(false);
    // The town reads the flag as it enters and opens the dungeon's ranking page over itself.
    GuildCopyManager::getInstance()->isReturnToCopy = true;
    HomeLayer::showHomeScene();
}
