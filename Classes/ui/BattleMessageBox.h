#pragma once
// The dialog over battles and busy screens: one to three centred lines with continue and exit buttons,
// a self-closing notice, and the two panels of the hero capture (the question and its result).
// init binds the layout's nodes by name (the visitNode step); the capture question also offers Let Go
// ("Button_4") beside Capture, so the player may refuse the hero.

#include "ui/WndBase.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class BattleMessageBox : public WndBase {
public:
    using Callback = std::function<void()>;
    enum class Kind : int {
        Continue = 0,      // the continue button, centred
        Exit = 1,          // the exit button, centred
        ContinueExit = 2,  // both
        AutoClose = 3,     // no buttons; closes itself
        FightOnGiveUp = 4, // both, labelled for a hard battle
        CaptureAsk = 5,    // the capture question
        CaptureResult = 6, // the capture's outcome; closes itself
    };
    static constexpr const char* kLayout = "ccsRes/ui_zhanChang_LiXianjiemian.csb";
    static constexpr int kCaptureTag = 42000; // the tutorial's target on the capture button
    static constexpr float kAutoCloseSeconds = 1.5f;
    static constexpr float kResultSeconds = 2.0f;

    // What the capture panels show; the battle that asks fills it in.
    struct Capture {
        std::string enemyName;
        std::string heroName;
        std::string heroId;
        int heroGrade = 1;
        bool caught = false;
        bool ownHeroDied = false;
    };
    static void setCapture(Capture capture) { capture_() = std::move(capture); }

    static eng::Ptr<BattleMessageBox> create(const std::string& text, Kind kind, Callback onContinue = {},
                                             Callback onExit = {});
    BattleMessageBox();

    virtual bool initMessage(const std::string& text, Kind kind, Callback onContinue, Callback onExit);
    void onBtnContinue();
    void onBtnExit();
    int lineCount() const { return _lines; }

private:
    static Capture& capture_();
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void setShow(const std::string& text);
    void adjustShowPos();
    void showBtnByType();
    void setShowForCapture();
    void setShowForCaptureReuslt();
    // The self-closing notice: after a moment the exit callback (else the continue one) runs and the box
    // goes.
    void onAutoRemove();
    void showResultHero();
    void closeAfter(float seconds, bool exitFirst);

    Kind _kind = Kind::Continue;
    Callback _continue;
    Callback _exit;
    bool _answered = false;
    int _lines = 1;
    eng::Text* _text[3] = {};
    eng::Button* _exitBtn = nullptr;
    eng::Text* _exitLabel = nullptr;
    eng::Button* _continueBtn = nullptr;
    eng::Text* _continueLabel = nullptr;
    eng::ImageView* _sheet = nullptr; // the paper under the lines and their buttons
    eng::ImageView* _capturePanel = nullptr;
    eng::Button* _captureBtn = nullptr;
    eng::Button* _skipBtn = nullptr;
    eng::ImageView* _question = nullptr;
    eng::ImageView* _result = nullptr;
    eng::ImageView* _heroPicture = nullptr;
    eng::ImageView* _heroGround = nullptr;
    eng::Text* _enemyName = nullptr;
    eng::Text* _heroName = nullptr;
    eng::Text* _heroName2 = nullptr;
    eng::Text* _resultText = nullptr;
    eng::Text* _resultName = nullptr;
    eng::ImageView* _resultGround = nullptr;
    eng::ImageView* _resultPicture = nullptr;
    eng::Vec2 _resultTextAt;
    eng::Vec2 _resultNameAt;
};
