/*
 * Counts whole seconds for the battle and for the current round, and counts down the own hero's
 * rounds where the stage limits them. Everything timed hangs on one scheduled callback, tick,
 * which syncTicking adds or removes whenever the started or paused state changes. tick moves the
 * counters and hands over to updateRoundLeftTime, which shows the last three seconds and passes
 * the turn on at 0. The round count runs apart from it, driven by the RoundBegin event. The battle
 * type should be set before startAction, which reads it to decide on the plaque.
 */
#include "battle/hud/controls/TimeControl.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/app/Device.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "features/social/guild/GuildCopyManager.h"

#include <fmt/format.h>

namespace {
constexpr const char* kTickKey = "timeControlTick";
constexpr const char* kRoundEffect = "tx_huiHeShu.csb";
constexpr eng::Vec2 kCountdownAt{75, 300};
constexpr eng::Color4 kOvertimeColour{200, 40, 40, 255}; // the total time once it has run out

void tickSound() {
    eng::AudioEngine::getInstance()->playEffect(TimeControl::kTickSound, false, 1.0f, 0.0f, 1.0f);
}

// exists() is asked first, so the instance is only fetched when there is one.
bool guildFightRunning() {
    return GuildCopyManager::exists() && GuildCopyManager::getInstance()->isGuildFight;
}
} // namespace

eng::Ptr<TimeControl> TimeControl::create() {
    return make<TimeControl>();
}

