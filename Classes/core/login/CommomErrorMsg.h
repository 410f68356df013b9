#pragma once
// Turns the server's ErrorMsg (type 19) into its event and, unless the text is exactly "error",
// a message box. Other handlers may look at the frame first; this one takes it.

#include <functional>
#include <string>

#include "core/net/MessageHandler.h"

class ErrorMsg;

class CommomErrorMsg : public MessageHandler<ErrorMsg> {
public:
    static CommomErrorMsg* create();
    static void destroy();

    CommomErrorMsg();
    void onHandleErrorMsg(const ErrorMsg& msg);

    // How a text reaches the player (the message box with its ensure button).
    static void setMessageShower(std::function<void(const std::string&)> show);

private:
    void handle(const ErrorMsg& msg) override { onHandleErrorMsg(msg); }
};
