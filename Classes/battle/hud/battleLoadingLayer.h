#pragma once
// Covers a ranked-room battle while the client waits for it to begin: a waiting animation and a bar that
// creeps forward. It closes when the player's hero entered or watching began; after 30 s without that it
// reports the time-out and asks its owner (the battle HUD) to start the leave flow, on every tick until
// the player leaves. (The empty layer `BattlePkLayer` that stood beside it is never created: it has no
// counterpart here.)
#include "ui/WndBase.h"

#include <functional>

namespace eng {
class LoadingBar;
class Text;
} // namespace eng

class battleLoadingLayer : public WndBase {
public:
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kGiveUpSeconds = 30.0f;
    static constexpr float kCreepUntilPercent = 98.0f;
    static constexpr int kZOrder = 999999;

    static eng::Ptr<battleLoadingLayer> create();
    battleLoadingLayer() : WndBase("ccsRes/ui_zhanchang_loding.csb", Placement::ByCreator) {}
    ~battleLoadingLayer() override;

    // Run on every tick from 30 s on (the HUD's leave flow, which prompts only once at a time).
    void setOnTimeOut(std::function<void()> callback) { _onTimeOut = std::move(callback); }
    void timeCnt(float dt);
    void onEnterBattle();
    float getPercent() const;
    float getElapsed() const { return _elapsed; }

private:
    bool init() override;
    void placeMarker();

    eng::Text* _label = nullptr;
    eng::LoadingBar* _bar = nullptr;
    eng::Node* _marker = nullptr;
    float _elapsed = 0;
    std::function<void()> _onTimeOut;
};
