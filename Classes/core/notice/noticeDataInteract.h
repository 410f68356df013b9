#pragma once
// The handler of server notices (type 37): every notice becomes a World line of the chat, marked as
// a notice, and one "chat line arrived" event follows each message.

#include "core/net/MessageHandler.h"

class NoticeMsg;

class noticeDataInteract : public MessageHandler<NoticeMsg> {
public:
    static noticeDataInteract* create();
    static noticeDataInteract* getInstance();
    static void destroy();

    noticeDataInteract();
    void init() {}

private:
    void handle(const NoticeMsg& msg) override;
};
