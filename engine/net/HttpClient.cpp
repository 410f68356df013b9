#include "engine/net/HttpClient.h"

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

#include <atomic>

namespace eng {
namespace {

std::mutex& posterMutex() {
    static std::mutex mutex;
    return mutex;
}

MainThreadPoster& posterSlot() {
    static MainThreadPoster poster;
    return poster;
}

std::unique_ptr<HttpClient>& sharedClient() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

constexpr long FirstErrorStatus = 400;

} // namespace

// State that outlives the client for as long as a worker step or a posted delivery still refers to it.
struct HttpClient::Shared {
    MainThreadPoster poster;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<HttpRequest> queue;
    std::size_t running = 0;
    std::atomic<bool> stopping{false};
};

HttpClient* HttpClient::getInstance() {
    auto& client = sharedClient();
    if (!client) client = std::make_unique<HttpClient>(defaultMainThreadPoster());
    return client.get();
}

void HttpClient::destroyInstance() {
    // Move out first: a callback of the client may call this again while the client is being torn down.
    auto client = std::move(sharedClient());
    client.reset();
}

void setDefaultMainThreadPoster(MainThreadPoster poster) {
    std::lock_guard lock(posterMutex());
    posterSlot() = std::move(poster);
}

MainThreadPoster defaultMainThreadPoster() {
    {
        std::lock_guard lock(posterMutex());
        if (posterSlot()) return posterSlot();
    }
    // The scheduler's queue, taken here on the main thread, so that workers never create the director.
    Scheduler* scheduler = &Director::get().getScheduler();
    return [scheduler](std::function<void()> fn) { scheduler->runOnMainThread(std::move(fn)); };
}

HttpClient::HttpClient(MainThreadPoster poster) : _shared(std::make_shared<Shared>()) {
    _shared->poster = std::move(poster);
    _worker = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_shared->mutex);
        _shared->stopping = true;
        _shared->queue.clear();
    }
    _shared->wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void HttpClient::send(HttpRequest request) {
    {
        std::lock_guard lock(_shared->mutex);
        if (_shared->stopping) return;
        _shared->queue.push_back(std::move(request));
    }
    _shared->wake.notify_one();
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->queue.size() + _shared->running;
}

void HttpClient::workerLoop() {
    std::shared_ptr<Shared> shared = _shared;
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping) return;
            request = std::move(shared->queue.front());
            shared->queue.pop_front();
            ++shared->running;
        }
        HttpTransferRequest transfer{request.method, request.url, request.headers,
                                     request.body,   10,          request.timeoutSeconds};
        HttpTransferResult result = runHttpTransfer(transfer, &shared->stopping);

        auto response = std::make_shared<HttpResponse>();
        response->tag = request.tag;
        response->status = result.status;
        if (!result.transferred) {
            response->outcome = HttpOutcome::NoReply;
            response->error = result.error;
        } else if (result.status >= FirstErrorStatus) {
            response->outcome = HttpOutcome::Failed;
            response->error = "HTTP " + std::to_string(result.status);
            response->body = std::move(result.body);
        } else {
            response->outcome = HttpOutcome::Body;
            response->body = std::move(result.body);
        }

        auto callback =
            std::make_shared<std::function<void(const HttpResponse&)>>(std::move(request.onResponse));
        bool deliver = false;
        {
            std::lock_guard lock(shared->mutex);
            --shared->running;
            deliver = static_cast<bool>(shared->poster);
        }
        if (deliver) {
            // The delivery holds the shared state, not the client, so the client may be gone by then. It is
            // posted even when it will be dropped: what the callback captures is released on the main thread.
            shared->poster([shared, callback, response] {
                if (shared->stopping || !*callback) return;
                (*callback)(*response);
            });
        }
    }
}

} // namespace eng
