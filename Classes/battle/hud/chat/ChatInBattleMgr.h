#pragma once
// The latest emoticon received from each role of a networked battle, and whether it has been shown.
// An emoticon id is group x 100 + variant (groups and variants 1 to 6).
#include "core/Singleton.h"

#include <map>
#include <string>
#include <utility>

// The six emoticon buttons of the panel, in order; each sends an emoticon of its own group.
enum class ChatInBattleType : int {
    Group1 = 0,
    Group2 = 1,
    Group3 = 2,
    Group4 = 3,
    Group5 = 4,
    Group6 = 5,
};

class ChatInBattleMgr : public Singleton<ChatInBattleMgr> {
public:
    static constexpr int kGroups = 6;
    static constexpr int kVariants = 6;

    using Entry = std::pair<bool, int>; // (pending, emoticon id)

    // Replaces the role's entry with a pending one and posts event 36914.
    void addRoleMessage(int roleId, int emoticonId);
    // Readers clear the pending flag of what they show.
    std::map<int, Entry>& getPlayerMessage() { return _messages; }
    // A random emoticon of the group of a button (index 0 to 5; anything else the first group).
    static int getMessageIdx(ChatInBattleType button);
    // The file and clip of an emoticon; false for an id outside the groups and variants.
    static bool emoticonFiles(int emoticonId, std::string& file, std::string& clip);

private:
    std::map<int, Entry> _messages;
};
