#pragma once

#include "engine/scene/Scene.h"

#include <functional>

// Asks whether the player really leaves the battle; the battle goes on below until the answer.
class CardLeavePrompt : public eng::Layer {
public:
    CardLeavePrompt(std::function<void()> onLeave, std::function<void()> onStay);
    bool init() override;

    void leave();
    void stay();

private:
    std::function<void()> _onLeave;
    std::function<void()> _onStay;
};
