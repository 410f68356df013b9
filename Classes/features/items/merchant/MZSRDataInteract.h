#pragma once

#include <functional>

#include "core/net/MessageHandler.h"

class ShopMsg;
enum ShopMsg_MsgType : int;
namespace eng {
class Node;
}

// The travelling merchant's traffic (message type 12): the offer, purchases, a new offer, and whether he
// is in town. Replies land in MZSRDataManager. The MessageHandler base registers the dispatcher (the
// receiving side, unregistered by its destructor) and parses each frame; onHandleMsg acts on its type.
class MZSRDataInteract : public MessageHandler<ShopMsg> {
public:
    MZSRDataInteract();

    static MZSRDataInteract* create();
    static MZSRDataInteract* getInstance();
    static void destroy();

    bool sendGetGoods();
    bool sendBuy(int posIdx, int num);
    bool sendRefresh();

    // What every way to the merchant does: ask for his goods and, once they are here, open his window;
    // when he is away the player is told so. `owner` is the window that waits, if any.
    static void openShop(eng::Node* owner, std::function<void()> beforeOpening = {});

private:
    void handle(const ShopMsg& msg) override;
    void onHandleMsg(ShopMsg_MsgType type, const ShopMsg& msg);
    void onUpdate(const ShopMsg& msg);
    void onHandleBuySucc(const ShopMsg& msg);
    void onUpdateState(const ShopMsg& msg);
};
