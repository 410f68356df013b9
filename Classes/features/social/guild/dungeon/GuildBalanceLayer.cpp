#include "features/social/guild/dungeon/GuildBalanceLayer.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/home/HomeLayer.h"
#include "features/social/guild/GuildCopyManager.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"

int GuildBalanceLayer::fightDamage() {
    const GuildCopyManager* copy = GuildCopyManager::getInstance();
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
    _back->setTouchEnabled(false);
    _layer->setTouchEnabled(false);
    GuildCopyManager::getInstance()->isReturnToCopy = true;
    eng::Scene* home = HomeLayer::showHomeScene();
    if (!home) return;
    // The home scene runs from the next frame on; the dungeon's ranking opens on it then.
    home->scheduleOnce(
        [](float) {
            GuildCopyManager* copy = GuildCopyManager::getInstance();
            if (!copy->isReturnToCopy) return;
            copy->isReturnToCopy = false;
            UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::GuildCopySecond);
        },
        0, "openGuildDungeon");
}
