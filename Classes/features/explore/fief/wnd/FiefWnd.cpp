/*
 * Draws the fief's coffer and office plaques from FiefDataManager and turns taps into requests or
 * a hero picker. The window keeps little state of its own: the grade on show, the office last
 * picked, and which office each plaque stands for. Requests go through FiefDataInteract, and their
 * results come back as data change notifications, on which the affected part is redrawn from the
 * manager. A one-second timer keeps the countdown running beside this.
 */
#include "features/explore/fief/wnd/FiefWnd.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

#include "core/GloableSchedule.h"
#include "cscommon/GameTypes.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/fief/FiefDataInteract.h"
#include "features/explore/fief/wnd/FiefChangeHeroWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr const char* kTopOffices[] = {"wang", "chengxiang", "taiwei"};
constexpr int kTopTitles[] = {10101, 10102, 10103};
// Title ids of the grade offices are this base plus the office's index, so index 5 reads text
// 10105.
constexpr int kTitleBase = 10100;
constexpr int kTopGrade = 6;
constexpr int kTipNoCopper = 18004;
constexpr int kTipEnlargeFailed = 18005;
constexpr int kTipCollectFailed = 18006;
constexpr int kTipEnlargeAsk = 18008;
constexpr float kTopHeight = 380;
constexpr float kGradeHeight = 300;
constexpr float kMaxFigureScale = 1.25f;
constexpr float kHeadRoom = 6;
constexpr float kFadeSeconds = 0.3f;
constexpr const char* kTimerKey = "fiefTimeCnt";
constexpr const char* kArrowFile = "tx_tongBiShouJiJianTou.csb";
constexpr const char* kCollectFile = "tx_caiJiTongBiLingQu.csb";
constexpr const char* kCollectClip = "animation_shouJiTongBi";

// Takes 0.6 seconds in all and ends at full opacity whatever the node started from. It does not
// wait for anything to be redrawn in between.
void fadeOutAndIn(eng::Node* node) {
    node->runAction(eng::Sequence::create(
        {eng::FadeTo::create(kFadeSeconds, 0), eng::FadeTo::create(kFadeSeconds, 255)}));
}

} // namespace

// Grade 2 gives 6 and grade 5 gives 4; nextGrade is its mirror, so one tap on each arrow returns
// to the same grade.
int FiefWnd::previousGrade(int grade) {
    return grade <= kFirstGrade ? kLastGrade : grade - 1;
}

int FiefWnd::nextGrade(int grade) {
    return grade >= kLastGrade ? kFirstGrade : grade + 1;
}

// Runs from 59:59 at the start of an hour to 00:00 in its last second. Minute 20 and second 15,
// for example, give 39:44. Both arguments are expected in the range 0 to 59.
std::string FiefWnd::toNextHour(int minute, int second) {
    return fmt::format("{:02}:{:02}", 59 - minute, 59 - second);
}

// The timer's callback holds a plain pointer to this window, so it must not stay scheduled once
// the window is gone.
FiefWnd::~FiefWnd() {
    unschedule(kTimerKey);
}

// Every plaque uses the same child names, so the search has to start from its own button and not
// from the whole window. The office id stays empty here and is filled in by init for the top three
// and by updateNormalOfficeShow for the rest.
FiefWnd::OfficeInfo FiefWnd::bindOffice(eng::Button* button) {
    OfficeInfo info;
    info.button = button;
    info.title = findIn<eng::Text>(button, "Text_4_7_1_2");
    info.income = findIn<eng::Text>(button, "Text_4_7_1_3");
    info.copper = findIn<eng::ImageView>(button, "Image_4_7_1_4");
    info.hero = findIn<eng::ImageView>(button, "Image_4_7_1_1");
    info.hint = findIn<eng::Widget>(button, "Image_4_7_1_5");
    UICommonInterface::moneyShow(info.copper, 2, 1);
    listen(button);
    return info;
}

