/*
 * Keeps one emoticon per role and translates between buttons, ids and asset names. A newer
 * emoticon replaces one not yet shown, and it is stored before the notification so that listeners
 * find it.
 */
#include "battle/hud/chat/ChatInBattleMgr.h"

#include "core/DataChangeNotification.h"

#include <fmt/format.h>
#include <random>
#include <string>

void ChatInBattleMgr::addRoleMessage(int roleId, int emoticonId) {
    _messages.erase(roleId);
    _messages.emplace(roleId, Entry{true, emoticonId});
    DataChangeNotification::getInstance()->notification(DataChange::BattleChatReceived);
}

int ChatInBattleMgr::getMessageIdx(ChatInBattleType button) {
    const int buttonIndex = static_cast<int>(button);
    const int group = buttonIndex >= 1 && buttonIndex < kGroups ? buttonIndex + 1 : 1;
    std::random_device device;
    std::mt19937 twister(device());
    const int variant = std::uniform_int_distribution<int>(1, kVariants)(twister);
    // Button index 2 with variant 4 gives 3 * 100 + 4 = 304.
    return group * 100 + variant;
}

bool ChatInBattleMgr::emoticonFiles(int emoticonId, std::string& file, std::string& clip) {
    const int group = emoticonId / 100, variant = emoticonId % 100;
    // Ids also arrive from the network, so both parts are checked before they form a file name:
    // 304 passes, 307 fails on its variant and 704 on its group.
    if (group < 1 || group > kGroups || variant < 1 || variant > kVariants) return false;
    file = fmt::format("tx_biaoQingLiaoTian{}.csb", group);
    clip = fmt::format("animation_biaoQingLiaoTian{}", variant);
    return true;
}
