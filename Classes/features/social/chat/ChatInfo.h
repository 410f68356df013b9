#pragma once

#include <string>

// The channel of a chat line, numbered as on the wire. The chat window has pages for the first four.
enum class ChatChannel : int {
    World = 0,
    Private = 1,
    Guild = 2,
    Qualifying = 3, // the ranked room
    System = 4,
    CustomerService = 5,
};

// One chat line. Rich lines (system notices) carry colour markup and are drawn as rich text.
struct ChatInfo {
    ChatChannel chatType = ChatChannel::World;
    std::string sendRoleName;
    std::string sendMsg;
    std::string accepterName; // private lines only
    int accepterId = -1;      // private lines only
    int sendRoleId = -1;
    bool rich = false;
};
