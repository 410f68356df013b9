// The mailbox: the list of mails not deleted, opening a mail, taking its goods and deleting it. The mails
// themselves are kept by the mailbox (Mailbox.h), which other features deliver into.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/social/Mailbox.h"

using cscommon::MessageType;
namespace mail = sandbox::mail;

namespace {

// Sent with an error text when the mail is gone or has nothing to take.
constexpr int kConditionError = 2;

// Sends the mail back in full after a change, so call it once box has its new state and gifts.
void sendMail(sandbox::Context& ctx, MailMsg_Type type, const mail::Mail& box) {
    MailMsg reply;
    reply.set_type(type);
    reply.set_mailid(box.id);
    *reply.add_mails() = mail::toContent(box);
    ctx.send(MessageType::Mail, reply);
}

// Three reserved goods ids stand for copper, ingots and stamina; any other id is paid as goods.
// One payout collects the whole list and is flushed once at the end.
void payGifts(sandbox::Context& ctx, const std::vector<mail::Gift>& gifts) {
    sandbox::pve::Payout payout(ctx);
    for (const mail::Gift& gift : gifts) {
        // Zero or negative amounts are skipped, so a mail cannot take anything away.
        if (gift.num <= 0) continue;
        if (gift.goodsId == "gameMoney") {
            payout.addCopper(gift.num);
        } else if (gift.goodsId == "realMoney") {
            payout.addIngots(gift.num);
        } else if (gift.goodsId == "tiLi") {
            payout.addStamina(gift.num);
        } else {
            payout.addGoods(gift.goodsId, gift.num);
        }
    }
    payout.flushRole();
}

bool onMail(sandbox::Context& ctx, const MailMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const sandbox::World& world = ctx.world();
    if (msg.type() == MailMsg_Type_REQUEST_LIST) {
        MailMsg reply;
        reply.set_type(MailMsg_Type_REQUEST_LIST);
        for (const mail::Mail& box : mail::mailsOf(*account, world)) {
            *reply.add_mails() = mail::toContent(box);
        }
        ctx.changed();
        ctx.send(MessageType::Mail, reply);
        return true;
    }
    mail::Mail box;
    // A deleted mail remains stored with its state, so finding it is not enough; it is refused
    // like one that does not exist.
    if (!mail::find(*account, world, msg.mailid(), box) || box.state == MailMsg_State_DELECT_MAIL) {
        ctx.sendError(kConditionError, "That mail is no longer in your mailbox.");
        return true;
    }
    switch (msg.type()) {
    case MailMsg_Type_REQUEST_OPEN:
        // Only a new mail becomes opened. One whose goods were taken keeps that state when read
        // again.
        if (box.state == MailMsg_State_NEW_MAIL) box.state = MailMsg_State_OPENED_MAIL;
        mail::save(*account, box);
        ctx.changed();
        sendMail(ctx, MailMsg_Type_REQUEST_OPEN, box);
        return true;
    case MailMsg_Type_REQUEST_GAIN_GIFT:
        if (box.gifts.empty()) {
            ctx.sendError(kConditionError, "This mail carries nothing to take.");
            return true;
        }
        payGifts(ctx, box.gifts);
        // The emptied list is what stops a second payout: the next request finds no gifts and is
        // refused.
        box.gifts.clear();
        box.state = MailMsg_State_GAIN_GIFT;
        mail::save(*account, box);
        ctx.changed();
        sendMail(ctx, MailMsg_Type_REQUEST_GAIN_GIFT, box);
        return true;
    case MailMsg_Type_REQUEST_DELECT: {
        box.state = MailMsg_State_DELECT_MAIL;
        // Goods not taken before are lost with the mail; deleting pays nothing out.
        box.gifts.clear();
        mail::save(*account, box);
        ctx.changed();
        MailMsg reply;
        reply.set_type(MailMsg_Type_REQUEST_DELECT);
        reply.set_mailid(box.id);
        ctx.send(MessageType::Mail, reply);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// The one handler serves the list, opening, taking and deleting, told apart by msg.type().
KV_SANDBOX_FEATURE(mail) {
    registry.onMessage<MailMsg>(MessageType::Mail, onMail);
}
