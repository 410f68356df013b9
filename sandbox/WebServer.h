#pragma once
// The sandbox's HTTP side on loopback: the web login ("login.php": register, sign, login and
// channel), the account check of the account SDK ("YJSdkLogin.php") and the update manifests
// ("update/..."), served from the assets the client ships so that an unchanged install is up to
// date.

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace sandbox {

class World;

class WebServer {
public:
    // updateDir: what the client ships; stagedDir: a newer update put there by hand or by a test.
    WebServer(World& world, std::filesystem::path updateDir, std::filesystem::path stagedDir);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // The port listened on (0 picks a free one), or 0 on failure.
    int start(int port);
    void stop();
    int port() const { return _port; }

    // The JSON answer of one web-login form, for the server and for tests.
    std::string answerLogin(const std::string& kind, const std::string& user, const std::string& password,
                            const std::string& sign);
    // The JSON answer of the account SDK's check of a channel login: the channel, its user id and his
    // session token. The first token checked for a platform account becomes its own (the device that
    // made it keeps it); later checks must bring that token. A channel login is let in only within
    // kCheckLifetime seconds of a successful check of its user, once per check.
    std::string answerAccountCheck(const std::string& channel, const std::string& uin,
                                   const std::string& session);
    static constexpr int kCheckLifetime = 60;

private:
    struct Impl;
    World& _world;
    std::filesystem::path _updateDir;
    std::filesystem::path _stagedDir;
    std::unique_ptr<Impl> _impl;
    std::thread _thread;
    int _port = 0;
};

} // namespace sandbox
