#pragma once

#include "core/net/MessageHandler.h"
#include "features/items/horse/HorseManager.h"

class MajiuMsg;
class MajiuMsg_MajiuInfo;

// The network side of the stable (message type 13): lists, makes, equips, advances, releases and
// refines horses, and mirrors the server's results in HorseManager. The MessageHandler base registers
// the dispatcher and parses each frame; onHandleMaJiuMsg acts on its type.
class HorseDataInteract : public MessageHandler<MajiuMsg> {
public:
    HorseDataInteract();

    static HorseDataInteract* create();
    static HorseDataInteract* getInstance();
    static void destroy();

    bool sendGetList();
    bool sendSyn();
    bool sendEquip(int horseUid, int heroUid);
    bool sendAdvance(int horseUid);
    bool sendRelease(int horseUid);
    bool sendRefine(int horseUid);
    bool sendEnsureRefine(int horseUid);
    bool sendAskRefine(int horseUid);
    bool sendCancelRefine(int horseUid);

    static HorseInfo getHorseInfo(const MajiuMsg_MajiuInfo& info);
    // Uids 10000 to 19999 carry the rider's uid in their middle three digits; others have no rider (-1).
    static int riderOf(int horseUid);

private:
    void handle(const MajiuMsg& msg) override;
    void onHandleMaJiuMsg(int type, const MajiuMsg& msg);

    int _equipping = -1; // the horse of the equip request under way
};
