#pragma once
// The controller of one hero: connects it to the HUD's aiming control when its turn begins, turns a launch
// into an impulse from the hero's physics attributes, plays it automatically under auto-fight, and carries
// the rule flags (forbid_control and the like) that the turn manager mirrors from the battle rules.

#include "battle/control/Controller.h"
#include "data/model/WuJiangInfo.h"

#include <functional>

class HeroFettersResult;
class HeroRigidBody;

class UserController : public Controller {
public:
    static constexpr const char* kAutoFightKey = "UserController_isAutoFight";
    static constexpr int kAutoFightRecord = 1002;

    static eng::Ptr<UserController> create(int uid);
    bool init(int uid) override;
    void controlBegan() override;
    void controlBegan(const eng::Vec2& pushStart) override;
    void controlEnd() override;
    void onPush(PowerInfo* info) override;
    bool isLifecycleEnd() override;

    virtual void setSex(int sex) { _sex = sex; }
    virtual int getSex() const { return _sex; }
    virtual void setIsAi(bool ai) { _isAi = ai; }
    virtual bool getIsAi() const { return _isAi; }
    virtual void setAutoFightAi(bool on);
    virtual bool getIsAutoFightAi() const { return _autoFight; }
    // Shows the ranked room's automatic-play badge (the body's mark under tag 30) when on.
    void setIsAuto_Pws(bool on);
    bool getIsAuto_Pws() const { return _autoPws; }

    // Fetters: when a hero with a result falls, its bonded hero stands in (the same hero id revives it).
    // The result belongs to the hero element; the sequence waits on the tombstone and the revival.
    virtual void setFettersResult(HeroFettersResult* result) { _fetters = result; }
    virtual void onExcuteFetters();
    virtual void onExcuteResume();
    virtual void onExcuteChange();
    virtual void onExcuteDie(std::function<void()> then);
    virtual void setFettersAttr();

    // The launch force of a push: the aim's force times power, powerGain and (1 + 0.33 li), per metre.
    eng::Vec2 launchForce(const eng::Vec2& aimForce) const;

    bool invincible = false;
    bool immortal = false;
    bool ignore_wind = false;
    bool forbid_control = false;
    bool forbid_move = false;
    bool forbid_skill = false;

protected:
    eng::Ptr<DataControl> makeDataControl() override;
    eng::Ptr<RigidControl> makeRigidControl() override;
    // The auto-fight tree's move against the first enemy, when there is one.
    void startTree();

    bool _autoFight = false;
    int _sex = 0;
    std::function<void(int enemyUid)> _tree;
    bool _aiMoving = false;
    bool _isAi = false;
    bool _autoPws = false;
    bool _deathVoicePlayed = false;
    HeroFettersResult* _fetters = nullptr;
    bool _fettersRunning = false;
    WuJiangInfo _bonded;
    float _fettersAnger = 0;

private:
    HeroRigidBody* heroBody() const;
    // The revival armature, then the sprite blinks and the bonded hero's attributes are set.
    void playRevival();
};
