#pragma once
// The microphone intro: the new lord blows into the microphone and a power arrow grows with the blow; a
// good blow clears the clouds and lifts the hero, too long or none at all shows the failure. Either way
// the opening dialogue follows. Nothing in the game opens it: the first battle leads to the dialogue.

#include "engine/scene/Scene.h"

#include <cstdint>

namespace eng {
class Sprite;
class Timeline;
} // namespace eng
class BlowingCtrlLayer;

class GuideBlow : public eng::Layer {
public:
    static constexpr float kTick = 0.015f;
    static constexpr float kLongestBlow = 2.7f;
    static constexpr float kShortestBlow = 0.1f;
    static constexpr float kPromptWait = 2.0f;
    static constexpr float kFailEnd = 4.0f;
    static constexpr float kRise = 450;

    static eng::Ptr<GuideBlow> create();
    bool init() override;

    // The detector's events and the timers (public for the test's own drive).
    void checkBegin();
    void checkEnd();
    void checkFail();
    void growArrow(float dt);
    void watchLength(float dt);
    void checkTimeOut();
    void onEndGuideBlow();

    float arrowScale() const;
    float blowTime() const { return _blowTime; }
    bool succeeded() const { return _succeeded; }
    // The cloud level a blow that left the arrow at scale a clears: 0 to 10.
    static int cloudLevel(float arrowScale);

private:
    struct Part {
        eng::Node* node = nullptr;
        eng::Timeline* timeline = nullptr;
    };
    Part addPart(const char* file, eng::Vec2 at, bool visible);
    void startCheckBlow();
    void replayPrompt();
    void stopDetector();

    Part _blower, _clouds, _promptA, _failShow, _successShow;
    eng::Sprite* _hero = nullptr;
    eng::Sprite* _arrow = nullptr;
    BlowingCtrlLayer* _detector = nullptr;
    float _blowTime = 0;
    float _okTime = 0;
    std::int64_t _arrowTicks = 0;
    std::int64_t _watchTicks = -1;
    bool _timedOut = false;
    bool _succeeded = false;
    bool _ended = false;
};
