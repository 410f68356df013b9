// World, private, guild and ranked-room chat: a line the player sends reaches every connected player it
// is meant for, the sender included, as a Notice with the sender's name and id filled in by the server. A
// private line names its accepter by role name (the chat window knows no id); a guild line goes to the
// sender's guild, and a ranked-room line (its accepter id the room's uid) to the fighters and watchers of
// the room the sender is in.

#include <algorithm>
#include <set>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/arena/RoomReferee.h"

using cscommon::MessageType;

namespace {

constexpr std::size_t kMaxLineBytes = 600; // keeps a Notice well inside one frame
constexpr int kConditionError = ErrorMsg_ErrorType_conditionErr;
constexpr int kNoGuild = -1;

// The guild feature keeps every member's guild uid under "guild", "uid".
int guildOf(const sandbox::Account& account) {
    return account.getInt("guild", "uid", kNoGuild);
}

// The accepter of a private line: by id when the line has one, else by role name.
const sandbox::Account* accepterOf(sandbox::World& world, const ChatMsg_ChatInfo& in) {
    if (in.accepterid() > 0) return world.accounts().findById(in.accepterid());
    if (in.acceptername().empty()) return nullptr;
    for (const auto& [id, account] : world.accounts().all())
        if (account.hasRole && account.role.name == in.acceptername()) return &account;
    return nullptr;
}

// Cuts at a character boundary so that a long line never ends in half a UTF-8 character.
std::string cutUtf8(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

bool onChat(sandbox::Context& ctx, const ChatMsg& msg) {
    sandbox::Account* sender = ctx.account();
    if (!sender) {
        return false;
    }
    if (msg.type() == ChatMsg_Type_Join || msg.type() == ChatMsg_Type_Leave) {
        return true; // every connected player hears the world channel; nothing to remember
    }
    if (msg.type() != ChatMsg_Type_PushMsg || msg.chatinfo_size() != 1) {
        return false;
    }
    const auto& in = msg.chatinfo(0);
    if (in.sendmsg().empty()) {
        ctx.sendError(kConditionError, "Write something first.");
        return true;
    }
    ChatMsg notice;
    notice.set_type(ChatMsg_Type_Notice);
    auto* line = notice.add_chatinfo();
    line->set_chattype(in.chattype());
    line->set_sendroleid(sender->id);
    line->set_sendrolename(sender->role.name);
    line->set_sendmsg(cutUtf8(in.sendmsg(), kMaxLineBytes));
    line->set_sendtime(static_cast<std::int32_t>(ctx.world().now()));

    sandbox::World& world = ctx.world();
    std::set<int> hearers; // empty: everyone
    switch (in.chattype()) {
    case ChatMsg_ChatType_World:
        break;
    case ChatMsg_ChatType_Private: {
        const sandbox::Account* accepter = accepterOf(world, in);
        if (!accepter || !world.sessionOf(accepter->id)) {
            ctx.sendError(kConditionError, "That player is not online.");
            return true;
        }
        if (accepter->id == sender->id) {
            ctx.sendError(kConditionError, "You cannot whisper to yourself.");
            return true;
        }
        line->set_accepterid(accepter->id);
        line->set_acceptername(accepter->role.name);
        hearers = {sender->id, accepter->id};
        break;
    }
    case ChatMsg_ChatType_Guild: {
        const int guild = guildOf(*sender);
        if (guild == kNoGuild) {
            ctx.sendError(kConditionError, "You are not in a guild.");
            return true;
        }
        for (const auto& [id, account] : world.accounts().all())
            if (account.hasRole && guildOf(account) == guild) hearers.insert(id);
        break;
    }
    case ChatMsg_ChatType_Qualifying: {
        const sandbox::rooms::Room* room = sandbox::rooms::Rooms::of(world).roomOf(sender->id);
        if (!room || room->uid != in.accepterid()) {
            ctx.sendError(kConditionError, "You are not in that ranked room.");
            return true;
        }
        for (const auto& fighter : room->fighters)
            hearers.insert(fighter.roleId);
        for (const auto& watcher : room->watchers)
            hearers.insert(watcher.roleId);
        hearers.insert(sender->id);
        line->set_accepterid(room->uid);
        break;
    }
    default:
        ctx.sendError(kConditionError, "You cannot speak on that channel.");
        return true;
    }
    world.forEachSession([&](int accountId, sandbox::Session& session) {
        if (hearers.empty() || hearers.count(accountId)) session.send(MessageType::Chat, notice);
    });
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(chat) {
    registry.onMessage<ChatMsg>(MessageType::Chat, onChat);
}
