#pragma once
// Registration, opened from the account login: a new account name and password, sent once the
// player has ticked the agreement box. A success hands both back to the account login.

#include <string>

#include "engine/base/Ref.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class EditBox;
class ImageView;
} // namespace eng

class UserLogin;
class UserRegisteAndLogin;

class UserRegiste : public WndBase {
public:
    static constexpr int kTipRefused = 28;
    static constexpr int kTipRegistered = 35;
    static constexpr unsigned kWaitSeconds = 100;

    static eng::Ptr<UserRegiste> create() { return make<UserRegiste>(); }
    UserRegiste();

    void setOpeners(UserLogin* login, UserRegisteAndLogin* accountLogin);
    void setRegistAccoutAndPassword(const std::string& account, const std::string& password);
    bool checkAccount();
    bool checkPassword();
    void onBtnRegiste();
    void onRegisteSucc();
    void onRegisteFail();
    void onBtnQuit();
    void enableBtns(bool enable);
    void onSelectBgImgTouched();

    bool agreed() const;
    eng::EditBox* accountBox() const { return _accountBox; }
    eng::EditBox* passwordBox() const { return _passwordBox; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    eng::WeakPtr<UserLogin> _login;
    eng::WeakPtr<UserRegisteAndLogin> _accountLogin;
    std::string _account;
    std::string _password; // in memory only
    eng::Button* _quit = nullptr;
    eng::Button* _registe = nullptr;
    eng::ImageView* _agreement = nullptr;
    eng::ImageView* _tick = nullptr;
    eng::EditBox* _accountBox = nullptr;
    eng::EditBox* _passwordBox = nullptr;
};
