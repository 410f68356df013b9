#include "core/login/ui/RoleCreateWnd.h"

#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/net/NetworkMgr.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {
constexpr unsigned kWaitSeconds = 100;
} // namespace

RoleCreateWnd::RoleCreateWnd() : WndBase("ccsRes/ui_dengLu_ChuangJianJueSe.csb", Placement::ByCreator) {}

bool RoleCreateWnd::init() {
    _random = find<eng::Button>("Button_10");
    _create = find<eng::Button>("Button_12");
    _cancel = find<eng::Button>("Button_11");
    _close = find<eng::Button>("Button_1");
    _male = find<eng::Button>("Image_3");
    _female = find<eng::Button>("Image_4");
    _maleMark = find<eng::Text>("Image_11");
    _femaleMark = find<eng::Text>("Image_12");
    find<eng::Text>("Label_9")->setVisible(false);
    for (eng::Button* button : {_random, _create, _cancel, _close, _male, _female}) {
        listen(button);
    }
    // The name box: one line, capitals at word starts, at most seven characters.
    _name = find<eng::TextField>("TextField_1");
    _name->setWordCapitals(true);
    _name->setMaxLength(kMaxNameCharacters);
    onSelectFemale();
    return true;
}

std::string RoleCreateWnd::name() const {
    return _name->getString();
}

void RoleCreateWnd::markSex() {
    _maleMark->setVisible(_sex == cscommon::SexMale);
    _femaleMark->setVisible(_sex == cscommon::SexFemale);
}

void RoleCreateWnd::onSelectMale() {
    _sex = cscommon::SexMale;
    markSex();
    onBtnSwitchName();
}

void RoleCreateWnd::onSelectFemale() {
    _sex = cscommon::SexFemale;
    markSex();
    onBtnSwitchName();
}

void RoleCreateWnd::onBtnSwitchName() {
    if (_sex == cscommon::SexUnknown) {
        MessageBoxKv::show(kTipNoSex);
        return;
    }
    UserDataInteract::getInstance()->sendAskName(_sex);
    WaitingFor::show({.owner = this,
                      .success = DataChange::LoginNameSuggested,
                      .onSuccess = [this] { _name->setString(userInfo().name); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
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
    UserDataInteract::getInstance()->sendLoginWithRealName(name(),
                                                           ServerConfig::getInstance()->current().sign, _sex);
    WaitingFor::show({.owner = this,
                      .success = DataChange::LoginComplete,
                      .failure = DataChange::LoginFailed,
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
}

void RoleCreateWnd::onBtnCancel() {
    NetworkMgr::getInstance()->clear();
    close(true);
}

void RoleCreateWnd::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void RoleCreateWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close || widget == _cancel) {
        onBtnCancel();
    } else if (widget == _random) {
        onBtnSwitchName();
    } else if (widget == _create) {
        onBtnEnsure();
    } else if (widget == _male) {
        onSelectMale();
    } else if (widget == _female) {
        onSelectFemale();
    }
}
