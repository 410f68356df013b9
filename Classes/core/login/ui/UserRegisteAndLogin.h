#pragma once
// The built-in account login: an account name and a password, checked on the device and sent as a
// web login through the login scene; a box remembers the account name. Registration opens from here.

#include <string>

#include "engine/base/Ref.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class EditBox;
class ImageView;
} // namespace eng

class UserLogin;

class UserRegisteAndLogin : public WndBase {
public:
    static constexpr unsigned kWaitSeconds = 100;

    static eng::Ptr<UserRegisteAndLogin> create() { return make<UserRegisteAndLogin>(); }
    UserRegisteAndLogin();

    void setLoginScene(UserLogin* login) { _login = eng::WeakPtr<UserLogin>(login); }
    bool checkAccount();
    bool checkPassword();
    void onBtnLogin();
    void onLoginSucc();
    void onLoginFail();
    void onBtnRegiste();
    // After a registration: both texts go into the boxes, ready to log in.
    void setAccountAndPassword(const std::string& account, const std::string& password);
    void enableBtns(bool enable);
    void onSelectBgImgTouched();

    bool remembers() const;
    eng::EditBox* accountBox() const { return _accountBox; }
    eng::EditBox* passwordBox() const { return _passwordBox; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    eng::WeakPtr<UserLogin> _login;
    std::string _account;
    std::string _password; // in memory only, for the one request
    eng::Button* _registe = nullptr;
    eng::Button* _enter = nullptr;
    eng::ImageView* _remember = nullptr;
    eng::ImageView* _tick = nullptr;
    eng::EditBox* _accountBox = nullptr;
    eng::EditBox* _passwordBox = nullptr;
};
