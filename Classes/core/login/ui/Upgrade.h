#pragma once
// The hot update: checks the asset manifest against the server's, asks before downloading, shows the
// download, reports errors, offers a restart when the update needs one, and otherwise hands the
// login back to the login scene. Repeated download failures end the update after the fifth.

#include "ui/WndBase.h"

namespace eng {
class AssetUpdater;
class Button;
class LoadingBar;
class Text;
struct UpdateEvent;
} // namespace eng

class Upgrade : public WndBase {
public:
    static constexpr int kTipAssetFailed = 19;
    static constexpr int kTipAsk = 20;
    static constexpr int kTipNoCheck = 30;
    static constexpr int kTipUnpackFailed = 32;
    static constexpr int kMaxFailures = 5;

    static eng::Ptr<Upgrade> create() { return make<Upgrade>(); }
    Upgrade();
    ~Upgrade() override;

    // The updater every update window uses; made once, writing only inside its storage folder.
    static eng::AssetUpdater& getAssetManager();

    void start();
    void onUpdateEvent(const eng::UpdateEvent& event);
    void onProgress(float percent);
    void setErrorMsg(const std::string& text);
    void onBtnEnsureUpgrade();
    // The update needs a new start: the game ends, and the player starts it on the new files.
    void onBtnEnsureRestart();
    void onLoadEnd();
    // The small running figure over the download bar (hidden until the download moves).
    eng::Node* runner() const { return _runner.get(); }
    float runnerBaseX() const { return _runnerBaseX; }
    // The screen stands, without an opening motion, from its creation until the update has ended.
    bool isOpened() const override { return !_ended && isVisible(); }

private:
    bool init() override;
    // Listens to the game's updater for as long as this window lives.
    void setUpdateListener();
    void onTouchEnded(eng::Widget* widget) override;

    eng::Node* _ask = nullptr;
    eng::Node* _progress = nullptr;
    eng::Node* _restart = nullptr;
    eng::Text* _message = nullptr;
    eng::Button* _update = nullptr;
    eng::Button* _decline = nullptr;
    eng::Button* _continue = nullptr;
    eng::Button* _restartButton = nullptr;
    eng::LoadingBar* _bar = nullptr;
    eng::Text* _percent = nullptr;
    eng::Ptr<eng::Node> _runner;
    float _runnerBaseX = 0;
    bool _ended = false;
};