// Widgets and plaques are bound first, since the drawing methods use them without null checks.
// Only then are the first drawing done, the timer started and the notifications subscribed to.
bool FiefWnd::init() {
    _data = FiefDataManager::getInstance();
    _level = find<eng::Text>("Text_27_0");
    _upgrade = find<eng::Button>("Button_10");
    _close = find<eng::Button>("Button_132");
    _capacity = find<eng::Text>("Text_27");
    _fill = find<eng::LoadingBar>("LoadingBar_1");
    _fillText = findIn<eng::Text>(_fill, "Text_25");
    _collect = find<eng::Button>("Button_9");
    _countdown = find<eng::Text>("Text_15");
    _previous = find<eng::Button>("Button_12");
    _next = find<eng::Button>("Button_11");
    _gradeTitle = find<eng::ImageView>("Image_7_2_1");
    auto* top = find<eng::Widget>("Image_2");
    // The top three keep their office, picture and title for the window's whole life; later
    // updates change only the holder.
    for (int i = 0; i < 3; ++i) {
        _top[i] = bindOffice(findIn<eng::Button>(top, fmt::format("Button_4_{}", i + 1)));
        _top[i].office = kTopOffices[i];
        _top[i].button->loadTextureNormal("title_guanwei6.png");
        _top[i].title->setString(explore::uiText(kTopTitles[i]));
    }
    _gradeArea = find<eng::Widget>("Image_52");
    for (int n = 1; n <= kGradeButtons; ++n)
        _grades[n - 1] = bindOffice(findIn<eng::Button>(_gradeArea, fmt::format("Button_52_{}", n)));
    for (eng::Widget* widget : {static_cast<eng::Widget*>(_upgrade), static_cast<eng::Widget*>(_close),
                                static_cast<eng::Widget*>(_collect), static_cast<eng::Widget*>(_previous),
                                static_cast<eng::Widget*>(_next)})
        listen(widget);

    addAnimation();
    updateShow();
    // Called once directly, because the scheduled call first comes a second later and the layout's
    // text would show until then.
    timeCnt();
    schedule([this](float) { timeCnt(); }, 1.0f, kTimerKey);
    listenTo(DataChange::FiefReceived, [this] { updateShow(); });
    // The fade uses up the picked office first, then both groups of plaques are redrawn, since a
    // moving hero can change a top office and a grade office at once.
    listenTo(DataChange::FiefOfficeChanged, [this] {
        updateShowChangHero();
        updateWangOfficeShow();
        updateNormalOfficeShow();
    });
    listenTo(DataChange::FiefMoneyChanged, [this] { updateCofferShow(); });
    return true;
}

void FiefWnd::addAnimation() {
    for (eng::Button* arrow : {_previous, _next}) {
        // The button's own picture is emptied so that only the animated arrow is seen, while the
        // button itself still takes the touches. If the effect cannot be loaded, only that arrow's
        // animation is skipped.
        arrow->loadTextureNormal(GameTools::kEmptyPicture);
        eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kArrowFile);
        if (!effect) continue;
        const eng::Size size = arrow->getContentSize();
        effect->setPosition({size.width / 2, size.height / 2});
        // The drawn arrow points back; the next grade's points on.
        if (arrow == _next) effect->setScaleX(-1);
        if (eng::Timeline* line = eng::EffectLoader::timelineOf(effect.get()))
            line->gotoFrameAndPlay(100, 140, true);
        arrow->addChild(effect);
    }
}

void FiefWnd::updateShow() {
    updateCofferShow();
    updateWangOfficeShow();
    updateNormalOfficeShow();
}

// Reads everything afresh from the manager, so it can be called after any money or level change,
// and also after a failed request to bring the collect button back in line with the money.
void FiefWnd::updateCofferShow() {
    const int money = _data->getMoneyAll();
    const int capacity = _data->getCofferMaxMoney(FiefDataManager::kCurrentLevel);
    _level->setString(fmt::format("{}", _data->getCofferLv()));
    _upgrade->setVisible(!_data->isMaxCofferLv());
    _capacity->setString(fmt::format("{}", capacity));
    _fillText->setString(fmt::format("{}/{}", money, capacity));
    // The casts come before the division because whole numbers would give 0 for any coffer that is
    // not full. Money 250 of 1000 gives 25; a capacity of 0 shows an empty bar instead of dividing
    // by it.
    _fill->setPercent(capacity > 0 ? static_cast<float>(money) / static_cast<float>(capacity) * 100 : 0);
    _collect->setEnabled(money > 0);
}

