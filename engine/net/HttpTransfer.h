#pragma once
// One blocking HTTP exchange over libcurl, for worker threads (the HTTP client and the asset updater).
// HTTPS peers and host names are always verified.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class HttpMethod {
    Get,
    Post
};

struct HttpTransferRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers; // "Name: value"
    std::string body;                 // POST body
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 30;
};

struct HttpTransferResult {
    bool transferred = false; // a complete reply arrived (of any status)
    long status = 0;          // HTTP status, 0 when no reply
    std::string body;
    std::string error; // why the transfer failed, "" when it did not
};

// Sink for a streamed body; returns false to abort. Without one the body collects in the result.
using HttpBodySink = std::function<bool(const char* data, std::size_t size)>;

// Runs the exchange; stops early (with an error) once `cancel` becomes true.
HttpTransferResult runHttpTransfer(const HttpTransferRequest& request,
                                   const std::atomic<bool>* cancel = nullptr, const HttpBodySink& sink = {});

} // namespace eng
