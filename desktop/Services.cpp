#include "desktop/Services.h"

#include "desktop/LocalServices.h"
#include "desktop/platform/DesktopPlatform.h"

#include <filesystem>

namespace desktop {
namespace {
std::string asBase(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

// Servers elsewhere: the login road points at the given address.
class GivenServer final : public Services {
public:
    explicit GivenServer(std::string url) : _url(asBase(std::move(url))) { useServices(_url); }
    std::string serverUrl() const override { return _url; }

private:
    std::string _url;
};

// The sandbox inside the process, on free loopback ports, with its state in the data folder.
class InProcessSandbox final : public Services {
public:
    bool start(const ServiceSettings& s) {
        const std::filesystem::path data = std::filesystem::path(s.dataDir) / "sandbox";
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        return _local.start(s.contentDir, data);
    }
    std::string serverUrl() const override { return _local.webBase(); }

private:
    LocalServices _local;
};
} // namespace

std::unique_ptr<Services> startServices(const ServiceSettings& settings, std::string* error) {
    // The device name and the key of the stored signs come first: the login road reads them on launch.
    installPlatform(settings.dataDir);
    if (!settings.server.empty()) return std::make_unique<GivenServer>(settings.server);
    auto local = std::make_unique<InProcessSandbox>();
    if (!local->start(settings)) {
        if (error) *error = "the local sandbox did not start (try --server URL)";
        return nullptr;
    }
    return local;
}

} // namespace desktop
