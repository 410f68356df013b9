#include "desktop/Services.h"

namespace desktop {
namespace {
// The given address as it is. The in-process sandbox and the account stand-in start here once they
// exist; until then a game without --server has no server to talk to.
class GivenServer final : public Services {
public:
    explicit GivenServer(std::string url) : _url(std::move(url)) {}
    std::string serverUrl() const override { return _url; }

private:
    std::string _url;
};
} // namespace

std::unique_ptr<Services> startServices(const ServiceSettings& settings, std::string*) {
    return std::make_unique<GivenServer>(settings.server);
}

} // namespace desktop
