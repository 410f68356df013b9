#pragma once
// The small panel that shows a scene's win condition when the battle starts: a leading number, two
// characters, then the rest; or the whole text in its last line.

#include "ui/WndBase.h"

namespace eng {
class Text;
}

class PveWinCondition : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_zhanChang_shenglitiaojian.csb";
    static constexpr float kMaxTextWidth = 380.0f;
    static constexpr float kLineWidth = 350.0f;
    static constexpr float kLineGap = 8.0f;

    static eng::Ptr<PveWinCondition> create() { return make<PveWinCondition>(); }
    PveWinCondition() : WndBase(kLayout, Placement::ByCreator) {}
    void setShow(const std::string& text);

private:
    bool init() override;
    void flow();
    eng::Text* _number = nullptr;
    eng::Text* _middle = nullptr;
    eng::Text* _rest = nullptr;
};
