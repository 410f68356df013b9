// Bullet comments of the campaign's stages: the starter comments of the content, followed by those the
// player wrote there, served in pages of a few. A request names the stage key times ten plus the page;
// pages above 8 and pages past the last comment are left unanswered, which is how the client's
// page-by-page asking comes to rest.

#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

constexpr const char* kFeature = "barrage";
constexpr const char* kTable = "config/barrageComments.xml";
constexpr int kPageSize = 6;
constexpr int kLastPage = 8;
constexpr std::size_t kMaxCharacters = 15;
constexpr std::size_t kKeptPerStage = 60; // a player's own comments of one stage, newest kept

// Characters of valid UTF-8 text without control characters; -1 for anything else.
long characterCount(const std::string& text) {
    long count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > text.size()) return -1;
        if (len == 1 && (c < 0x20 || c == 0x7F)) return -1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
        i += len;
        ++count;
    }
    return count;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

std::vector<std::string> splitLines(const std::string& joined) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < joined.size()) {
        const std::size_t end = joined.find('\n', start);
        lines.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    return joined;
}

// The content's comments for a stage: its own, or else the "any" set.
std::vector<std::string> starterComments(const cscommon::ContentFiles& content, int stageKey) {
    cscommon::XmlTable table = cscommon::XmlTable::open(content, kTable);
    std::vector<std::string> any, own;
    for (const cscommon::XmlRow stage : table.rows("stage")) {
        const std::string key = stage.text("key");
        const bool isAny = key == "any";
        if (!isAny && key != std::to_string(stageKey)) continue;
        for (const cscommon::XmlRow line : stage.rows("comment"))
            (isAny ? any : own).push_back(line.body());
    }
    table.finish();
    return own.empty() ? any : own;
}

bool onBarrage(sandbox::Context& ctx, const BarrageNewMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    if (msg.type() == BarrageNewMsg_Type_RequestMsg) {
        if (msg.stage() < 0) return true;
        const int stageKey = msg.stage() / 10;
        const int page = msg.stage() % 10;
        if (page > kLastPage) return true;
        std::vector<std::string> comments = starterComments(ctx.world().content(), stageKey);
        for (std::string& mine : splitLines(account->getText(kFeature, std::to_string(stageKey))))
            comments.push_back(std::move(mine));
        const std::size_t first = static_cast<std::size_t>(page) * kPageSize;
        if (first >= comments.size()) return true; // no more comments: nothing is answered
        BarrageNewMsg reply;
        reply.set_type(BarrageNewMsg_Type_NoticeInfo);
        reply.set_stage(stageKey);
        for (std::size_t i = first; i < comments.size() && i < first + kPageSize; ++i)
            reply.add_barragemsg(comments[i]);
        ctx.send(MessageType::BarrageNew, reply);
        return true;
    }
    if (msg.type() == BarrageNewMsg_Type_sendBarragemsg) {
        // The client shows its own comment at once and expects no answer; a comment that is not fit to
        // keep is dropped.
        if (msg.stage() <= 0 || msg.barragemsg_size() != 1) return true;
        const std::string& text = msg.barragemsg(0);
        const long characters = characterCount(text);
        if (characters <= 0 || static_cast<std::size_t>(characters) > kMaxCharacters || isBlank(text))
            return true;
        const std::string key = std::to_string(msg.stage());
        std::vector<std::string> mine = splitLines(account->getText(kFeature, key));
        mine.push_back(text);
        if (mine.size() > kKeptPerStage) mine.erase(mine.begin(), mine.end() - kKeptPerStage);
        account->setText(kFeature, key, joinLines(mine));
        ctx.changed();
        return true;
    }
    return false;
}

} // namespace

KV_SANDBOX_FEATURE(barrage) {
    registry.onMessage<BarrageNewMsg>(MessageType::BarrageNew, onBarrage);
}
