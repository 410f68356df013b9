#pragma once

#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "core/net/NetworkMgr.h"
#include "cscommon/MessageType.h"

// Catches every frame the client sends while it lives, and hands frames to the handlers as if the
// server had sent them. Tests of a handler see exactly what would cross the wire.
class NetCapture {
public:
    struct Frame {
        cscommon::MessageType type;
        std::string payload;
        template <class Msg> Msg as() const {
            Msg msg;
            msg.ParseFromString(payload);
            return msg;
        }
    };

    NetCapture() {
        NetworkMgr::getInstance()->setFrameSink([this](cscommon::MessageType type, std::string payload) {
            sent.push_back({type, std::move(payload)});
        });
    }
    ~NetCapture() { NetworkMgr::getInstance()->setFrameSink(nullptr); }
    NetCapture(const NetCapture&) = delete;
    NetCapture& operator=(const NetCapture&) = delete;

    void deliver(cscommon::MessageType type, const google::protobuf::Message& msg) {
        const std::string bytes = msg.SerializeAsString();
        NetworkMgr::getInstance()->deliver(type, bytes.data(), static_cast<int>(bytes.size()));
    }
    void deliverRaw(cscommon::MessageType type, const std::string& bytes) {
        NetworkMgr::getInstance()->deliver(type, bytes.data(), static_cast<int>(bytes.size()));
    }

    std::vector<Frame> sent;
};

// Counts the posts of chosen events while it lives.
#include <map>

#include "core/DataChangeNotification.h"

class EventCounter {
public:
    explicit EventCounter(std::initializer_list<DataChange> ids) {
        for (DataChange id : ids) {
            DataChangeNotification::getInstance()->registe(id, this, [this, id] { ++m_counts[id]; });
        }
    }
    ~EventCounter() { DataChangeNotification::getInstance()->unregiste(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count(DataChange id) const {
        auto found = m_counts.find(id);
        return found == m_counts.end() ? 0 : found->second;
    }

private:
    std::map<DataChange, int> m_counts;
};
