#pragma once

#include <string>

// One game server of the web login's list.
struct ServerInfo {
    enum State {
        New = 0,
        Normal = 1,
        Closed = 2
    }; // Closed: not enterable

    int index = 0; // unique within a list; the zone id
    int port = 0;
    std::string ip;
    std::string name;
    std::string sign; // handed out by the game server at check-exist, expected back at login; secret
    std::string loginTime;
    int state = 0;
};
