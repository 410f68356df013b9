#pragma once

// The screen to return to after a PvP battle: 4 the relations window (friend duel), 8 the arena,
// 9 arena practice. Written before the battle, read by the PvP result window.
class BackFromBattle {
public:
    static constexpr int kFriendDuel = 4;
    static constexpr int kArena = 8;
    static constexpr int kArenaPractice = 9;

    static BackFromBattle* getInstance();
    static void destroy();

    int value = 0;
};
