/*
 * Flies the players' comments across a battle scene and lets the player write one or switch the
 * launch mode. Received messages become labels in BarrageMgr; barrageShow empties that queue,
 * gives each label a delay, a lane and a speed, and schedules the request for the next page.
 * Opening the input pauses the battle unless the own hero fights by himself, and closing it undoes
 * exactly that pause. Whether closing also sends is decided by _sendOnClose, whichever way the
 * input closes. Outside chapter stages only the mode switch is set up for use.
 */
#include "battle/hud/barrage/Barrage.h"

#include "battle/hud/barrage/BarrageInteract.h"
#include "battle/hud/barrage/BarrageMgr.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"

#include <algorithm>
#include <random>

namespace {
constexpr const char* kVisibleKey = "isVisibleBarrage";
constexpr const char* kPendulumKey = "pendulumType";
constexpr int kBlowMode = 1;
constexpr int kTouchMode = 2;
constexpr const char* kArrowEffect = "tx_liaoTianJianTou.csb";
constexpr const char* kModeHintEffect = "tx_xsydDanTiaoXuanMoShi.csb";
constexpr const char* kModeHintClip = "animation_xuanYunXu";
constexpr const char* kSelfFrame = "page/battle/general/danMuSelf.png";
constexpr const char* kCooldownKey = "barrageCooldown";
constexpr const char* kNextPageKey = "barrageNextPage";
constexpr float kModeSwitchRaiseShort = 20;      // other chapter types
constexpr float kModeSwitchRaiseTall = 120;      // blood battle and guild dungeon: their panels sit lower
constexpr float kLaneBase = 180, kLaneStep = 50; // on a 1280-high screen
constexpr float kFramePadding = 20;

// Each call seeds a new generator from the system, so no random state is kept between calls.
std::mt19937 freshTwister() {
    std::random_device device;
    return std::mt19937(device());
}

bool isChapterStage() {
    return PveBattleStatistics::getInstance()->getPveChapterType() == PveChapterType::Chapter;
}
} // namespace

eng::Ptr<Barrage> Barrage::create() {
    return make<Barrage>();
}

Barrage::~Barrage() {
    // Both callbacks hold this object without a guard, so they are cut off before it goes, in case
    // the field outlives it or reports during the teardown.
    if (_field) {
        _field->addEventListener(nullptr);
        _field->onReturn = nullptr;
    }
    // The store is shared and outlives this view, so it is cleared with it.
    BarrageMgr::getInstance()->clearMsg();
}

// Packs chapter, mission and scene into one number, two decimal digits each for mission and scene:
// chapter 2, mission 5, scene 1 gives (2 * 100 + 5) * 100 + 1 = 20501. Without stage data the
// scene counts as 0.
int Barrage::stageKey() {
    const auto [chapter, mission] = PveBattleStatistics::getInstance()->getCurMissionIdx();
    int scene = 0;
    if (TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission))
        scene = stage->getCurSceneIndex();
    return (chapter * 100 + mission) * 100 + scene;
}

// Scales base and step with the screen height. At design height lane 2 lies at 180 + 2 * 50 = 280,
// at half that height at 140.
float Barrage::laneY(int lane, float screenHeight) {
    const float s = screenHeight / eng::Director::kDesignHeight;
    return s * kLaneBase + s * kLaneStep * static_cast<float>(lane);
}

// The way is the screen width plus the label's width, and the time grows with it, so long and
// short comments of equal g move equally fast. A label half as wide as the screen with g = 2 takes
// 3 * 1.5 * 1.3 = 5.85 seconds.
float Barrage::flightSeconds(float labelWidth, float screenWidth, int g) {
    return 3.0f * (1.0f + labelWidth / screenWidth) * (1.0f + 0.15f * static_cast<float>(g));
}

