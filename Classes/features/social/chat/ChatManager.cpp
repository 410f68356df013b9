/*
 * Holds chat lines in two stages: receive buffers, filled by the line's own channel, and page
 * histories, filled by the page the caller names. Both getters return the stored vectors by
 * reference, so a caller that clears or edits the result changes the store itself.
 */
#include "features/social/chat/ChatManager.h"

#include "core/Singleton.h"

namespace {
// Appends and drops the oldest lines until the limit holds (0: no limit).
void appendTrimmed(std::vector<ChatInfo>& lines, const ChatInfo& line, std::size_t limit) {
    lines.push_back(line);
    if (limit > 0 && lines.size() > limit) {
        // Erases just the surplus from the front: with a limit of 100, the 101st line removes one,
        // the oldest.
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - limit));
    }
}
} // namespace

ChatManager* ChatManager::getInstance() {
    return Singleton<ChatManager>::getInstance();
}

void ChatManager::destroy() {
    Singleton<ChatManager>::destroy();
}

void ChatManager::setChatInfoBackup(const ChatInfo& line) {
    // A guild line is therefore held twice, here and in the guild buffer, and emptying one leaves
    // the other untouched.
    appendTrimmed(m_allBuffer, line, kAllBufferLimit);
    switch (line.chatType) {
    case ChatChannel::Guild:
        appendTrimmed(m_guildBuffer, line, kGuildBufferLimit);
        break;
    case ChatChannel::Qualifying:
        appendTrimmed(m_qualifyingBuffer, line, kQualifyingBufferLimit);
        break;
    case ChatChannel::Private:
        // Limit 0 keeps every private line until the buffer is emptied, though the private history
        // later keeps only the newest 50.
        appendTrimmed(m_privateBuffer, line, 0);
        break;
    default:
        break;
    }
}

std::vector<ChatInfo>& ChatManager::getChatInfoBackup(ChatChannel channel) {
    switch (channel) {
    case ChatChannel::World:
        return m_allBuffer;
    case ChatChannel::Private:
        return m_privateBuffer;
    case ChatChannel::Guild:
        return m_guildBuffer;
    case ChatChannel::Qualifying:
        return m_qualifyingBuffer;
    default:
        // System and CustomerService have no buffer of their own, so clearing this result would
        // wipe the World history.
        return m_worldHistory;
    }
}

void ChatManager::setChatInfo(const ChatInfo& line, ChatChannel page) {
    switch (page) {
    case ChatChannel::World:
        appendTrimmed(m_worldHistory, line, kWorldHistoryLimit);
        break;
    case ChatChannel::Guild:
        appendTrimmed(m_guildHistory, line, kGuildHistoryLimit);
        break;
    case ChatChannel::Qualifying:
        appendTrimmed(m_qualifyingHistory, line, kQualifyingHistoryLimit);
        break;
    case ChatChannel::Private:
        appendTrimmed(m_privateHistory, line, kPrivateHistoryLimit);
        break;
    default:
        break;
    }
}

std::vector<ChatInfo>& ChatManager::getChatInfo(ChatChannel channel) {
    switch (channel) {
    case ChatChannel::Private:
        return m_privateHistory;
    case ChatChannel::Guild:
        return m_guildHistory;
    case ChatChannel::Qualifying:
        return m_qualifyingHistory;
    default:
        return m_worldHistory;
    }
}
