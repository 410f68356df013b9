/*
 * Runs a box from touch to reward: the touch uses up the box's mark, blocks all three boxes and
 * sends the request, and the owner then calls onOpened or enableTouches to release them. The
 * widgets are borrowed and may each be null. Levels count from 1, array places from 0.
 */
#include "features/pve/chapter/ChapterStarBoxes.h"

#include <map>
#include <string>

#include "battle/stats/PveBattleStatistics.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/ui/Widget.h"
#include "features/pve/PveDataInteract.h"
#include "ui/goods/GenGoodsShowWnd.h"

void ChapterStarBoxes::bind(const Widgets& widgets) {
    _widgets = widgets;
    loadBoxInfo();
}

void ChapterStarBoxes::loadBoxInfo() {
    _openable.fill(false);
    for (eng::Widget* box : _widgets.boxes)
        if (box) box->setVisible(false);
    for (eng::Widget* count : _widgets.counts)
        if (count) count->setVisible(false);
    if (_widgets.panel) _widgets.panel->setVisible(false);
}

bool ChapterStarBoxes::isOpenable(int level) const {
    return level >= 1 && level <= kBoxes && _openable[level - 1];
}

bool ChapterStarBoxes::onTouchBox(const eng::Widget* widget, int chapter) {
    for (int level = 1; level <= kBoxes; ++level) {
        if (!widget || widget != _widgets.boxes[level - 1]) continue;
        // A box that may not open still counts as hit, so the caller looks no further.
        if (!isOpenable(level)) return true;
        // Cleared before sending, so one mark yields one request.
        _openable[level - 1] = false;
        for (eng::Widget* box : _widgets.boxes)
            if (box) box->setTouchEnabled(false);
        PveDataInteract::getInstance()->sendOpenBox(chapter, level);
        return true;
    }
    return false;
}

void ChapterStarBoxes::enableTouches() {
    for (eng::Widget* box : _widgets.boxes)
        if (box) box->setTouchEnabled(true);
}

void ChapterStarBoxes::onOpened() {
    const PveBattleGain gain = PveBattleStatistics::getInstance()->getBattleGain();
    std::map<std::string, int> goods;
    // Goods the backpack does not know are left out; entries with the same id add up, so 2 and 3
    // are listed as 5.
    for (const auto& [key, item] : gain.goods)
        if (const GoodsInfo* held = backPack().getGoodsInfo(item.first)) goods[held->id] += item.second;
    if (!goods.empty()) {
        if (eng::Ptr<GenGoodsShowWnd> list = GenGoodsShowWnd::create()) {
            list->setTitleName("");
            list->setGoodsInfos(goods, 0, 0, 0, 0);
            list->open();
        }
    }
    enableTouches();
}
