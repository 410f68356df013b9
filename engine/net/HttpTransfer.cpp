/*
 * Performs one libcurl exchange on the calling thread: runHttpTransfer configures a handle,
 * curl_easy_perform blocks, and curl calls back into onData and onProgress meanwhile. Both
 * callbacks reach the cancel flag through one TransferState, which also leads onData to the sink
 * or the result's body. Either callback can end the exchange, which then comes back as error text
 * in the result.
 */
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace eng {
namespace {

// Borrowed pointers only; they have to stay valid until curl_easy_perform returns.
struct TransferState {
    const std::atomic<bool>* cancel;
    const HttpBodySink* sink;
    std::string* body;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    std::size_t bytes = size * count;
    // Accepting fewer bytes than were offered makes curl fail the transfer, so 0 is the abort
    // signal, for a cancel here and for a refusing sink below.
    if (state->cancel && state->cancel->load()) return 0;
    if (*state->sink) return (*state->sink)(data, bytes) ? bytes : 0;
    state->body->append(data, bytes);
    return bytes;
}

// Curl also calls this while no data arrives, so a cancel ends a stalled exchange that onData
// would never see. Non-zero aborts.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    return state->cancel && state->cancel->load() ? 1 : 0;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpTransferResult runHttpTransfer(const HttpTransferRequest& request, const std::atomic<bool>* cancel,
                                   const HttpBodySink& sink) {
    initialiseCurlOnce();
    HttpTransferResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    TransferState state{cancel, &sink, &result.body};
    struct curl_slist* headerList = nullptr;
    for (const auto& h : request.headers)
        headerList = curl_slist_append(headerList, h.c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, &curl_slist_free_all);

    CURL* c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &state);
    // Progress callbacks are off by default; without this line onProgress would not run.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (headerList) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // Curl keeps this pointer without copying, so the request's body must outlive the
        // transfer. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    // CURLE_OK means the exchange completed, whatever the server answered: a 404 also sets
    // transferred, and the caller judges the status.
    if (code == CURLE_OK) {
        result.transferred = true;
    } else {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        // A partial body is dropped, but bytes already handed to a sink are not taken back.
        result.body.clear();
    }
    return result;
}

} // namespace eng
