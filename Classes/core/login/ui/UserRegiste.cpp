/*
 * Registers a new account: it reads the name and password from two edit boxes, sends them through
 * the login scene's requestHttpFor and waits for the registration events. On success the pair is
 * handed to the account login window and this one closes; on refusal or time-out the buttons come
 * back for another try. setOpeners has to be called before the player registers, since without a
 * login scene the register button does nothing. The visible tick is the only record of the
 * agreement.
 */
#include "core/login/ui/UserRegiste.h"

#include "core/login/ui/AccountBoxes.h"
#include "core/login/ui/UserLogin.h"
#include "core/login/ui/UserRegisteAndLogin.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"

namespace {
const eng::Size kBoxSize{300, 60};
} // namespace

UserRegiste::UserRegiste() : WndBase("ccsRes/ui_dengLu_ZhuCeZhangHao.csb", Placement::ByCreator) {}

// Swaps the layout's two text fields for edit boxes and starts with the agreement ticked and the
// register button enabled, a pair that onSelectBgImgTouched keeps in step.
bool UserRegiste::init() {
    _quit = find<eng::Button>("Button_1_7");
    _registe = find<eng::Button>("Button_1_6");
    listen(_quit);
    listen(_registe);
    find<eng::ImageView>("Image_1")->setTouchEnabled(true);
    auto* accountLabel = find<eng::Text>("Text_1_3");
    auto* passwordLabel = find<eng::Text>("Text_1_4");
    for (eng::Node* label : {static_cast<eng::Node*>(accountLabel), static_cast<eng::Node*>(passwordLabel)}) {
        auto* frame = findIn<eng::ImageView>(label, label == accountLabel ? "Image_1_3_1" : "Image_1_4_1");
        frame->setTouchEnabled(true);
        listen(frame);
    }
    _accountBox =
        replaceWithEditBox(findIn<eng::TextField>(accountLabel, "TextField_1"), kBoxSize, BoxInput::Words);
    _passwordBox = replaceWithEditBox(findIn<eng::TextField>(passwordLabel, "TextField_2"), kBoxSize,
                                      BoxInput::Password);
    // Later methods use both boxes without a check, so the window must not come into being with
    // one of them lacking.
    if (!_accountBox || !_passwordBox) {
        return false;
    }
    _agreement = find<eng::ImageView>("Image_1_8");
    _agreement->setTouchEnabled(true);
    listen(_agreement);
    _tick = findIn<eng::ImageView>(_agreement, "Image_1_8_1");
    _tick->setVisible(true);
    _registe->setTouchEnabled(true);
    return true;
}

// Both openers are held weakly: this window does not keep them alive, and each use has to lock the
// pointer and allow for null.
void UserRegiste::setOpeners(UserLogin* login, UserRegisteAndLogin* accountLogin) {
    _login = eng::WeakPtr<UserLogin>(login);
    _accountLogin = eng::WeakPtr<UserRegisteAndLogin>(accountLogin);
}

// Fills the members and the boxes alike, so what is shown and what is held agree. It needs the
// boxes that init makes.
void UserRegiste::setRegistAccoutAndPassword(const std::string& account, const std::string& password) {
    _account = account;
    _password = password;
    _accountBox->setText(account);
    _passwordBox->setText(password);
}

bool UserRegiste::agreed() const {
    return _tick->isVisible();
}

// The request sends _account and _password, not the boxes' text, so this check and checkPassword
// have to run before it.
bool UserRegiste::checkAccount() {
    return takeAccountName(_accountBox->getText(), _account);
}

bool UserRegiste::checkPassword() {
    return takePassword(_passwordBox->getText(), _password);
}

// Quit is switched along with register, so the player cannot close the window by its button while
// the request is out.
void UserRegiste::enableBtns(bool enable) {
    _registe->setTouchEnabled(enable);
    _quit->setTouchEnabled(enable);
}

// Flips the tick, then makes the register button follow it: unticking greys the button and stops
// its touches, ticking undoes both. Changing only the look would leave a grey button that still
// reacts.
void UserRegiste::onSelectBgImgTouched() {
    const bool ticked = !_tick->isVisible();
    _tick->setVisible(ticked);
    if (ticked) {
        GrayShader::resumeFromGray(_registe);
    } else {
        GrayShader::convertToGray(_registe);
    }
    _registe->setTouchEnabled(ticked);
}

void UserRegiste::onBtnRegiste() {
    auto login = _login.lock();
    // The conditions are tested from left to right and stop at the first that fails, so the
    // password is not looked at until the account name has passed.
    if (!agreed() || !login || !checkAccount() || !checkPassword()) {
        return;
    }
    // The buttons stay off on success, because the confirmation box then closes the window;
    // refusal and time-out turn them on again.
    enableBtns(false);
    login->requestHttpFor(_account, _password, "null", WebRequestType::Register);
    WaitingFor::show({.owner = this,
                      .success = DataChange::WebRegisterAccepted,
                      .onSuccess = [this] { onRegisteSucc(); },
                      .failure = DataChange::WebRegisterRefused,
                      .onFailure = [this] { onRegisteFail(); },
                      .onTimeout =
                          [this] {
                              enableBtns(true);
                              MessageBoxKv::show(Tip::NoAnswer);
                          },
                      .seconds = kWaitSeconds});
}

void UserRegiste::onRegisteSucc() {
    // Either button of the box hands the new account to the account login and closes this window.
    eng::WeakPtr<UserRegiste> self(this);
    // The same callback serves both ways out of the box. It holds the window weakly, so it does
    // nothing if the window has already gone.
    auto done = [self] {
        auto registe = self.lock();
        if (!registe) {
            return;
        }
        if (auto opener = registe->_accountLogin.lock()) {
            opener->setAccountAndPassword(registe->_account, registe->_password);
        }
        // Cleared only after the hand-over above, which still needs it; afterwards this window no
        // longer holds the password.
        registe->_password.clear();
        registe->close(true);
    };
    MessageBoxKv::show(kTipRegistered, BtnType::Ensure, done, done);
}

// The typed name and password stay in the boxes, so the player can correct them and try again.
void UserRegiste::onRegisteFail() {
    MessageBoxKv::show(kTipRefused);
    enableBtns(true);
}

void UserRegiste::onBtnQuit() {
    close(true);
}

void UserRegiste::onTouchBegan(eng::Widget* widget) {
    if (widget == _quit || widget == _registe || widget == _agreement) {
        playClickSound();
    }
}

void UserRegiste::onTouchEnded(eng::Widget* widget) {
    if (widget == _quit) {
        onBtnQuit();
    } else if (widget == _registe) {
        onBtnRegiste();
    } else if (widget == _agreement) {
        onSelectBgImgTouched();
    }
}
