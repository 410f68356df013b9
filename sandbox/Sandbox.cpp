/*
 * Builds the world, then the game and web servers on top of it, and takes them down in the reverse
 * order. A start leaves either both servers running or nothing behind: if one port cannot be had,
 * stop() drops all three objects and both ports read 0 again.
 */
#include "sandbox/Sandbox.h"

#include "cscommon/table/AssetFolders.h"

#include "cscommon/Log.h"
#include "sandbox/GameServer.h"
#include "sandbox/Lords.h"
#include "sandbox/Session.h"
#include "sandbox/WebServer.h"
#include "sandbox/World.h"

namespace sandbox {

Sandbox::Sandbox() = default;

Sandbox::~Sandbox() {
    stop();
}

bool Sandbox::start(const SandboxOptions& options) {
    stop();
    auto content = std::make_shared<cscommon::FolderFiles>(options.assetDir, cscommon::assetFolders());
    _world = std::make_unique<World>(options.dataDir, content);
    _world->accounts().load();
    _world->setTutorialForNewLords(options.tutorialForNewLords);
    registerAllFeatures(_world->registry());
    lords::populate(*_world);
    _game = std::make_unique<GameServer>(*_world);
    _web = std::make_unique<WebServer>(*_world, options.assetDir / "update", options.dataDir / "update");
    const int game = _game->start(options.gamePort);
    const int web = _web->start(options.webPort);
    // Port 0 stands for a failed start, so one server that cannot bind ends the other too.
    if (game == 0 || web == 0) {
        stop();
        return false;
    }
    _world->server().port = game;
    cscommon::logf("sandbox: game server on port {}, web on port {}, {} accounts", game, web,
                   _world->accounts().size());
    return true;
}

// Both servers work on the world, so it goes last. The null checks let this run before any start
// and twice in a row.
void Sandbox::stop() {
    if (_web) {
        _web->stop();
    }
    if (_game) {
        _game->stop();
    }
    _web.reset();
    _game.reset();
    _world.reset();
}

int Sandbox::gamePort() const {
    return _game ? _game->port() : 0;
}

int Sandbox::webPort() const {
    return _web ? _web->port() : 0;
}

std::string Sandbox::webBase() const {
    return "http://127.0.0.1:" + std::to_string(webPort()) + "/";
}

World& Sandbox::world() {
    return *_world;
}

} // namespace sandbox
