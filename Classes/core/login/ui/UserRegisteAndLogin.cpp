#include "core/login/ui/UserRegisteAndLogin.h"

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/login/ServerConfig.h"
#include "core/login/ui/AccountBoxes.h"
#include "core/login/ui/UserLogin.h"
#include "core/login/ui/UserRegiste.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {
const eng::Size kBoxSize{300, 60};
} // namespace

UserRegisteAndLogin::UserRegisteAndLogin()
    : WndBase("ccsRes/ui_dengLu_ZhangHaoZhuCe.csb", Placement::ByCreator) {}

bool UserRegisteAndLogin::init() {
    auto* background = find<eng::ImageView>("Image_66");
    background->setTouchEnabled(true);
    listen(background);
    _registe = find<eng::Button>("Button_1");
    _enter = find<eng::Button>("Button_2");
    listen(_registe);
    listen(_enter);
    find<eng::ImageView>("Image_1")->setTouchEnabled(false);
    auto* accountFrame = find<eng::ImageView>("Image_1_3");
    auto* passwordFrame = find<eng::ImageView>("Image_1_4");
    _remember = find<eng::ImageView>("Image_1_5");
    _tick = find<eng::ImageView>("Image_1_5_1");
    for (eng::ImageView* image : {accountFrame, passwordFrame, _remember}) {
        image->setTouchEnabled(true);
        listen(image);
    }
    _accountBox =
        replaceWithEditBox(findIn<eng::TextField>(accountFrame, "TextField_1"), kBoxSize, BoxInput::Words);
    _passwordBox = replaceWithEditBox(findIn<eng::TextField>(passwordFrame, "TextField_2"), kBoxSize,
                                      BoxInput::Password);
    if (!_accountBox || !_passwordBox) {
        return false;
    }
    // Remembering is on by default; the last remembered account is ready in its box.
    _tick->setVisible(true);
    _account = ServerConfig::getInstance()->userIDName();
    _accountBox->setText(_account);
    // Whoever logs in here starts from clean local state.
    MyUserDefault::getInstance()->deleteAllChildren();
    PveScoreRecord::getInstance()->delateAllChilds();
    return true;
}

bool UserRegisteAndLogin::remembers() const {
    return _tick->isVisible();
}

bool UserRegisteAndLogin::checkAccount() {
    return takeAccountName(_accountBox->getText(), _account);
}

bool UserRegisteAndLogin::checkPassword() {
    return takePassword(_passwordBox->getText(), _password);
}

void UserRegisteAndLogin::enableBtns(bool enable) {
    _registe->setTouchEnabled(enable);
    _enter->setTouchEnabled(enable);
}

void UserRegisteAndLogin::onBtnLogin() {
    auto login = _login.lock();
    if (!login || !checkAccount() || !checkPassword()) {
        return;
    }
    enableBtns(false);
    login->requestHttpFor(_account, _password, "null", WebRequestType::Login);
    WaitingFor::show({.owner = this,
                      .success = DataChange::WebLoginAccepted,
                      .onSuccess = [this] { onLoginSucc(); },
                      .failure = DataChange::WebLoginRefused,
                      .onFailure = [this] { onLoginFail(); },
                      .onTimeout =
                          [this] {
                              // The player may try again once told.
                              enableBtns(true);
                              MessageBoxKv::show(Tip::NoAnswer);
                          },
                      .seconds = kWaitSeconds});
}

void UserRegisteAndLogin::onLoginSucc() {
    if (remembers()) {
        ServerConfig::getInstance()->saveUserIDName(_account);
    }
    _password.clear();
    enableBtns(true);
    if (auto login = _login.lock()) {
        login->onSelectServer();
    }
    close(true);
}

void UserRegisteAndLogin::onLoginFail() {
    // The server's own reason is shown by the login scene's reply handler.
    enableBtns(true);
}

void UserRegisteAndLogin::onBtnRegiste() {
    auto registe = UserRegiste::create();
    if (!registe) {
        return;
    }
    addChild(registe);
    registe->setOpeners(_login.lock().get(), this);
    registe->setRegistAccoutAndPassword(_accountBox->getText(), _passwordBox->getText());
    registe->open();
}

void UserRegisteAndLogin::setAccountAndPassword(const std::string& account, const std::string& password) {
    _account = account;
    _password = password;
    _accountBox->setText(account);
    _passwordBox->setText(password);
    _accountBox->setVisible(true);
    _passwordBox->setVisible(true);
}

void UserRegisteAndLogin::onSelectBgImgTouched() {
    _tick->setVisible(!_tick->isVisible());
}

void UserRegisteAndLogin::onTouchBegan(eng::Widget* widget) {
    if (widget == _registe || widget == _enter) {
        playClickSound();
    }
}

void UserRegisteAndLogin::onTouchEnded(eng::Widget* widget) {
    if (widget == _registe) {
        onBtnRegiste();
    } else if (widget == _enter) {
        onBtnLogin();
    } else if (widget == _remember) {
        onSelectBgImgTouched();
    }
}
