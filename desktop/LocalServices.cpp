#include "desktop/LocalServices.h"

#include "core/login/ServerConfig.h"
#include "core/login/UpdateSettings.h"
#include "sandbox/Sandbox.h"

namespace desktop {

LocalServices::LocalServices() = default;

LocalServices::~LocalServices() {
    stop();
}

bool LocalServices::start(const std::filesystem::path& assetDir, const std::filesystem::path& dataDir) {
    _server = std::make_unique<sandbox::Sandbox>();
    sandbox::SandboxOptions options;
    options.assetDir = assetDir;
    options.dataDir = dataDir;
    if (!_server->start(options)) {
        _server.reset();
        return false;
    }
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

void useServices(const std::string& webBase) {
    ServerConfig::setWebLoginUrlOverride(webBase + "login.php");
    ServerConfig::setAccountCheckUrl(webBase + "YJSdkLogin.php");
    core::setUpdateBaseUrl(webBase + "update/");
}

} // namespace desktop
