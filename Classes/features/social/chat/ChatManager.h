#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "features/social/chat/ChatInfo.h"

// The chat lines of this login. Received lines wait in receive buffers until a chat window drains them
// into one history per page; the histories outlive the windows, so a window opened later starts from them.
class ChatManager {
public:
    static constexpr std::size_t kAllBufferLimit = 100;
    static constexpr std::size_t kGuildBufferLimit = 100;
    static constexpr std::size_t kQualifyingBufferLimit = 30;
    static constexpr std::size_t kWorldHistoryLimit = 100;
    static constexpr std::size_t kGuildHistoryLimit = 100;
    static constexpr std::size_t kPrivateHistoryLimit = 50;
    static constexpr std::size_t kQualifyingHistoryLimit = 30;

    static ChatManager* getInstance();
    static void destroy();
    bool init() { return true; }

    // Every line goes to the all-lines buffer; guild, private and qualifying lines also to their own.
    void setChatInfoBackup(const ChatInfo& line);
    // World: the all-lines buffer; Private, Guild, Qualifying: their buffers; others: the World history.
    std::vector<ChatInfo>& getChatInfoBackup(ChatChannel channel);

    // Appends to the history of the given page (not the line's own channel); other channels store nothing.
    void setChatInfo(const ChatInfo& line, ChatChannel page);
    // Private, Guild, Qualifying: their histories; any other channel: the World history.
    std::vector<ChatInfo>& getChatInfo(ChatChannel channel);

    const std::string& getPreChatId() const { return m_preChatId; }
    void setPreChatId(const std::string& name) { m_preChatId = name; }

private:
    std::vector<ChatInfo> m_allBuffer, m_guildBuffer, m_privateBuffer, m_qualifyingBuffer;
    std::vector<ChatInfo> m_worldHistory, m_guildHistory, m_privateHistory, m_qualifyingHistory;
    std::string m_preChatId;
};
