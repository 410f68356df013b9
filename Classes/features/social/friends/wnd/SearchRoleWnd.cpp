/*
 * Looks a role up by the id typed in and, if wished, sends him a friend request. Both action
 * buttons run through checkRoleId, which parses the text, sends the query and waits for
 * FriendSearchAnswered; the send button differs in that askFriend follows once the answer is
 * shown. _target carries the id between the steps: first the typed one, then the one from the
 * answer, which the request uses.
 */
#include "features/social/friends/wnd/SearchRoleWnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "core/DataChange.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/FriendsDataMgr.h"
#include "features/social/friends/wnd/SocialPictures.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

eng::Ptr<SearchRoleWnd> SearchRoleWnd::create() {
    return make<SearchRoleWnd>();
}

// Ten digits may still not fit a role id: such an id names nobody, and is refused like any bad input.
std::optional<int> SearchRoleWnd::parseRoleId(const std::string& text) {
    // One to ten decimal digits and nothing else.
    constexpr std::size_t kMaxDigits = 10;
    // all_of is true for an empty text and stoll throws on one, so empty is refused first. The
    // length limit keeps stoll in range: ten digits reach 9999999999 at most, which fits a long
    // long.
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const long long value = std::stoll(text);
    // "2147483647" passes, "2147483648" gives none, and "0007" gives 7.
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

bool SearchRoleWnd::init() {
    _close = find<eng::Button>("Button_1");
    auto* panel = find<eng::Widget>("Image_110");
    panel->setTouchEnabled(true);
    _closeInner = findIn<eng::Button>(panel, "Button_2");
    _input = find<eng::TextField>("TextField_1_3_1");
    _lookUp = find<eng::Button>("Button_1_3_1");
    _send = find<eng::Button>("Button_3");
    find<eng::Text>("Text_6_1")->setString(fmt::format("{}", userInfo().id));
    _result = find<eng::Widget>("Button_4");
    _result->setVisible(false);
    _head = findIn<eng::ImageView>(_result, "Image_2_1");
    _head->setTouchEnabled(false);
    _name = findIn<eng::Text>(_result, "Text_1");
    _level = findIn<eng::Text>(_result, "Text_2_6");
    _roleId = findIn<eng::Text>(_result, "Label_2_4");
    // onTouchEnded tells the buttons apart by these same pointers, so a new button needs both an
    // entry here and a branch there.
    for (eng::Button* button : {_close, _closeInner, _lookUp, _send})
        listen(button);
    return true;
}

// True means that the query went out, not that the role exists; the answer comes later through the
// callbacks.
bool SearchRoleWnd::checkRoleId(bool thenAsk) {
    const std::optional<int> id = parseRoleId(_input->getString());
    if (!id) {
        _input->setString("");
        // Back to the initial value, so that target() does not go on reporting an earlier id.
        _target = -1;
        MessageBoxKv::show(kTipBadId, BtnType::Ensure);
        return false;
    }
    _target = *id;
    if (_target == userInfo().id) {
        MessageBoxKv::show(kTipOwnId, BtnType::Ensure);
        return false;
    }
    FriendsDataInteract::getInstance()->sendCheckTargetInfo(_target);
    WaitingFor::show({.owner = this,
                      .success = DataChange::FriendSearchAnswered,
                      .onSuccess =
                          [this, thenAsk] {
                              showResult();
                              // showResult has to run first: it sets _target to the id found, and
                              // askFriend sends _target.
                              if (thenAsk) askFriend();
                          },
                      .onFailure =
                          [this] {
                              _input->setString("");
                              _result->setVisible(false);
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
    return true;
}

// Reads the shared searchResult, which must be filled before FriendSearchAnswered is raised.
void SearchRoleWnd::showResult() {
    const FriendRoleInfo& found = FriendsDataMgr::getInstance()->searchResult;
    _target = found.roleId;
    _result->setVisible(true);
    _head->loadTexture(SocialPictures::headPicture(found.headIcon));
    _name->setString(found.name);
    _level->setString(fmt::format("{}", found.level));
    _roleId->setString(fmt::format("{}", found.roleId));
}

void SearchRoleWnd::askFriend() {
    FriendsDataInteract::getInstance()->sendAdd(_target);
    WaitingFor::show({.owner = this,
                      .success = DataChange::FriendAdded,
                      .onSuccess = [] { MessageBoxKv::show(kTipAsked, BtnType::Ensure); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
}

void SearchRoleWnd::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void SearchRoleWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close || widget == _closeInner) {
        close(true);
    } else if (widget == _lookUp) {
        checkRoleId(false);
    } else if (widget == _send) {
        // The typed id is looked up again even when a result is already on show, so the request
        // follows the text field and not the panel.
        checkRoleId(true);
    }
}
