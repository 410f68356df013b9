/*
 * Fills the tollgate list of one chapter from the player's record and turns a tap on an open gate
 * into a fight. setChapterSequence is the way in: it stores the chapter, then refills the rows and
 * the picture of the run's hero. List items are reused between fills, so _rows has to stay in step
 * with the list's items, which is matchRows' work. The gate number travels as user data on the
 * row's button, and onGotoBattle reads it back from there when the touch ends.
 */
#include "features/pve/blood/HRDChapterDetailWnd.h"

#include <fmt/format.h>

#include "cardbattle/core/CardBattleSceneDef.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/PlayerRecord.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/anim/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/pve/blood/HRDBattle.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {
// The team in which bossOf looks for a gate's first enemy.
constexpr int kEnemyTeam = 4001;
constexpr int kBloodBattle = RecordXz;
// Shift from the centre of the status picture: on one of 100 by 60 the glow sits at (35, 45).
const eng::Vec2 kGlowOffset{-15, 15};
} // namespace

HRDChapterDetailWnd::HRDChapterDetailWnd()
    : WndBase("ccsRes/ui_huaRongDao_GuanQiaLieBiao.csb", Placement::ByCreator) {}

// setTollgateInfo loads the glow through UIAnimationMgr; the armature data and the manager's entry
// are both given up with the window.
HRDChapterDetailWnd::~HRDChapterDetailWnd() {
    eng::ArmatureDataManager::get().removeArmatureFileInfo(kFinishedGlow);
    UIAnimationMgr::getInstance()->remove(kFinishedGlow);
}

bool HRDChapterDetailWnd::init() {
    _name = find<eng::Text>("Label_1");
    _title = find<eng::Text>("Label_2");
    _heroFrame = find<eng::ImageView>("Image_7");
    _heroHead = find<eng::ImageView>("Image_7_2");
    _list = find<eng::ListView>("ListView_1");
    _list->setItemModel(find<eng::Widget>("Panel_1"));
    // The list starts with no items, in step with the empty _rows; matchRows goes by the item
    // count.
    _list->removeAllItems();
    setUIShowType(UIShowType::HRDChapterDetail);
    return true;
}

// Keeps the open-window list in step with what is on screen, so showing and hiding have to go
// through here.
void HRDChapterDetailWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible)
        UIShowMgr::getInstance()->setCurUIType(UIShowType::HRDChapterDetail, this, true);
    else
        UIShowMgr::getInstance()->removeUIType(UIShowType::HRDChapterDetail, this, false);
}

// The chapter is stored first, as loadChapterInfo reads it now and onGotoBattle reads it later. A
// repeated call for the same chapter refreshes the rows from the record.
void HRDChapterDetailWnd::setChapterSequence(int chapter) {
    _chapter = chapter;
    loadChapterInfo();
    loadXZHeroInfo();
}

void HRDChapterDetailWnd::loadChapterInfo() {
    // Blanked before the lookup, so an unknown chapter shows no name or title.
    _name->setString("");
    _title->setString("");
    XZChapterCfg* chapters = XZChapterCfg::getInstance();
    const ChapterLayout* layout = chapters->getChapter(_chapter);
    if (!layout) return;
    _name->setString(layout->name);
    _title->setString(layout->title);
    const PlayerRecord& record = userInfo().getPlayerRecordHandle();
    // Each gate goes in at the front, which turns the order of getMissions round: with 1 and 2
    // finished and 3 open, walked in rising order, the list reads 3, 2, 1. Gates neither finished
    // nor open are left out.
    std::vector<int> listed; // newest first
    for (const auto& [tollgate, mission] : chapters->getMissions(_chapter))
        if (record.isMissionFinished(_chapter, tollgate, kBloodBattle) ||
            record.isMissionToBeFinished(_chapter, tollgate, kBloodBattle))
            listed.insert(listed.begin(), tollgate);
    _list->setVisible(true);
    // Leaves the buttons of all rows disabled, whichever way it goes; the check at the end enables
    // the first one again if its gate is still to be fought.
    matchRows(listed.size());
    for (size_t i = 0; i < listed.size(); ++i)
        setTollgateInfo(_rows[i], listed[i], record.isMissionToBeFinished(_chapter, listed[i], kBloodBattle));
    // Only the newest gate can be fought.
    if (!_rows.empty() && record.isMissionToBeFinished(_chapter, _rows.front().tollgate, kBloodBattle))
        _rows.front().button->setEnabled(true);
}

