#pragma once
// The wind of the current round, shown on the HUD: a fan in the top-right corner that turns faster in
// stronger wind, and a blowing animation turned toward where the wind goes. The wind changes on battle
// event 7 (with the server's vector in live battles, else a random one). The game only shows it; the push
// of moving heroes by the wind (onApplyForceToBody) is there for a mode that wants it.
#include "battle/core/BattleDefs.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng {
class Armature;
class Sprite;
} // namespace eng

class WindControl : public eng::Node {
public:
    static constexpr const char* kFanPicture = "page/battle/general/txFCfengShan.png";
    static constexpr const char* kArmature = "txFCyu";
    static constexpr float kMaxStrength = 1.5f;

    static eng::Ptr<WindControl> create();
    ~WindControl() override;
    bool init() override;
    void update(float dt) override;

    void setBattleType(BattleType type) { _type = type; }
    void startAction() { setVisible(true); }
    void stopAction() { setVisible(false); }
    void onWindChange(const eng::Vec2* wind);
    void setWindEffect(const eng::Vec2& wind);
    eng::Vec2 getRandomWindEffect();
    void unregisteFunc();
    // Pushes every moving hero that does not ignore the wind, for the first second after the heroes last
    // stood still; the push fades out over its last fifth.
    void onApplyForceToBody(float dt);
    // The push of the wind on a body of this mass and linear damping, at this point of the wind timer.
    static eng::Vec2 windForce(const eng::Vec2& wind, float mass, float damping, float timer);
    float getWindTimer() const { return _windTimer; }
    // What the HUD shows of the wind: where its blowing animation points, in degrees clockwise from the
    // top of the screen, and the strength its speed stands for. False before the first wind, and while
    // the control is hidden.
    bool shownWind(float& direction, float& strength) const;
    static constexpr float kPushSeconds = 1.0f;
    static constexpr float kPushFadeFrom = 0.8f;

    // Degrees a second of the fan, the armature's speed and its rotation for a wind.
    static float fanDegreesPerSecond(const eng::Vec2& wind) { return 150.0f * wind.length(); }
    static float armatureSpeed(const eng::Vec2& wind) { return wind.length() * 1.5f; }
    static float armatureRotation(const eng::Vec2& wind);

private:
    void updateWindInfo();
    void startSpriteAct();
    void stopSpriteAct();
    bool ownHeroIgnoresWind() const;

    bool _animating = true; // nothing moves until the first wind
    bool _blown = false;    // a wind has come
    float _windTimer = 0;
    eng::Vec2 _wind;
    eng::Ptr<eng::Sprite> _fan;
    eng::Ptr<eng::Armature> _armature;
    BattleType _type = BattleType::Pve;
};
