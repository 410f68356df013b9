#pragma once
// The handler of server notices (type 37): every notice becomes a World line of the chat, marked as
// a notice, and one "chat line arrived" event follows each message.

#include <string>

#include "core/net/MessageHandler.h"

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
    // (black when none), "Arial" 24, tags counting from 1. Adds the text runs' bytes to `length`.
    static void setRichTextInfo(eng::RichText* richText, const std::string& text, int& length);

private:
    void handle(const NoticeMsg& msg) override;
};
