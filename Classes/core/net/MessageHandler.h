#pragma once

#include <cstdio>

#include "core/net/NetworkMgr.h"
#include "cscommon/MessageType.h"

// Base of every network handler: registers a dispatcher for one message type with NetworkMgr,
// parses each frame of that type into a Msg and hands it to handle(); the destructor removes the
// dispatcher. A handler of several types derives from one MessageHandler per type.
//
// Msg only needs to be declared where this header is included; the handler's .cpp includes the
// generated "cscommon/proto/CSMessage.pb.h", where the template is instantiated.
//
// A frame that does not parse is logged and dropped (taken), so no other handler acts on it.
// A handler built with Consume::No looks at its frames and lets them go on to the next dispatcher
// (the goods handler does that with ErrorMsg).
template <class Msg> class MessageHandler {
public:
    enum class Consume {
        Yes,
        No
    };

    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    virtual ~MessageHandler() {
        if (m_net) {
            m_net->unregisterDispatcher(this);
        }
    }

    cscommon::MessageType messageType() const { return m_type; }
    bool isRegistered() const { return m_registered; }

protected:
    explicit MessageHandler(cscommon::MessageType type, Consume consume = Consume::Yes,
                            NetworkMgr* net = NetworkMgr::getInstance())
        : m_type(type), m_consume(consume), m_net(net) {
        m_registered =
            m_net->registerDispatcher([this](cscommon::MessageType frameType, const char* payload,
                                             int length) { return onFrame(frameType, payload, length); },
                                      this);
    }

    virtual void handle(const Msg& msg) = 0;
    // False lets every frame go on to the next dispatcher unparsed (while someone else takes them).
    virtual bool wantsFrames() const { return true; }

private:
    bool onFrame(cscommon::MessageType frameType, const char* payload, int length) {
        if (frameType != m_type || !wantsFrames()) {
            return false;
        }
        Msg msg;
        if (!msg.ParseFromArray(payload, length)) {
            std::fprintf(stderr, "net: frame of type %d does not parse (%d bytes), dropped\n",
                         cscommon::toInt(frameType), length);
            return true;
        }
        // Fields this client does not know are not kept, so a message sent on is as the schema says.
        msg.DiscardUnknownFields();
        const bool consumes = m_consume == Consume::Yes; // handle() may end this handler
        handle(msg);
        return consumes;
    }

    cscommon::MessageType m_type;
    Consume m_consume;
    NetworkMgr* m_net;
    bool m_registered = false;
};
