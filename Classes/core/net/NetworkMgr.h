#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cscommon/MessageType.h"

namespace google::protobuf {
class Message;
}

// The one TCP connection to the game server.
//
// Frame on the wire, both directions: int32 message type, int32 payload length (both
// little-endian), then the payload: one encoded message of CSMessage.proto, or nothing. The
// heartbeat is the empty frame of type 0.
//
// Handlers queue frames with send(); a send thread writes them, a receive thread reads the socket
// into a buffer. Everything a handler sees happens on the main thread: the receive thread only
// posts work that update() (called once a frame by the game root) runs, namely cutting the buffer
// into frames, offering each to the dispatchers, and reporting a lost connection.
//
// The connection opens on the first send after ip and port are set. An established connection that
// ends by a failed read, write or heartbeat, or by a bad length field, is reported once to the
// offline handler; a connect that fails is not reported (the caller's wait times out).
//
// The two thread bodies are sendThreadMain (threadSendFunction: connect, then write the queue) and
// receiveThreadMain (threadReciveFunction); a queued frame (a msgItem) is one entry of m_queue, header
// included.
class NetworkMgr {
public:
    using Dispatcher = std::function<bool(cscommon::MessageType, const char*, int)>;

    static constexpr int kHeaderSize = 8;
    static constexpr int kMaxSendPayload = 1016; // a frame the client sends is at most 1024 bytes
    static constexpr int kMaxFrameSize = kHeaderSize + kMaxSendPayload;
    static constexpr std::int64_t kMaxReceivePayload = 16 * 1024 * 1024; // beyond it the stream is broken
    static constexpr int kReadChunk = 8192;
    static constexpr int kHeartbeatSeconds = 30; // a heartbeat goes after more than this without a frame

    enum State : int {
        Disconnected = 0,
        Connected = 1,
        Paused = 2
    };

    static NetworkMgr* getInstance();
    static void destroyInstance();

    NetworkMgr();
    ~NetworkMgr();
    NetworkMgr(const NetworkMgr&) = delete;
    NetworkMgr& operator=(const NetworkMgr&) = delete;

    // The server picked by the login road; read by the send thread when a connection starts.
    std::string ip;
    int port = 0;

    // Encodes and queues one frame. False (nothing queued, logged) when no connection could be
    // started or the encoding is longer than kMaxSendPayload.
    bool send(cscommon::MessageType type, const google::protobuf::Message& msg);
    // Raw payloads longer than kMaxSendPayload are cut to their first kMaxSendPayload bytes.
    bool send(cscommon::MessageType type, const void* data, unsigned int length);
    bool send(cscommon::MessageType type, const std::string& bytes);

    // One dispatcher per owner; false when the owner has one already. A dispatcher returns true
    // when it took the frame; the next ones are not asked then.
    bool registerDispatcher(const Dispatcher& dispatcher, void* owner);
    void unregisterDispatcher(void* owner);
    bool hasDispatcher(void* owner) const { return m_dispatchers.count(owner) > 0; }

    bool isConnected() const { return m_state.load() == Connected; }
    // True while a connection is being opened or is open.
    bool isActive() const;

    bool startThread();
    bool init();
    // Drops the connection and the queue, without reporting a loss.
    void clear();
    // Ends both threads of the current connection at their next cycle.
    bool stopThread();

    // Main thread: runs what the network threads posted (frame cutting, loss report).
    void update();
    // Main thread: cuts the receive buffer into frames and dispatches them.
    void onRecive();
    void sendHeartbeat(float unused);
    void setServerFromCfg() {}

    // Called on the main thread, once per lost connection (the reconnection manager's entry).
    void setOfflineHandler(std::function<void()> handler) { m_onOffline = std::move(handler); }
    // Called on the main thread when a connection could not be made at all (no server at the address).
    void setUnreachableHandler(std::function<void()> handler) { m_onUnreachable = std::move(handler); }
    // Tells the game loop that update() has work; may be called from any thread.
    void setWakeMainThread(std::function<void()> wake);
    // Seconds clock of the heartbeat; replaceable so that tests need not wait half a minute.
    void setClock(std::function<std::int64_t()> clock);
    // Lets the send thread look at the clock again now (after a test moved it).
    void wakeSender();

    // While a sink is set, frames go to it instead of a connection (tests and tools).
    using FrameSink = std::function<void(cscommon::MessageType, std::string payload)>;
    void setFrameSink(FrameSink sink) { m_sink = std::move(sink); }
    // Main thread: offers one frame to the dispatchers as if it had just arrived.
    void deliver(cscommon::MessageType type, const char* payload, int length) {
        dispatch(type, payload, length);
    }

private:
    struct Connection; // the socket, threads and receive buffer of one connection attempt

    bool queueFrame(cscommon::MessageType type, const void* payload, int length);
    void sendThreadMain(std::shared_ptr<Connection> connection, std::string host, int port);
    void receiveThreadMain(std::shared_ptr<Connection> connection);
    // Any thread: ends that connection; reports the loss once when it was established and not
    // dropped on purpose. Never touches another connection.
    void endConnection(const std::shared_ptr<Connection>& connection, const char* reason);
    // Main thread: stops and joins the current connection's threads.
    void teardownCurrent();
    void postToMain(std::function<void()> task);
    void dispatch(cscommon::MessageType type, const char* payload, int length);
    std::int64_t now() const;
    // Any thread not holding m_sendMutex: the send thread looks at its connection and clock again.
    void pokeSender();

    std::atomic<int> m_state{Disconnected};

    mutable std::mutex m_sendMutex;
    std::condition_variable m_sendWake;
    // Set under m_sendMutex by whoever wants the send thread to look again (a stop, a moved clock),
    // so that a wake-up given while the thread is busy is not lost.
    bool m_senderPoked = false;
    std::deque<std::vector<char>> m_queue;
    std::shared_ptr<Connection>
        m_connection; // the current attempt; changed on the main thread, under m_sendMutex

    std::mutex m_mainMutex;
    std::vector<std::function<void()>> m_mainTasks;

    std::map<void*, Dispatcher> m_dispatchers;
    std::function<void()> m_onOffline;
    std::function<void()> m_onUnreachable;
    FrameSink m_sink;
    std::function<void()> m_wakeMain;
    std::function<std::int64_t()> m_clock;
    mutable std::mutex m_clockMutex;
};
