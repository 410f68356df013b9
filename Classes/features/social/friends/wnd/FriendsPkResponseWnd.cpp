/*
 * Shows a received duel invitation and sends the player's answer to the team's leader. Leader,
 * kind and members are read from the store during init, so they must be in place before the window
 * is created. Agreeing passes the join conditions first and leads to the waiting room once the
 * server confirms; almost every other touch counts as a refusal. Team events update the counter or
 * close the window in the meantime.
 */
#include "features/social/friends/wnd/FriendsPkResponseWnd.h"

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/FriendsDataMgr.h"
#include "features/social/friends/wnd/FriendDuelRules.h"
#include "features/social/friends/wnd/FriendsPkWaitWnd.h"
#include "features/social/friends/wnd/SocialPictures.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {
constexpr int kAbove = 100;
// Text ids for ChineseCfg, a title and a bracketed name for each kind.
enum KindText : int {
    kDuelTitle = 52,
    kPracticeTitle = 53,
    kDuelName = 54,
    kPracticeName = 55,
};
std::string text(int id) {
    return ChineseCfg::getInstance()->getChinese(id);
}
} // namespace

eng::Ptr<FriendsPkResponseWnd> FriendsPkResponseWnd::create() {
    return make<FriendsPkResponseWnd>();
}

// The scene holds the window after addChild, so the returned pointer is borrowed. Null means that
// no scene is running or the window could not be created.
FriendsPkResponseWnd* FriendsPkResponseWnd::openInRunningScene() {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return nullptr;
    eng::Ptr<FriendsPkResponseWnd> wnd = create();
    if (!wnd) return nullptr;
    scene->addChild(wnd, WndBase::_zOrder + kAbove);
    wnd->open();
    return wnd.get();
}

bool FriendsPkResponseWnd::init() {
    _panel = find<eng::Widget>("Image_1");
    // The panel takes touches so that onTouchEnded can recognise and ignore them; otherwise a tap
    // on the window's body might count as a refusal.
    _panel->setTouchEnabled(true);
    listen(_panel);
    _close = find<eng::Button>("Button_1");
    _agree = find<eng::Button>("Button_5");
    _refuse = find<eng::Button>("Button_3");
    // Touching this widget refuses the invitation, as onTouchEnded handles it like the close and
    // refuse buttons.
    listen(find<eng::Widget>("0"));
    for (eng::Button* button : {_close, _agree, _refuse})
        listen(button);
    _count = find<eng::Text>("Label_3");
    // A dissolved team needs no answer, so this closes directly instead of going through
    // onBtnRefuse.
    listenTo(DataChange::FriendDuelDissolved, [this] { close(true); });
    listenTo(DataChange::FriendDuelTeamUpdated, [this] { countReady(); });
    loadRoleInfo();
    return true;
}

void FriendsPkResponseWnd::loadRoleInfo() {
    const FriendsDataMgr* store = FriendsDataMgr::getInstance();
    // A copy, and _leaderId is kept from it: the answer goes to the leader shown here even if the
    // store's teamLeader changes while the window is open.
    const FriendPkWaitInfo leader = store->teamLeader;
    _leaderId = leader.roleId;
    find<eng::ImageView>("Image_2_1")->loadTexture(SocialPictures::headPicture(leader.headIcon));
    find<eng::Text>("Label_38")->setString(fmt::format("{}", leader.roleId));
    find<eng::Text>("Label_1_4_3")->setString(leader.name);
    find<eng::Text>("Label_1_4_4")->setString(leader.name);
    find<eng::Text>("Text_42")->setString(fmt::format("{}", leader.level));
    const bool duel = store->duelKind == FriendPkType::Duel;
    find<eng::Text>("Text_1_4_2")->setString(text(duel ? kDuelTitle : kPracticeTitle));
    find<eng::Text>("Text_1_4_4")->setString("(" + text(duel ? kDuelName : kPracticeName) + ")");
    // The label counts Joined members against the size of the whole wait list: Creator, Joined,
    // Joined and Left show 2 and 4.
    int joined = 0;
    for (const auto& [id, member] : store->waitList)
        if (member->state == FriendPkWaitState::Joined) ++joined;
    _count->setString(fmt::format("{}", joined));
    find<eng::Text>("Label_5")->setString(fmt::format("{}", store->waitList.size()));
}

// Runs on team updates and reuses the label that loadRoleInfo filled with the joined count.
// Creator, Joined, Ready and Ready give 2.
void FriendsPkResponseWnd::countReady() {
    int ready = 0;
    for (const auto& [id, member] : FriendsDataMgr::getInstance()->waitList)
        if (member->state == FriendPkWaitState::Ready) ++ready;
    _count->setString(fmt::format("{}", ready));
}

void FriendsPkResponseWnd::onBtnAgree() {
    const FriendPkType kind = FriendsDataMgr::getInstance()->duelKind;
    // The message box may be answered after this window has gone; the callback then does nothing.
    eng::WeakPtr<FriendsPkResponseWnd> self(this);
    if (!FriendDuelRules::checkJoin(kind, getParent(), [self] {
            if (FriendsPkResponseWnd* wnd = self.get()) wnd->onBtnRefuse();
        })) {
        // Once a join check has failed, onBtnRefuse closes the window without sending a refusal.
        _mustAnswer = false;
        return;
    }
    FriendsDataInteract::getInstance()->sendAgreePk(_leaderId);
    // Blocks a second agreement while the first is pending; failure and timeout enable the button
    // again.
    _agree->setTouchEnabled(false);
    WaitingFor::show({.owner = this,
                      .success = DataChange::FriendAgreed,
                      .onSuccess =
                          [this] {
                              // The window stays open until the agreement is confirmed, then gives
                              // way to the waiting room. close is called directly, so no refusal
                              // follows the agreement.
                              FriendsPkWaitWnd::openInRunningScene();
                              close(true);
                          },
                      .onFailure = [this] { _agree->setTouchEnabled(true); },
                      .onTimeout =
                          [this] {
                              _agree->setTouchEnabled(true);
                              MessageBoxKv::show(Tip::NoAnswer);
                          }});
}

// Closes at once, without waiting for the server to acknowledge the refusal.
void FriendsPkResponseWnd::onBtnRefuse() {
    if (_mustAnswer) FriendsDataInteract::getInstance()->sendRefusePk(_leaderId);
    close(true);
}

// Agree alone has an animation and a click sound; other widgets stay silent.
void FriendsPkResponseWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _agree) {
        UICommonInterface::playAnimateOfManyBtns(_agree);
        playClickSound();
    }
}

void FriendsPkResponseWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _panel) return;
    if (widget == _agree) {
        onBtnAgree();
    } else {
        onBtnRefuse();
    }
}
