#pragma once
// The aiming control of a hand-played turn in blow mode: a pointer on the field that points from the aim
// base at the hero, steered by tilting the device; blowing into the microphone charges the launch while the
// blow lasts, and its end (or a drag released far enough) posts the push, battle event 5. It also shows
// another side's aim in networked battles. The drag control (PendulumControl_Type1) derives from it and
// replaces every operation.

#include "battle/core/BattleParts.h"
#include "battle/launch/AimGeometry.h"
#include "cscommon/GameTypes.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <optional>

namespace eng {
class Armature;
class ClippingNode;
class NineSlice;
class Sprite;
class Timeline;
} // namespace eng
class BlowingCtrlLayer;
class HeroRigidBody;

enum class PendulumType : int {
    Blow = 1,
    Touch = 2,
};

// The aiming arithmetic is aim:: (AimGeometry.h): clampRotation is correctRotation, pullLength
// getSlibingDistance, rayHitsCircle getIntersectionPoints. The cover over the hero is the clipping of
// _curClipping (getCurClipping), which updateCoverPosition places; the simulated aim's schedule
// ("pendulumSimulate") swings the pointer and moves that cover (updateSimulateRotate, updateSimulateCover).
// The tilt listener comes and goes with the blow control (startAcceleSensor, stopAcceleSensor), and
// updatePendulumRotate steers by the mean of its samples (getAverageAccele). initPendulum builds the
// three covers and the hit marker (initClippingNodeAndHighLights); clearPushResult hides them with the
// pointer (hideClippings).
class PendulumControl : public eng::Layer, public AimControlView {
public:
    static constexpr int kHudZ = 999;
    static constexpr int kHudTag = 102;
    static constexpr const char* kTypeKey = "pendulumType";
    static constexpr const char* kModeButtonPicture = "page/battle/general/liDuQuYu.png";
    static constexpr int kModeButtonZ = 10001;

    enum AimState : int {
        Off = 0,
        Ready = 1,
        Aiming = 2,
        Charging = 3,
    };

    // The mode of the setting: blow only when it holds 1.
    static PendulumType settingType();
    // The HUD's aiming control when it is one of these, else null.
    static PendulumControl* current();
    static eng::Ptr<PendulumControl> create();
    ~PendulumControl() override;

    // AimControlView
    void setEnable(bool on) override;
    bool isEnable() const override;
    void setCurPlayerSex(int sex) override {
        _roleSex = sex == cscommon::SexFemale ? cscommon::SexFemale : cscommon::SexMale;
    }
    void setCurHeroSex(int sex) override;
    void raiseTurnFlag() override { _firstStart = true; }
    void onPendulumBegan(const eng::Vec2& pos) override;
    void clearPushResult() override;
    void resetMusicDelay(float seconds) override { _delayTimer = seconds; }

    virtual void addPendulumToBackGround();
    virtual void removePendulumFromBackGround();
    virtual void startAction();
    virtual void stopAction();
    virtual void startPendulum(const eng::Vec2& pos);
    virtual void restartPendulum();
    virtual void onPendulumTouchPosBegan(const eng::Vec2& pos);
    virtual void onPendulumTouchPosMoved(const eng::Vec2& pos);
    virtual void onPendulumTouchPosEnded(const eng::Vec2& pos);
    void simulatePush(const eng::Vec2& pos) override;
    void endSimulate() override;
    bool isSimulating() const { return _simulating; }
    virtual eng::Vec2 getPendulumBeganPos() const { return _aimBase; }
    virtual float getPendulumRotation() const;
    virtual bool getPower(float& power, float& angle);
    virtual float getScaleByDistance(const eng::Vec2& v) const;
    virtual float getRotationByVec(const eng::Vec2& v) const;
    virtual void changePendulumState(float scale, float rotation);
    virtual void enterPushState();
    virtual void endPush();

    void switchBelong(int team);
    // The guide arrow on the player's own hero.
    eng::Node* getArmAuxiliary() const { return _guide.get(); }
    void switchPointAnmOfCur(int team);
    void switchPendulumType(PendulumType type);
    PendulumType getPendulumType() const { return _type; }
    int getAimState() const { return _state; }
    int getRoleSex() const { return _roleSex; }
    float getCharge() const { return _charge; }
    // The blow callbacks, also reached by the tutorial's scripted blows.
    void onBlowingMatchBegin();
    void onAcceleration(float x, float y);

public:
    bool init() override;

protected:
    void update(float dt) override;
    virtual bool initPendulum();
    // The hidden mode button; the guide arrow that points the own hero's launch (not in every battle).
    bool initButton();
    bool initAuxiliaryline();
    void onTimer(float dt);
    void updatePendulumRotate(float dt);
    void increasePowerByTime(float dt);
    void updateCoverPosition();
    void stopPointerMotion();
    bool calculateAngleRange(const eng::Vec2& pos);
    HeroRigidBody* getCurPlayerRigid() const;
    eng::Vec2 heroPosition() const;
    eng::Vec2 toField(const eng::Vec2& hudPoint) const;
    bool isOwnTurn() const;
    void startBlowing();
    void stopBlowing();
    void changeArmOfBoLi();
    void showPowerCloud(const eng::Vec2& at, float rotation, float power);
    void showHints(bool tap, bool drag);
    // The guide arrow on the player's own hero, while it is his turn.
    void showGuide(bool on, float rotation = 0);
    HeroRigidBody* ownHero() const;
    bool isOwnAutoFight() const;

    PendulumType _type = PendulumType::Touch;
    int _state = Off;
    int _minDistance = 30;
    int _calcDelta = 50;
    float _touchDelay = 0.6f;
    aim::AngleRange _range;
    float _swingTime = 0;
    float _charge = 0;
    float _capturedRotation = 0;
    float _delayTimer = 0;
    std::deque<std::pair<double, double>> _tilt;
    eng::Vec2 _touchStart;
    eng::Vec2 _aimBase;
    eng::Vec2 _firstStartPos;
    eng::Vec2 _leaveAt; // where the figure left from
    bool _firstStart = false;
    bool _figureLeaving = false;
    int _roleSex = cscommon::SexMale;
    bool _simulating = false;

    eng::Ptr<eng::Node> _pointer;
    eng::Ptr<eng::NineSlice> _arrowA;
    eng::Ptr<eng::Sprite> _arrowB;
    eng::Ptr<eng::Node> _figure;
    eng::Ptr<eng::Node> _appear;
    eng::Ptr<eng::Node> _leave;
    eng::Ptr<eng::Node> _cloud;
    eng::Ptr<eng::Node> _hitMarker;
    eng::Ptr<eng::ClippingNode> _clippings[3];
    eng::Ptr<eng::Sprite> _stencils[3];
    int _curClipping = 0;
    eng::Ptr<eng::Armature> _redArrow;
    eng::Ptr<eng::Armature> _tapHint, _dragHint;
    eng::Ptr<eng::Node> _guide;
    eng::Ptr<eng::Node> _modeButton;
    eng::Ptr<BlowingCtrlLayer> _blow;
    eng::Size _arrowBase{60, 240};
};
