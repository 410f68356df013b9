#pragma once

#include <atomic>
#include <string>

// A thin owner of one IPv4 stream socket. connect() can be given up from another thread through
// the stop flag, and shutdown() wakes a thread blocked in recv(); close happens in the destructor,
// after every thread using the socket has ended.
//
// One socket serves one connection attempt, so the steps of a reusable socket fold into these: connect()
// opens the descriptor (initSocket) and connects (Connect); shutdown() ends the connection (disconnect,
// clearSocket); a new attempt takes a new socket, which is what ReConnect did; recv() is Recv.
class NetSocket {
public:
    static constexpr int kNoSocket = -917; // result of send/recv without a connected socket

    NetSocket() = default;
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;
    ~NetSocket();

    // 0 on success, -1 on failure (name not resolved, refused, given up).
    int connect(const std::string& host, unsigned short port, const std::atomic<bool>& stop);
    // One call each; MSG_NOSIGNAL, so a broken connection yields an error, not a signal.
    int send(const char* data, int length);
    int recv(char* data, int length);
    // Ends both directions; a blocked recv returns. The descriptor stays until destruction.
    void shutdown();
    bool isConnected() const { return m_connected.load(); }
    static int getError();

private:
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_connected{false};
};
