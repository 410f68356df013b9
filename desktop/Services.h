#pragma once
// The outside world the game talks to, as the desktop provides it: with --server the given address;
// without it a sandbox started inside the process, together with the stand-in of the account SDK.
// The host starts the services before the game launches and stops them after it has ended.
#include <memory>
#include <string>

namespace desktop {

struct ServiceSettings {
    std::string server; // empty: start the sandbox in the process
    std::string dataDir, contentDir, account;
    bool headless = false;
};

class Services {
public:
    virtual ~Services() = default;
    // Base address of the account check, web login and update manifest.
    virtual std::string serverUrl() const = 0;
};

// Null with a reason when a service cannot start.
std::unique_ptr<Services> startServices(const ServiceSettings& settings, std::string* error);

} // namespace desktop
