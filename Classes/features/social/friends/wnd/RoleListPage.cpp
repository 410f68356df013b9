/*
 * Shows a long role list through a small window of rows, reusing the list view's items. loadRoles
 * starts at the top; onScroll then watches the inner container and, when BufferedRoleList names a
 * new range, schedules reload, which refills the items and shifts the container to match. Both
 * paths run matchItems before refill, so the cells are bound before they are filled. _handling is
 * off between scheduling a reload and its end, which keeps onScroll from asking for another.
 */
#include "features/social/friends/wnd/RoleListPage.h"

#include <cmath>

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/social/friends/wnd/ListWndMgr.h"
#include "features/social/friends/wnd/SocialPictures.h"
#include "ui/GameTools.h"

namespace {
constexpr int kTextAgo = 9;
// Separate keys, so that dropping a pending reload leaves the scroll watcher running.
constexpr const char* kScrollKey = "roleListScroll";
constexpr const char* kReloadKey = "roleListReload";
} // namespace

// States 3, 4 and 5 share one picture. Any value outside 1 to 5 gives an empty name, and
// fillRoleCell then hides the picture.
std::string RoleListPage::statePicture(cscommon::UserState state) {
    std::string name;
    switch (static_cast<int>(state)) {
    case 1:
        name = "hyZiKiKai.png";
        break;
    case 2:
        name = "hyZiZaiXian.png";
        break;
    case 3:
    case 4:
    case 5:
        name = "hyZiMangLu.png";
        break;
    default:
        return {};
    }
    GameTools::checkSpriteName(name);
    return name;
}

std::string RoleListPage::agoText(int seconds) {
    const auto time = GameTools::getDayTimeBySecond(seconds);
    return GameTools::convertDyTimeToString(time.days, time.hours, time.minutes) +
           ChineseCfg::getInstance()->getChinese(kTextAgo);
}

RoleListPage::RoleCell RoleListPage::bindRoleCell(eng::Widget* cell, std::string_view stateName,
                                                  std::string_view levelName) {
    RoleCell parts;
    parts.cell = cell;
    parts.head = findIn<eng::ImageView>(cell, "Image_7_1");
    parts.state = findIn<eng::ImageView>(cell, stateName);
    parts.name = findIn<eng::Text>(cell, "Label_4");
    parts.level = findIn<eng::Text>(cell, levelName);
    parts.roleId = findIn<eng::Text>(cell, "Label_5");
    return parts;
}

void RoleListPage::fillRoleCell(const RoleCell& cell, const FriendRoleInfo& role) {
    cell.cell->setVisible(true);
    cell.head->loadTexture(SocialPictures::headPicture(role.headIcon));
    const std::string state = statePicture(role.state);
    cell.state->setVisible(!state.empty());
    if (!state.empty()) cell.state->loadTexture(state);
    cell.name->setString(role.name);
    cell.level->setString(fmt::format("{}", role.level));
    cell.roleId->setString(fmt::format("{}", role.roleId));
}

// The layout must supply one item to serve as the model; without it the page fails to open. The
// model is handed over and measured before removeAllItems takes it out of the list.
bool RoleListPage::initList(eng::ListView* list) {
    _list = list;
    eng::Widget* model = _list->getItemCount() ? _list->getItem(0) : nullptr;
    if (!model) return false;
    _list->setItemModel(model);
    // The margin counts as part of a row: 90 high with a margin of 10 makes 100. The lower bound
    // of 1 keeps the division in onScroll away from zero.
    _rowHeight = std::max(1.0f, model->getContentSize().height + _list->getItemsMargin());
    _list->removeAllItems();
    listenTo(DataChange::FriendListReceived, [this] {
        // A hidden page can skip the news, since setPageVisible loads the roles when it is shown.
        if (isVisible()) loadRoles();
    });
    // A request or a friend that comes while the page is open shows at once.
    listenTo(DataChange::FriendAdded, [this] {
        if (isVisible()) loadRoles();
    });
    // The list view tells nothing of its scrolling: its inner container is watched every frame.
    schedule([this](float) { onScroll(); }, 0, kScrollKey);
    return true;
}

