#pragma once
// The local stand-in servers inside the game process: starts the sandbox on loopback ports and points the
// login road (web login, account check, update manifests) at it. The ports are free ones on the first
// launch of a data folder and the same ones on every later launch (kept in its file "ports").

#include <filesystem>
#include <memory>
#include <string>

namespace sandbox {
class Sandbox;
}

namespace desktop {

struct LocalPorts {
    int game = 0;
    int web = 0;
};

class LocalServices {
public:
    LocalServices();
    ~LocalServices();

    bool start(const std::filesystem::path& assetDir, const std::filesystem::path& dataDir);
    void stop();
    // "http://127.0.0.1:<port>/", empty before start.
    std::string webBase() const;
    LocalPorts ports() const;
    sandbox::Sandbox* server() { return _server.get(); }

private:
    std::unique_ptr<sandbox::Sandbox> _server;
};

// Points the login road at servers elsewhere (another korvane-sandbox, for several clients).
void useServices(const std::string& webBase);

} // namespace desktop
