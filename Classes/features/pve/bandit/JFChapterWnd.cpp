/*
 * Runs the camps window from the choice of line and difficulty to the start of a battle. init
 * binds the widgets and takes the weekday, from which setWeekDay picks an open line;
 * loadModelDetail then redraws the page from _line and _difficulty, and is called again after the
 * switch and difficulty buttons. A camp touch passes onMissionTouch, then the hero picker,
 * onHeroSelected and onGotoBattle, which asks the server to begin. Only its acceptance reaches
 * startCamp. Camps are numbered 1 to 6 across both lines, and that number keys the button and lock
 * maps.
 */
#include "features/pve/bandit/JFChapterWnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "core/ChineseCfg.h"
#include "core/GloableSchedule.h"
#include "core/login/ReconnectManager.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "features/pve/JFDataInteract.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/bandit/JFCampBattle.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"

namespace {
constexpr int kTipClosed = 17, kTipLevel = 1001, kTipNoTries = 6003, kTipHeroGone = 6004, kTipNoAnswer = 3;
constexpr unsigned kBeginSeconds = 1000;
constexpr int kTriesQingLong = 35, kTriesHeiHu = 36, kLevelNeeded = 37;
// The arrays here are indexed by _difficulty or _line, so their order must follow those numbers,
// and each difficulty needs an entry in both the names and the pictures.
constexpr int kDifficultyNames[] = {44, 45, 46};
constexpr const char* kDifficultyPictures[] = {"jfJDAN.png", "jfKNAN.png", "jfEMAN.png"};
constexpr const char* kLinePictures[] = {"jfHHZ.png", "jfQLS.png"};

// The level text holds one number; it is put in by hand so that a table text is never a format.
std::string levelText(int level) {
    std::string text = ChineseCfg::getInstance()->getChinese(kLevelNeeded);
    const size_t at = text.find("%d");
    // A text without the placeholder gets the number appended, so the level is still shown.
    if (at == std::string::npos) return fmt::format("{} {}", text, level);
    // Only the two characters of the placeholder are replaced: "Level %d needed" with 30 becomes
    // "Level 30 needed".
    return text.replace(at, 2, std::to_string(level));
}
} // namespace

JFChapterWnd::JFChapterWnd() : WndBase("ccsRes/ui_jiaoFei_XuanZeJieMian.csb") {}

bool JFChapterWnd::init() {
    // The methods below use the configuration without testing it, so the window refuses to open
    // when there is none.
    if (!JFModelBaseConfig::getInstance()) return false;
    _close = find<eng::Button>("Button_18");
    _switch = find<eng::Button>("Button_14");
    _difficultyButton = find<eng::Button>("Button_2");
    _next = find<eng::Button>("Button_11");
    _previous = find<eng::Button>("Button_12");
    for (eng::Button* button : {_close, _switch, _difficultyButton, _next, _previous})
        listen(button);
    // The widget named "0" closes the window just as the close button does; see onTouchEnded.
    listen(find<eng::Widget>("0"));
    for (int i = 1; i <= kCamps; ++i) {
        _camps[i] = find<eng::Button>(fmt::format("Button_13_{}", i));
        // The second line's camps are keys 4 to 6, while their buttons are named Button_5 to
        // Button_7.
        _camps[i + kCamps] = find<eng::Button>(fmt::format("Button_{}", i + 4));
        _locks[i] = findIn<eng::Text>(_camps[i], fmt::format("Text_{}", i));
        // Both lines use the same label names, so each label is looked up inside its own button; a
        // search of the whole page could not tell them apart.
        _locks[i + kCamps] = findIn<eng::Text>(_camps[i + kCamps], fmt::format("Text_{}", i));
    }
    for (auto& [data, button] : _camps) {
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(data)));
        listen(button);
    }
    // The open days are the server's: its time once the login told it, the device's before.
    const long long server = GloableSchedule::getInstance()->serverTime;
    const std::time_t now = static_cast<std::time_t>(server > 0 ? server : eng::clock().epochSeconds());
    std::tm local{};
    // The weekday is reckoned in the device's time zone, even when the moment itself comes from
    // the server.
    localtime_r(&now, &local);
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::BanditChapter);
    setLocalZOrder(getLocalZOrder() + kZAbove);
    // Must follow the binding above, because it ends in loadModelDetail, which uses the difficulty
    // button, the camps and the locks.
    setWeekDay(local.tm_wday);
    return true;
}

