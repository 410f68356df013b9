#pragma once
// The whole local stand-in: accounts and features (World), the game server and the web server.
// Runs inside the game by default, or alone as korvane-sandbox for several clients.

#include <filesystem>
#include <memory>
#include <string>

namespace sandbox {

class World;
class GameServer;
class WebServer;

struct SandboxOptions {
    std::filesystem::path dataDir;  // accounts live here
    std::filesystem::path assetDir; // the baked assets: tables and the update manifests
    int gamePort = 0;               // 0: a free port
    int webPort = 0;
    bool tutorialForNewLords = false; // a new role starts the tutorial road instead of having it done
};

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    bool start(const SandboxOptions& options);
    void stop();

    int gamePort() const;
    int webPort() const;
    // "http://127.0.0.1:<web port>/"
    std::string webBase() const;
    World& world();

private:
    std::unique_ptr<World> _world;
    std::unique_ptr<GameServer> _game;
    std::unique_ptr<WebServer> _web;
};

// Calls every KV_SANDBOX_FEATURE found in sandbox/features (the list is written by the build).
void registerAllFeatures(class Registry& registry);

} // namespace sandbox