// Brings the list to count items and _rows to the same length. Going from 5 to 3 drops the last
// two items and keeps the pointers of the others. Otherwise, an equal count included, missing
// items are added and _rows is looked up again from the items in list order.
void HRDChapterDetailWnd::matchRows(size_t count) {
    if (_list->getItemCount() > count) {
        while (_list->getItemCount() > count)
            _list->removeLastItem();
        // Cut together with the list, or the last rows would point into items that are gone.
        _rows.resize(count);
        for (Row& row : _rows)
            row.button->setEnabled(false);
        return;
    }
    while (_list->getItemCount() < count)
        _list->pushBackDefaultItem();
    _rows.clear();
    for (const eng::Ptr<eng::Widget>& item : _list->getItems()) {
        Row row;
        row.button = findIn<eng::Button>(item.get(), "Button_1_suoXiao");
        row.frame = findIn<eng::ImageView>(item.get(), "Image_1_4");
        row.head = findIn<eng::ImageView>(row.frame, "Image_1_4_2");
        findIn<eng::ImageView>(item.get(), "Image_1_1_1")->ignoreContentAdaptWithSize(true);
        row.status = findIn<eng::ImageView>(item.get(), "Image_1_5");
        row.caption = findIn<eng::Text>(item.get(), "Label_3");
        row.button->setEnabled(false);
        listen(row.button);
        // At this point each row gets the NEW light; setTollgateInfo takes it off again for a
        // finished gate.
        UICommonInterface::playAnimateOfNewLight(row.status);
        row.status->setVisible(true);
        _rows.push_back(row);
    }
}

// The id comes back empty when the tollgate cannot be loaded, has no card scene or its first scene
// has no enemy of the team. One digit at most is cut: "abc12" becomes "abc1", and "abc" stays. The
// cast to unsigned char is needed because isdigit is undefined for negative values.
std::string HRDChapterDetailWnd::bossOf(int chapter, int tollgate) {
    TollgateInfo* stage = hrdbattle::tollgateOf(chapter, tollgate);
    if (!stage) return {};
    std::string id;
    if (!stage->cardScenes.empty()) {
        const std::vector<CardBattlePlayerDef*> enemies = stage->cardScenes.front()->heroesOfTeam(kEnemyTeam);
        if (!enemies.empty()) id = enemies.front()->hero.heroId;
    }
    // Stage enemies carry their star digit at the end.
    if (!id.empty() && std::isdigit(static_cast<unsigned char>(id.back()))) id.pop_back();
    return id;
}

// Fills a row that may have shown another gate before. The frontier gate returns early and keeps
// its NEW light, while a finished one loses the light and gets the glow.
void HRDChapterDetailWnd::setTollgateInfo(Row& row, int tollgate, bool frontier) {
    row.tollgate = tollgate;
    // The pointer carries the number itself, not an address, so it must never be dereferenced;
    // onGotoBattle casts it back the same way.
    row.button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tollgate)));
    const std::string boss = bossOf(_chapter, tollgate);
    UICommonInterface::setImgFrameOfHero(cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(boss),
                                         row.frame);
    row.head->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(boss, 0)));
    const MissionLayout* mission = XZChapterCfg::getInstance()->getMission(_chapter, tollgate);
    // Gate 3 titled "X" reads "3.X"; without a layout entry only "3." is left.
    row.caption->setString(fmt::format("{}.{}", tollgate, mission ? mission->title : ""));
    if (frontier) return;
    row.status->removeChildByName(UICommonInterface::kNewMarkName);
    // A reused row may have its glow already. It is found by the name given below, which keeps a
    // second one from being stacked on it.
    if (row.status->getChildByName(kFinishedGlow)) return;
    if (eng::Ptr<eng::Node> glow = UIAnimationMgr::getInstance()->load(kFinishedGlow, true, false, {})) {
        const eng::Size size = row.status->getContentSize();
        glow->setPosition(size.width / 2 + kGlowOffset.x, size.height / 2 + kGlowOffset.y);
        glow->setName(kFinishedGlow);
        row.status->addChild(glow);
    }
}

// Both pictures are hidden first and shown only once they are loaded, so without a run nothing of
// an earlier hero remains.
void HRDChapterDetailWnd::loadXZHeroInfo() {
    _heroFrame->setVisible(false);
    _heroHead->setVisible(false);
    const WuJiangInfo* hero = wuJiangManager().getXZWuJiang();
    if (!hero) return;
    UICommonInterface::setImgFrameOfHero(cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(hero->id),
                                         _heroFrame);
    _heroHead->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, 0)));
    _heroFrame->setVisible(true);
    _heroHead->setVisible(true);
}

std::vector<int> HRDChapterDetailWnd::listedTollgates() const {
    std::vector<int> out;
    for (const Row& row : _rows)
        out.push_back(row.tollgate);
    return out;
}

// A row past the end counts as not enabled.
bool HRDChapterDetailWnd::isRowEnabled(size_t row) const {
    return row < _rows.size() && _rows[row].button->isEnabled();
}

// Asks the record again at the moment of the tap, since the row was filled earlier and its gate
// may have been finished since.
void HRDChapterDetailWnd::onGotoBattle(eng::Button* button) {
    const int tollgate = static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData()));
    if (userInfo().getPlayerRecordHandle().isMissionFinished(_chapter, tollgate, kBloodBattle)) return;
    hrdbattle::startTollgate(_chapter, tollgate);
}

// The beginning of a touch gives only the button's animation and the sound; the fight waits for
// onTouchEnded.
void HRDChapterDetailWnd::onTouchBegan(eng::Widget* widget) {
    for (const Row& row : _rows)
        if (widget == row.button) {
            UICommonInterface::playAnimateOfManyBtns(row.button);
            UICommonInterface::playEffectOfClickTollgateOrLabel();
        }
}

void HRDChapterDetailWnd::onTouchEnded(eng::Widget* widget) {
    for (const Row& row : _rows)
        if (widget == row.button) return onGotoBattle(row.button);
}
