#pragma once

#include <optional>
#include <string>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class TextField;
class Widget;
} // namespace eng

// Looking a role up by its id and asking him to be a friend.
class SearchRoleWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_haoYou_TianJiaHaoYou.csb";
    static constexpr unsigned kWaitSeconds = 100;
    static constexpr int kTipBadId = 13000;
    static constexpr int kTipAsked = 13001;
    static constexpr int kTipOwnId = 13008;

    static eng::Ptr<SearchRoleWnd> create();
    SearchRoleWnd() : WndBase(kLayout) {}

    // One to ten decimal digits that fit a role id; none otherwise.
    static std::optional<int> parseRoleId(const std::string& text);
    int target() const { return _target; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    bool checkRoleId(bool thenAsk);
    void showResult();
    void askFriend();

    int _target = -1;
    eng::Button* _close = nullptr;
    eng::Button* _closeInner = nullptr;
    eng::TextField* _input = nullptr;
    eng::Button* _lookUp = nullptr;
    eng::Button* _send = nullptr;
    eng::Widget* _result = nullptr;
    eng::ImageView* _head = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _level = nullptr;
    eng::Text* _roleId = nullptr;
};
