#pragma once
// The turn managers of networked battles. In a live arena battle the server decides whose turn it is:
// the manager never switches by itself, sends the own hero's aim, launch, skills and resting places, and
// applies the opponent's launches and the server's position snapshots. Against a virtual opponent the
// opponent's heroes are played here by their tree and nothing of theirs comes from the server.

#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"

class NetUserControlManager : public UserControlerManager {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kRestTicks = 2; // 0.2 s of complete rest before the positions go out
    static constexpr const char* kTickKey = "timerCnt";

    static eng::Ptr<NetUserControlManager> create();
    ~NetUserControlManager() override;

    void start() override;
    void stop() override;
    void step(float rounds) override;
    bool onSwitch() override { return true; }
    bool switchToNext() override { return false; }
    bool initCurControler(int uid) override;
    void startCurControl() override;
    void onPush(void* a, void* b, void* power) override;
    void onUseSkill(int uid, const std::string& skillId, int n) override;
    void onAllPlayerStopMove() override;
    bool addControlerWithHero(int uid, Hero* hero) override;
    void removeControler(int uid) override;
    void removeControler1(int uid) override;
    void update(float dt) override;
    void registeFuncToRoundMgr() override {}
    int ticks() const { return _ticks; }

protected:
    virtual eng::Ptr<Controller> makeController(int uid);
    void timerCnt(float);
    void removeEnded();
    int _ticks = 0;
};

class NetVirtualUserControlManager : public NetUserControlManager {
public:
    static eng::Ptr<NetVirtualUserControlManager> create();
    void onPush(void* a, void* b, void* power) override;
    void onAllPlayerStopMove() override;
    void update(float dt) override;
    void preCorrectUsersPos(const std::vector<HeroPosInfo>&) override {}

protected:
    eng::Ptr<Controller> makeController(int uid) override;
};

// The controller of every hero of a live battle: the own hero aims by hand; another hero's aim comes from
// the server.
class NetUserController : public UserController {
public:
    static eng::Ptr<NetUserController> create(int uid);
    bool init(int uid) override;
    bool isLifecycleEnd() override { return _lifecycleEnd; }
    void controlBegan(const eng::Vec2& pushStart) override;
    void controlEnd() override;
    void csChangePowerPoint(const eng::Vec2& point) override;
    void scChangePowerPoint(const eng::Vec2& point) override;
    // Another hero's launch ends the show of his aim first.
    void onPush(PowerInfo* info) override;

protected:
    bool isOwnHero() const;
};

// The own hero against a virtual opponent: nothing of its aim goes to the server.
class NetVirtualUserController : public NetUserController {
public:
    static eng::Ptr<NetVirtualUserController> create(int uid);
    void csChangePowerPoint(const eng::Vec2&) override {}
    void scChangePowerPoint(const eng::Vec2&) override {}
    void onPush(PowerInfo* info) override { UserController::onPush(info); }
};
