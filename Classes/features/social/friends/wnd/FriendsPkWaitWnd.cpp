/*
 * Shows the members of a friend duel team from the waitList in FriendsDataMgr and sends the
 * player's choices on. Opening binds the six places and fills them through loadSlots; after that a
 * team update redraws the states through onTeamUpdate, and a dissolved team closes the room. The
 * buttons send requests without touching _ownState, which is copied from the waitList, so the
 * ready label and the checks behind the buttons change when the team's news arrives. The store's
 * waitingRoomShown flag is raised on opening and lowered by the close button.
 */
#include "features/social/friends/wnd/FriendsPkWaitWnd.h"

#include <fmt/format.h>

#include <cmath>

#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/wnd/FriendDuelRules.h"
#include "features/social/friends/wnd/SocialPictures.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/menu/GeneralMenuMgr.h"

namespace {

constexpr int kPickerAbove = 6000;
constexpr const char* kTimerKey = "friendsPkElapsed";
// Ids that text() looks up in ChineseCfg.
enum WaitText : int {
    kTextReady = 56,
    kTextCancelReady = 57,
    kTextJoined = 58,
    kTextLeft = 59,
    kTextIsReady = 60,
    kTextDuel = 54,
    kTextPractice = 55,
};
constexpr eng::Color4 kWaitOutline{179, 0, 13};
constexpr eng::Color4 kReadyOutline{39, 148, 137};
constexpr float kOutlineWidth = 3;

std::string text(int id) {
    return ChineseCfg::getInstance()->getChinese(id);
}

} // namespace

eng::Ptr<FriendsPkWaitWnd> FriendsPkWaitWnd::create() {
    return make<FriendsPkWaitWnd>();
}

// One room at a time: the team's news and the reply to joining may both ask for it.
FriendsPkWaitWnd* FriendsPkWaitWnd::openInRunningScene() {
    // A weak pointer does not keep a closed room alive. isRunning also rules out a room that still
    // exists but has left the scene, and then a new one is made.
    static eng::WeakPtr<FriendsPkWaitWnd> live;
    if (FriendsPkWaitWnd* room = live.get(); room && room->isRunning()) return room;
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return nullptr;
    eng::Ptr<FriendsPkWaitWnd> wnd = create();
    if (!wnd) return nullptr;
    scene->addChild(wnd, kZOrder);
    wnd->open();
    live = eng::WeakPtr<FriendsPkWaitWnd>(wnd.get());
    // Raised last, so a missing scene or a failed create leaves the flag as it was.
    FriendsDataMgr::getInstance()->waitingRoomShown = true;
    return wnd.get();
}

