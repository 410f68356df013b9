#pragma once

#include <cstdint>

#include "core/net/MessageHandler.h"

class SignMsg;

// The network side of sign-in (message type 34): asks for both calendars, signs a day, and keeps
// SignManager in step with the calendars and sign states the server sends. The handler base registers,
// parses and unregisters the dispatcher (registeFunc, onRecv, unregisteFunc); handle() is onHandleMsg.
class SignDataInteract : public MessageHandler<SignMsg> {
public:
    // Numbered as on the wire.
    enum class SignType : int {
        Month = 0,
        Day7 = 1,
    };

    SignDataInteract();

    static SignDataInteract* create();
    static SignDataInteract* getInstance();
    static void destroy();
    void init() {}

    bool sendGetSignInfo();
    bool sendRev(std::int32_t day, SignType type);

private:
    void handle(const SignMsg& msg) override;
    void onHandleUpdateInfo(const SignMsg& msg);
    void onHandleUpdateState(const SignMsg& msg);
};
