#include "desktop/Services.h"

#include <filesystem>

#include "desktop/LocalServices.h"
#include "desktop/platform/DesktopPlatform.h"

namespace desktop {
namespace {
// The given address as it is (another korvane-sandbox, for several clients).
class GivenServer final : public Services {
public:
    explicit GivenServer(std::string url) : _url(std::move(url)) {}
    std::string serverUrl() const override { return _url; }

private:
    std::string _url;
};

// The sandbox inside the process, on free loopback ports, with its accounts beside the game's files.
class InProcessServer final : public Services {
public:
    std::string serverUrl() const override { return local.webBase(); }
    LocalServices local;
};
} // namespace

std::unique_ptr<Services> startServices(const ServiceSettings& settings, std::string* error) {
    installPlatform(settings.dataDir);
    if (!settings.server.empty()) {
        std::string url = settings.server;
        if (url.back() != '/') {
            url += '/';
        }
        useServices(url);
        return std::make_unique<GivenServer>(url);
    }
    auto server = std::make_unique<InProcessServer>();
    if (!server->local.start(settings.contentDir, std::filesystem::path(settings.dataDir) / "sandbox")) {
        if (error) {
            *error = "the local servers could not start";
        }
        return nullptr;
    }
    return server;
}

} // namespace desktop
