#pragma once
// Everything the sandbox's handlers share: the accounts, the registered features, the game's
// tables, and which connection plays which account. One lock covers it all; the game server holds
// it while a handler runs and the web server while it answers a request.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "cscommon/table/ContentFiles.h"
#include "sandbox/AccountStore.h"
#include "sandbox/Feature.h"

namespace sandbox {

class Session;

struct ServerEntry {
    int index = 1;
    std::string name = "Sandbox";
    std::string host = "127.0.0.1";
    int port = 0;
    int state = 1;
};

class World {
public:
    World(std::filesystem::path dataDir, std::shared_ptr<const cscommon::ContentFiles> content);

    std::mutex& mutex() { return _mutex; }
    AccountStore& accounts() { return _accounts; }
    Registry& registry() { return _registry; }
    const Registry& registry() const { return _registry; }
    const cscommon::ContentFiles& content() const { return *_content; }
    ServerEntry& server() { return _server; }
    const ServerEntry& server() const { return _server; }

    // The connection playing the account, or null.
    Session* sessionOf(int accountId) const;
    void bind(int accountId, Session* session);
    void unbind(Session* session);
    // Every connection that plays an account, with that account's id.
    void forEachSession(const std::function<void(int accountId, Session&)>& fn) const;

    // Seconds since the epoch; replaceable by tests.
    std::int64_t now() const;
    void setClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }

    // State a feature keeps for this world while it runs (its fights, its queues), under the feature's
    // name; empty until the feature puts something there. It ends with the world.
    std::shared_ptr<void>& featureState(const std::string& feature) { return _featureState[feature]; }

    // Whether a new role starts with the tutorial still to play (the game's own sandbox) or with it done.
    void setTutorialForNewLords(bool on) { _tutorialForNewLords = on; }
    bool tutorialForNewLords() const { return _tutorialForNewLords; }

    // Gives a role to the account: the starting team, goods and money of config/newRole.xml, the
    // tutorial over unless the lord plays its road, then every feature's new-account hook (which may
    // read the played guides: empty on the road).
    void createRole(Account& account, const std::string& name, int sex);

private:
    std::mutex _mutex;
    AccountStore _accounts;
    Registry _registry;
    std::shared_ptr<const cscommon::ContentFiles> _content;
    ServerEntry _server;
    std::map<int, Session*> _sessions;
    std::function<std::int64_t()> _clock;
    bool _tutorialForNewLords = false;
    std::map<std::string, std::shared_ptr<void>> _featureState;
};

} // namespace sandbox
