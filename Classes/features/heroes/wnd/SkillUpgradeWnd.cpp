/*
 * Lets the player stake copies of a skill book on one skill upgrade and sends that stake to the
 * server. setSkillInfo fixes the hero, skill and book, then updateData reads the level and book
 * count and clears the stake. Plus and minus move books between _remaining and _selected, and
 * updateSelectInfo redraws the counter, chance and slots from those two. An upgrade request
 * changes nothing here by itself: the answer leads back to updateData, or closes the window at the
 * top level.
 */
#include "features/heroes/wnd/SkillUpgradeWnd.h"

#include <fmt/format.h>

#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/HeroDataInteract.h"
#include "data/tables/SkillsCfg.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"

namespace {
constexpr int kLevelWord = 33;
} // namespace

SkillUpgradeWnd::SkillUpgradeWnd() : WndBase(kLayout) {}

// Looks up each parent before its children, since the later findIn calls search inside the widgets
// found earlier.
bool SkillUpgradeWnd::init() {
    _background = find<eng::Widget>("0");
    listen(_background);
    _panel = findIn<eng::Widget>(_background, "Image_1");
    // The panel takes touches of its own so that onTouchEnded can tell a touch on it, which is
    // ignored, from one on the background, which closes the window.
    _panel->setTouchEnabled(true);
    listen(_panel);
    _close = findIn<eng::Button>(_panel, "Button_1");
    _upgrade = findIn<eng::Button>(_background, "Button_13");
    eng::Widget* book = findIn<eng::Widget>(_background, "Image_10");
    // The same widget serves as the parent of the book icon and as the frame image. The cast gives
    // null if the layout has another widget type there, hence the check in setSkillInfo.
    _bookFrame = dynamic_cast<eng::ImageView*>(book);
    _bookIcon = findIn<eng::ImageView>(book, "Image_10_1");
    _title = findIn<eng::Text>(_background, "Label_11");
    _chance = findIn<eng::Text>(findIn<eng::Widget>(_background, "Label_9"), "Label_9_1");
    eng::Widget* counter = findIn<eng::Widget>(_background, "Image_12");
    _plus = findIn<eng::Button>(counter, "Button_12_2");
    _minus = findIn<eng::Button>(counter, "Button_12_1");
    _remainingText = findIn<eng::Text>(counter, "Label_12_3");
    for (int k = 0; k < kSlots; ++k) {
        // Slot pictures are numbered from 3 in the layout: k = 0 is Image_3 with the icon
        // Image_3_1, and k = 5 is Image_8 with Image_8_1.
        _slots[static_cast<std::size_t>(k)] =
            findIn<eng::ImageView>(_background, fmt::format("Image_{}", k + 3));
        _slotIcons[static_cast<std::size_t>(k)] =
            findIn<eng::ImageView>(_slots[static_cast<std::size_t>(k)], fmt::format("Image_{}_1", k + 3));
    }
    for (eng::Widget* button : {static_cast<eng::Widget*>(_close), static_cast<eng::Widget*>(_upgrade),
                                static_cast<eng::Widget*>(_plus), static_cast<eng::Widget*>(_minus)})
        listen(button);
    return true;
}

// Looks the hero up afresh on each call, so the result follows the data after an answer. An
// unknown hero or skill counts as level 0.
int SkillUpgradeWnd::skillLevel() const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(_heroUid);
    const HeroSkill* skill = hero ? hero->getSkillById(_skillId, cscommon::SkillActive) : nullptr;
    return skill ? skill->level : 0;
}

int SkillUpgradeWnd::skillGrade() const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(_heroUid);
    const HeroSkill* skill = hero ? hero->getSkillById(_skillId, cscommon::SkillActive) : nullptr;
    return skill ? skill->grade : 0;
}

