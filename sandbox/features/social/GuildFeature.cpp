// Guilds: the sandbox keeps a few standing guilds that a new player may look at and apply to. A player
// starts in no guild, so nobody is waiting on his approval.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"

using cscommon::MessageType;

namespace {

struct StandingGuild {
    int uid;
    const char* name;
    const char* president;
    const char* description;
    int members;
};

constexpr StandingGuild kGuilds[] = {
    {101, "Peach Garden", "Liu Bei", "Sworn brothers welcome all who keep their word.", 38},
    {102, "Tiger Cubs", "Sun Ce", "We ride at dawn along the great river.", 45},
    {103, "Bronze Sparrow", "Cao Pi", "Poets and generals alike. Daily dungeon runs.", 27},
};
constexpr int kGuildMax = 50;

bool onGuild(sandbox::Context& ctx, const GuildMsg& msg) {
    if (!ctx.account()) return false;
    GuildMsg reply;
    reply.set_type(msg.type());
    switch (msg.type()) {
    case GuildMsg_Type_NEWUSER_APPLYGUILD:
        reply.set_isnewuserapplyguild(false);
        break;
    case GuildMsg_Type_USER_APPLYGUILD_LIST:
        break;
    case GuildMsg_Type_ALL_GUILD_LIST_INFO:
        for (const StandingGuild& guild : kGuilds) {
            auto* entry = reply.add_guildlistmsg();
            entry->set_guilduid(guild.uid);
            entry->set_guildname(guild.name);
            entry->set_presidentname(guild.president);
            entry->set_guild_desc(guild.description);
            entry->set_curmembernum(guild.members);
            entry->set_maxmembernum(kGuildMax);
        }
        break;
    default:
        return false; // the rest comes with the guild windows
    }
    ctx.send(MessageType::Guild, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(guild) {
    registry.onMessage<GuildMsg>(MessageType::Guild, onGuild);
}
