/*
 * Turns server notices into chat lines and notice markup into coloured text runs. An incoming
 * message passes from handle through onHandleNoticeInfo to onHandleGetMsg, which hands the lines
 * to ChatManager and then raises the event. setRichTextInfo is a separate static helper that works
 * only on its arguments.
 */
#include "core/notice/noticeDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "engine/text/RichText.h"
#include "features/social/chat/ChatInfo.h"
#include "features/social/chat/ChatManager.h"
#include "ui/GameTools.h"

#include <vector>

namespace {

constexpr const char* kNoticeFont = "Arial";
constexpr float kNoticeSize = 24;
constexpr std::uint8_t kOpaque = 255;

// "r,g,b" in decimal; each part keeps its low 8 bits, a missing part reads 0.
eng::Color3 colourOf(const std::string& value) {
    int parts[3] = {0, 0, 0};
    std::size_t part = 0;
    bool negative = false;
    long current = 0;
    for (const char c : value) {
        if (c == ',') {
            // A comma closes a part, and stopping at the third keeps the index inside the array.
            // "300,-1" gives 44, 255, 0: 300 keeps its low 8 bits, -1 becomes 255 and the missing
            // part stays 0.
            parts[part] = static_cast<int>(negative ? -current : current);
            if (++part == 3) {
                break;
            }
            current = 0;
            negative = false;
        } else if (c == '-' && current == 0) {
            negative = true;
        } else if (c >= '0' && c <= '9') {
            // 65536 is a multiple of 256, so the remainder keeps the low 8 bits while a long row
            // of digits cannot overflow.
            current = (current * 10 + (c - '0')) % 65536; // the low bits are all that count
        }
    }
    // The last part usually has no comma after it and is stored here; after a third comma there is
    // nothing left to store.
    if (part < 3) {
        parts[part] = static_cast<int>(negative ? -current : current);
    }
    const auto low = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    return {low(parts[0]), low(parts[1]), low(parts[2])};
}

} // namespace

noticeDataInteract* noticeDataInteract::create() {
    return Singleton<noticeDataInteract>::getInstance();
}

noticeDataInteract* noticeDataInteract::getInstance() {
    return Singleton<noticeDataInteract>::getInstance();
}

void noticeDataInteract::destroy() {
    Singleton<noticeDataInteract>::destroy();
}

noticeDataInteract::noticeDataInteract() : MessageHandler<NoticeMsg>(cscommon::MessageType::Notice) {}

void noticeDataInteract::handle(const NoticeMsg& msg) {
    onHandleNoticeInfo(msg.type(), msg);
}

void noticeDataInteract::onHandleNoticeInfo(int, const NoticeMsg& msg) {
    onHandleGetMsg(msg);
}

void noticeDataInteract::onHandleGetMsg(const NoticeMsg& msg) {
    for (const auto& notice : msg.noticeinfo()) {
        ChatInfo line;
        line.chatType = ChatChannel::World;
        line.sendMsg = notice.sendmsg();
        line.rich = true; // a notice carries colour markup
        ChatManager::getInstance()->setChatInfoBackup(line);
    }
    // Raised after the loop, when all lines of the message have been handed over. A message
    // without entries raises it too.
    DataChangeNotification::getInstance()->notification(DataChange::ChatLineArrived);
}

void noticeDataInteract::setRichTextInfo(eng::RichText* richText, const std::string& text, int& length,
                                         eng::Color3 plain) {
    if (!richText) {
        return;
    }
    richText->setFixedSize(true);
    // The marquee's addRichText sets a position but no anchor; with the lower left corner as
    // origin, a waiting text begins at the strip's right edge.
    richText->setAnchorPoint({0, 0});
    eng::Color3 colour = plain;
    int tag = 1;
    std::vector<KVRichTextInfo> runs;
    GameTools::getRichChange(text, runs);
    for (const KVRichTextInfo& run : runs) {
        if (run.kind == KVRichTextInfo::Color) {
            colour = colourOf(run.text);
        } else if (run.kind == KVRichTextInfo::Plain) {
            // Counts bytes, not characters, and adds to the caller's value, so the caller must set
            // a starting value.
            length += static_cast<int>(run.text.size());
            richText->pushRun({.tag = tag,
                               .color = colour,
                               .opacity = kOpaque,
                               .text = run.text,
                               .font = kNoticeFont,
                               .size = kNoticeSize});
            ++tag;
            // A colour holds for one text run only: after red, "A", "B", the "A" is red and "B" is
            // plain.
            colour = plain;
        }
        // Links and sliders are not shown in notices.
    }
}
