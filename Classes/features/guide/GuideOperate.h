#pragma once
// The operation guide of the field battle: a help button in the HUD of campaign battles that pauses the
// battle and shows, step by step, how a hero is launched by touch or by blowing into the microphone. The
// guided launch lesson plays its touch lesson once and goes.

#include "battle/hud/HudParts.h"
#include "ui/WndBase.h"

#include <string>

namespace eng {
class Button;
class Text;
class Timeline;
class Widget;
} // namespace eng

class GuideOperate : public WndBase, public HudPartView {
public:
    static constexpr const char* kLayout = "ccsRes/ui_zhangChang_guide.csb";
    static constexpr const char* kModeChoice = "tx_xsydDanTiaoXuanMoShi.csb";
    static constexpr const char* kModeChoiceClip = "animation_xuanMoShi";
    static constexpr int kTextNext = 10335, kTextLast = 10314, kTextClosed = 10313;

    static eng::Ptr<GuideOperate> create() { return make<GuideOperate>(); }
    GuideOperate() : WndBase(kLayout, Placement::ByCreator) {}

    void startAction() override;
    void stopAction() override;
    void playGuideOnce();
    void setTheNextBtnEnble(bool on);

    bool started() const { return _started; }
    const std::string& current() const { return _current; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void openModeChoice();
    void chooseMode(bool touch);
    bool buildDemo();
    void startDemo();
    void next();
    void closeLesson();
    void stopBattleAction();
    void resumeBattleAction();
    void pauseBattle(bool pause);

    eng::Button* _help = nullptr;
    eng::Widget* _lesson = nullptr;
    eng::Button* _replay = nullptr;
    eng::Text* _replayLabel = nullptr;
    eng::Button* _next = nullptr;
    eng::Text* _nextLabel = nullptr;
    eng::Widget* _modePanel = nullptr;
    eng::Node* _modeHolder = nullptr;
    eng::Button* _touchMode = nullptr;
    eng::Button* _blowMode = nullptr;
    eng::Button* _close = nullptr;

    eng::WeakPtr<eng::Node> _demo;
    eng::Timeline* _demoTimeline = nullptr;
    eng::WeakPtr<eng::Node> _modeAnim;
    std::string _current;
    bool _started = false;
    bool _once = false;
    bool _touchModeOn = true;
    int _step = -1;
};
