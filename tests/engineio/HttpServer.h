#pragma once
// A real HTTP server on a free loopback port, running on its own thread for the length of a test.
#include <httplib.h>

#include <string>
#include <thread>

namespace testio {

class HttpServer {
public:
    HttpServer() = default;
    ~HttpServer() { stop(); }
    httplib::Server& routes() { return _server; }
    void start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() only reaches a server whose accept loop runs; the port already queues connections.
        while (!_server.is_running())
            std::this_thread::yield();
    }
    void stop() {
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

} // namespace testio