bool Barrage::init() {
    BarrageInteract::getInstance(); // replies may come as soon as the first request is out
    _comments = find<eng::Panel>("Panel_2");
    _shade = find<eng::Widget>("Panel_3");
    _inputBox = find<eng::Widget>("Image_2");
    _send = find<eng::Button>("Button_2_2");
    _arrow = find<eng::Widget>("Image_2_3");
    _field = find<eng::TextField>("TextField_3");
    _countdown = find<eng::Text>("Text_2_2_1");
    _modeSwitch = find<eng::Button>("Button_7_0");
    _write = find<eng::Button>("Button_8");
    _toggle = find<eng::Button>("Button_7");
    for (eng::Widget* w : std::initializer_list<eng::Widget*>{_modeSwitch, _write, _toggle, _arrow}) {
        w->setTouchEnabled(true);
        listen(w);
    }
    // If the shade took the same tap, it would clear _sendOnClose and toggle the input before the
    // arrow could send.
    _arrow->setSwallowTouches(true);
    _shade->setVisible(false);
    _inputBox->setVisible(false);
    // The mode switch is lit while blowing launches.
    _modeSwitch->setHighlighted(MyUserDefault::getInstance()->getIntegerForKey(kPendulumKey) == kBlowMode);

    // Decided once here; startAction relies on it, and only a chapter stage gets the input
    // listener, the comment notice and the lanes.
    _chapterStage = isChapterStage();
    if (_chapterStage) {
        listenTo(DataChange::BarrageReceived, [this] { barrageShow(); });
        _inputListener = eng::TouchListener::create();
        _inputListener->onBegan = [this](eng::Touch&) {
            // A tap beside the input box closes it without sending. The flag must be cleared
            // first, because the closing reads it.
            _sendOnClose = false;
            onBtnBarragePut();
            return true;
        };
        _inputListener->setEnabled(false);
        _shade->addTouchListener(_inputListener);
        // Comments are shown unless the player has turned them off. The toggle is lit while they
        // are hidden.
        if (!MyUserDefault::getInstance()->getBoolForKey(kVisibleKey, true)) {
            _comments->setVisible(false);
            _toggle->setHighlighted(true);
        }
        _field->setMaxLength(kMaxCharacters);
        _field->addEventListener([this](eng::Ref*, eng::TextField::EventType type) {
            if (type == eng::TextField::EventType::Detach) onKeyboardDetached();
        });
        // The return key only marks the text for sending; the send itself happens when the
        // keyboard detaches.
        _field->onReturn = [this](eng::TextField&) { _sendOnClose = true; };
        if (eng::Ptr<eng::Node> arrow = eng::EffectLoader::load(kArrowEffect)) {
            const eng::Size area = _arrow->getContentSize();
            arrow->setPosition({0.5f * area.width, 0.2f * area.height});
            _arrow->addChild(arrow);
            if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(arrow.get()))
                timeline->gotoFrameAndPlay(0, true);
        }
        for (int lane = 0; lane < kLanes; ++lane)
            _freeLanes.push_back(lane);
        // The switch between blowing and touch is offered once the first stages are behind the player.
        if (!PveScoreRecord::getInstance()->isMissionFinished(1, 5)) _modeSwitch->setEnabled(false);
    } else {
        _toggle->setVisible(false);
        _inputBox->setVisible(false);
        _send->setVisible(false);
        // openInput uses _inputListener unchecked, and outside chapter stages it is never created.
        // Hiding the write button keeps the input from being opened there.
        _write->setVisible(false);
        const PveChapterType type = PveBattleStatistics::getInstance()->getPveChapterType();
        const bool tall = type == PveChapterType::BloodBattle || type == PveChapterType::GuildCopy;
        _modeSwitch->setPositionY(_modeSwitch->getPositionY() +
                                  (tall ? kModeSwitchRaiseTall : kModeSwitchRaiseShort));
    }
    // Stays hidden until startAction.
    setVisible(false);
    return true;
}

void Barrage::startAction() {
    setVisible(true);
    // The last decimal digit is the page: stage 20501 asks for 205010 first, and barrageShow adds
    // _pageCounter for the later ones.
    if (_chapterStage) BarrageInteract::getInstance()->requestBarrageMsg(stageKey() * 10);
}

void Barrage::stopAction() {
    setVisible(false);
}

void Barrage::startAllMover() {
    eng::Director::get().getActionManager().resumeTargets(_pausedTargets);
    _pausedTargets.clear();
}

void Barrage::stopAllMover() {
    auto paused = eng::Director::get().getActionManager().pauseAllRunningActions();
    // Added to the list rather than replacing it, so a second stop before the next start does not
    // lose the targets paused by the first.
    _pausedTargets.insert(_pausedTargets.end(), paused.begin(), paused.end());
}

void Barrage::barrageShow() {
    BarrageMgr* store = BarrageMgr::getInstance();
    store->barrageChangeToLabel();
    // This is the store's own queue, not a copy; popping from it ensures that no comment flies
    // twice.
    auto& labels = store->getBarrageMsg();
    std::mt19937 twister = freshTwister();
    std::uniform_real_distribution<float> delay(kMinDelay, kMaxDelay);
    while (!labels.empty()) {
        eng::Ptr<eng::Label> label = labels.front();
        labels.pop_front();
        // Delays add up, so comments set off one after another: draws of 1 and 2 seconds start at
        // 1 and 3. The sum carries over to the next page.
        _runningDelay += delay(twister);
        barrageMove(label, _runningDelay);
    }
    _pageCounter += 1;
    // The next page follows every answer, an empty one too; the server stops answering when it has no more.
    scheduleOnce(
        [this](float) {
            BarrageInteract::getInstance()->requestBarrageMsg(
                static_cast<int>(stageKey() * 10 + _pageCounter));
        },
        kNextPageDelay, kNextPageKey);
}

