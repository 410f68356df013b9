#pragma once
// A picture bar gauge: background, frame and a bar that fills from the left.

#include "engine/scene/ProgressTimer.h"

#include <string>

class ProgressBar : public eng::Node {
public:
    static eng::Ptr<ProgressBar> createWithImageName(const std::string& background, const std::string& frame,
                                                     const std::string& bar);
    void setPercentage(float percent) { _bar->setPercentage(percent); }
    eng::ProgressTimer* bar() const { return _bar.get(); }

protected:
    virtual bool initWithImageName(const std::string& background, const std::string& frame,
                                   const std::string& bar);

private:
    eng::Ptr<eng::Sprite> _background;
    eng::Ptr<eng::ProgressTimer> _bar;
};
