#pragma once
// The steps of the login road that the login scene and the server list share.

#include "core/login/ServerInfo.h"

#include <functional>

namespace eng {
class Node;
}
class WaitingFor;

namespace LoginRoad {

// Points the network client at the server and asks it whether the account has a role there. A
// connection still open to another address is dropped first, so the check never goes to the
// server picked before. Picking the server the client points at already keeps the sign of the
// last check.
bool checkExist(ServerInfo server);

// After the check-exist reply, before entering: the local settings and campaign record belong to
// one account on one server, so they are wiped when that changes: no default was stored yet, the
// default was another server, or the account has no role here yet. Then the server becomes the
// default. True when the wipe happened.
bool onCheckExistAnswered(bool roleExists);

// The wait for the check-exist answer, owned by `owner`: onAnswer(roleExists) on the answer. A server that
// cannot be reached ends it at once, telling the player so; no answer in `seconds` ends it too. Either way
// the overlay goes and the player has his buttons back.
constexpr int kTipServerUnreachable = 36;
WaitingFor* waitForCheckExist(eng::Node* owner, std::function<void(bool)> onAnswer, unsigned seconds);
// The wait for the game login's answer (the home scene's arrival), owned by `owner`: a refusal or no answer
// in 20 s ends it and gives the player his buttons back through onFail; no answer also tells him so.
WaitingFor* waitForLogin(eng::Node* owner, std::function<void()> onFail);
// The network client could not connect: ends the check-exist wait, if one is open, telling the player.
void onServerUnreachable();

} // namespace LoginRoad
