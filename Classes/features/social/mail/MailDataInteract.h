#pragma once

#include "core/net/MessageHandler.h"
#include "features/social/mail/MailDataMgr.h"

class MailMsg;
class MailMsg_MailContent;

// The network side of the mailbox (message type 23): lists, opens, deletes mails and takes their
// attachments, keeping MailDataMgr in step with the server's replies.
class MailDataInteract : public MessageHandler<MailMsg> {
public:
    MailDataInteract();

    static MailDataInteract* create();
    static MailDataInteract* getInstance();
    static void destroy();
    void init() {}

    bool sendGetList();
    bool sendOpen(int mailId);
    bool sendDel(int mailId);
    bool sendGetGain(int mailId);

    static MailInfo getMailInfo(const MailMsg_MailContent& content);

private:
    void handle(const MailMsg& msg) override;
};
