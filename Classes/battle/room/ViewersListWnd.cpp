/*
 * Keeps one row per spectator, cloned from a template that stays hidden off the screen. The room's
 * join and leave events carry no name, so they compare the rows with the watch list in
 * PvpBattleStatistics and add or drop what differs. Rows are keyed by a rising arrival number,
 * which makes the map's order the order on screen.
 */
#include "battle/room/ViewersListWnd.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"

#include <algorithm>

namespace {
const eng::Vec2 kTemplateAway{-200, -200};
}

bool ViewersListWnd::init() {
    _template = find<eng::Widget>("Panel_1");
    // The place has to be saved before the template is moved away, since the first row goes there.
    _templatePos = _template->getPosition();
    _template->setPosition(kTemplateAway);
    _template->setVisible(false);
    listenTo(DataChange::RankedRoomWatcherJoined, [this] { addViewers(); });
    listenTo(DataChange::RankedRoomWatcherLeft, [this] { deleteViewers(); });
    setVisible(false);
    return true;
}

eng::Widget* ViewersListWnd::rowOf(int roleId) const {
    for (const auto& [key, row] : _rows)
        if (row.roleId == roleId) return row.widget.get();
    return nullptr;
}

// Returns true only if a row was really added; a known role or a failed clone gives false. The new
// row gets its place and is shown in sortHeaderList().
bool ViewersListWnd::addRow(const PWS_RecommendInfo& info) {
    if (rowOf(info.roleId)) return false;
    eng::Ptr<eng::Widget> row = _template->clone();
    if (!row) return false;
    std::string icon = info.headIcon;
    GameTools::checkSpriteName(icon);
    if (auto* image = dynamic_cast<eng::ImageView*>(row->findDescendant("Image_1_2")))
        image->loadTexture(icon);
    if (auto* name = dynamic_cast<eng::Text*>(row->findDescendant("Text_14_1"))) name->setString(info.name);
    if (eng::Node* bubble = row->findDescendant("Image_1_5")) bubble->setVisible(false);
    _template->getParent()->addChild(row);
    // Keys start at 0 and are not reused, so a newcomer sorts last even after others have left.
    _rows[++_nextKey] = Row{row, info.roleId};
    return true;
}

void ViewersListWnd::addViewers(const PWS_RecommendInfo& info) {
    bool added = false;
    if (info.roleId == kWholeList) {
        if (PvpBattleStatistics* stats = PvpBattleStatistics::getInstance())
            for (const PWS_RecommendInfo& watcher : stats->getHero_Watch())
                added |= addRow(watcher);
    } else {
        added = addRow(info);
    }
    if (added) sortHeaderList();
}

// If the statistics are gone, the watch list counts as empty and the whole-list form removes each
// row.
void ViewersListWnd::deleteViewers(const PWS_RecommendInfo& info) {
    // Keys are collected first, because erasing from the map while looping over it would
    // invalidate the loop's iterator.
    std::vector<int> gone;
    if (info.roleId == kWholeList) {
        PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
        const auto watchers = stats ? stats->getHero_Watch() : std::vector<PWS_RecommendInfo>{};
        for (const auto& [key, row] : _rows)
            if (std::none_of(watchers.begin(), watchers.end(),
                             [id = row.roleId](const PWS_RecommendInfo& w) { return w.roleId == id; }))
                gone.push_back(key);
    } else {
        for (const auto& [key, row] : _rows)
            if (row.roleId == info.roleId) gone.push_back(key);
    }
    for (int key : gone) {
        _rows[key].widget->removeFromParent(true);
        _rows.erase(key);
    }
    if (!gone.empty()) sortHeaderList();
}

// Closes gaps after a removal: with the template at y 600, three rows stand at 600, 472 and 344.
void ViewersListWnd::sortHeaderList() {
    int i = 0;
    for (auto& [key, row] : _rows) {
        row.widget->setPosition({_templatePos.x, _templatePos.y - kRowStep * static_cast<float>(i++)});
        row.widget->setVisible(true);
    }
}