void JFChapterWnd::setWeekDay(int day) {
    const JFModelBaseConfig* config = JFModelBaseConfig::getInstance();
    for (int line = 0; line < 2; ++line)
        _open[line] = config->isOpen(line, day);
    _line = _open[1] ? 1 : 0;
    _mission = config->getCurStage(_line);
    _difficulty = config->getCurDifficulty(_line);
    // Switching makes sense only when both lines can be fought today.
    _switch->setVisible(_open[0] && _open[1]);
    loadModelDetail();
}

// Redraws the page from the current line and difficulty and changes neither, so it can be called
// after any change to them.
void JFChapterWnd::loadModelDetail() {
    const JFModelBaseConfig* config = JFModelBaseConfig::getInstance();
    find<eng::ImageView>("Image_9_1")->loadTexture(kLinePictures[_line]);
    find<eng::Text>("Label_7_1")->setString(config->getOpenInfo(_line));
    _difficultyButton->loadTextures(kDifficultyPictures[_difficulty], kDifficultyPictures[_difficulty], "");
    find<eng::Text>("Text_2_1")
        ->setString(ChineseCfg::getInstance()->getChinese(kDifficultyNames[_difficulty]));
    find<eng::Text>("Text_30_1")
        ->setString(ChineseCfg::getInstance()->getChinese(_line == 1 ? kTriesQingLong : kTriesHeiHu));
    // A closed line shows 0 tries whatever has been used; an open one with 5 tries and 2 used
    // shows 3.
    const int left = _open[_line] ? config->getTimes(_line) - config->getUsedTimes(_line) : 0;
    find<eng::Text>("Label_30_2")->setString(fmt::format("{}", left));
    find<eng::Node>("Image_13")->setVisible(_line == 0);
    find<eng::Node>("Image_8")->setVisible(_line == 1);
    for (int mission = 1; mission <= kCamps; ++mission) {
        const int data = _line * kCamps + mission;
        const int level = config->getLevelLimit(_line, mission);
        const bool locked = userInfo().level < level;
        if (locked) {
            GrayShader::convertToGray(_camps[data]);
        } else {
            // Needed because the page is redrawn on the same buttons: a camp greyed earlier would
            // otherwise stay grey after the player reaches its level.
            GrayShader::resumeFromGray(_camps[data]);
        }
        _locks[data]->setVisible(locked);
        _locks[data]->setString(levelText(level));
    }
}

// The order of the tests decides which tip is shown when several apply: closed line first, then
// level, then tries. Meeting the level exactly is enough, and using the last try is already too
// many.
int JFChapterWnd::onMissionTouch(int userData) {
    const JFModelBaseConfig* config = JFModelBaseConfig::getInstance();
    const int line = (userData - 1) / kCamps;
    const int mission = (userData - 1) % kCamps + 1;
    // The line changes even when the camp is then refused; _mission changes only for a camp that
    // passes the tests.
    _line = line;
    if (!_open[line]) return kTipClosed;
    if (userInfo().level < config->getLevelLimit(line, mission)) return kTipLevel;
    if (config->getUsedTimes(line) >= config->getTimes(line)) return kTipNoTries;
    _mission = mission;
    return 0;
}

void JFChapterWnd::onTouchBegan(eng::Widget* widget) {
    if (widget != _next) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void JFChapterWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close || widget == find<eng::Widget>("0")) return onBtnClose();
    if (widget == _switch) return onBtnSwitchModel();
    if (widget == _difficultyButton) return onBtnSwitchDifficultLv();
    if (widget == _next) return onBtnSwitchDifficultLvNext();
    if (widget == _previous) return onBtnSwitchDifficultLvPre();
    for (const auto& [data, button] : _camps) {
        if (widget != button) continue;
        const int tip = onMissionTouch(data);
        if (tip) {
            MessageBoxKv::show(tip, BtnType::Ensure);
        } else {
            // The camp is fought in the real-time battle with a hero the player picks.
            onGotoSelectHero();
        }
        return;
    }
}

void JFChapterWnd::onBtnClose() {
    close(true);
}

