#pragma once
// The card bandit suppression's network handler (Card_JiaofeiMsg): begin, end with its equipment
// reward, and the best difficulty reached on each level.

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/Singleton.h"
#include "core/net/MessageHandler.h"
#include "features/pve/PveBattleGain.h"

class Card_JiaofeiMsg;

class CardJFDataInteract : public MessageHandler<Card_JiaofeiMsg> {
public:
    // The result windows show at most this many goods of a card bandit battle.
    static constexpr int kShownGoods = 4;

    CardJFDataInteract();

    static CardJFDataInteract* create() { return getInstance(); }
    static CardJFDataInteract* getInstance() { return Singleton<CardJFDataInteract>::getInstance(); }
    static void destroy() { Singleton<CardJFDataInteract>::destroy(); }

    // A level L travels as (L - 1) x 10; difficulty 0 easy to 4 shudder.
    bool sendCardJFBegin(int levelCode, int difficulty);
    bool sendCardJFEnd(int levelCode, int difficulty, bool won);
    // The last end again, as it was, while it is unanswered (after a reconnect); false when there is none.
    bool resendLastEnd();
    bool sendCardJFRecord();

    void handle(const Card_JiaofeiMsg& msg) override;

    // Equipment goes first, by falling equipment type, then the rest in arrival order; four are kept.
    // equipTypeOf gives the equipment type of a backpack uid, or nothing for other goods.
    static PveBattleGain gainOfEnd(const Card_JiaofeiMsg& msg,
                                   const std::function<std::optional<int>(int uid)>& equipTypeOf);
    // A stored record (maplevel, hardlevel) as (level, best difficulty from 1).
    static std::pair<int, int> recordOf(int mapLevel, int hardLevel) {
        return {mapLevel / 10 + 1, std::min(hardLevel, INT_MAX - 1) + 1}; // the server's number, not trusted
    }

private:
    // The reward of a lair; the battle waits on its event, then adds the lair's own pay and ends.
    void onHandleGoods(const Card_JiaofeiMsg& msg);
    void onHandleCardJFRecord(const Card_JiaofeiMsg& msg);

    std::string _unansweredEnd; // the end sent last, until its answer comes
};