// 3725 seconds give 1, 62 % 60 = 2 and 5, so "01:02:05". The hours do not wrap: 360000 seconds
// read "100:00:00".
std::string FriendsPkWaitWnd::elapsedText(int seconds) {
    return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The index in _slots of the member's place, or -1 for a role that has none.
int FriendsPkWaitWnd::slotOf(int roleId) const {
    const auto it = _slotOf.find(roleId);
    return it == _slotOf.end() ? -1 : it->second;
}

bool FriendsPkWaitWnd::init() {
    _panel = find<eng::Widget>("Image_1");
    _panel->setTouchEnabled(true);
    listen(_panel);
    listen(find<eng::Widget>("0"));
    // The layout numbers its parts with different offsets: place 0 uses Image_1_2, Label_1,
    // Image_1_8 and Text_1_8_1, place 5 uses Image_1_7, Label_6, Image_1_13 and Text_1_13_1.
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = _slots[static_cast<std::size_t>(i)];
        slot.picture = findIn<eng::ImageView>(_panel, fmt::format("Image_1_{}", i + 2));
        slot.name = findIn<eng::Text>(_panel, fmt::format("Label_{}", i + 1));
        slot.stateBg = findIn<eng::ImageView>(_panel, fmt::format("Image_1_{}", i + 8));
        slot.state = findIn<eng::Text>(_panel, fmt::format("Text_1_{}_1", i + 8));
    }
    _close = find<eng::Button>("Button_1");
    _begin = find<eng::Button>("Button_2");
    _ready = find<eng::Button>("Button_3");
    _readyLabel = find<eng::Text>("Text_3_1");
    _hero = find<eng::Button>("Button_5");
    _title = find<eng::Text>("Label_1_14_1");
    find<eng::Text>("Text_2_1");
    for (eng::Button* button : {_close, _begin, _ready, _hero})
        listen(button);
    listenTo(DataChange::FriendDuelTeamUpdated, [this] { onTeamUpdate(); });
    listenTo(DataChange::FriendDuelDissolved, [this] { close(true); });

    const FriendsDataMgr* store = FriendsDataMgr::getInstance();
    _isLeader = store->teamLeader.roleId == userInfo().id;
    _begin->setVisible(_isLeader);
    // Without the begin button beside it, the ready button moves to the middle of the panel.
    if (!_isLeader) _ready->setPositionX(_panel->getContentSize().width / 2);
    // Must come before drawButtonLabel, because it sets _ownState from the player's own entry.
    loadSlots();
    drawButtonLabel();
    // The kind of duel stands in the title until the timer's first tick, about a second later,
    // replaces it with the elapsed time.
    _title->setString(text(store->duelKind == FriendPkType::Duel ? kTextDuel : kTextPractice));
    schedule(
        [this](float dt) {
            // Adding up dt rather than counting ticks keeps the time right when a tick comes late.
            _elapsed += dt;
            _title->setString(elapsedText(static_cast<int>(std::floor(_elapsed))));
        },
        1.0f, kTimerKey);
    UICommonInterface::playAnimateOfSwitchHero(_hero, true);
    return true;
}

// Starts from empty places and hands them out in waitList order, so _slotOf always matches what is
// drawn.
void FriendsPkWaitWnd::loadSlots() {
    for (Slot& slot : _slots) {
        slot.picture->setVisible(false);
        slot.stateBg->setVisible(false);
        slot.name->setString("");
    }
    _slotOf.clear();
    const int self = userInfo().id;
    int next = 0;
    for (const auto& [id, member] : FriendsDataMgr::getInstance()->waitList) {
        // Members past the sixth get no place; going on would index beyond _slots.
        if (next >= kSlots) break;
        const Slot& slot = _slots[static_cast<std::size_t>(next)];
        _slotOf[id] = next++;
        if (id == self) _ownState = member->state;
        slot.picture->setVisible(true);
        slot.picture->loadTexture(SocialPictures::headPicture(member->headIcon));
        slot.stateBg->setVisible(true);
        slot.name->setString(member->name);
        drawState(slot, member->state);
    }
}

// Ready alone gets its own picture and outline. Left differs from the waiting states by its text,
// and Creator reads as joined.
void FriendsPkWaitWnd::drawState(const Slot& slot, FriendPkWaitState state) {
    const bool ready = state == FriendPkWaitState::Ready;
    slot.stateBg->loadTexture(ready ? "tihuan1.png" : "xinAN4.png");
    slot.state->setString(text(ready                              ? kTextIsReady
                               : state == FriendPkWaitState::Left ? kTextLeft
                                                                  : kTextJoined));
    slot.state->enableOutline(ready ? kReadyOutline : kWaitOutline, kOutlineWidth);
}

// The label names what a press would do, not the present state. In the state Left it keeps its
// last text.
void FriendsPkWaitWnd::drawButtonLabel() {
    if (_ownState == FriendPkWaitState::Creator || _ownState == FriendPkWaitState::Joined) {
        _readyLabel->setString(text(kTextReady));
    } else if (_ownState == FriendPkWaitState::Ready) {
        _readyLabel->setString(text(kTextCancelReady));
    }
}