// The plaque's office must already be set, as the hourly income is worked out from it and the
// hero's star. The height is an upper limit for the figure, which the plaque's own size can lower
// further.
void FiefWnd::showHolder(OfficeInfo& info, const std::string& heroId, float height, bool expression) {
    info.hint->setVisible(false);
    info.copper->setVisible(true);
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroId);
    // A holder who is not found among the player's heroes is drawn with star 1 and shape 1, so the
    // plaque still shows a figure and an income.
    const int star = hero ? hero->star : 1;
    const int shape = hero ? hero->shape : 1;
    info.income->setString(fmt::format("+{}", _data->hourlyIncome(info.office, star)));
    // Makes the image take the size of each new texture, so a figure is not stretched to the size
    // of the one before.
    info.hero->ignoreContentAdaptWithSize(true);
    info.hero->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(heroId, shape)));
    // The figure stands on the plaque's foot, centred by the hero's own anchor across.
    const auto anchor = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(heroId, shape);
    // An anchor of 0 or less across counts as unset and falls back to the middle. The 0 upwards
    // puts the figure's foot on the image's position.
    info.hero->setAnchorPoint({anchor.first > 0 ? anchor.first : 0.5f, 0});
    const float pictureHeight = std::max(info.hero->getTextureSize().height, 1.0f);
    // The figure keeps inside his plaque, from the foot point to the plaque's top.
    const float room = info.button->getContentSize().height - info.hero->getPositionY() - kHeadRoom;
    // With a height of 300, room for 260 and a picture 400 high the scale is 0.65. A picture only
    // 100 high would give 2.6 and is held at 1.25, so small pictures are not blown up.
    info.hero->setScale(std::min(std::min(height, room) / pictureHeight, kMaxFigureScale));
    info.hero->setVisible(true);
    if (expression) UICommonInterface::heroExpressionShow(info.hero, true, heroId, 0);
}

// The figure is emptied rather than hidden. The hint shows only when a hero of this grade is
// without an office, so it marks a place that can be filled without moving anyone.
void FiefWnd::showVacant(OfficeInfo& info, int grade, bool expression) {
    info.hero->loadTexture(GameTools::kEmptyPicture);
    if (expression) UICommonInterface::heroExpressionShow(info.hero, false, "", 0);
    info.hint->setVisible(!_data->getNoneOfficeHeroByPinjie(grade).empty());
    info.income->setString("");
    info.copper->setVisible(false);
}

void FiefWnd::updateWangOfficeShow() {
    for (OfficeInfo& info : _top) {
        const auto [heroId, money] = _data->getHeroInfoByOfficeId(info.office);
        if (heroId.empty())
            showVacant(info, kTopGrade, false);
        else
            showHolder(info, heroId, kTopHeight, false);
    }
}

void FiefWnd::updateNormalOfficeShow() {
    // The map is ordered by index and the buttons are filled from the last one backwards: three
    // offices take buttons 8, 7 and 6 in rising index, and buttons 5 to 1 are hidden. Offices
    // beyond the eighth are left out.
    _shownOffices = _data->getOfficeDataByPinjie(_grade);
    _gradeTitle->loadTexture(fmt::format("title_pinjie{}.png", _grade));
    int n = kGradeButtons;
    for (const auto& [index, row] : _shownOffices) {
        if (n < 1) break;
        OfficeInfo& info = _grades[n - 1];
        info.button->setVisible(true);
        info.button->loadTextureNormal(fmt::format("title_guanwei{}.png", _grade));
        // Set before showHolder, which reads it for the income.
        info.office = row.office;
        info.title->setString(explore::uiText(kTitleBase + index));
        const auto [heroId, money] = _data->getHeroInfoByOfficeId(row.office);
        if (heroId.empty())
            showVacant(info, _grade, true);
        else
            showHolder(info, heroId, kGradeHeight, true);
        --n;
    }
    // Clearing the office as well as hiding the button keeps an id from the previous grade from
    // being matched by a later lookup.
    for (; n >= 1; --n) {
        _grades[n - 1].button->setVisible(false);
        _grades[n - 1].office.clear();
    }
}

// Fades the plaque whose picker led to the change. Grade plaques count only while visible, and the
// top three are searched after them. The pick is cleared even when no plaque matches, so a later
// change from elsewhere does not fade an old choice.
void FiefWnd::updateShowChangHero() {
    if (_picked.empty()) return;
    const OfficeInfo* found = nullptr;
    for (const OfficeInfo& info : _grades)
        if (!found && info.button->isVisible() && info.office == _picked) found = &info;
    for (const OfficeInfo& info : _top)
        if (!found && info.office == _picked) found = &info;
    if (found) fadeOutAndIn(found->button);
    _picked.clear();
}

// The new offices are put in place at once, while the fade is only starting. As callers pass the
// results of previousGrade and nextGrade, _grade stays between 2 and 6.
void FiefWnd::switchGrade(int grade) {
    _grade = grade;
    fadeOutAndIn(_gradeArea);
    updateNormalOfficeShow();
}

// Counts by the server's clock, not the device's. Only minutes and seconds are used, so the
// device's time zone matters only when its offset is not in whole hours.
void FiefWnd::timeCnt() {
    const std::time_t now = static_cast<std::time_t>(GloableSchedule::getInstance()->serverTime);
    std::tm local{};
    localtime_r(&now, &local);
    _countdown->setString(toNextHour(local.tm_min, local.tm_sec));
}

