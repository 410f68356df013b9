#pragma once
// Tells the player which condition of a sweep is missing (a sweep ticket, enough stamina), each with a
// way to get it.

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class FailSweep : public WndBase {
public:
    static eng::Ptr<FailSweep> create(int chapter, int mission) { return make<FailSweep>(chapter, mission); }
    FailSweep(int chapter, int mission);

private:
    bool init() override;
    void onShowConditionMeet();
    void onTouchEnded(eng::Widget* widget) override;

    int _chapter;
    int _mission;
    eng::Widget* _panel = nullptr;
    eng::Button* _getTickets = nullptr;
    eng::Button* _getStamina = nullptr;
};
