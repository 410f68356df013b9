/*
 * Accepts loopback connections on a thread of its own and gives each one it keeps a Session. The
 * accept thread and the thread that calls stop share the session list, so _sessionsMutex guards
 * it. Finished sessions stay in the list until the next connection arrives or the server stops.
 */
#include "sandbox/GameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cscommon/Log.h"
#include "sandbox/Session.h"

namespace sandbox {

GameServer::~GameServer() {
    stop();
}

int GameServer::start(int port) {
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listenFd < 0) {
        return 0;
    }
    // Lets a restarted server bind the port while old connections still linger in TIME_WAIT.
    const int one = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<unsigned short>(port));
    if (::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listenFd, 16) != 0) {
        cscommon::logf("sandbox: game port {} is not free", port);
        ::close(_listenFd);
        _listenFd = -1;
        return 0;
    }
    // For port 0 the system has chosen the port, so the real number is read back.
    socklen_t size = sizeof(address);
    ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    _acceptor = std::thread(&GameServer::acceptLoop, this);
    return _port;
}

void GameServer::stop() {
    // Only the first call does the work, so the destructor may follow an explicit stop.
    if (_stopping.exchange(true)) {
        return;
    }
    // The shutdown wakes the accept thread out of accept4. The descriptor is closed only after the
    // join, so that thread cannot use a number already given to something else.
    if (_listenFd >= 0) {
        ::shutdown(_listenFd, SHUT_RDWR);
    }
    if (_acceptor.joinable()) {
        _acceptor.join();
    }
    if (_listenFd >= 0) {
        ::close(_listenFd);
        _listenFd = -1;
    }
    // With the accept thread joined, no session can be added after the swap. The sessions are
    // destroyed outside the mutex, as joining their readers may take a while.
    std::vector<std::unique_ptr<Session>> sessions;
    {
        std::lock_guard lock(_sessionsMutex);
        sessions.swap(_sessions);
    }
    sessions.clear(); // each closes and joins its reader
}

void GameServer::acceptLoop() {
    while (!_stopping.load()) {
        sockaddr_in peer{};
        socklen_t peerSize = sizeof(peer);
        const int fd = ::accept4(_listenFd, reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_CLOEXEC);
        if (fd < 0) {
            if (_stopping.load()) {
                return;
            }
            continue;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        reap();
        const std::uint32_t address = ntohl(peer.sin_addr.s_addr);
        // The new connection is not in the list yet: with 64 waiting, the 65th is closed. A login
        // frees a place.
        if (waitingFrom(address) >= kMaxWaitingPerAddress) {
            cscommon::logf("sandbox: {} connections of one address wait for their login; one more is closed",
                           kMaxWaitingPerAddress);
            ::close(fd);
            continue;
        }
        auto session = std::make_unique<Session>(_world, fd, address);
        session->start();
        std::lock_guard lock(_sessionsMutex);
        _sessions.push_back(std::move(session));
    }
}

std::size_t GameServer::waitingFrom(std::uint32_t address) {
    std::lock_guard lock(_sessionsMutex);
    std::size_t waiting = 0;
    for (const auto& session : _sessions) {
        if (!session->finished() && session->peer() == address && session->accountId() == 0) {
            ++waiting;
        }
    }
    return waiting;
}

void GameServer::reap() {
    // Declared outside the locked block, so the finished sessions are destroyed after the mutex is
    // released.
    std::vector<std::unique_ptr<Session>> done;
    {
        std::lock_guard lock(_sessionsMutex);
        for (auto it = _sessions.begin(); it != _sessions.end();) {
            if ((*it)->finished()) {
                done.push_back(std::move(*it));
                it = _sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
}

} // namespace sandbox