// Gives back a pointer into the window's own arrays, so it is valid only as long as the window. A
// button that belongs to no plaque gives null.
const FiefWnd::OfficeInfo* FiefWnd::officeOfButton(const eng::Widget* widget) const {
    for (const OfficeInfo& info : _top)
        if (info.button == widget) return &info;
    for (const OfficeInfo& info : _grades)
        if (info.button == widget) return &info;
    return nullptr;
}

void FiefWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _previous || widget == _next) widget->setScale(1.5f);
    // The collect button has no click sound, since a successful collection plays the coin sound
    // instead.
    if (widget != _collect) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// A touch that slides off an arrow ends here and not in onTouchEnded, so the enlarged size has to
// be undone in both.
void FiefWnd::onTouchCanceled(eng::Widget* widget) {
    if (widget == _previous || widget == _next) widget->setScale(1.0f);
}

void FiefWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _previous || widget == _next) {
        widget->setScale(1.0f);
        switchGrade(widget == _previous ? previousGrade(_grade) : nextGrade(_grade));
    } else if (widget == _collect) {
        onCollect();
    } else if (widget == _upgrade) {
        onUpgrade();
    } else if (widget == _close) {
        close(true);
    } else if (const OfficeInfo* info = officeOfButton(widget)) {
        // A plaque without an office opens nothing.
        if (!info->office.empty()) openPicker(info->office);
    }
}

void FiefWnd::onCollect() {
    if (!FiefDataInteract::getInstance()->sendGetAllMoney()) return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::FiefMoneyChanged,
                      .onSuccess =
                          [this] {
                              if (eng::Ptr<eng::Node> coins = eng::EffectLoader::load(kCollectFile)) {
                                  const eng::Size size = eng::Director::get().getWinSize();
                                  coins->setPosition({size.width / 2, size.height / 2});
                                  addChild(coins, 100);
                                  if (eng::Timeline* line = eng::EffectLoader::timelineOf(coins.get())) {
                                      // The coins are a child of the window and may be removed
                                      // before the clip ends, so the callback holds them weakly.
                                      // It is registered before play so that the end of the clip
                                      // cannot be missed.
                                      eng::WeakPtr<eng::Node> ref(coins.get());
                                      line->setAnimationEndCallback(kCollectClip, [ref] {
                                          if (eng::Node* node = ref.get())
                                              node->runAction(eng::RemoveSelf::create());
                                      });
                                      line->play(kCollectClip, false);
                                  }
                              }
                              eng::AudioEngine::getInstance()->playEffect("coinCollect.ogg");
                              updateCofferShow();
                          },
                      // A refusal is told by the error handler; the window takes its buttons back at once.
                      .failure = WaitingFor::kCommonFailure,
                      .onFailure = [this] { updateCofferShow(); },
                      .onTimeout =
                          [this] {
                              MessageBoxKv::show(kTipCollectFailed);
                              updateCofferShow();
                          }});
}

void FiefWnd::onUpgrade() {
    const int cost = _data->getCofferUpgrade(FiefDataManager::kCurrentLevel);
    // Copper equal to the cost is enough: with a cost of 500 and exactly 500 in hand the question
    // is asked.
    if (cost > userInfo().getMoneyAmout(cscommon::MoneyCopper)) {
        MessageBoxKv::show(kTipNoCopper);
        return;
    }
    // The window can be closed while the question is open. The weak pointer is checked before
    // anything is sent, so in that case no request goes out.
    eng::WeakPtr<FiefWnd> self(this);
    MessageBoxKv::show(explore::fillText(explore::tipText(kTipEnlargeAsk), {cost}), BtnType::EnsureCancel,
                       [self] {
                           FiefWnd* wnd = self.get();
                           if (!wnd || !FiefDataInteract::getInstance()->sendUpgradeCoffer()) return;
                           WaitingFor::show({.owner = wnd,
                                             .success = DataChange::FiefCofferUpgraded,
                                             .onSuccess = [wnd] { wnd->updateCofferShow(); },
                                             .failure = DataChange::FiefCofferUpgradeFailed,
                                             .onFailure = [] { MessageBoxKv::show(kTipEnlargeFailed); },
                                             .onTimeout = [] { MessageBoxKv::show(kTipEnlargeFailed); }});
                       });
}

void FiefWnd::openPicker(const std::string& office) {
    // Noted before the picker opens, because updateShowChangHero needs it to find the plaque when
    // the appointment is announced.
    _picked = office;
    FiefChangeHeroWnd::create(office, this);
}
