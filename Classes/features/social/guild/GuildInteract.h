#pragma once

#include <string>

#include "core/net/MessageHandler.h"

class GuildMsg;

// The guild's one network handler (message type 47): sends every guild request and writes the replies
// into the guild store, then posts the events the guild windows wait for. Its dispatcher (onRev) is the
// MessageHandler base's, which takes every frame of type 47 and drops one that does not parse; handle()
// is onHandleMsg.
class GuildInteract : public MessageHandler<GuildMsg> {
public:
    GuildInteract();

    // Creates the handler on first use, so that it listens at once.
    static GuildInteract* getInstance();
    static GuildInteract* create();
    static void destroy();
    void init() {}

    // Whether a guild window is open; single stamina gifts are announced only then. The guild windows
    // set it while they are shown.
    static inline bool guildWindowOpen = false;

    bool sendGetAllInfoOfGuilds();
    bool sendGetInfo_SelfGuild();
    bool sendCreateGuild(const std::string& name, const std::string& description);
    bool sendApplyGuild(int guildUid, int roleId, int level, const std::string& nickname);
    bool sendGetListOfApplyEnterGuild();
    bool sendResultOfApplyGuild(int roleId, bool accept);
    bool sendExitGuild();
    bool sendGetOutMember(int memberUid);
    bool sendAppointMember(int memberUid, int office);
    bool sendChangeGuildDesc(int guildUid, const std::string& description);
    bool sendTiLi(int giverId, int receiverId);
    // The receiver (the player) first, the giver second.
    bool sendGetTiLi(int receiverId, int giverId);
    bool sendEnterGuildTollgate();
    // Starts a challenge of that grade; what an earlier fight left pending is dropped first.
    bool sendBeginBattle(int grade);
    bool sendEndBattle();
    bool sendMemberHurtList(int grade);
    bool sendDamageToBoss(int sequence, int damage);
    bool sendGetInfo_guildApplyed();
    bool sendGetNewMember_join();

private:
    void handle(const GuildMsg& msg) override;
    void onGuildList(const GuildMsg& msg);
    void onSelfGuild(const GuildMsg& msg);
    void onStamina(const GuildMsg& msg, bool given);
    void onCopyData(const GuildMsg& msg);
    void onBossBlood(const GuildMsg& msg);
};
