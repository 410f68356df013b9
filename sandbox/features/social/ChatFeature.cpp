// World, guild and private chat: a line the player sends reaches every connected player it is meant
// for, the sender included, as a Notice with the sender's name and id filled in by the server.

#include <algorithm>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

constexpr std::size_t kMaxLineBytes = 600; // keeps a Notice well inside one frame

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
        ctx.sendError(2, "Write something first.");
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

    int target = -1;
    if (in.chattype() == ChatMsg_ChatType_Private) {
        target = in.accepterid();
        const sandbox::Account* accepter = ctx.world().accounts().findById(target);
        if (!accepter || !ctx.world().sessionOf(target)) {
            ctx.sendError(2, "That player is not online.");
            return true;
        }
        line->set_accepterid(target);
        line->set_acceptername(accepter->role.name);
    } else if (in.chattype() != ChatMsg_ChatType_World) {
        ctx.sendError(2, "You cannot speak on that channel.");
        return true;
    }
    ctx.world().forEachSession([&](int accountId, sandbox::Session& session) {
        if (target < 0 || accountId == target || accountId == sender->id) {
            session.send(MessageType::Chat, notice);
        }
    });
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(chat) {
    registry.onMessage<ChatMsg>(MessageType::Chat, onChat);
}
