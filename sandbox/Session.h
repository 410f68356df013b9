#pragma once
// One client connection to the sandbox's game server: reads frames, hands each to the features
// under the world lock, and writes the answers in order. The answers to a frame leave only after the
// account it changed is saved, so no answer tells the player of a change that a kill could still undo.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cscommon/MessageType.h"

namespace google::protobuf {
class Message;
}

namespace sandbox {

class World;

class Session {
public:
    static constexpr std::int64_t kMaxPayload = 16 * 1024 * 1024;
    // Before its login a connection may only send the login road's messages, which are small: a longer
    // frame closes it, so that nobody holds the server's memory without an account.
    static constexpr std::int64_t kMaxPayloadBeforeLogin = 4096;
    // A client that lost its connection opens a new one with whatever it sends first, and its login
    // follows those requests on the same connection: game requests that come before the login are kept
    // and answered, in order, right after it. At most this many wait; one more closes the connection.
    static constexpr std::size_t kMaxKeptBeforeLogin = 32;

    Session(World& world, int fd, std::uint32_t peer = 0);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void start();
    // Ends the connection; the reader thread returns soon after.
    void close();
    bool finished() const { return _finished.load(); }

    bool sendFrame(cscommon::MessageType type, const std::string& payload);
    bool send(cscommon::MessageType type, const google::protobuf::Message& msg);
    void sendError(int errorType, const std::string& text);

    int accountId() const { return _accountId.load(); }
    void setAccountId(int id) { _accountId = id; }
    // The peer's IPv4 address, in host order.
    std::uint32_t peer() const { return _peer; }
    // The account that passed CHECK_EXIST on this connection, before it logs in.
    int pendingAccountId() const { return _pendingAccountId; }
    void setPendingAccountId(int id) { _pendingAccountId = id; }

private:
    void readLoop();
    void handleFrame(cscommon::MessageType type, const std::string& payload);
    // The requests kept before the login, once it has succeeded. Reader thread.
    void answerKept();
    bool writeFrame(const std::string& frame); // _writeMutex held

    World& _world;
    int _fd;
    std::thread _reader;
    std::mutex _writeMutex;
    std::thread::id _holder;        // _writeMutex: the reader while it handles a frame; its answers wait
    std::vector<std::string> _held; // _writeMutex
    std::atomic<bool> _finished{false};
    std::uint32_t _peer;
    std::atomic<int> _accountId{0}; // written under the world lock; read by the acceptor too
    int _pendingAccountId = 0;      // world lock
    std::vector<std::pair<cscommon::MessageType, std::string>> _keptBeforeLogin; // reader thread
    bool _keptTooMany = false;                                                   // reader thread
};

} // namespace sandbox
