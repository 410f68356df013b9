#pragma once

#include <functional>
#include <string>

#include "core/net/MessageHandler.h"

class CanBaiMsg;
namespace eng {
class Node;
}

// Homage traffic (message type 24): the state, the choice of a hero and the collection of his soul
// stones. Both the state and the collection answer with the hero and the seconds left, which land in
// visitManager, followed by HomageReceived.
class visitDataInteract : public MessageHandler<CanBaiMsg> {
public:
    visitDataInteract();

    static visitDataInteract* getInstance();
    static void destroy();
    bool init() { return isRegistered(); }

    bool sendGetInfo();
    bool sendId(const std::string& heroId);
    bool sendGetSoulStone(const std::string& heroId);

    // What the town and the router do: fetch the state and open the homage window once it is here.
    static void openHomage(eng::Node* owner, std::function<void()> beforeOpening = {});

private:
    void handle(const CanBaiMsg& msg) override;
};
