#pragma once
// A blocking test client of the framed protocol over loopback, with a bounded wait on every read.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

struct Frame {
    int type = -1;
    std::string payload;
};

class FrameClient {
public:
    // How long a read waits for what must come. Only a broken server uses it up; a loaded machine may
    // take seconds, so it is generous.
    static constexpr int kPatienceMs = 60000;

    explicit FrameClient(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<unsigned short>(port));
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~FrameClient() { ::close(_fd); }
    FrameClient(const FrameClient&) = delete;
    FrameClient& operator=(const FrameClient&) = delete;

    bool connected() const { return _connected; }

    bool sendRaw(const std::string& bytes) {
        return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    bool sendFrame(int type, const std::string& payload) {
        return sendRaw(header(type, static_cast<int>(payload.size())) + payload);
    }
    template <class Msg> bool send(int type, const Msg& msg) {
        return sendFrame(type, msg.SerializeAsString());
    }

    static std::string header(int type, int length) {
        std::string h(8, '\0');
        for (std::size_t i = 0; i < 4; ++i) {
            h[i] = static_cast<char>((static_cast<std::uint32_t>(type) >> (8 * i)) & 0xFF);
            h[4 + i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
        }
        return h;
    }

    // The next frame, or nothing when none came within the wait.
    std::optional<Frame> read(int waitMs = kPatienceMs) {
        std::string head;
        if (!readExactly(head, 8, waitMs)) {
            return std::nullopt;
        }
        Frame frame;
        frame.type = int32At(head, 0);
        const int length = int32At(head, 4);
        if (length < 0 || !readExactly(frame.payload, static_cast<std::size_t>(length), waitMs)) {
            return std::nullopt;
        }
        return frame;
    }

    // The next frame of that type, skipping others (heartbeats and pushes).
    std::optional<Frame> readType(int type, int waitMs = kPatienceMs) {
        for (int i = 0; i < 200; ++i) {
            auto frame = read(waitMs);
            if (!frame || frame->type == type) {
                return frame;
            }
        }
        return std::nullopt;
    }

    // True when the peer closed the connection within the wait.
    bool closedByPeer(int waitMs = kPatienceMs) {
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) {
            return false;
        }
        char c;
        return ::recv(_fd, &c, 1, MSG_PEEK) == 0;
    }

    int fd() const { return _fd; }

private:
    static int int32At(const std::string& s, std::size_t at) {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
        }
        return static_cast<int>(bits);
    }

    bool readExactly(std::string& out, std::size_t count, int waitMs) {
        out.clear();
        while (out.size() < count) {
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0) {
                return false;
            }
            char buffer[4096];
            const auto want = std::min(sizeof(buffer), count - out.size());
            const auto got = ::recv(_fd, buffer, want, 0);
            if (got <= 0) {
                return false;
            }
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    int _fd = -1;
    bool _connected = false;
};
