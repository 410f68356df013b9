#pragma once
// What a friend duel asks of a player before he invites or joins: a level, iron-blood tokens and, for a
// duel, a fighting hero of the arena's grade and star. Shared by the friend list's invitation, the
// invitation's answer and the waiting room's hero choice.

#include <functional>
#include <vector>

#include "features/social/friends/FriendsDataMgr.h"

namespace eng {
class Node;
}
class WuJiangInfo;

namespace frienddueltips {
constexpr int kNoHeroes = 4006;
constexpr int kLowLevel = 13014;
constexpr int kNoTokens = 13012;
constexpr int kPickHero = 13006;
constexpr int kNoneSelected = 13004;
constexpr int kOffline = 13009;
constexpr int kTooMany = 13005;
constexpr int kNotReady = 13013;
constexpr int kReadyNoChange = 13011;
} // namespace frienddueltips

class FriendDuelRules {
public:
    static constexpr int kMaxInvited = 5;

    // Every owned hero, in the store's order.
    static std::vector<WuJiangInfo*> practiceHeroes();
    // The heroes fit for the arena, strongest star first, then level.
    static std::vector<WuJiangInfo*> duelHeroes();
    static std::vector<WuJiangInfo*> heroesFor(FriendPkType kind) {
        return kind == FriendPkType::Duel ? duelHeroes() : practiceHeroes();
    }

    // The first unmet join condition as its tip, or 0. The hero condition (duel only) gives kPickHero
    // when fit heroes exist, kNoHeroes when none does.
    static int unmetCondition(FriendPkType kind);
    // Checks the conditions, showing the tip of the first unmet one; a duel without a fighting hero
    // offers the picker over `parent`. onCancel runs when that offer is turned down. True when all are met.
    static bool checkJoin(FriendPkType kind, eng::Node* parent, std::function<void()> onCancel = {});
    // Opens the hero picker over the parent with the kind's heroes; picking one makes him the fighting
    // hero. False (tip 4006) when there is none.
    static bool openPicker(FriendPkType kind, eng::Node* parent, int preselected, int zAbove);
};
