#pragma once
// Reports numbered player actions (type 39) until the player has cleared the first campaign steps
// (mission 1 of chapter 3); after that nothing more is reported.

#include <string>

class BehaviorRecordInteract {
public:
    static constexpr int kBackground = 1202;
    static constexpr int kForeground = 1201;

    static BehaviorRecordInteract* getInstance();
    static void destroy();

    // False when reporting has stopped or the frame could not be queued.
    bool sendBehavior(int id, const std::string& text = {});
};
