/*
 * Lets the player choose a sex and a name and sends both with a login. Choosing a sex leads on to
 * onBtnSwitchName, which asks the server for a name for that sex; the answer is read from
 * userInfo() and copied into the edit box. The create button checks the sex, the name and its
 * characters, then sends the login and waits for it to complete. Both requests put up a WaitingFor
 * owned by this window, which gives up after kWaitSeconds.
 */
#include "core/login/ui/RoleCreateWnd.h"

#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/login/ui/AccountBoxes.h"
#include "core/net/NetworkMgr.h"
#include "core/sdk/AccountSdkInterface.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/text/Drawable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {
// Wide enough for the longest name the box takes at its font size.
const eng::Size kNameBoxSize{340, 60};
} // namespace

RoleCreateWnd::RoleCreateWnd() : WndBase("ccsRes/ui_dengLu_ChuangJianJueSe.csb", Placement::ByCreator) {}

bool RoleCreateWnd::init() {
    _random = find<eng::Button>("Button_10");
    _create = find<eng::Button>("Button_12");
    _cancel = find<eng::Button>("Button_11");
    auto* panel = find<eng::ImageView>("Image_1");
    panel->setTouchEnabled(true);
    listen(panel);
    _close = findIn<eng::Button>(panel, "Button_1");
    _maleMark = findIn<eng::ImageView>(panel, "Image_11");
    _femaleMark = findIn<eng::ImageView>(panel, "Image_12");
    _male = find<eng::ImageView>("Image_3");
    _female = find<eng::ImageView>("Image_4");
    // The name's frame is listened to as well, but neither touch handler has a branch for it, so
    // tapping it makes no sound and chooses nothing.
    auto* nameFrame = find<eng::ImageView>("Image_6");
    // The round marks under the portraits look like choices, so they choose as the portraits do.
    for (eng::ImageView* image : {_male, _female, _maleMark, _femaleMark, nameFrame}) {
        image->setTouchEnabled(true);
        listen(image);
    }
    for (eng::Button* button : {_random, _create, _cancel, _close}) {
        listen(button);
    }
    find<eng::Text>("Label_9")->setVisible(false);
    _name =
        replaceWithEditBox(findIn<eng::TextField>(nameFrame, "TextField_1"), kNameBoxSize, BoxInput::Words);
    // The other methods use _name without a check, so the window must not come up without it.
    if (!_name) {
        return false;
    }
    // A name is drawn everywhere in the game's font: what it cannot draw (emoji) would show as empty
    // boxes, so it is refused as it is typed.
    _name->onUndrawable = [](const std::string&) { tellUndrawable(); };
    _maleMark->loadTexture(kIdleMark);
    _femaleMark->loadTexture(kIdleMark);
    // Comes last because it needs the marks and the name box: _sex is still SexUnknown, so the
    // woman's mark is set and the first name is asked for at once, before the player touches
    // anything.
    onSelectFemale();
    return true;
}

// The refused character is not named: the game's font could not show it in the message either.
void RoleCreateWnd::tellUndrawable() {
    MessageBoxKv::show(kTipUndrawable);
}

std::string RoleCreateWnd::name() const {
    // Needs a finished init(), which is what sets _name.
    return _name->getText();
}

void RoleCreateWnd::onSelectMale() {
    // The marks change only when the sex does. Tapping the chosen portrait again skips this block
    // but still asks for another name, just as the random button does.
    if (_sex != cscommon::SexMale) {
        _sex = cscommon::SexMale;
        _maleMark->loadTexture(kChosenMark);
        _femaleMark->loadTexture(kIdleMark);
    }
    onBtnSwitchName();
}

void RoleCreateWnd::onSelectFemale() {
    if (_sex != cscommon::SexFemale) {
        _sex = cscommon::SexFemale;
        _maleMark->loadTexture(kIdleMark);
        _femaleMark->loadTexture(kChosenMark);
    }
    onBtnSwitchName();
}

void RoleCreateWnd::onBtnSwitchName() {
    if (_sex == cscommon::SexUnknown) {
        MessageBoxKv::show(kTipNoSex);
        return;
    }
    // The request carries the current sex, so _sex has to be updated before this method is called,
    // as both select methods do.
    UserDataInteract::getInstance()->sendAskName(_sex);
    WaitingFor::show({.owner = this,
                      .success = DataChange::LoginNameSuggested,
                      .onSuccess = [this] { onHandleSwitchNameSucc(); },
                      .failure = WaitingFor::kCommonFailure,
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
}

void RoleCreateWnd::onHandleSwitchNameSucc() {
    // The account handler keeps the suggested name in the role record.
    _name->setText(userInfo().name);
}

void RoleCreateWnd::onBtnEnsure() {
    if (_sex == cscommon::SexUnknown) {
        MessageBoxKv::show(kTipNoSex);
        return;
    }
    if (name().empty()) {
        MessageBoxKv::show(kTipNoName);
        return;
    }
    // The whole text is checked once more before sending, because the box may hold a name set by
    // onHandleSwitchNameSucc and not only one that was typed.
    if (!eng::text::firstUndrawable(name(), _name->getFontName()).empty()) {
        tellUndrawable();
        return;
    }
    // Nothing is sent until all three checks have passed, and a failed one leaves the window open
    // with the text still in the box.
    UserDataInteract::getInstance()->sendLoginWithRealName(name(),
                                                           ServerConfig::getInstance()->current().sign, _sex);
    // A refusal's reason comes from the account handler.
    WaitingFor::show({.owner = this,
                      .success = DataChange::LoginComplete,
                      .onSuccess = [] { AccountSdkInterface::getInstance()->send_Sdk_CreateRole(); },
                      .failure = DataChange::LoginFailed,
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
}

void RoleCreateWnd::onBtnCancel() {
    // The connection is dropped here and not in close(), so a window closed by another road does
    // not drop it through this method.
    NetworkMgr::getInstance()->clear();
    close(true);
}

void RoleCreateWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _random || widget == _close || widget == _create || widget == _cancel || widget == _male ||
        widget == _female || widget == _maleMark || widget == _femaleMark) {
        playClickSound();
    }
}

void RoleCreateWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close || widget == _cancel) {
        onBtnCancel();
    } else if (widget == _random) {
        onBtnSwitchName();
    } else if (widget == _create) {
        onBtnEnsure();
    } else if (widget == _male || widget == _maleMark) {
        onSelectMale();
    } else if (widget == _female || widget == _femaleMark) {
        onSelectFemale();
    }
}
