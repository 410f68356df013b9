#pragma once
// The opening dialogue: the first thing a new lord sees, over his first battle. A first touch shows the
// whole text at once; the next ends the opening and queues the guided battle.

#include "ui/WndBase.h"

namespace eng {
class Timeline;
}

class GuideEnterGame : public WndBase {
public:
    static constexpr const char* kLayout = "ui_kaichangbai.csb";
    static constexpr const char* kDialogueFile = "tx_kaiChangDuiBai.csb";
    static constexpr const char* kTextClip = "animation_wenZi1";
    static constexpr const char* kFingerClip = "animation_shouZhi1";
    static constexpr float kDialogueSpeed = 1.3f;

    static constexpr const char* kNodeName = "guideEnterGame";

    static eng::Ptr<GuideEnterGame> create();
    GuideEnterGame() : WndBase(kLayout, Placement::ByCreator) {}
    // Gone with its scene before its end, it leaves nothing locked behind.
    ~GuideEnterGame() override;

    bool isReady() const { return _ready; }
    // Runs once the opening is over (the battle under it begins then).
    void setOnOver(std::function<void()> over) { _onOver = std::move(over); }

private:
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    bool initArm();

    eng::Widget* _panel = nullptr;
    eng::Timeline* _timeline = nullptr;
    std::function<void()> _onOver;
    bool _ready = false;
    bool _ended = false;
};