// A member the server names after the room opened (the player himself, when his answer's reply came
// before the team's news) takes the next free place, while places are left.
void FriendsPkWaitWnd::onTeamUpdate() {
    const int self = userInfo().id;
    for (const auto& [id, member] : FriendsDataMgr::getInstance()->waitList) {
        // Read before the check for a free place, so the player's own state stays current even
        // when all six are taken.
        if (id == self) _ownState = member->state;
        int slot = slotOf(id);
        if (slot < 0) {
            if (_slotOf.size() >= static_cast<std::size_t>(kSlots)) continue;
            // Places are not freed while the room is open, so the number taken is also the next
            // free index: with two members placed, the third gets index 2.
            slot = static_cast<int>(_slotOf.size());
            _slotOf[id] = slot;
            const Slot& place = _slots[static_cast<std::size_t>(slot)];
            place.picture->setVisible(true);
            place.picture->loadTexture(SocialPictures::headPicture(member->headIcon));
            place.stateBg->setVisible(true);
            place.name->setString(member->name);
        }
        drawState(_slots[static_cast<std::size_t>(slot)], member->state);
    }
    drawButtonLabel();
}

// A press sends the opposite of the present state; the new state and label come with the next team
// update.
void FriendsPkWaitWnd::onBtnReady() {
    FriendsDataInteract* friends = FriendsDataInteract::getInstance();
    if (_ownState == FriendPkWaitState::Creator || _ownState == FriendPkWaitState::Joined) {
        friends->sendReadyPk();
    } else if (_ownState == FriendPkWaitState::Ready) {
        friends->sendCancelReadyPk();
    }
    drawButtonLabel();
}

void FriendsPkWaitWnd::onBtnBegin() {
    // Tests the player's own state, not that of the other members.
    if (_ownState != FriendPkWaitState::Ready) {
        MessageBoxKv::show(frienddueltips::kNotReady, BtnType::Ensure);
        return;
    }
    // Blocks a second press while the answer is awaited. Failure and timeout both enable the
    // button again; after success it stays off.
    _begin->setTouchEnabled(false);
    FriendsDataInteract::getInstance()->sendBeginPk();
    WaitingFor::show({.owner = this,
                      .success = DataChange::FriendDuelBegan,
                      .onFailure = [this] { _begin->setTouchEnabled(true); },
                      .onTimeout =
                          [this] {
                              _begin->setTouchEnabled(true);
                              MessageBoxKv::show(Tip::NoAnswer);
                          }});
}

void FriendsPkWaitWnd::onBtnHero() {
    if (_ownState == FriendPkWaitState::Ready) {
        MessageBoxKv::show(frienddueltips::kReadyNoChange, BtnType::Ensure);
        return;
    }
    // With no PVP hero set, the picker opens with kNoHero as the current choice.
    const WuJiangInfo* fighter = wuJiangManager().getPVPWuJiang();
    FriendDuelRules::openPicker(FriendsDataMgr::getInstance()->duelKind, getParent(),
                                fighter ? fighter->uid : HeroSelectWnd::kNoHero, kPickerAbove);
}

// Reached from the close button and from the widget "0". The leader's exit cancels the duel, while
// another member's exit is sent as leaving.
void FriendsPkWaitWnd::onBtnClose() {
    FriendsDataInteract* friends = FriendsDataInteract::getInstance();
    if (_isLeader) {
        friends->sendCancelPk();
    } else {
        friends->sendLeave();
    }
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::None);
    FriendsDataMgr* store = FriendsDataMgr::getInstance();
    store->cleanRoleInWaitList();
    store->invitationShown = false;
    store->waitingRoomShown = false;
    close(true);
}

void FriendsPkWaitWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _begin) {
        UICommonInterface::playAnimateOfManyBtns(_begin);
        playClickSound();
    }
}

void FriendsPkWaitWnd::onTouchEnded(eng::Widget* widget) {
    // The panel is listened to as well, and without this test a tap on it would fall through to
    // the last branch and close the room.
    if (widget == _panel) return;
    if (widget == _begin) {
        onBtnBegin();
    } else if (widget == _ready) {
        onBtnReady();
    } else if (widget == _hero) {
        onBtnHero();
    } else {
        onBtnClose();
    }
}
