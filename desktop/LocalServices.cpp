#include "desktop/LocalServices.h"

#include "core/login/ServerConfig.h"
#include "core/login/UpdateSettings.h"
#include "cscommon/DurableFile.h"
#include "cscommon/Log.h"
#include "sandbox/Sandbox.h"

#include <fstream>
#include <sstream>

namespace desktop {
namespace {

constexpr const char* kPortsFile = "ports";

// The ports the sandbox of this data folder listened on last time; zero where none is known.
LocalPorts readPorts(const std::filesystem::path& dataDir) {
    LocalPorts ports;
    std::ifstream in(dataDir / kPortsFile);
    std::string name;
    int value = 0;
    while (in >> name >> value) {
        const bool usable = value > 0 && value < 65536;
        if (name == "game" && usable) ports.game = value;
        if (name == "web" && usable) ports.web = value;
    }
    return ports;
}

void writePorts(const std::filesystem::path& dataDir, const LocalPorts& ports) {
    std::ostringstream text;
    text << "game " << ports.game << "\nweb " << ports.web << "\n";
    if (!cscommon::replaceFileDurably(dataDir / kPortsFile, text.str())) {
        cscommon::logf("sandbox: the ports cannot be kept in {}; the next launch may take others",
                       dataDir.string());
    }
}

} // namespace

LocalServices::LocalServices() = default;

LocalServices::~LocalServices() {
    stop();
}

bool LocalServices::start(const std::filesystem::path& assetDir, const std::filesystem::path& dataDir) {
    _server = std::make_unique<sandbox::Sandbox>();
    sandbox::SandboxOptions options;
    options.assetDir = assetDir;
    options.dataDir = dataDir;
    // A player who starts the game for the first time is led through the tutorial.
    options.tutorialForNewLords = true;
    // The addresses stay those of the last launch, so that what the game stored of them (its default
    // server) still leads here; only when another program has taken one are new ones chosen.
    const LocalPorts kept = readPorts(dataDir);
    options.gamePort = kept.game;
    options.webPort = kept.web;
    bool started = _server->start(options);
    if (!started && (kept.game != 0 || kept.web != 0)) {
        cscommon::logf("sandbox: the ports of the last launch ({}, {}) are taken; new ones are chosen",
                       kept.game, kept.web);
        options.gamePort = 0;
        options.webPort = 0;
        started = _server->start(options);
    }
    if (!started) {
        _server.reset();
        return false;
    }
    const LocalPorts now{_server->gamePort(), _server->webPort()};
    if (now.game != kept.game || now.web != kept.web) writePorts(dataDir, now);
    useServices(_server->webBase());
    return true;
}

void LocalServices::stop() {
    if (_server) {
        _server->stop();
        _server.reset();
    }
}

std::string LocalServices::webBase() const {
    return _server ? _server->webBase() : std::string();
}

LocalPorts LocalServices::ports() const {
    return _server ? LocalPorts{_server->gamePort(), _server->webPort()} : LocalPorts{};
}

void useServices(const std::string& webBase) {
    ServerConfig::setWebLoginUrlOverride(webBase + "login.php");
    ServerConfig::setAccountCheckUrl(webBase + "YJSdkLogin.php");
    core::setUpdateBaseUrl(webBase + "update/");
}

} // namespace desktop
