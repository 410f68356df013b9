#pragma once
// What the account service answers to a web login, a registration or a sign check, read from its JSON.
// The body comes from the network: any text gives a reply, never a crash.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/login/ServerInfo.h"

struct WebLoginReply {
    enum Shape {
        Broken = 0,   // not a JSON object
        NoCode = 1,   // an object without a whole-number "recode"
        Refused = 2,  // "recode" is not 0; `error` may tell the player why
        Accepted = 3, // "recode" is 0
    };
    Shape shape = Broken;
    int recode = 0;
    std::string error;
    std::optional<std::string> loginSign;
    // The "server" list when there is one, of at most 200 entries. An entry is left out, with a log line,
    // unless it has a whole index from 0, an address, a port from 1 to 65535, a name of 1 to 64 bytes and,
    // when it has one, a state that is one of ServerInfo's.
    std::optional<std::vector<ServerInfo>> servers;

    static WebLoginReply parse(std::string_view body);
};
