/*
 * Carries one connection from raw bytes to answered requests. The reader thread gathers bytes,
 * cuts whole frames out of them and passes each to the registered handlers while it holds the
 * world lock. Answers sent by that thread meanwhile wait in _held until the account is saved; a
 * send from another thread goes straight to the socket. Where both locks are needed, the world
 * lock is taken before _writeMutex.
 */
#include "sandbox/Session.h"

#include <google/protobuf/message.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "cscommon/FrameCutter.h"
#include "cscommon/Log.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

namespace sandbox {

using framing::readInt32;
using framing::writeInt32;

Session::Session(World& world, int fd, std::uint32_t peer) : _world(world), _fd(fd), _peer(peer) {}

// The shutdown wakes a reader blocked in recv, the join waits for it, and only then is the
// descriptor closed, so the reader never works on a number the system has given to another file.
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
    std::string frame(framing::kHeaderSize + payload.size(), '\0');
    writeInt32(frame.data(), cscommon::toInt(type));
    writeInt32(frame.data() + 4, static_cast<std::int32_t>(payload.size()));
    frame.replace(framing::kHeaderSize, payload.size(), payload);
    std::lock_guard lock(_writeMutex);
    // Matches only on the thread that is handling a frame. The true it returns means queued, not
    // sent.
    if (_holder == std::this_thread::get_id()) {
        _held.push_back(std::move(frame));
        return true;
    }
    return writeFrame(frame);
}

bool Session::writeFrame(const std::string& frame) {
    std::size_t done = 0;
    while (done < frame.size()) {
        // A stream socket may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
        // vanished peer into an error instead of a SIGPIPE that would end the process.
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
        const framing::FrameCut cut = framing::cutFrames(
            buffer.data(), buffer.size(), accountId() == 0 ? kMaxPayloadBeforeLogin : kMaxPayload);
        for (std::size_t at = 0; at < cut.whole;) {
            const std::int32_t type = readInt32(buffer.data() + at);
            const auto length = static_cast<std::size_t>(readInt32(buffer.data() + at + 4));
            handleFrame(static_cast<cscommon::MessageType>(type),
                        std::string(buffer.data() + at + framing::kHeaderSize, length));
            // Asked after each frame, so that requests kept before a login are answered ahead of
            // the frames that follow it in the same buffer.
            answerKept();
            at += framing::kHeaderSize + length;
        }
        if (_keptTooMany) {
            cscommon::logf("sandbox: too many requests before the login; connection closed");
            break;
        }
        if (cut.broken) {
            cscommon::logf("sandbox: a client sent a bad frame length; connection closed");
            break;
        }
        // What stays is the start of a frame whose rest has not arrived; the next read adds to it.
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(cut.whole));
    }
    close(); // the peer sees the end at once; the descriptor goes with the session
    {
        std::lock_guard lock(_world.mutex());
        _world.unbind(this);
    }
    // Set last: once finished() is true, the reader has no more use for the world.
    _finished = true;
}

void Session::answerKept() {
    if (accountId() == 0 || _keptBeforeLogin.empty()) {
        return;
    }
    const auto kept = std::move(_keptBeforeLogin);
    // A moved-from vector has no promised contents, so it is emptied before the replay.
    _keptBeforeLogin.clear();
    for (const auto& [type, payload] : kept) {
        handleFrame(type, payload);
    }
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
    // Handlers are asked in turn until one returns true; the ones after it do not see the frame.
    for (const auto& handler : _world.registry().handlers(type)) {
        if (handler(ctx, payload)) {
            taken = true;
            break;
        }
    }
    if (!taken && accountId() == 0 && type != cscommon::MessageType::Login &&
        !_world.registry().handlers(type).empty()) {
        // A game request before the connection's login (after a lost connection, the requests the player
        // made before the reconnection's login): answered once the login is through.
        if (_keptBeforeLogin.size() < kMaxKeptBeforeLogin) {
            _keptBeforeLogin.emplace_back(type, payload);
        } else {
            // With 32 requests waiting, the 33rd sets this flag, and readLoop closes the
            // connection after the frames it has already cut.
            _keptTooMany = true;
        }
    } else if (!taken) {
        cscommon::logf("sandbox: no answer for a message of type {}", cscommon::toInt(type));
        sendError(ErrorMsg_ErrorType_msgErr, "error");
    }
    // Whatever the handler changed is on disk before any of its answers leaves.
    if (Account* account = ctx.account()) {
        _world.accounts().saveIfChanged(*account);
    }
    // One hold of the mutex covers the release and the flush, so a frame from another thread
    // cannot land between these answers.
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
