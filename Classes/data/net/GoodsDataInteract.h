#pragma once
// The network handler of the player's goods: loads the backpack at login (counted or paged), keeps the
// backpack and the worn equipment in step with the server, sends the goods requests of the windows, and ends
// the login data load.

#include "core/Singleton.h"
#include "core/net/MessageHandler.h"

#include <set>
#include <string>

class GoodsMsg;
class EquipCreateMsg;
class SellGoodsMsg;
class ErrorMsg;

class GoodsDataInteract : public MessageHandler<GoodsMsg>,
                          public MessageHandler<EquipCreateMsg>,
                          public MessageHandler<SellGoodsMsg>,
                          public MessageHandler<ErrorMsg>,
                          public Singleton<GoodsDataInteract> {
public:
    static constexpr int NoHeroUid = -1;

    GoodsDataInteract();
    static GoodsDataInteract* create();
    bool init() { return MessageHandler<GoodsMsg>::isRegistered(); }

    void sendGetPackInfo();
    void sendDeleteItem(int uid);
    void sendUseItem(int uid, int num);
    void sendUseItemWithHero(int uid, int num, int heroUid);
    void sendEquipItem(int uid, int heroUid, int skillBookOp);
    void sendSoulUse(const std::string& soulId);
    void sendLockGoods(const std::set<int>& lock, const std::set<int>& unlock);
    void sendSynthesisItem(const std::string& goodsId, int num, int heroUid);
    void sendSaleGoods(int uid, int num);
    void sendSaleGoodsByPinJie(const std::set<int>& grades, int goodsType);

    // The message handlers, reachable so that the login road can be driven message by message.
    bool onHandlePackInfo(int type, const GoodsMsg& msg);
    bool onHandleSynthesis(const EquipCreateMsg& msg);
    bool onHandleSaleMsg(int type, const SellGoodsMsg& msg);
    void onHandleGetInfoSucc();
    void onHandleGetInfoFail();

    bool isLoading() const { return _isLoading; }

private:
    void handle(const GoodsMsg& msg) override { onHandlePackInfo(static_cast<int>(messageTypeOf(msg)), msg); }
    void handle(const EquipCreateMsg& msg) override { onHandleSynthesis(msg); }
    void handle(const SellGoodsMsg& msg) override;
    void handle(const ErrorMsg& msg) override;
    static int messageTypeOf(const GoodsMsg& msg);

    void add(const GoodsMsg& msg, bool guideHook);
    void remove(const GoodsMsg& msg);
    void modify(const GoodsMsg& msg);
    void onPage(const GoodsMsg& msg);
    bool isResync() const;
    void emptyForResync();

    bool _isCounting = false;
    bool _isLoading = false;
    bool _isEnded = false;
    bool _isAborted = false;
    bool _resyncEmptied = false; // this load's re-sync has emptied the backpack already
    int _addCount = 0;
    int _expectedCount = 0;
};
