#pragma once
// The sandbox's framed TCP server on loopback. Port 0 picks a free port.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sandbox {

class World;
class Session;

class GameServer {
public:
    explicit GameServer(World& world) : _world(world) {}
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The port listened on, or 0 when the port cannot be had.
    int start(int port);
    void stop();
    int port() const { return _port; }

    // Connections of one address that have not logged in yet, at most; a further one is closed at once.
    static constexpr std::size_t kMaxWaitingPerAddress = 64;

private:
    void acceptLoop();
    void reap();
    std::size_t waitingFrom(std::uint32_t address);

    World& _world;
    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _acceptor;
    std::mutex _sessionsMutex;
    std::vector<std::unique_ptr<Session>> _sessions;
};

} // namespace sandbox
