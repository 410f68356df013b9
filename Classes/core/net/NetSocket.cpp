#include "core/net/NetSocket.h"

#include "cscommon/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {
constexpr int kConnectSliceMs = 50;      // how often a pending connect looks at the stop flag
constexpr int kConnectTimeoutMs = 10000; // a server that does not answer in this time is down
} // namespace

NetSocket::~NetSocket() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int NetSocket::connect(const std::string& host, unsigned short port, const std::atomic<bool>& stop) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        cscommon::logf("net: cannot resolve {}", host);
        return -1;
    }
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof(address));
    ::freeaddrinfo(found);
    address.sin_port = htons(port);

    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        cscommon::logf("net: socket creation failed ({})", std::strerror(errno));
        return -1;
    }
    cscommon::logf("net: connecting to {}:{}", host, port);
    const int flags = ::fcntl(m_fd, F_GETFL, 0);
    ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    if (result < 0 && errno != EINPROGRESS) {
        return -1;
    }
    for (int waited = 0; result < 0; waited += kConnectSliceMs) {
        if (stop.load() || waited >= kConnectTimeoutMs) {
            return -1;
        }
        pollfd pending{m_fd, POLLOUT, 0};
        const int ready = ::poll(&pending, 1, kConnectSliceMs);
        if (ready < 0 && errno != EINTR) {
            return -1;
        }
        if (ready > 0) {
            int error = 0;
            socklen_t size = sizeof(error);
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0) {
                return -1;
            }
            result = 0;
        }
    }
    ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    m_connected = true;
    return 0;
}

int NetSocket::send(const char* data, int length) {
    if (m_fd < 0 || !m_connected.load()) {
        return kNoSocket;
    }
    return static_cast<int>(::send(m_fd, data, static_cast<size_t>(length), MSG_NOSIGNAL));
}

int NetSocket::recv(char* data, int length) {
    if (m_fd < 0 || !m_connected.load()) {
        return kNoSocket;
    }
    for (;;) {
        const auto got = ::recv(m_fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<int>(got);
    }
}

void NetSocket::shutdown() {
    m_connected = false;
    if (m_fd >= 0) {
        ::shutdown(m_fd, SHUT_RDWR);
    }
}

int NetSocket::getError() {
    return errno;
}
