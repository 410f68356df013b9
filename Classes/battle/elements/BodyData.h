#pragma once
// What a battle element is: its game attributes and state. Heroes, items and units derive their own.

#include "cscommon/hero/WuJiangAttribute.h"
#include "engine/base/Ref.h"

class BodyData : public eng::Ref {
public:
    static eng::Ptr<BodyData> create();
    BodyData() = default;
    ~BodyData() override = default;

    // Blood 1 of 1, minimum -1.
    virtual bool init();
    virtual void step(float) {}
    virtual void update(float) {}
    // The element dies when its blood, truncated, is below zero: blood is clamped at its minimum of -1.
    virtual bool isLifecycleEnd() const;

    bool flag = false;
    cscommon::HeroDataAttribute attribute;
};
