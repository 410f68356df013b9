#pragma once
// The network side of the battle HUD's two message types (bullet comments, emoticons). They are made on
// first use by the windows that need them and then live for the run, which outlasts any one network
// client: the game root makes a new one after a log-out and ends it before the scene goes. So the
// handler follows the current client (register() is called whenever a window opens) and, at its end,
// unregisters only from a client that still exists.
#include "core/Singleton.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/MessageType.h"

#include <cstdio>

template <class Msg> class HudNetHandler {
public:
    HudNetHandler(const HudNetHandler&) = delete;
    HudNetHandler& operator=(const HudNetHandler&) = delete;
    virtual ~HudNetHandler() {
        if (_net && Singleton<NetworkMgr>::peekInstance() == _net) _net->unregisterDispatcher(this);
    }

    // Registers with the current network client unless already registered there.
    void follow() {
        NetworkMgr* current = NetworkMgr::getInstance();
        if (current == _net) return;
        _net = current;
        _net->registerDispatcher([this](cscommon::MessageType type, const char* payload,
                                        int length) { return onFrame(type, payload, length); },
                                 this);
    }

protected:
    explicit HudNetHandler(cscommon::MessageType type) : _type(type) {}
    virtual void handle(const Msg& msg) = 0;

private:
    // A frame of this type that does not parse is taken and dropped.
    bool onFrame(cscommon::MessageType type, const char* payload, int length) {
        if (type != _type) return false;
        Msg msg;
        if (!msg.ParseFromArray(payload, length)) {
            std::fprintf(stderr, "net: frame of type %d does not parse (%d bytes), dropped\n",
                         cscommon::toInt(type), length);
            return true;
        }
        msg.DiscardUnknownFields();
        handle(msg);
        return true;
    }

    cscommon::MessageType _type;
    NetworkMgr* _net = nullptr;
};
