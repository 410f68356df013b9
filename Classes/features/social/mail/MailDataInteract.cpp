/*
 * Requests go out as a MailMsg carrying a type and, except for the list request, a mail id;
 * sending changes nothing in the local store. Replies and server notices arrive in handle, which
 * converts each mail they carry to a MailInfo, applies it to MailDataMgr and then posts one
 * DataChange per message. The store is written before the notification, so a listener that reads
 * it on being notified finds the new state.
 */
#include "features/social/mail/MailDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace {
bool sendMail(MailMsg::Type type, int mailId, bool withId) {
    MailMsg msg;
    msg.set_type(type);
    // The list request leaves the id field unset instead of sending 0 as if it were a mail.
    if (withId) {
        msg.set_mailid(mailId);
    }
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Mail, msg);
}
} // namespace

MailDataInteract::MailDataInteract() : MessageHandler(cscommon::MessageType::Mail) {}

MailDataInteract* MailDataInteract::create() {
    return Singleton<MailDataInteract>::adopt(std::make_unique<MailDataInteract>());
}

MailDataInteract* MailDataInteract::getInstance() {
    return Singleton<MailDataInteract>::getInstance();
}

void MailDataInteract::destroy() {
    Singleton<MailDataInteract>::destroy();
}

bool MailDataInteract::sendGetList() {
    return sendMail(MailMsg::REQUEST_LIST, 0, false);
}
bool MailDataInteract::sendOpen(int mailId) {
    return sendMail(MailMsg::REQUEST_OPEN, mailId, true);
}
bool MailDataInteract::sendDel(int mailId) {
    return sendMail(MailMsg::REQUEST_DELECT, mailId, true);
}
bool MailDataInteract::sendGetGain(int mailId) {
    return sendMail(MailMsg::REQUEST_GAIN_GIFT, mailId, true);
}

MailInfo MailDataInteract::getMailInfo(const MailMsg_MailContent& content) {
    MailInfo info;
    // Any type other than MAIL_FRIEND counts as a system mail.
    info.mailType = content.type() == MailMsg::MAIL_FRIEND ? MailType::Friend : MailType::System;
    const int state = content.mailstate();
    // A state outside 0 to Deleted is not cast; info keeps the state it was constructed with.
    if (state >= 0 && state <= static_cast<int>(MailState::Deleted)) {
        info.mailState = static_cast<MailState>(state);
    }
    for (const auto& gift : content.gift()) {
        // The count comes first and the goods id second.
        info.goods.push_back({gift.num(), gift.goodsid()});
    }
    info.mailId = content.mailid();
    info.title = content.title();
    info.sendTime = content.sendtime();
    info.content = content.content();
    return info;
}

void MailDataInteract::handle(const MailMsg& msg) {
    auto* store = MailDataMgr::getInstance();
    auto* bus = DataChangeNotification::getInstance();
    switch (msg.type()) {
    case MailMsg::REQUEST_LIST:
        for (const auto& mail : msg.mails()) {
            store->initMailListWithMailInfo(getMailInfo(mail));
        }
        // Posted even when the reply holds no mails, so listeners also learn of an empty list.
        bus->notification(DataChange::MailListReceived);
        break;
    case MailMsg::NOTICE_ADD:
        for (const auto& mail : msg.mails()) {
            store->addMail(getMailInfo(mail));
        }
        bus->notification(DataChange::MailNew);
        break;
    case MailMsg::REQUEST_DELECT:
        // The id is read from the message itself, not from its mails.
        store->delMail(msg.mailid());
        bus->notification(DataChange::MailDeleted);
        break;
    case MailMsg::REQUEST_GAIN_GIFT:
    case MailMsg::REQUEST_OPEN:
        for (const auto& mail : msg.mails()) {
            const MailInfo info = getMailInfo(mail);
            // Both replies overwrite state and goods with the server's values; only the
            // notification differs.
            store->modMail(info.mailId, info.mailState, info.goods);
        }
        bus->notification(msg.type() == MailMsg::REQUEST_OPEN ? DataChange::MailOpened
                                                              : DataChange::MailGoodsTaken);
        break;
    default:
        break;
    }
}
