/*
 * Plays the kill banner of a ranked room, keeps the player's score and points on show and
 * announces fighters who come and go. The waiting names and departures stay in
 * PvpBattleStatistics; an event merely wakes the matching notice. That notice shows the front
 * record, pops it when its animation ends and calls itself again until the queue is empty. The
 * kill banner has no such loop: it hands control back through the callback given to show(). init()
 * has to run first, since the other methods use the widgets it finds.
 */
#include "battle/room/PWSKillTip.h"

#include "battle/room/RoomText.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIText.h"

#include <algorithm>

namespace {
constexpr float kKillGrow = 0.2f, kKillHold = 1.5f, kKillFade = 0.5f;
constexpr float kEnterSlide = 0.2f, kEnterHold = 1.0f;
constexpr float kLeaveHold = 1.5f;
const eng::Color4 kLimitRed{255, 0, 0, 255};

// Works on its own copy, because checkSpriteName() is handed a string it may change and the names
// given to show() are const.
std::string checkedIcon(std::string name) {
    GameTools::checkSpriteName(name);
    return name;
}
} // namespace

bool PWSKillTip::init() {
    _role = &userInfo();
    _killPanel = find<eng::Widget>("0");
    _iconA = findIn<eng::ImageView>(find<eng::Widget>("Image_9"), "Image_9_1");
    _nameA = findIn<eng::Text>(findIn<eng::Widget>(find<eng::Widget>("Image_9"), "Image_9_2"), "Text_2");
    _iconB = findIn<eng::ImageView>(find<eng::Widget>("Image_8"), "Image_8_1");
    _nameB = findIn<eng::Text>(findIn<eng::Widget>(find<eng::Widget>("Image_8"), "Image_8_2"), "Text_2");
    _streakHolder = findIn<eng::Widget>(find<eng::Widget>("Image_7"), "Image_7_1");
    _leave = find<eng::Widget>("Image_7_0");
    _leaveByAttacker = findIn<eng::Text>(_leave, "Text_1_0");
    _leaveAlone = findIn<eng::Text>(_leave, "Text_1_0_0");
    _enter = find<eng::Widget>("Image_6");
    _enterName = findIn<eng::Text>(_enter, "Text_1");
    _scoreBox = find<eng::Widget>("Image_1");
    _score = findIn<eng::Text>(_scoreBox, "Text_3");
    _pointsBox = find<eng::Widget>("Image_2");
    _points = findIn<eng::Text>(_pointsBox, "Text_3");
    _limit = findIn<eng::Text>(_pointsBox, "Text_3_1");
    _tokens = findIn<eng::Text>(find<eng::Widget>("Image_10"), "Label_10_1");
    _exit = find<eng::Button>("Button_1");
    listen(_exit);

    _enter->setVisible(false);
    _enter->setTouchEnabled(false);
    _leave->setVisible(false);
    _killPanel->setVisible(false);
    _killPanel->setTouchEnabled(false);

    // The streak effect is optional: if it does not load, both pointers stay null and show() runs
    // the banner without it.
    _streak = eng::EffectLoader::load(kStreakEffect);
    if (_streak) {
        _streakTimeline = eng::EffectLoader::timelineOf(_streak.get());
        const eng::Size holder = _streakHolder->getContentSize();
        _streak->setPosition({holder.width / 2, holder.height / 2});
        _streak->setVisible(false);
        _streakHolder->addChild(_streak);
    }

    _exit->setVisible(false);
    _score->setString("0");
    _points->setString("0");
    // Read once, so the limit stays at 100 or 60 for the life of this overlay even if the setting
    // changes later.
    _pointsLimit = MyUserDefault::getInstance()->getBoolForKey("pwsType") ? kEliteLimit : kNormalLimit;
    _limit->setString(std::to_string(_pointsLimit));
    showBtnExit_Visible();

    // Entering the room spends one token: the display shows the count the player came in with.
    _tokens->setString(std::to_string(_role->tieXueLing));
    // Must follow the label: a player who comes in with 5 tokens sees 5 while his account object
    // now holds 4.
    _role->tieXueLing -= 1;
    registeFunc();
    return true;
}

// The events carry no record. One that arrives while a notice is running returns at the guard, and
// its record is picked up when that notice ends.
void PWSKillTip::registeFunc() {
    listenTo(DataChange::RankedRoomFighterEntered, [this] { showNewEnter(); });
    listenTo(DataChange::RankedRoomFighterLeft, [this] { showExitFight_Others(); });
}

void PWSKillTip::onTouchEnded(eng::Widget* widget) {
    if (widget == _exit && _onExit) _onExit();
}

void PWSKillTip::showBtnExit_Visible(const std::string&) {
    _exit->setVisible(true);
}

// init() leaves the exit button visible, so a watcher's overlay needs a call with false after it.
void PWSKillTip::setIsNoWatch(bool fighting) {
    _pointsBox->setVisible(fighting);
    _scoreBox->setVisible(fighting);
    _exit->setVisible(fighting);
}

void PWSKillTip::showPoints(int points) {
    _points->setString(std::to_string(judgeShowScore(points)));
}