// Needs the widgets that init finds. The ids are stored first because updateData reads the level
// and the books through them.
void SkillUpgradeWnd::setSkillInfo(int heroUid, const std::string& skillId) {
    _heroUid = heroUid;
    _skillId = skillId;
    _bookId = GameTools::getSkillBookIdBySkillId(skillId);
    const int grade = cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(_bookId);
    if (_bookFrame) UICommonInterface::setImgBgOfGoods(grade, _bookFrame, cscommon::GoodsSkillBook);
    _bookIcon->loadTexture(GameTools::checkedSpriteName(_bookId + ".png"));
    updateData();
}

void SkillUpgradeWnd::updateData() {
    const int level = skillLevel();
    _title->setString(fmt::format("{}  Lv {} {}", SkillsCfg::getInstance()->base.getSkillName(_skillId),
                                  level, uitext::get(kLevelWord)));
    const GoodsInfo* books = backPack().getGoodsInfo(_bookId, cscommon::GoodsSkillBook);
    // No backpack entry for the book means zero copies, and onBtnPlus then does nothing.
    _remaining = books ? books->count : 0;
    // Any stake is dropped here and the count read again from the backpack, so from now on
    // _selected + _remaining stays equal to the books owned.
    _selected = 0;
    // The limit belongs to the level being reached: a skill at level 4 uses the entry for level 5.
    _max = SkillsCfg::getInstance()->upgrade.getMaxNum(level + 1);
    const int grade = cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(_bookId);
    for (std::size_t k = 0; k < _slots.size(); ++k) {
        const bool shown = static_cast<int>(k) < _max;
        _slots[k]->setVisible(shown);
        if (!shown) continue;
        UICommonInterface::setImgBgOfGoods(grade, _slots[k], cscommon::GoodsSkillBook);
        _slotIcons[k]->loadTexture(GameTools::checkedSpriteName(_bookId + ".png"));
    }
    updateSelectInfo();
}

// The chance grows linearly with the stake: a table value of 15 with 3 books gives "45.0", and no
// books give "0.0".
std::string SkillUpgradeWnd::chanceText() const {
    const int each = SkillsCfg::getInstance()->upgrade.getProbability(skillLevel() + 1, skillGrade());
    return fmt::format("{:.1f}", static_cast<float>(each * _selected));
}

void SkillUpgradeWnd::updateSelectInfo() {
    _remainingText->setString(fmt::format("{}", _remaining));
    _chance->setString(chanceText());
    for (std::size_t k = 0; k < _slotIcons.size(); ++k)
        _slotIcons[k]->setVisible(static_cast<int>(k) < _selected);
}

// With 5 books and a limit of 3, three presses leave 3 selected and 2 remaining, and a fourpress
// is ignored.
void SkillUpgradeWnd::onBtnPlus() {
    if (_selected >= _max || _remaining < 1) return;
    ++_selected;
    --_remaining;
    updateSelectInfo();
}

void SkillUpgradeWnd::onBtnReduce() {
    if (_selected < 1) return;
    --_selected;
    ++_remaining;
    updateSelectInfo();
}

void SkillUpgradeWnd::onBtnUpgrade() {
    if (_selected <= 0) {
        MessageBoxKv::show(kNoBookTip);
        return;
    }
    HeroDataInteract::getInstance()->sendUpgradeSkill(_heroUid, _skillId, _bookId, _selected);
    // The stake stays on screen while waiting. A failure rebuilds it from the backpack, while a
    // timeout only shows a message and leaves it as it was.
    WaitingFor::show({.owner = this,
                      .success = DataChange::HeroSkillLevelChanged,
                      .onSuccess = [this] { onHandleUpgradeSucc(); },
                      .onFailure = [this] { updateData(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

void SkillUpgradeWnd::onHandleUpgradeSucc() {
    // The level is read again from the hero data: going from 9 to 10 closes the window, from 8 to
    // 9 prepares the next upgrade.
    if (skillLevel() >= kTopLevel) {
        close(true);
        return;
    }
    updateData();
}

void SkillUpgradeWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _plus) return onBtnPlus();
    if (widget == _minus) return onBtnReduce();
    if (widget == _upgrade) return onBtnUpgrade();
    if (widget == _panel) return;
    // The close button and the background both end up here.
    close(true);
}
