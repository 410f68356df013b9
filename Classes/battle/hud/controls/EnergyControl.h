#pragma once
// The own hero's energy: granted at the start of each of its rounds (increaseSelfAnger, called by the turn
// managers through the HUD), announced with battle notification 2 carrying a std::pair<int, int>*
// (energy, maximum) for the skill panel. It also holds the sun pick-up: a sun that falls to a random
// place, blinks, and grants the same energy when tapped in time. Nothing brings a sun into play: the
// spawn step (updateState) is there, undriven, and no sun is ever shown.
#include "battle/core/BattleDefs.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace eng {
class Button;
class FiniteTimeAction;
} // namespace eng

class EnergyControl : public eng::Layer {
public:
    static constexpr int kPveInterval = 6;
    static constexpr int kOtherInterval = 12;
    static constexpr int kPaths = 50;
    static constexpr float kSunScale = 1.8f;
    static constexpr float kFallSeconds = 2.8f;
    static constexpr float kHop = 60;
    static constexpr float kFlySpeed = 2000; // points a second to the energy bar
    static constexpr const char* kCatchSound = "music/catchSunShine.ogg";

    static eng::Ptr<EnergyControl> create();
    ~EnergyControl() override;
    bool init() override;

    void setBattleType(BattleType type);
    void enableEnergy(bool on) { _enabled = on; }
    void startAction();
    void stopAction();
    void increaseSelfAnger();
    // Brings a sun into play every interval of whole seconds; nothing calls it.
    void updateState(float dt);

    bool isStarted() const { return _started; }
    // The sideways hop at the end of a fall: toward the middle.
    static float hopFor(float targetX, float windowWidth) {
        return targetX <= windowWidth / 2 ? kHop : -kHop;
    }

private:
    void createSunshineAction(const eng::Vec2& target);
    void onSunCaught();

    eng::Size _window;
    bool _enabled = true;
    bool _started = false;
    int _counter = 0;
    int _interval = kPveInterval;
    BattleType _type = BattleType::Pve;
    eng::Vec2 _rest;
    eng::Size _enlarged;
    eng::Ptr<eng::Button> _sun;
    std::vector<eng::Ptr<eng::FiniteTimeAction>> _falls;
    std::vector<eng::Vec2> _starts;
    std::vector<eng::Vec2> _targets;
};