// Draws a random free lane. When none is left, a new round starts with all lanes but the recent
// ones, which sit out that one refill. This keeps a lane used at the end of a round from coming up
// again at once.
int Barrage::takeLane() {
    if (_freeLanes.empty()) {
        for (int lane = 0; lane < kLanes; ++lane) {
            auto recent = std::find(_recentLanes.begin(), _recentLanes.end(), lane);
            // Dropping the lane from the recent list here is what brings it back at the following
            // refill.
            if (recent != _recentLanes.end())
                _recentLanes.erase(recent);
            else
                _freeLanes.push_back(lane);
        }
    }
    const std::size_t n = _freeLanes.size();
    std::mt19937 twister = freshTwister();
    // Needs at least one free lane, or n - 1 wraps around. That holds as long as kRecentLaneLimit
    // is smaller than kLanes.
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    const std::size_t index = pick(twister);
    const int lane = _freeLanes[index];
    _freeLanes.erase(_freeLanes.begin() + static_cast<std::ptrdiff_t>(index));
    // n is the count before the draw, so the last kRecentLaneLimit lanes of a round are
    // remembered. With a limit of 2, those drawn at n = 2 and n = 1.
    if (n <= static_cast<std::size_t>(kRecentLaneLimit)) _recentLanes.push_back(lane);
    return lane;
}

void Barrage::barrageMove(eng::Ptr<eng::Label> label, float delay) {
    if (!label) return;
    const eng::Size win = eng::Director::get().getWinSize();
    const int lane = takeLane();
    const float y = laneY(lane, win.height);
    label->setPosition({win.width, y});
    _comments->addChild(label);
    std::mt19937 twister = freshTwister();
    std::uniform_int_distribution<int> slowness(0, 9);
    const float width = label->getContentSize().width;
    const float seconds = flightSeconds(width, win.width, slowness(twister));
    // The wait is part of the label's own sequence, so pausing its actions also holds comments
    // that have not set off yet. Each label removes itself once it has passed the left edge.
    label->runAction(eng::Sequence::create(
        {eng::Delay::create(delay), eng::MoveTo::create(seconds, {-width, y}), eng::RemoveSelf::create()}));
}

void Barrage::onTouchBegan(eng::Widget* widget) {
    if (widget == _write || widget == _toggle || widget == _arrow) playClickSound();
}

void Barrage::onTouchEnded(eng::Widget* widget) {
    if (widget == _write) {
        // Opening through the write button makes sending the default; only the tap on the shade
        // takes it back.
        _sendOnClose = true;
        onBtnBarragePut();
    } else if (widget == _arrow) {
        // The arrow closes the input and sends, as closing the keyboard would; the input closes once.
        if (_inputOpen && _sendOnClose) sendOnClose();
        onBtnBarragePut();
    } else if (widget == _toggle) {
        onBtnBarrageVb();
    } else if (widget == _modeSwitch) {
        switchLaunchMode();
    }
}

void Barrage::onBtnBarragePut() {
    if (_inputOpen)
        closeInput();
    else
        openInput();
}

void Barrage::openInput() {
    _write->setVisible(false);
    _modeSwitch->setVisible(false);
    if (_hooks.operationGuide) _hooks.operationGuide(false);
    // BattlePauseToggle flips the state, so it must be sent in pairs. _pausedBattle remembers that
    // this input sent the first one, and closeInput sends the second only then.
    if (!(_hooks.ownHeroAutoFights && _hooks.ownHeroAutoFights())) {
        DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
        if (_hooks.pauseForInput) _hooks.pauseForInput(true);
        _pausedBattle = true;
    }
    _shade->setVisible(true);
    _inputListener->setEnabled(true);
    _inputListener->setSwallowTouches(true);
    _inputBox->setVisible(true);
    _inputOpen = true;
    _field->attachWithIME();
}

void Barrage::closeInput() {
    // Flipped first: detaching the keyboard below reports back through onKeyboardDetached.
    _inputOpen = false;
    _write->setVisible(true);
    _modeSwitch->setVisible(true);
    if (_hooks.operationGuide) _hooks.operationGuide(true);
    if (_pausedBattle) {
        _pausedBattle = false;
        DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
        if (_hooks.pauseForInput) _hooks.pauseForInput(false);
    }
    _inputListener->setSwallowTouches(false);
    _inputListener->setEnabled(false);
    _shade->setVisible(false);
    _field->detachWithIME();
    _inputBox->setVisible(false);
}

void Barrage::onKeyboardDetached() {
    // closeInput detaches the keyboard itself and arrives here with the input already marked
    // closed; going on would close it twice.
    if (!_inputOpen) return; // closed by us
    if (_sendOnClose) sendOnClose();
    closeInput();
}