TimeControl::~TimeControl() {
    for (auto& [n, armature] : _countdowns)
        if (armature->getParent()) armature->removeFromParent();
    _countdowns.clear();
    // The RoundBegin callback holds this, so it has to leave the bus with the object. The bus
    // itself may already be gone at that point, hence the check for null.
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

void TimeControl::visitNode(eng::Node* node, const std::string& name, int) {
    if (name == "0" || name == "Image_1")
        if (auto* w = dynamic_cast<eng::Widget*>(node)) w->setTouchEnabled(false);
}

bool TimeControl::registeFunc() {
    // The event is a toggle and carries no state: two in a row cancel each other out.
    if (!listenTo(DataChange::BattlePauseToggle, [this] {
            _paused = !_paused;
            syncTicking();
        }))
        return false;
    return BattleNotification::getInstance()->registeEvent(
        BattleEventType::RoundBegin, this, [this](void* uid, void*, void*) { onRoundBegin(argUid(uid)); });
}

bool TimeControl::init() {
    if (!registeFunc()) return false;
    _panel = find<eng::Widget>("Image_1");
    _label = find<eng::Text>("Label_3");
    _panel->setVisible(false);
    _label->setString("");
    for (int n = 1; n <= kCountdownArmatures; ++n) {
        const std::string name = fmt::format("tx_shuZiTiao{}", n);
        eng::ArmatureDataManager::get().addArmatureFileInfo(name + ".csb");
        eng::Ptr<eng::Armature> armature = eng::Armature::create(name);
        // A missing armature leaves a gap in the map instead of failing init; showRoundLeftTimeAnm
        // then shows nothing for that number.
        if (!armature) continue;
        armature->setPosition(kCountdownAt);
        armature->setVisible(false);
        addChild(armature);
        _countdowns[n] = armature;
    }
    // A chapter battle counts its rounds unless a capture manager exists and reports the battle as
    // won.
    const bool pveChapter =
        PveBattleStatistics::getInstance()->getPveChapterType() == PveChapterType::Chapter &&
        !(PveCaptureManager::exists() && PveCaptureManager::getInstance()->getIsBattleWin());
    Battle* battle = Battle::getInstance();
    // Without a battle the type counts as PvE, but a round-limited setup then finds no scene and
    // init fails below.
    const bool pve = !battle || battle->getBattleType() == BattleType::Pve;
    if ((pve && pveChapter) || guildFightRunning()) {
        TollgateInfo* stage = battle ? battle->getTollgate() : nullptr;
        BattleSceneDef* scene = stage ? stage->getCurScene() : nullptr;
        if (!scene) return false;
        _roundLimit = true;
        // Both start at the scene's figure; only _roundsLeft moves afterwards, in onRoundBegin.
        _totalRounds = _roundsLeft = scene->round;
        _label->setString(fmt::format("{} / {}", _totalRounds, _roundsLeft));
        // A scene without a round limit has no rounds to count down.
        _label->setVisible(_totalRounds > 0);
        _roundNode = eng::EffectLoader::load(kRoundEffect);
        if (_roundNode) {
            const eng::Size win = eng::Director::get().getWinSize();
            _roundNode->setPosition({win.width / 2, win.height / 2});
            _roundNode->setVisible(false);
            addChild(_roundNode);
            _roundTimeline = eng::EffectLoader::timelineOf(_roundNode.get());
        }
    }
    return true;
}

void TimeControl::setBattleType(BattleType type) {
    _type = type;
    if (type != BattleType::Pve) _panel->setVisible(false);
}

void TimeControl::startAction() {
    if (_started) return;
    _started = true;
    // The plaque shows in PvE when it has something to say: the rounds of a round-limited battle.
    // A scene without a round limit has no count, and an empty plaque would only puzzle the player.
    if (_type == BattleType::Pve && _roundLimit && _totalRounds > 0) _panel->setVisible(true);
    syncTicking();
}

// The counters are kept, so a later start goes on from the same elapsed time and round time.
void TimeControl::stopAction() {
    if (!_started) return;
    _started = false;
    if (_roundNode) _roundNode->setVisible(false);
    syncTicking();
}

// The one place that schedules the tick, called after each change of _started or _paused. The
// isScheduled test keeps a repeated call from disturbing a clock that already runs.
void TimeControl::syncTicking() {
    if (isRunning()) {
        if (!isScheduled(kTickKey)) schedule([this](float dt) { tick(dt); }, 1.0f, kTickKey);
    } else {
        unschedule(kTickKey);
    }
}

void TimeControl::restartRoundClock() {
    // A PvE round lasts the scene's time per round; networked battles take theirs from the server.
    if (_type != BattleType::Pve) return;
    Battle* battle = Battle::getInstance();
    TollgateInfo* stage = battle ? battle->getTollgate() : nullptr;
    BattleSceneDef* scene = stage ? stage->getCurScene() : nullptr;
    // A scene without a time per round leaves the round clock as it stands. An unset clock starts
    // at -1 and only falls, so it does not reach 0 and passes no turn on.
    if (scene && scene->timeOfRnd > 0) setRoundLeftTime(scene->timeOfRnd);
}

void TimeControl::setRoundLeftTime(int seconds) {
    _roundLeft = seconds;
    // Arms the run-out again for the new round; without this, updateRoundLeftTime would pass the
    // turn on only once in the whole battle.
    _switched = false;
    if (_type == BattleType::RankedRoom) {
        UserControlerManager* manager = battleUsers();
        // getCur is tested for null first, since two null controllers would also compare equal and
        // signal a turn nobody has.
        if (manager && manager->getCur() && manager->getCur() == manager->getSelf()) {
            tickSound();
            eng::Device::vibrate(kVibrateSeconds);
        }
    }
}

void TimeControl::tick(float dt) {
    // Fractions are dropped: a dt of 1.02 counts as 1 second, one of 2.3 as 2. Both clocks move by
    // the same step.
    const int step = static_cast<int>(dt);
    _elapsed += step;
    _roundLeft -= step;
    eng::Ptr<TimeControl> keep(this); // the switch may end the battle
    updateRoundLeftTime();
    // In these battle types the sound and vibration come at 10, 20, 30 seconds and so on, counted
    // from the battle's elapsed time and not from the round's.
    if (_elapsed > 0 && _elapsed % kNetworkTickEvery == 0 &&
        (_type == BattleType::LivePvp || _type == BattleType::VirtualPvp ||
         _type == kBattleTypeRankedWatch)) {
        tickSound();
        eng::Device::vibrate(kVibrateSeconds);
    }
}

void TimeControl::updateRoundLeftTime() {
    // With 3, 2 and 1 seconds left, each call sounds a tick and shows that number. At 0, or when a
    // new round time is set above 3, the next call takes the last number away.
    if (_roundLeft >= 1 && _roundLeft <= 3) {
        tickSound();
        showRoundLeftTimeAnm(_roundLeft);
    } else if (_shown) {
        _shown->getAnimation()->stop();
        _shown->setVisible(false);
        _shown = nullptr;
    }
    if (_roundLeft == 0 && !_switched) {
        // Set before the call: if onSwitch leads to setRoundLeftTime, the flag cleared there stays
        // cleared for the next round.
        _switched = true;
        if (UserControlerManager* manager = battleUsers()) manager->onSwitch();
    }
}

void TimeControl::showRoundLeftTimeAnm(int n) {
    // One number shows at a time. _shown only borrows the armature, which _countdowns owns, so
    // clearing it frees nothing.
    if (_shown) {
        _shown->getAnimation()->stop();
        _shown->setVisible(false);
        _shown = nullptr;
    }
    auto found = _countdowns.find(n);
    if (found == _countdowns.end()) return;
    _shown = found->second.get();
    _shown->getAnimation()->playWithIndex(0, -1, -1);
    _shown->setVisible(true);
}

void TimeControl::onRoundBegin(int uid) {
    // A round that begins while the clocks are stopped or paused is not counted.
    if (!_roundLimit || !isRunning()) return;
    if (_roundsLeft < 1) {
        if (_roundNode) _roundNode->setVisible(false);
        _label->setVisible(false);
    }
    UserControlerManager* manager = battleUsers();
    Controller* self = manager ? manager->getSelf() : nullptr;
    // Only the own hero's rounds use up the count; a round of any other controller ends here.
    if (!self || uid != self->getHCtrl()) return;
    if (_roundNode && !_roundNode->isVisible()) _roundNode->setVisible(true);
    _label->setString(fmt::format("{} / {}", _roundsLeft, _totalRounds));
    if (_roundsLeft > 0 && _roundTimeline)
        _roundTimeline->play(fmt::format("animation_{}", _roundsLeft), false);
    // Lowered after display, so the text includes the round now starting. With a limit of 10, the
    // first own round shows "10 / 10" and plays animation_10, then leaves 9, and getRoundsLeft is
    // from then on one below what the player reads.
    _roundsLeft -= 1;
}

void TimeControl::updateTotalLeftTime() {
    // The total must be set first: with _total still 0, the first call in PvE already ends the
    // battle as lost. With 125 seconds left the label reads "02:05". Below 0 the text turns to the
    // overtime colour and stays at "00:00"; at exactly 0 the colour is unchanged.
    int left = _total - _elapsed;
    if (left < 0) {
        _label->setTextColor(kOvertimeColour);
        left = 0;
    }
    _label->setString(fmt::format("{:02}:{:02}", left / 60, left % 60));
    if (left == 0 && _type == BattleType::Pve)
        if (Battle* battle = Battle::getInstance(); battle && battle->getBattleControl())
            battle->getBattleControl()->onBattleEnd(BattleEndType::Lose);
}
