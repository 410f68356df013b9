#pragma once

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

// A friend's invitation to a duel or a practice: who leads, what kind, how many have joined; agree or
// refuse. Closing it unanswered refuses.
class FriendsPkResponseWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_haoYou_HuiYingPKQingQiu.csb";
    static eng::Ptr<FriendsPkResponseWnd> create();
    // Opens it over the running scene, above the windows there.
    static FriendsPkResponseWnd* openInRunningScene();
    FriendsPkResponseWnd() : WndBase(kLayout, Placement::ByCreator) {}

    bool mustAnswer() const { return _mustAnswer; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void loadRoleInfo();
    void countReady();
    void onBtnAgree();
    void onBtnRefuse();

    bool _mustAnswer = true;
    int _leaderId = 0;
    eng::Widget* _panel = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _agree = nullptr;
    eng::Button* _refuse = nullptr;
    eng::Text* _count = nullptr;
};
