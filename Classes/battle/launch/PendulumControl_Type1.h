#pragma once
// The aiming control in touch mode: the player touches near his hero, drags away and lets go; the drag's
// length sets the power and its direction the launch angle. The hero's own aiming aids show the contact
// point and the power arrow. No pointer, no microphone.

#include "battle/launch/PendulumControl.h"

class PendulumControl_Type1 : public PendulumControl {
public:
    static eng::Ptr<PendulumControl_Type1> create();

    void setEnable(bool on) override;
    bool isEnable() const override;
    void setCurHeroSex(int) override {}
    void onPendulumBegan(const eng::Vec2& pos) override;
    void clearPushResult() override;

    void addPendulumToBackGround() override;
    void removePendulumFromBackGround() override;
    void startAction() override { setVisible(true); }
    void stopAction() override { setVisible(false); }
    void startPendulum(const eng::Vec2& pos) override;
    void restartPendulum() override;
    void onPendulumTouchPosBegan(const eng::Vec2& pos) override;
    void onPendulumTouchPosMoved(const eng::Vec2& pos) override;
    void onPendulumTouchPosEnded(const eng::Vec2& pos) override;
    void simulatePush(const eng::Vec2& pos) override { _anchor = pos; }
    void endSimulate() override {}
    eng::Vec2 getPendulumBeganPos() const override { return _anchor; }
    float getPendulumRotation() const override { return _pushRotation; }
    bool getPower(float& power, float& angle) override;
    float getScaleByDistance(const eng::Vec2& v) const override;
    float getRotationByVec(const eng::Vec2& v) const override;
    void changePendulumState(float scale, float rotation) override;
    void enterPushState() override;
    void endPush() override;

    void setPendulumPushPos(const eng::Vec2& pos) { _anchor = pos; }
    static float correctAngle(float rotation) { return aim::launchAngle(rotation); }
    void showPendulumIngVisible(bool on);
    void setPendulumPngVisible(bool on);
    void setArmCircleVisible(bool on);

public:
    bool init() override;

protected:
    void update(float) override {}
    bool initPendulum() override;
    eng::Vec2 getInitPushPos(const eng::Vec2& pos, bool turnStart);
    // Places the hero's contact mark and power arrow at a field point.
    void setHeightLightPos(const eng::Vec2& fieldPoint);

    eng::Vec2 _anchor;
    eng::Vec2 _contact;
    eng::Vec2 _release;
    float _pushPower = 0;
    float _pushRotation = 0;
    bool _dragStarted = false;
};
