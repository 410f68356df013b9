#pragma once
// Runs the turns of the heroes: one controller per hero, whose turn it is, the start and end of each turn,
// the launch of the current hero, the moment everything rests, rounds, the rules' round manager kept in
// step (and its changes mirrored back onto the controllers), the camera, and position snapshots.
//
// A turn: the camera moves to the current hero; its control starts (hand aiming or a decision tree); the
// hero is launched (event 5, or an impulse from the AI); once every body rests the next physics step
// resolves the contacts as attacks once, and the turn passes on (onSwitch). The networked managers derive
// from this class. The elapsed value of the Interval base is the round counter.

#include "battle/control/UserController.h"
#include "battle/core/BattleDefs.h"
#include "battle/core/BattleGeometry.h"
#include "cscommon/battle/AgentTypes.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cscommon {
class HeroAgent;
class RoundMgr;
} // namespace cscommon
class Hero;
class RigidBody;

class UserControlerManager : public eng::Ref, public Interval {
public:
    enum State : int {
        Created = 0,
        Suspended = 1,
        Running = 2,
        Stopped = 3
    };
    static constexpr int kCurrentZ = 10000;
    static constexpr int kOtherZ = 9999;
    static constexpr float kPushStartDistance = 300.0f;

    static eng::Ptr<UserControlerManager> create();
    UserControlerManager();
    ~UserControlerManager() override;

    virtual bool init();
    virtual bool registeFunc();
    virtual void unregisteFunc();
    virtual void start();
    virtual void stop();
    virtual void suspend();
    virtual void resume();
    virtual void correctStepIndex(int uid);
    virtual bool initCurControler(int uid);
    virtual bool onSwitch();
    virtual bool switchToNext();
    virtual bool switchToUser(int uid);
    virtual void switchLocalOrder();
    virtual void startCurControl();
    virtual void stopCurControl();
    virtual void step(float rounds);
    virtual void onAllPlayerStopMove();
    virtual void update(float dt);
    virtual void addHeroToRoundMgr(int team, int uid);
    virtual void initAgentAttr(Controller* controller, cscommon::HeroAgent* agent);
    virtual void registeFuncToRoundMgr();
    virtual void unregisteFuncFromRoundMgr() {}
    virtual cscommon::RoundMgr* getRoundMgr() const { return _roundMgr.get(); }
    virtual void onUseSkill(int uid, const std::string& skillId, int n);
    virtual void onPush(void*, void*, void* power);
    virtual void onHeroAttri(int uid, cscommon::AttributeId id);
    virtual void onHeroAttri(int uid, cscommon::AttributeId id, float value);
    virtual void onHeroSkill(int uid, const std::string& skillId);
    virtual void onHeroHp(int uid, int change, int value, bool flag, int n);
    virtual void onHeroBuff(int uid, bool added, const std::string& buffId);
    virtual bool addControler(Controller* controller);
    virtual bool addControlerWithHero(int uid, Hero* hero);
    virtual void removeControler(int uid);
    virtual Controller* getUserControler(int uid) const;
    virtual Controller* getSelf() const { return _self.get(); }
    virtual Controller* getCur() const { return _cur.get(); }
    virtual std::vector<Controller*> getFriends() const;
    virtual std::vector<Controller*> getEnemys() const;
    virtual std::vector<Controller*> getControlers() const;
    // Where on the field the other side stands as the controller sees it: the middle of its heroes, the
    // nearest weighing most; nothing when that side has nobody left. The camera frames the hero whose turn
    // it is with it.
    std::optional<eng::Vec2> getOpponentsFocus(const Controller* controller) const;
    virtual bool isAllPlayerStopMove();
    virtual bool isStopExcuted() const { return _stopExecuted; }
    virtual bool isAllPlayersNotActive() const;
    virtual void onElemDie(int uid, const eng::Vec2& position);
    virtual bool isFirendsEmpty() const { return _friends.empty(); }
    virtual bool isEnemysEmpty() const;
    virtual bool isAttackDetectActivated() const { return _attackDetect; }
    virtual void activateAttackDetect(bool on) { _attackDetect = on; }
    virtual void resetUsersState();
    virtual void moveOffenderToView(std::function<void()> done);
    virtual void moveAimControlerToView(Controller* controller, std::function<void()> done);
    virtual void judgeAndMoveOffenderToView(std::function<void()> done);
    virtual eng::Vec2 getPushStartPos();
    virtual float getDestRotation() const { return _destRotation; }
    virtual void getUsersPosInfo(std::vector<HeroPosInfo>& out) const;
    virtual void preCorrectUsersPos(const std::vector<HeroPosInfo>& list);
    virtual void correctUsersPos();
    virtual void setPreRoundsHeroPos();
    virtual void getUsersPosInfoPre(std::vector<HeroPosInfo>& out) const { out = _prevRoundPositions; }
    virtual void setIsCaptureHeroExit(bool exit) { _captureExit = exit; }
    virtual bool checkIsSelfControl_2Times(int uid);
    virtual bool getIsMove2Enemy() const { return _moveTwice; }
    virtual void removeControler1(int uid);
    // Moves the body back inside the field's walls ("boundBox").
    virtual void croorectBackPos(RigidBody* body);

