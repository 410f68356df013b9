#pragma once
// Where the hot update finds the remote manifests; the host sets it (the local stand-in by default).

#include <string>

namespace core {
void setUpdateBaseUrl(std::string url);
const std::string& updateBaseUrl();
} // namespace core
