#pragma once
// The network handler of the player's heroes: loads them at login and then starts the goods load, keeps the
// hero store in step with the server, sends the hero requests of the hero windows and shows new-hero tips.

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "core/net/MessageHandler.h"

#include <string>
#include <vector>

class HeroMsg;
class EquipPowerMsg;

class HeroDataInteract : public MessageHandler<HeroMsg>,
                         public MessageHandler<EquipPowerMsg>,
                         public Singleton<HeroDataInteract> {
public:
    HeroDataInteract();
    static HeroDataInteract* create();
    bool init();

    void sendGetHeroInfo();
    void sendHSSynthesis(const std::string& heroId);
    void sendModifyHeroState(int uid, int state);
    void sendModifyHeroShape(int uid, int shape);
    void sendRefreshSkill(int uid);
    void sendUpgradeSkill(int uid, const std::string& skillId, const std::string& goodsId, int num);
    void sendStrengthenNew(int uid, const std::vector<int>& materialUids);
    void sendGetPackInfo();

    bool onHandleHeroInfo(int type, const HeroMsg& msg);
    void onHandleEquipPowerMsg(const EquipPowerMsg& msg);
    void onHandleGetInfoSucc();
    void onHandleGetInfoFail();
    const std::vector<int>& pendingNewHeroUids() const { return _pendingNewHeroUids; }

private:
    void handle(const HeroMsg& msg) override;
    void handle(const EquipPowerMsg& msg) override { onHandleEquipPowerMsg(msg); }
    bool inGame() const;
    // Adds a hero the player gained, or during a re-sync refreshes one already owned. True for a new hero.
    bool addOrRefresh(const HeroMsg& msg);
    void announceNewHero(int uid);
    void modify(const HeroMsg& msg);
    void skillLevel(const HeroMsg& msg);
    void showPendingTips();

    bool _isCounting = false;
    bool _isLoading = false;
    bool _isEnded = false;
    int _addCount = 0;
    int _expectedCount = 0;
    std::vector<int> _pendingNewHeroUids;
    DataChangeListener _events;
};