    State getState() const { return _state; }
    bool isTurnStarted() const { return _turnStarted; }
    void setIsTwoFingerMove(bool on) { _twoFinger = on; }
    bool getIsTwoFingerMove() const { return _twoFinger; }
    bool getIsCameraMoving() const { return _cameraMoving; }
    void setIsScaleBattleGround(bool on) { _scaling = on; }
    void setIsStartControllers(bool on) { _startControllers = on; }
    bool getIsStartControllers() const { return _startControllers; }
    void setIsHeroHurted(bool on) { _heroHurt = on; }
    void setHurtedHeroUid(int uid) { _hurtUid = uid; }
    void setHurtedHeroArimPos(float x, float y) { _hurtPos = {x, y}; }
    BattleType getBattleType() const;

protected:
    using ControllerMap = std::map<int, eng::Ptr<Controller>>;
    UserController* userCtrl(Controller* c) const { return dynamic_cast<UserController*>(c); }
    HeroPosInfo posInfoOf(Controller* c) const;
    void playEffectOfDie(int uid);
    // The enemy that the capture state names, or -1.
    static int captureHeroUid();
    // Runs the hero-hurt leave and re-entry, then the switch. False when there was nothing to show.
    bool showHurtHeroReentry();
    // A completion of a turn's start runs only while that turn lasts.
    std::function<void()> turnGuarded(std::function<void()> fn);

    bool _twoFinger = false;
    bool _cameraMoving = false;
    int _lastSelfControlUid = -1;
    bool _moveTwice = false;
    bool _scaling = false;
    bool _startControllers = false;
    bool _attackDetect = false;
    bool _stopExecuted = true;
    bool _stopDelay = true;
    State _state = Created;
    float _destRotation = 0;
    eng::Ptr<Controller> _cur;
    eng::Ptr<Controller> _self;
    int _stepIndex = 0;
    ControllerMap _all;
    ControllerMap _friends;
    ControllerMap _enemies;
    std::deque<std::vector<HeroPosInfo>> _snapshots;
    std::vector<HeroPosInfo> _prevRoundPositions;
    std::unique_ptr<cscommon::RoundMgr> _roundMgr;
    bool _captureExit = false;
    bool _heroHurt = false;
    int _hurtUid = -1;
    eng::Vec2 _hurtPos{-1, -1};
    // Turn bookkeeping: a serial that changes when a turn starts or ends, and whether one is running.
    unsigned _turnSerial = 0;
    bool _turnStarted = false;
    bool _skippedRound = false;
};
