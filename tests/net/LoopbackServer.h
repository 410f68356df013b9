#pragma once
// A one-connection server on a free loopback port for network tests: accept, read exact byte
// counts with a bounded wait, write raw bytes, close.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

class LoopbackServer {
public:
    // How long a wait for what must come lasts. Only a broken client uses it up; a loaded machine may
    // take seconds, so it is generous.
    static constexpr int kPatienceMs = 60000;

    LoopbackServer() {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(_listen, 4);
        socklen_t size = sizeof(address);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
    }
    ~LoopbackServer() {
        closeClient();
        ::close(_listen);
    }

    int port() const { return _port; }

    bool accept(int waitMs = kPatienceMs) {
        pollfd p{_listen, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) {
            return false;
        }
        _client = ::accept(_listen, nullptr, nullptr);
        const int one = 1;
        ::setsockopt(_client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        return _client >= 0;
    }

    bool write(const std::string& bytes) {
        return ::send(_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

    // Exactly count bytes, or what came before the wait ran out or the peer closed.
    std::string read(std::size_t count, int waitMs = kPatienceMs) {
        std::string out;
        while (out.size() < count) {
            pollfd p{_client, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0) {
                break;
            }
            char buffer[4096];
            const auto got = ::recv(_client, buffer, std::min(sizeof(buffer), count - out.size()), 0);
            if (got <= 0) {
                break;
            }
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }

    // The next frame's header and payload, skipping heartbeats when asked.
    std::string readFrame(bool skipHeartbeats = true) {
        for (int i = 0; i < 100; ++i) {
            std::string head = read(8);
            if (head.size() < 8) {
                return {};
            }
            const int length = int32At(head, 4);
            if (length == 0 && int32At(head, 0) == 0 && skipHeartbeats) {
                continue;
            }
            return head + read(static_cast<std::size_t>(length));
        }
        return {};
    }

    void closeClient() {
        if (_client >= 0) {
            ::close(_client);
            _client = -1;
        }
    }

    static int int32At(const std::string& s, std::size_t at) {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
        }
        return static_cast<int>(bits);
    }

    static std::string frame(int type, const std::string& payload) {
        return header(type, static_cast<int>(payload.size())) + payload;
    }

    static std::string header(int type, int length) {
        std::string h(8, '\0');
        for (std::size_t i = 0; i < 4; ++i) {
            h[i] = static_cast<char>((static_cast<std::uint32_t>(type) >> (8 * i)) & 0xFF);
            h[4 + i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
        }
        return h;
    }

private:
    int _listen = -1;
    int _client = -1;
    int _port = 0;
};
