#pragma once
// The steps of the login road that the login scene and the server list share.

#include "core/login/ServerInfo.h"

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

} // namespace LoginRoad
