/*
 * Carries a login from the picked server to the game's answer. checkExist stores the server as
 * current and sends the question, waitForCheckExist turns the reply into a yes or no, and
 * onCheckExistAnswered then compares the current server with the stored default. The waits end on
 * DataChange events or on time. A connection failure reaches the open check wait through a shared
 * static record.
 */
#include "core/login/LoginRoad.h"

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/net/NetworkMgr.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

#include <utility>

namespace LoginRoad {

bool checkExist(ServerInfo server) {
    NetworkMgr* net = NetworkMgr::getInstance();
    ServerConfig* store = ServerConfig::getInstance();
    if (net->ip == server.ip && net->port == server.port) {
        // The caller's copy may carry an older sign, so the stored entry, with the sign of the
        // last check, replaces it when ip and port both match.
        server = store->current();
    } else {
        net->clear();
    }
    net->ip = server.ip;
    net->port = server.port;
    // Must be stored before the reply arrives, because onCheckExistAnswered reads the server from
    // here.
    store->current() = server;
    return UserDataInteract::getInstance()->checkIsExsit(store->loginSign(), server.sign, server.ip);
}

bool onCheckExistAnswered(bool roleExists) {
    ServerConfig* store = ServerConfig::getInstance();
    const ServerInfo& current = store->current();
    const bool sameServer = store->hasStoredDefault() && store->getDefaultServer()->index == current.index;
    // A server list that was damaged and set aside forgot its default; the settings and the campaign record
    // stand on their own and are kept.
    const bool unknown = !store->hasStoredDefault() && store->wasSetAside();
    // With default index 2 and a role present, current index 2 keeps the data and index 5 wipes
    // it. With no default stored, the data is kept only if the list was set aside. Without a role
    // it is wiped in every case.
    const bool wipe = !roleExists || (!sameServer && !unknown);
    if (wipe) {
        MyUserDefault::getInstance()->deleteAllChildren();
        PveScoreRecord::getInstance()->delateAllChilds();
    }
    // Has to follow the comparison above: saved earlier, the default would equal the current
    // server and a change would go unnoticed.
    store->saveDefaultServer(current);
    return wipe;
}

namespace {
// The open check-exist wait, and whether the server turned out unreachable while it waited.
struct CheckWait {
    // Weak, because the wait belongs to its owner node and may be gone when a connection failure
    // is reported.
    eng::WeakPtr<WaitingFor> wait;
    bool unreachable = false;
};
CheckWait& checkWait() {
    static CheckWait current;
    return current;
}
} // namespace

WaitingFor* waitForCheckExist(eng::Node* owner, std::function<void(bool)> onAnswer, unsigned seconds) {
    WaitingFor* wait = WaitingFor::show({.owner = owner,
                                         .success = DataChange::LoginRoleExists,
                                         .onSuccess = [onAnswer] { onAnswer(true); },
                                         .failure = DataChange::LoginNoRole,
                                         .onFailure = [onAnswer] { onAnswer(false); },
                                         .onTimeout =
                                             [] {
                                                 // Reads the flag and resets it in one step, so one
                                                 // unreachable report selects the message only once.
                                                 if (std::exchange(checkWait().unreachable, false)) {
                                                     MessageBoxKv::show(kTipServerUnreachable);
                                                 } else {
                                                     MessageBoxKv::show(Tip::NoAnswer);
                                                 }
                                             },
                                         .seconds = seconds});
    // Replaces the record of an earlier wait and clears its flag, so a failure noted for that one
    // cannot change this one's message.
    checkWait() = {eng::WeakPtr<WaitingFor>(wait), false};
    return wait;
}

WaitingFor* waitForLogin(eng::Node* owner, std::function<void()> onFail) {
    constexpr unsigned kLoginSeconds = 20;
    return WaitingFor::show({.owner = owner,
                             .success = DataChange::LoginComplete,
                             .failure = DataChange::LoginFailed,
                             .onFailure = onFail,
                             .onTimeout =
                                 [onFail] {
                                     // The buttons come back before the message box opens; a
                                     // refusal runs onFail alone, without a box from here.
                                     onFail();
                                     MessageBoxKv::show(Tip::NoAnswer);
                                 },
                             .seconds = kLoginSeconds});
}

void onServerUnreachable() {
    CheckWait& current = checkWait();
    // A failure reported with no wait open, or after the answer came, changes nothing.
    if (WaitingFor* wait = current.wait.get(); wait && !wait->isFinished()) {
        // Set before the wait is ended, since its timeout callback reads the flag to choose
        // between the two messages.
        current.unreachable = true;
        wait->onTimeOut(0);
    }
}

} // namespace LoginRoad
