/*
 * Shows the window of lairs and leads from it to the stage window. A press on a lair passes its
 * kind to onBtnBuild, which makes the stage window once and keeps it for later presses. The reopen
 * flag is static, so it outlives any one window; when it is set, open goes on to the lair last
 * fought and then clears it.
 */
#include "cardbattle/bandit/CardJFChapterWnd.h"

#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/bandit/CardJFTollgateWnd.h"
#include "core/GloableSchedule.h"
#include "data/tables/ChapterTables.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"

namespace {
// A plain pointer that owns nothing: the window lives by its Ptr holders, and create hands the
// same one out while it exists.
CardJFChapterWnd*& instance() {
    static CardJFChapterWnd* window = nullptr;
    return window;
}
bool& reopenFlag() {
    static bool reopen = false;
    return reopen;
}
} // namespace

eng::Ptr<CardJFChapterWnd> CardJFChapterWnd::create() {
    if (CardJFChapterWnd* existing = instance()) return eng::Ptr<CardJFChapterWnd>(existing);
    return make<CardJFChapterWnd>();
}

CardJFChapterWnd* CardJFChapterWnd::getInstance() {
    return instance();
}

void CardJFChapterWnd::setReopenAfterBattle(bool reopen) {
    reopenFlag() = reopen;
}

bool CardJFChapterWnd::isReopenAfterBattle() {
    return reopenFlag();
}

CardJFChapterWnd::CardJFChapterWnd() : WndBase("ccsRes/ui_jiaofei_1.csb") {
    instance() = this;
}

CardJFChapterWnd::~CardJFChapterWnd() {
    // The test keeps a window that dies late from wiping out the entry of a newer one.
    if (instance() == this) instance() = nullptr;
}

bool CardJFChapterWnd::init() {
    eng::Node* panel = find<eng::Node>("Image_1");
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        eng::Button* lair = findIn<eng::Button>(panel, fmt::format("Button_1_{}", kind));
        _lairs[kind] = lair;
        listen(lair);
    }
    eng::Node* suits = findIn<eng::Node>(panel, "Image_1_7");
    for (int k = 0; k < kSuitSlots; ++k) {
        SuitSlot& slot = _suits[k];
        slot.slot = findIn<eng::Node>(suits, fmt::format("Image_1_7_{}", k + 1));
        // The image and the text bear the same names in all the slots, so they must be looked up
        // inside their own slot.
        slot.image = findIn<eng::ImageView>(slot.slot, "Image_1_7_1_1");
        slot.text = findIn<eng::Text>(slot.slot, "Text_28");
    }
    _close = find<eng::Button>("Button_1");
    listen(_close);
    initGoodsInfo();
    setUIShowType(UIShowType::CardJFChapter);
    return true;
}

// Today's suits by the server's weekday; a day with fewer suits hides the slots left over.
void CardJFChapterWnd::initGoodsInfo() {
    // tm_wday runs from 0 for Sunday to 6 for Saturday, and the suit table is asked with that
    // number.
    const std::tm day = GameTools::getCurrentTimeByTimeStamp(GloableSchedule::getInstance()->serverTime);
    const auto suits = CardJFChapterCfg::getInstance()->getDayOfSuitInfo(day.tm_wday);
    for (int k = 0; k < kSuitSlots; ++k) {
        SuitSlot& slot = _suits[k];
        const bool shown = k < static_cast<int>(suits.size());
        slot.slot->setVisible(shown);
        if (!shown) continue;
        std::string picture = suits[k].first + ".png";
        GameTools::checkSpriteName(picture);
        slot.image->loadTexture(picture);
        slot.text->setString(suits[k].second);
    }
}

void CardJFChapterWnd::open() {
    if (!isReopenAfterBattle()) return WndBase::open();
    if (isOpened()) return;
    WndBase::open();
    const int chapter = PveBattleStatistics::getInstance()->getCurMissionIdx().first;
    // Chapter 203 gives 203 % 200 + 2, which is kind 5.
    onBtnBuild(kindOfChapter(chapter));
    // Cleared last, because the stage window reads the flag while it opens to choose the
    // difficulty just fought.
    setReopenAfterBattle(false);
}

void CardJFChapterWnd::onBtnBuild(int kind) {
    if (!_stage) _stage = CardJFTollgateWnd::create();
    if (!_stage) return;
    // The stage window becomes a sibling one step above this window, and is attached only while it
    // has no parent, so a second press does not add it twice.
    if (!_stage->getParent() && getParent()) getParent()->addChild(_stage, getLocalZOrder() + 1);
    _stage->open(kind);
}

void CardJFChapterWnd::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void CardJFChapterWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) return close(false);
    for (const auto& [kind, lair] : _lairs)
        if (widget == lair) return onBtnBuild(kind);
}