void RoleListPage::setPageVisible(bool on) {
    setVisible(on);
    if (on) loadRoles();
}

std::size_t RoleListPage::itemCount() const {
    return _list ? _list->getItemCount() : 0;
}

// Takes a position in the whole list, not in the window, and returns null outside it, so callers
// must check.
const FriendRoleInfo* RoleListPage::roleAt(int position) const {
    if (position < 0) return nullptr;
    const auto& list = roles();
    if (position >= static_cast<int>(list.size())) return nullptr;
    auto it = list.begin();
    std::advance(it, position);
    return it->second.get();
}

float RoleListPage::innerY() const {
    return _list->getInnerContainerPosition().y;
}

// Adds or removes items at the end until there is one per role in the window: from 12 items to 18,
// six are added. The cells are bound last, when the set of items is final.
void RoleListPage::matchItems() {
    const auto wanted = static_cast<std::size_t>(_window.size());
    while (_list->getItemCount() > wanted)
        _list->removeLastItem();
    while (_list->getItemCount() < wanted)
        _list->pushBackDefaultItem();
    _list->refreshView();
    bindCells();
}

void RoleListPage::refill() {
    resetCells();
    std::size_t item = 0;
    // Items count from 0 while positions start at the window's first row: in a window from 6, item
    // 0 shows position 6. The window's end is not included.
    for (int position = _window.first(); position < _window.end(); ++position, ++item) {
        if (const FriendRoleInfo* role = roleAt(position)) fillCell(item, position, *role);
    }
    onReloaded();
}

void RoleListPage::loadRoles() {
    // A reload still pending was worked out for the old list. Since reload would have turned
    // _handling back on, that must now be done here, or scrolling would stay ignored.
    unschedule(kReloadKey);
    _handling = true;
    _window.fill(0, BufferedRoleList::kWindow, static_cast<int>(roles().size()));
    matchItems();
    _list->jumpToTop();
    _lastY = innerY();
    _waitForMove = true;
    refill();
}

void RoleListPage::onScroll() {
    if (!_handling || _window.empty() || !isVisible()) return;
    const float y = innerY();
    if (_waitForMove) {
        if (y == _lastY) return;
        _waitForMove = false;
    }
    if (y == _lastY) return;
    _towardLater = y > _lastY;
    _lastY = y;
    // The inner container's y when scrolled to the top; y grows toward later rows. With a view of
    // 400, an inner height of 1200 and rows of 100, top is -800, so y = -500 gives row 3 of the
    // window.
    const float top = _list->getContentSize().height - _list->getInnerContainerSize().height;
    const int firstRow = static_cast<int>((y - top) / _rowHeight);
    const auto range = _window.reloadFor(firstRow, _towardLater, static_cast<int>(roles().size()));
    if (!range) return;
    // Stops further scrolling from scheduling more reloads during the delay; reload or loadRoles
    // turns it on again.
    _handling = false;
    const bool later = _towardLater;
    scheduleOnce([this, range, later](float) { reload(range->first, range->second, later); },
                 BufferedRoleList::kReloadDelay, kReloadKey);
}

void RoleListPage::reload(int from, int to, bool towardLater) {
    const int oldFirst = _window.first();
    _window.fill(from, to, static_cast<int>(roles().size()));
    // The rows the window moved by (fewer than six at the start of the list), so the same roles stay
    // under the finger.
    const int moved = _window.first() - oldFirst;
    (void)towardLater;
    matchItems();
    eng::Vec2 at = _list->getInnerContainerPosition();
    // With the same sizes, y = -200 has row 6 at the top. If the window moves from 0 to 6, y
    // becomes -800, where row 0 now holds that same role. A move toward earlier rows is negative
    // and raises y.
    at.y -= static_cast<float>(moved) * _rowHeight;
    _list->setInnerContainerPosition(at);
    // Takes the shifted y as the starting point, so onScroll does not mistake the shift for the
    // player's scrolling.
    _lastY = innerY();
    refill();
    _handling = true;
}

void RoleListPage::close(bool) {
    if (ListWndMgr* relations = ListWndMgr::peekInstance()) relations->onQuit();
}
