#pragma once
// The handler of server notices (type 37): every notice becomes a World line of the chat, marked as
// a notice, and one "chat line arrived" event follows each message.

#include <string>

#include "core/net/MessageHandler.h"
#include "engine/base/Geometry.h"

class NoticeMsg;

namespace eng {
class RichText;
}

class noticeDataInteract : public MessageHandler<NoticeMsg> {
public:
    static noticeDataInteract* create();
    static noticeDataInteract* getInstance();
    static void destroy();

    noticeDataInteract();
    void init() {}

    // Fills a rich text from a notice's colour markup: each text run in the colour set before it
    // (`plain` when none: black, for the paper of the notice strip), "Arial" 24, tags counting from 1. Adds
    // the text runs' bytes to `length`.
    static void setRichTextInfo(eng::RichText* richText, const std::string& text, int& length,
                                eng::Color3 plain = {0, 0, 0});

    // A parsed notice message: its kind is not told apart; every entry becomes a chat line.
    void onHandleNoticeInfo(int type, const NoticeMsg& msg);
    void onHandleGetMsg(const NoticeMsg& msg);

private:
    void handle(const NoticeMsg& msg) override;
};