void Barrage::sendOnClose() {
    // During the cooldown or with an empty field nothing is sent, yet the input still closes.
    if (_cooling || _field->getString().empty()) return;
    _cooldownStart = _seconds;
    _send->setEnabled(false);
    _countdown->setString("10");
    _cooling = true;
    schedule([this](float dt) { cooldownTick(dt); }, 1.0f, kCooldownKey);
    onBtnBarrageSend();
}

void Barrage::onBtnBarrageSend() {
    const std::string text = _field->getString();
    // Only a repeat of the comment sent last is refused: A, B, A all go out, while the second of
    // A, A is just cleared from the field.
    if (text.empty() || text == _lastSent) {
        _field->setString("");
        return;
    }
    BarrageMgr* store = BarrageMgr::getInstance();
    if (eng::Ptr<eng::Label> label = store->makeLabel(text)) {
        // The player's own comment flies at once, in a frame.
        const eng::Size size = label->getContentSize();
        if (eng::Ptr<eng::ImageView> frame = eng::ImageView::create(kSelfFrame)) {
            // The picture's own size would otherwise override the size set next. The padding of 20
            // leaves 10 on each side, and z-order -1 puts the frame behind the text.
            frame->ignoreContentAdaptWithSize(false);
            frame->setContentSize({size.width + kFramePadding, size.height + kFramePadding});
            frame->setPosition({size.width / 2, size.height / 2});
            label->addChild(frame, -1);
        }
        barrageMove(label, 0);
    }
    // Sent even if no label could be made, and with the plain stage key, without the page digit of
    // the requests.
    BarrageInteract::getInstance()->sendBarrageMsg(stageKey(), text);
    _field->setString("");
    _lastSent = text;
}

void Barrage::cooldownTick(float dt) {
    _seconds += static_cast<int>(dt);
    // Shows the seconds left: three seconds after the start it is kCooldownSeconds - 3. At
    // kCooldownSeconds the button comes back and the timer removes itself.
    _countdown->setString(std::to_string(_cooldownStart - _seconds + kCooldownSeconds));
    if (_seconds - _cooldownStart > kCooldownSeconds - 1) {
        _cooling = false;
        _send->setEnabled(true);
        _countdown->setString(ChineseCfg::getInstance()->getChinese(kTextReady));
        unschedule(kCooldownKey);
    }
}

// Changes only the visibility and the saved choice. The labels' actions are not touched, so
// comments still on their way appear in mid-flight when shown again.
void Barrage::onBtnBarrageVb() {
    const bool show = !_comments->isVisible();
    _comments->setVisible(show);
    _toggle->setHighlighted(!show);
    MyUserDefault::getInstance()->setBoolForkey(kVisibleKey, show);
}

void Barrage::switchLaunchMode() {
    // During the tutorial the first press only records the guide as played and shows the hint. The
    // tap that closes the hint calls this method again, which then gets past this check and
    // switches.
    if (!NoviceGuide::_guideOver && !GuidesMgr::getInstance()->isGuidePlayed(kModeGuide)) {
        GuidesMgr::getInstance()->addGuideIdxPlayed(kModeGuide);
        GuidesInteract::getInstance()->sendGuidePlayed(kModeGuide);
        showModeHint();
        return;
    }
    const int mode = MyUserDefault::getInstance()->getIntegerForKey(kPendulumKey);
    // The saved mode is only read here; the hook gets the new one. From kBlowMode the light goes
    // off and kTouchMode is passed, while any other saved value lights it and passes kBlowMode.
    _modeSwitch->setHighlighted(mode != kBlowMode);
    if (_hooks.switchPendulumType) _hooks.switchPendulumType(mode == kBlowMode ? kTouchMode : kBlowMode);
}

void Barrage::showModeHint() {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    eng::Ptr<eng::Layer> hint = eng::Layer::create();
    const eng::Size win = eng::Director::get().getWinSize();
    if (eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kModeHintEffect)) {
        effect->setPosition({win.width / 2, win.height / 2});
        hint->addChild(effect);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(effect.get()))
            timeline->play(kModeHintClip, true);
    }
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    // Claiming each touch is what makes onEnded arrive, and together with swallowing it keeps taps
    // from reaching the controls below the hint.
    listener->onBegan = [](eng::Touch&) { return true; };
    // The hint hangs on the scene, not on this view, and may outlive it.
    eng::WeakPtr<Barrage> self(this);
    // The layer holds the listener, so a counted pointer to the layer inside it would keep both
    // alive forever.
    eng::Layer* raw = hint.get();
    listener->onEnded = [self, raw](eng::Touch&) {
        // Removing the layer can release it along with this running listener, so it is held until
        // the handler is done.
        eng::Ptr<eng::Node> keep(raw);
        raw->removeFromParent();
        if (auto barrage = self.lock()) barrage->switchLaunchMode();
    };
    hint->addTouchListener(listener);
    scene->addChild(hint, kHintZOrder);
}
