/*
 * Holds one process-wide address; updateBaseUrl gives the local default until setUpdateBaseUrl
 * replaces it.
 */
#include "core/login/UpdateSettings.h"

namespace core {

namespace {
std::string& base() {
    static std::string url = "http://127.0.0.1:8700/update/";
    return url;
}
} // namespace

void setUpdateBaseUrl(std::string url) {
    base() = std::move(url);
}

const std::string& updateBaseUrl() {
    return base();
}

} // namespace core
