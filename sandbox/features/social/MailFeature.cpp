// The mailbox: every new role finds the welcome mails; a list request answers the mails that are
// not deleted, with their state. Mail states are kept under "mail"/"state.<index>".

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "mail";
const char* const kTable = "config/mail/welcomeMail.xml";
constexpr int kFirstMailId = 1;

bool onMail(sandbox::Context& ctx, const MailMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != MailMsg_Type_REQUEST_LIST) {
        return false;
    }
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
    MailMsg reply;
    reply.set_type(MailMsg_Type_REQUEST_LIST);
    int id = kFirstMailId;
    for (const auto row : table.rows("mail")) {
        const int state = account->getInt(kFeature, "state." + std::to_string(id), MailMsg_State_NEW_MAIL);
        if (state != MailMsg_State_DELECT_MAIL) {
            auto* mail = reply.add_mails();
            mail->set_mailid(id);
            mail->set_type(MailMsg_MailType_MAIL_SYSTEM);
            mail->set_mailstate(static_cast<MailMsg_State>(state));
            mail->set_title(row.text("title"));
            mail->set_content(row.text("content"));
            mail->set_sendtime(row.text("sendTime"));
            if (state != MailMsg_State_GAIN_GIFT) {
                for (const auto gift : row.rows("gift")) {
                    auto* g = mail->add_gift();
                    g->set_goodsid(gift.text("goodsId"));
                    g->set_num(gift.integer("num"));
                }
            }
        }
        ++id;
    }
    table.finish();
    ctx.send(MessageType::Mail, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(mail) {
    registry.onMessage<MailMsg>(MessageType::Mail, onMail);
}
