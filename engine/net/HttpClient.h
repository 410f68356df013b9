#pragma once
// Asynchronous HTTP GET and POST. Requests run in order on the client's worker thread; each reply is
// handed to the request's callback on the main thread, through the poster the client was given.
//
// Lifetimes: a request holds its callback, and so whatever the callback captures (the window that asked),
// until the reply has been delivered or dropped. A client may be destroyed at any time, also inside one of
// its own callbacks: transfers in flight are aborted and undelivered replies are dropped.
#include "engine/net/HttpTransfer.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Runs a function on the main thread, later, in the order of the calls. Callable from any thread.
using MainThreadPoster = std::function<void(std::function<void()>)>;
// The poster that clients and the asset updater use when given none: the scheduler's run-on-main-thread
// queue, unless another one was set (tests set their own). Call the getter on the main thread.
void setDefaultMainThreadPoster(MainThreadPoster poster);
MainThreadPoster defaultMainThreadPoster();

// What came back: no reply at all (no connection, time-out), a reply with an error status, or a body.
enum class HttpOutcome {
    NoReply = 0,
    Failed = 1,
    Body = 2
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NoReply;
    long status = 0;
    std::string body;
    std::string error; // curl's reason, or "HTTP <status>"
    std::string tag;   // the request's tag
    bool succeeded() const { return outcome == HttpOutcome::Body; }
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers; // "Name: value"
    std::string body;
    std::string tag;
    long timeoutSeconds = 30;
    std::function<void(const HttpResponse&)> onResponse;
};

class HttpClient {
public:
    // The shared client, using the default poster.
    static HttpClient* getInstance();
    static void destroyInstance();

    explicit HttpClient(MainThreadPoster poster);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);
    // Requests queued or running.
    std::size_t pendingCount() const;

private:
    struct Shared;
    void workerLoop();

    std::shared_ptr<Shared> _shared;
    std::thread _worker;
};

} // namespace eng
