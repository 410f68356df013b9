#include "sandbox/Session.h"

#include <google/protobuf/message.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "cscommon/Log.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

std::int32_t readInt32(const char* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

void writeInt32(char* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

} // namespace

Session::Session(World& world, int fd) : _world(world), _fd(fd) {}

Session::~Session() {
    close();
    if (_reader.joinable()) {
        _reader.join();
    }
    ::close(_fd);
}

void Session::start() {
    _reader = std::thread(&Session::readLoop, this);
}

void Session::close() {
    ::shutdown(_fd, SHUT_RDWR);
}

bool Session::sendFrame(cscommon::MessageType type, const std::string& payload) {
    std::string frame(8 + payload.size(), '\0');
    writeInt32(frame.data(), cscommon::toInt(type));
    writeInt32(frame.data() + 4, static_cast<std::int32_t>(payload.size()));
    frame.replace(8, payload.size(), payload);
    std::lock_guard lock(_writeMutex);
    if (_holder == std::this_thread::get_id()) {
        _held.push_back(std::move(frame));
        return true;
    }
    return writeFrame(frame);
}

bool Session::writeFrame(const std::string& frame) {
    std::size_t done = 0;
    while (done < frame.size()) {
        const auto wrote = ::send(_fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool Session::send(cscommon::MessageType type, const google::protobuf::Message& msg) {
    return sendFrame(type, msg.SerializeAsString());
}

void Session::sendError(int errorType, const std::string& text) {
    ErrorMsg error;
    error.set_type(static_cast<ErrorMsg_ErrorType>(errorType));
    error.set_msg(text);
    send(cscommon::MessageType::Error, error);
}

void Session::readLoop() {
    std::vector<char> buffer;
    char chunk[8192];
    for (;;) {
        const auto got = ::recv(_fd, chunk, sizeof(chunk), 0);
        if (got <= 0) {
            break;
        }
        buffer.insert(buffer.end(), chunk, chunk + got);
        std::size_t at = 0;
        bool broken = false;
        while (buffer.size() - at >= 8) {
            const std::int32_t type = readInt32(buffer.data() + at);
            const std::int32_t length = readInt32(buffer.data() + at + 4);
            if (length < 0 || length > kMaxPayload) {
                broken = true;
                break;
            }
            if (buffer.size() - at < 8 + static_cast<std::size_t>(length)) {
                break;
            }
            handleFrame(static_cast<cscommon::MessageType>(type),
                        std::string(buffer.data() + at + 8, static_cast<std::size_t>(length)));
            at += 8 + static_cast<std::size_t>(length);
        }
        if (broken) {
            cscommon::logf("sandbox: a client sent a bad frame length; connection closed");
            break;
        }
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
    }
    close(); // the peer sees the end at once; the descriptor goes with the session
    {
        std::lock_guard lock(_world.mutex());
        _world.unbind(this);
    }
    _finished = true;
}

void Session::handleFrame(cscommon::MessageType type, const std::string& payload) {
    if (type == cscommon::MessageType::Empty) {
        return; // the heartbeat, or the notice that the client logs out
    }
    std::lock_guard lock(_world.mutex());
    Context ctx(_world, *this);
    {
        std::lock_guard hold(_writeMutex);
        _holder = std::this_thread::get_id();
    }
    bool taken = false;
    for (const auto& handler : _world.registry().handlers(type)) {
        if (handler(ctx, payload)) {
            taken = true;
            break;
        }
    }
    if (!taken) {
        cscommon::logf("sandbox: no answer for a message of type {}", cscommon::toInt(type));
        sendError(ErrorMsg_ErrorType_msgErr, "error");
    }
    // Whatever the handler changed is on disk before any of its answers leaves.
    if (Account* account = ctx.account()) {
        _world.accounts().saveIfChanged(*account);
    }
    std::lock_guard release(_writeMutex);
    _holder = {};
    for (const std::string& frame : _held) {
        if (!writeFrame(frame)) {
            break;
        }
    }
    _held.clear();
}

} // namespace sandbox
