#include "core/login/LoginRoad.h"

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/net/NetworkMgr.h"

namespace LoginRoad {

bool checkExist(ServerInfo server) {
    NetworkMgr* net = NetworkMgr::getInstance();
    ServerConfig* store = ServerConfig::getInstance();
    if (net->ip == server.ip && net->port == server.port) {
        server = store->current();
    } else {
        net->clear();
    }
    net->ip = server.ip;
    net->port = server.port;
    store->current() = server;
    return UserDataInteract::getInstance()->checkIsExsit(store->loginSign(), server.sign, server.ip);
}

bool onCheckExistAnswered(bool roleExists) {
    ServerConfig* store = ServerConfig::getInstance();
    const ServerInfo& current = store->current();
    const bool sameServer = store->hasStoredDefault() && store->getDefaultServer()->index == current.index;
    const bool wipe = !sameServer || !roleExists;
    if (wipe) {
        MyUserDefault::getInstance()->deleteAllChildren();
        PveScoreRecord::getInstance()->delateAllChilds();
    }
    store->saveDefaultServer(current);
    return wipe;
}

} // namespace LoginRoad