// Below the limit the points pass unchanged. From the limit on the result is the limit itself, and
// the message and the red text come once, at the crossing.
int PWSKillTip::judgeShowScore(int points) {
    if (points < _pointsLimit) return points;
    // The text on screen serves as the memory of the last value, so this must run before the label
    // is rewritten, as in showPoints(). With a limit of 60, a label of 55 and 62 new points, the
    // message appears and 60 is returned; at 65 points the label already reads 60 and nothing more
    // is said.
    const int shown = std::atoi(_points->getString().c_str());
    if (shown < _pointsLimit) {
        MessageBoxKv::show(uitext::get(kTextLimitReached, "Your points are full for this room."),
                           BtnType::AutoClose);
        _points->setTextColor(kLimitRed);
        _limit->setTextColor(kLimitRed);
    }
    return _pointsLimit;
}

// Starting a new kill cuts off a banner still running: its actions are stopped and its callback is
// replaced, so the earlier one does not run.
void PWSKillTip::show(const std::string& iconA, const std::string& nameA, const std::string& iconB,
                      const std::string& nameB, int streak, std::function<void()> done) {
    _iconA->loadTexture(checkedIcon(iconA));
    _iconB->loadTexture(checkedIcon(iconB));
    _nameA->setString(nameA);
    _nameB->setString(nameB);
    // The player's own figures change here only if he is the killer, which is decided by name.
    if (PvpBattleStatistics* stats = PvpBattleStatistics::getInstance(); stats && nameB == _role->name) {
        const auto [score, points] = stats->getRoleScore_PWS(_role->id);
        _score->setString(std::to_string(score));
        showPoints(points);
    }
    _done = std::move(done);

    // The banner grows in, holds and fades; the score boxes beside it stay as they are.
    _killPanel->stopAllActions();
    // The previous run left the panel at full scale and faded to 0, so both are set back before it
    // grows again.
    _killPanel->setScale(0.5f);
    _killPanel->setOpacity(255);
    if (_streak && _streakTimeline) {
        // There are clips 1 to 6: a streak of 9 plays animation_6 and a streak of 0 plays
        // animation_1.
        const int n = std::clamp(streak, 1, kMaxStreak);
        _streakTimeline->resume();
        _streakTimeline->play("animation_" + std::to_string(n), false);
        _streak->setVisible(true);
    }
    _killPanel->setVisible(true);
    // The whole run takes 0.2 + 1.5 + 0.5 = 2.2 s.
    _killPanel->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kKillGrow, 1.0f), eng::Delay::create(kKillHold),
                               eng::FadeTo::create(kKillFade, 0), eng::Call::create([this] {
                                   if (_streak) {
                                       _streak->setVisible(false);
                                       if (_streakTimeline) _streakTimeline->pause();
                                   }
                                   _killPanel->setVisible(false);
                                   // The callback is moved out before it runs, because it may call
                                   // show() for the next kill and store a new one in _done.
                                   if (auto done = std::move(_done)) done();
                               })}));
}

// Shows the front name for 0.2 + 1.0 + 0.2 = 1.4 s, sliding from the left edge to the middle and
// on to the right edge. The panel is hidden by the call that finds the queue empty.
void PWSKillTip::showNewEnter() {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    if (!stats || _enterRunning) return;
    const auto names = stats->getNewRoleNameInfo();
    if (names.empty()) {
        _enter->setVisible(false);
        return;
    }
    _enterRunning = true;
    const float width = eng::Director::get().getWinSize().width;
    _enter->setPosition({0, _enter->getPosition().y});
    _enter->setVisible(true);
    _enterName->setString(names.front());
    _enter->runAction(eng::Sequence::create(
        {eng::easeBackIn(eng::MoveTo::create(kEnterSlide, {width / 2, _enter->getPosition().y})),
         eng::Delay::create(kEnterHold),
         eng::easeBackOut(eng::MoveTo::create(kEnterSlide, {width, _enter->getPosition().y})),
         eng::Call::create([this] {
             // The order matters: with the flag still set the call below would return at once, and
             // without the pop it would show the same name again.
             _enterRunning = false;
             if (PvpBattleStatistics* s = PvpBattleStatistics::getInstance()) s->popNewRoleName();
             showNewEnter();
         })}));
}

// An attacker id of -1 means that no departure is waiting, 0 that the fighter left by himself, and
// another value that someone beat him.
void PWSKillTip::showExitFight_Others() {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    if (!stats || _leaveRunning) return;
    const PWS_EXIT_RecordInfo record = stats->getFrontInfo_ExitFight();
    if (record.attackerId == -1) return;
    _leaveByAttacker->setVisible(false);
    _leaveAlone->setVisible(false);
    _leaveRunning = true;
    if (record.attackerId != 0) {
        // Three values are offered although the fallback text uses two; a translated text can
        // place the score with {3}.
        _leaveByAttacker->setString(
            roomtext::fill(uitext::get(kTextLeftByAttacker, "{1} was beaten by {2}."),
                           {record.leaverName, record.attackerName, std::to_string(record.attackerScore)}));
        _leaveByAttacker->setVisible(true);
        // If the player is the one who beat the leaver, his points are refreshed here, without
        // waiting for a kill banner.
        if (record.attackerName == _role->name) showPoints(stats->getRoleScore_PWS(_role->id).second);
    } else {
        _leaveAlone->setString(
            roomtext::fill(uitext::get(kTextLeft, "{1} left the battle."), {record.leaverName}));
        _leaveAlone->setVisible(true);
    }
    _leave->setVisible(true);
    _leave->runAction(eng::Sequence::create({eng::Delay::create(kLeaveHold), eng::Call::create([this] {
                                                 _leave->setVisible(false);
                                                 _leaveRunning = false;
                                                 if (PvpBattleStatistics* s =
                                                         PvpBattleStatistics::getInstance())
                                                     s->popLastInfo();
                                                 showExitFight_Others();
                                             })}));
}
