#include "core/net/NetworkMgr.h"

#include "cscommon/Log.h"

#include <google/protobuf/message.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "core/Singleton.h"
#include "core/net/NetSocket.h"
#include "cscommon/FrameCutter.h"

struct NetworkMgr::Connection {
    NetSocket socket;
    std::atomic<bool> stop{false};
    std::atomic<bool> established{false};
    std::atomic<bool> ended{false};      // the first ending wins; later ones do nothing
    std::atomic<bool> deliberate{false}; // dropped by clear(): not a loss
    std::atomic<bool> heartbeatWanted{false};
    std::int64_t lastSend = 0; // send thread only
    std::thread sendThread;
    std::thread receiveThread; // started by the send thread; joined after it

    std::mutex receiveMutex;
    std::vector<char> buffer; // pending bytes from the start
    std::size_t pending = 0;
};

namespace {

using framing::readInt32;
using framing::writeInt32;

bool writeAll(NetSocket& socket, const char* data, std::size_t length) {
    while (length > 0) {
        const int wrote = socket.send(data, static_cast<int>(length));
        if (wrote <= 0) {
            return false;
        }
        data += wrote;
        length -= static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

NetworkMgr* NetworkMgr::getInstance() {
    return Singleton<NetworkMgr>::getInstance();
}

void NetworkMgr::destroyInstance() {
    Singleton<NetworkMgr>::destroy();
}

NetworkMgr::NetworkMgr() = default;

NetworkMgr::~NetworkMgr() {
    clear();
}

bool NetworkMgr::send(cscommon::MessageType type, const google::protobuf::Message& msg) {
    const auto size = msg.ByteSizeLong();
    if (size > static_cast<std::size_t>(kMaxSendPayload)) {
        cscommon::logf("net: message of type {} is {} bytes, more than a frame holds; not sent",
                       cscommon::toInt(type), size);
        return false;
    }
    char payload[kMaxSendPayload];
    if (!msg.SerializeToArray(payload, static_cast<int>(size))) {
        cscommon::logf("net: message of type {} does not encode; not sent", cscommon::toInt(type));
        return false;
    }
    return queueFrame(type, payload, static_cast<int>(size));
}

bool NetworkMgr::send(cscommon::MessageType type, const void* data, unsigned int length) {
    const int cut =
        length > static_cast<unsigned int>(kMaxSendPayload) ? kMaxSendPayload : static_cast<int>(length);
    return queueFrame(type, data, data ? cut : 0);
}

bool NetworkMgr::send(cscommon::MessageType type, const std::string& bytes) {
    return send(type, bytes.data(), static_cast<unsigned int>(bytes.size()));
}

bool NetworkMgr::queueFrame(cscommon::MessageType type, const void* payload, int length) {
    if (m_sink) {
        m_sink(type, length > 0
                         ? std::string(static_cast<const char*>(payload), static_cast<std::size_t>(length))
                         : std::string());
        return true;
    }
    if (!isActive() && !startThread()) {
        return false;
    }
    std::vector<char> frame(static_cast<std::size_t>(kHeaderSize + length));
    writeInt32(frame.data(), cscommon::toInt(type));
    writeInt32(frame.data() + 4, length);
    if (length > 0) {
        std::memcpy(frame.data() + kHeaderSize, payload, static_cast<std::size_t>(length));
    }
    {
        std::lock_guard lock(m_sendMutex);
        m_queue.push_back(std::move(frame));
    }
    m_sendWake.notify_all();
    return true;
}

bool NetworkMgr::registerDispatcher(const Dispatcher& dispatcher, void* owner) {
    return m_dispatchers.try_emplace(owner, dispatcher).second;
}

void NetworkMgr::unregisterDispatcher(void* owner) {
    m_dispatchers.erase(owner);
}

bool NetworkMgr::isActive() const {
    std::lock_guard lock(m_sendMutex);
    return m_connection && !m_connection->ended.load();
}

bool NetworkMgr::init() {
    return !ip.empty() && port > 0 && port < 65536;
}

bool NetworkMgr::startThread() {
    if (isActive()) {
        return false;
    }
    // A connection that ended (a failed connect, or a loss still being reported) is joined first.
    teardownCurrent();
    if (!init()) {
        cscommon::logf("net: no server address set");
        return false;
    }
    auto connection = std::make_shared<Connection>();
    {
        std::lock_guard lock(m_sendMutex);
        m_connection = connection;
    }
    connection->sendThread = std::thread(&NetworkMgr::sendThreadMain, this, connection, ip, port);
    return true;
}

void NetworkMgr::teardownCurrent() {
    std::shared_ptr<Connection> old;
    {
        std::lock_guard lock(m_sendMutex);
        old = std::move(m_connection);
        m_connection.reset();
        m_state = Disconnected;
    }
    if (!old) {
        return;
    }
    if (!old->ended.exchange(true)) {
        old->deliberate = true;
    }
    old->stop = true;
    old->socket.shutdown();
    pokeSender();
    if (old->sendThread.joinable()) {
        old->sendThread.join();
    }
    if (old->receiveThread.joinable()) {
        old->receiveThread.join();
    }
}

void NetworkMgr::clear() {
    teardownCurrent();
    std::lock_guard lock(m_sendMutex);
    m_queue.clear();
}

bool NetworkMgr::stopThread() {
    std::shared_ptr<Connection> current;
    {
        std::lock_guard lock(m_sendMutex);
        current = m_connection;
        m_state = Disconnected;
    }
    if (current) {
        if (!current->ended.exchange(true)) {
            current->deliberate = true;
        }
        current->stop = true;
        current->socket.shutdown();
    }
    pokeSender();
    return true;
}

void NetworkMgr::endConnection(const std::shared_ptr<Connection>& connection, const char* reason) {
    if (connection->ended.exchange(true)) {
        return;
    }
    connection->stop = true;
    connection->socket.shutdown();
    pokeSender();
    {
        std::lock_guard lock(m_sendMutex);
        if (m_connection == connection) {
            m_state = Disconnected;
            if (!connection->established.load()) {
                m_queue.clear(); // a failed connect drops what waited for it
            }
        }
    }
    if (!connection->established.load()) {
        cscommon::logf("net: connect failed");
        if (connection->deliberate.load()) {
            return; // dropped while connecting: nobody waits for it
        }
        postToMain([this, connection] {
            {
                std::lock_guard lock(m_sendMutex);
                if (m_connection != connection) {
                    return; // another connection was started meanwhile
                }
            }
            if (m_onUnreachable) {
                m_onUnreachable();
            } else {
                cscommon::logf("net: nobody is told that the server cannot be reached");
            }
        });
        return;
    }
    cscommon::logf("net: connection lost ({})", reason);
    postToMain([this, connection] {
        bool current = false;
        {
            std::lock_guard lock(m_sendMutex);
            current = m_connection == connection;
        }
        if (current) {
            teardownCurrent();
        }
        if (m_onOffline) {
            m_onOffline();
        }
    });
}

void NetworkMgr::sendThreadMain(std::shared_ptr<Connection> connection, std::string host, int port) {
    if (connection->socket.connect(host, static_cast<unsigned short>(port), connection->stop) != 0) {
        endConnection(connection, "connect");
        return;
    }
    {
        std::lock_guard lock(m_sendMutex);
        if (connection->stop.load() || m_connection != connection) {
            return;
        }
        connection->established = true;
        m_state = Connected;
    }
    connection->lastSend = now(); // a connection that has just opened owes no heartbeat
    connection->receiveThread = std::thread(&NetworkMgr::receiveThreadMain, this, connection);

    std::unique_lock lock(m_sendMutex);
    while (!connection->stop.load()) {
        if (m_state.load() == Paused) {
            m_sendWake.wait_for(lock, std::chrono::milliseconds(1));
            continue;
        }
        if (!m_queue.empty()) {
            auto frames = std::move(m_queue);
            m_queue.clear();
            lock.unlock();
            const auto started = now(); // a frame counts from before it was written
            for (const auto& frame : frames) {
                if (!writeAll(connection->socket, frame.data(), frame.size())) {
                    endConnection(connection, "write failed");
                    return;
                }
            }
            connection->lastSend = started;
            lock.lock();
            continue;
        }
        const auto t = now();
        if (t - connection->lastSend > kHeartbeatSeconds || connection->heartbeatWanted.exchange(false)) {
            lock.unlock();
            const char heartbeat[kHeaderSize] = {};
            if (!writeAll(connection->socket, heartbeat, sizeof(heartbeat))) {
                endConnection(connection, "heartbeat failed");
                return;
            }
            connection->lastSend = t;
            lock.lock();
            continue;
        }
        // Sleep until a frame is queued, the connection stops, someone pokes, or the heartbeat may be due.
        m_sendWake.wait_for(lock, std::chrono::seconds(1),
                            [&] { return m_senderPoked || !m_queue.empty() || connection->stop.load(); });
        m_senderPoked = false;
    }
}

void NetworkMgr::receiveThreadMain(std::shared_ptr<Connection> connection) {
    std::vector<char> chunk(kReadChunk);
    while (!connection->stop.load()) {
        const int got = connection->socket.recv(chunk.data(), kReadChunk);
        if (got <= 0) {
            endConnection(connection, got == 0 ? "closed by the server" : "read failed");
            return;
        }
        {
            std::lock_guard lock(connection->receiveMutex);
            auto& buffer = connection->buffer;
            if (buffer.size() < connection->pending + static_cast<std::size_t>(got)) {
                buffer.resize(connection->pending + static_cast<std::size_t>(got));
            }
            std::memcpy(buffer.data() + connection->pending, chunk.data(), static_cast<std::size_t>(got));
            connection->pending += static_cast<std::size_t>(got);
        }
        postToMain([this] { onRecive(); });
    }
}

void NetworkMgr::onRecive() {
    std::shared_ptr<Connection> connection;
    {
        std::lock_guard lock(m_sendMutex);
        connection = m_connection;
    }
    if (!connection) {
        return;
    }
    // Whole frames are moved out before dispatch, so a handler that drops the connection never
    // waits on the receive thread while that thread waits on this buffer.
    std::vector<char> frames;
    bool broken = false;
    {
        std::lock_guard lock(connection->receiveMutex);
        const framing::FrameCut cut =
            framing::cutFrames(connection->buffer.data(), connection->pending, kMaxReceivePayload);
        broken = cut.broken;
        const std::size_t at = cut.whole;
        if (broken) {
            connection->pending = 0;
        } else if (at > 0) {
            frames.assign(connection->buffer.begin(),
                          connection->buffer.begin() + static_cast<std::ptrdiff_t>(at));
            std::memmove(connection->buffer.data(), connection->buffer.data() + at, connection->pending - at);
            connection->pending -= at;
        }
    }
    std::size_t at = 0;
    while (at < frames.size()) {
        const auto type = static_cast<cscommon::MessageType>(readInt32(frames.data() + at));
        const std::int32_t length = readInt32(frames.data() + at + 4);
        dispatch(type, frames.data() + at + kHeaderSize, length);
        at += kHeaderSize + static_cast<std::size_t>(length);
        std::lock_guard lock(m_sendMutex);
        if (m_connection != connection) {
            return; // a handler dropped this connection; the rest of its frames are stale
        }
    }
    if (broken) {
        cscommon::logf("net: bad frame length from the server");
        endConnection(connection, "bad frame length");
    }
}

void NetworkMgr::dispatch(cscommon::MessageType type, const char* payload, int length) {
    auto it = m_dispatchers.begin();
    while (it != m_dispatchers.end()) {
        void* owner = it->first;
        const Dispatcher handler = it->second; // the entry may be removed during the call
        if (handler(type, payload, length)) {
            return;
        }
        it = m_dispatchers.upper_bound(owner);
    }
}

void NetworkMgr::sendHeartbeat(float) {
    std::lock_guard lock(m_sendMutex);
    if (m_connection) {
        m_connection->heartbeatWanted = true;
    }
    m_sendWake.notify_all();
}

void NetworkMgr::postToMain(std::function<void()> task) {
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mainMutex);
        m_mainTasks.push_back(std::move(task));
        wake = m_wakeMain;
    }
    if (wake) {
        wake();
    }
}

void NetworkMgr::update() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_mainMutex);
        tasks.swap(m_mainTasks);
    }
    for (auto& task : tasks) {
        task();
    }
}

void NetworkMgr::setClock(std::function<std::int64_t()> clock) {
    std::lock_guard lock(m_clockMutex);
    m_clock = std::move(clock);
}

void NetworkMgr::setWakeMainThread(std::function<void()> wake) {
    std::lock_guard lock(m_mainMutex);
    m_wakeMain = std::move(wake);
}

void NetworkMgr::wakeSender() {
    pokeSender();
}

void NetworkMgr::pokeSender() {
    {
        std::lock_guard lock(m_sendMutex);
        m_senderPoked = true;
    }
    m_sendWake.notify_all();
}

std::int64_t NetworkMgr::now() const {
    {
        std::lock_guard lock(m_clockMutex);
        if (m_clock) {
            return m_clock();
        }
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