void JFChapterWnd::onBtnSwitchModel() {
    // Swaps 0 and 1. The difficulty chosen on the other line is carried over, not read again from
    // the configuration.
    _line = 1 - _line;
    loadModelDetail();
}

void JFChapterWnd::onBtnSwitchDifficultLv() {
    onBtnSwitchDifficultLvNext();
}

void JFChapterWnd::onBtnSwitchDifficultLvNext() {
    // Wraps round: 0, 1, 2, then 0 again.
    _difficulty = (_difficulty + 1) % kDifficulties;
    loadModelDetail();
}

void JFChapterWnd::onBtnSwitchDifficultLvPre() {
    // The step below 0 is handled apart because -1 % 3 is -1 in C++, which would be no valid index
    // into the pictures.
    _difficulty = _difficulty == 0 ? kDifficulties - 1 : _difficulty - 1;
    loadModelDetail();
}

void JFChapterWnd::onGotoSelectHero() {
    if (_picker && _picker->isOpened()) return; // one picker at a time
    eng::Ptr<HeroSelectWnd> picker = HeroSelectWnd::create();
    if (!picker) return;
    addChild(picker, picker->getLocalZOrder());
    picker->open();
    std::vector<WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero) heroes.push_back(hero.get());
    // Star comes first and level breaks ties, so a five-star hero at level 10 stands before a
    // four-star one at level 60. Heroes equal in both keep the manager's order.
    std::stable_sort(heroes.begin(), heroes.end(), [](const WuJiangInfo* a, const WuJiangInfo* b) {
        return a->star != b->star ? a->star > b->star : a->level > b->level;
    });
    picker->setHeroInfos(std::move(heroes));
    _picker = picker.get();
    // The callbacks hold the picker weakly, so they neither keep it alive nor reach it once it is
    // gone.
    eng::WeakPtr<HeroSelectWnd> weak(picker.get());
    auto closePicker = [weak](int) {
        if (HeroSelectWnd* p = weak.get()) p->close(true);
    };
    picker->setWndBaseInfo(
        HeroSelectWnd::kNoHero,
        [this, closePicker](int uid) {
            // The picker is closed before the choice is handled, since an open one would make
            // onGotoSelectHero return early if the player has to choose again.
            closePicker(uid);
            onHeroSelected(uid);
        },
        {}, closePicker);
}

void JFChapterWnd::onHeroSelected(int uid) {
    // The picker's list was gathered when it opened, so ownership is looked up again before the
    // server is asked.
    if (wuJiangManager().getWuJiangById(uid)) {
        onGotoBattle(uid, _line, _difficulty, _mission);
        return;
    }
    // The message box may outlast this window, so its callback checks that the window still
    // exists.
    eng::WeakPtr<JFChapterWnd> self(this);
    MessageBoxKv::show(kTipHeroGone, 0, BtnType::EnsureCancel, [self] {
        if (JFChapterWnd* wnd = self.get()) wnd->onGotoSelectHero();
    });
}

void JFChapterWnd::onGotoBattle(int uid, int line, int difficulty, int mission) {
    constexpr int kHard = 1, kCrazy = 2;
    // Only 1 and 2 are sent as they are; another value goes out as 0. The battle itself is started
    // with the difficulty as it was passed in.
    const int sent = difficulty == kHard || difficulty == kCrazy ? difficulty : 0;
    // When nothing could be sent there is no answer to wait for, so no overlay is shown.
    if (!JFDataInteract::getInstance()->sendBegin(line, sent, mission)) return;
    WaitingFor::show(
        {.owner = this,
         .success = DataChange::BanditBeginAccepted,
         .onSuccess = [this, uid, line, difficulty, mission] { onBeginSucc(uid, line, difficulty, mission); },
         .failure = WaitingFor::kCommonFailure,
         .onFailure = [this] { onBeginFail(); },
         .onTimeout = [] { MessageBoxKv::show(kTipNoAnswer, 0, BtnType::Ensure); },
         .seconds = kBeginSeconds});
}

// A refused begin leaves the window as it was; the overlay has closed.
void JFChapterWnd::onBeginFail() {}

// The camp's battle replaces the town, and this window goes with it; when the battle cannot be built the
// window stays as it was.
void JFChapterWnd::onBeginSucc(int uid, int line, int difficulty, int mission) {
    jfbattle::startCamp(uid, line, difficulty, mission);
}
