#pragma once
// The arena's matching handler: the match request with the chosen hero, its cancel, the challenge
// handshake and the iron-blood token's refresh time (PvpListMsg, PvpRequestMsg, JJCMsg). Against a
// virtual opponent it plays that opponent's side of the handshake itself.

#include "core/Singleton.h"
#include "core/net/MessageHandler.h"

class PvpListMsg;
class PvpRequestMsg;
class JJCMsg;

// The challenger of a real player's request, as posted with PvpChallengeAsked.
struct PvpRequester {
    int roleId = 0;
    int first = 0;
    int second = 0;
    std::string roleName;
    std::string heroId;
};

// The handler base registers, parses and unregisters each message type (registerReceive, onReceive,
// unregisterReceive); the three handle() are onHandleEnemyList (PvpListMsg), onHandlePkRequest
// (PvpRequestMsg) and onHandleJJCMsg (JJCMsg).
class PvpDataInteract : public MessageHandler<PvpListMsg>,
                        public MessageHandler<PvpRequestMsg>,
                        public MessageHandler<JJCMsg> {
public:
    static constexpr const char* kAgreeDelayKey = "responseSelfDelay";

    PvpDataInteract();
    ~PvpDataInteract() override;

    static PvpDataInteract* create() { return getInstance(); }
    static PvpDataInteract* getInstance() { return Singleton<PvpDataInteract>::getInstance(); }
    static void destroy() { Singleton<PvpDataInteract>::destroy(); }

    // listType is a PvpListMsg_Type, level a PvpListMsg_PvpLevel.
    void sendSelfPvpHeroAndAskEnemyList(int heroUid, int listType, int level);
    void sendCancel();
    void sendAgreePk(int roleId);
    void sendGetTXLRefreshTime();

private:
    void handle(const PvpListMsg& msg) override;
    void handle(const PvpRequestMsg& msg) override;
    void handle(const JJCMsg& msg) override;
    // The virtual opponent agrees 2 to 5 s after its request.
    void onResponseSelf();
};
