/*
 * Two layers that settle how the player launches heroes. GuidePve offers two choices: the slide
 * goes straight to toLaunchLesson, the other puts a BlowCheckLayer on top and waits for its single
 * yes or no. That layer combines detector events with a 0.3 second tick and hands its result to
 * the listener, which it then drops. A yes shows the reward and a confirm button, and only that
 * button stores the blow mode; a no ends where the slide does.
 */
#include "features/guide/GuidePve.h"

#include "battle/blow/BlowingCtrlLayer.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "features/guide/PveGuideScene.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/chapter/ChapterScene.h"

#include <fmt/format.h>

namespace {
constexpr const char* kPromptFile = "guides/tx_xinShouYinDaoShouDongChuiQiChuiQiB.csb";
constexpr const char* kSignalFile = "guides/tx_xinShouYinDaoXinHaoTiao.csb";
constexpr const char* kStartNormal = "guides/tx_jjianCeChuiQiAnNiuDianJiQian.png";
constexpr const char* kStartPressed = "guides/tx_jjianCeChuiQiAnNiuDianJiHou.png";
constexpr const char* kChoiceNormal = "guides/tx_AnNiuXuanZeMeiAnXia.png";
constexpr const char* kChoicePressed = "guides/tx_AnNiuXuanZeAnXia.png";
constexpr const char* kInvisible = "xxxxx.png";
constexpr const char* kRewardFile = "tx_huoDeWuJiangUi.csb";
constexpr const char* kRewardWordsFile = "tx_huoDeWuJiangUiZiChui.csb";
constexpr const char* kRewardWordsClip = "animation_huoDeWuJiangChuiQiZi";
constexpr const char* kSureNormal = "tx_anNiuXinShouQueDing.png";
constexpr const char* kSurePressed = "tx_anNiuXinShouQueDingAnXia.png";
constexpr const char* kChoiceClip = "animation_xinShouLuoXianXuanZe";
constexpr const char* kTestClip = "animation_xinShouChuiQiJianCe";
constexpr const char* kListeningClip = "animation_chuiQiJuJueYunXu";
constexpr const char* kNotDetectedClip = "animation_xinShouaJianCeBuDao";
constexpr float kDetectorDelay = 0.2f;
constexpr int kButtonZ = 5, kLayerZ = 10;
constexpr float kRewardLastFrame = 200;

eng::Vec2 centre() {
    const eng::Size win = eng::Director::get().getWinSize();
    return {win.width / 2, win.height / 2};
}

// Claiming each touch in onBegan while swallowing is on keeps it from listeners further down. The
// optional callback runs when a claimed touch is lifted.
void swallowEverything(eng::Node* node, std::function<void()> onEnded = {}) {
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onBegan = [](eng::Touch&) { return true; };
    if (onEnded) touches->onEnded = [onEnded = std::move(onEnded)](eng::Touch&) { onEnded(); };
    node->addTouchListener(touches);
}

void onTouchEnd(eng::Button* button, std::function<void()> action) {
    button->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::Ended) action();
    });
}

// The stored keys say that a channel is closed, hence the negation here and in effectsOn.
bool musicOn() {
    return !MyUserDefault::getInstance()->getBoolForKey("IsCloseMusic");
}
bool effectsOn() {
    return !MyUserDefault::getInstance()->getBoolForKey("IsClosEffect");
}

void toLaunchLesson() {
    // Stored before the scene changes, so the mode is kept even when there is no lesson scene to
    // go to.
    MyUserDefault::getInstance()->setIntegerForKey(GuidePve::kModeKey, GuidePve::kSlideMode);
    if (PveGuideScene* lesson = PveGuideScene::getInstance())
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(lesson));
}
} // namespace

eng::Ptr<BlowCheckLayer> BlowCheckLayer::create() {
    return eng::createNode<BlowCheckLayer>();
}

bool BlowCheckLayer::init() {
    if (!Layer::init()) return false;
    eng::Ptr<eng::Node> prompt = eng::EffectLoader::load(kPromptFile);
    if (!prompt) return false;
    prompt->setAnchorPoint({0.5f, 0.5f});
    prompt->setPosition(centre());
    _prompt = prompt.get();
    _promptTimeline = eng::EffectLoader::timelineOf(_prompt);
    addChild(prompt);
    playPrompt(kTestClip);
    auto* audio = eng::AudioEngine::getInstance();
    // Quiet for as long as the layer lives; the destructor sets both channels back to 1.0. A
    // channel the player has switched off is left alone both times.
    if (musicOn()) audio->setMusicVolume(kQuietVolume);
    if (effectsOn()) audio->setEffectsVolume(kQuietVolume);
    eng::Ptr<eng::Button> start = eng::Button::create(kStartNormal, kStartPressed);
    if (!start) return false;
    start->setAnchorPoint({0.5f, 0.5f});
    start->setPosition(centre());
    _start = start.get();
    onTouchEnd(_start, [this] { onStartPressed(); });
    addChild(start);
    swallowEverything(this, [this] {
        // After a failed test a tap cuts the closing clip short. The clip's own end may still call
        // report, but by then the listener is gone and nothing is told twice.
        if (_notDetected) {
            if (_prompt) _prompt->setVisible(false);
            report(false);
        }
    });
    // The tick runs from the start, yet counts nothing until onStartPressed lifts _idleTicks from
    // -1 to 0.
    schedule([this](float) { updateByTime(); }, kTick, "blowCheckTick");
    return true;
}

BlowCheckLayer::~BlowCheckLayer() {
    if (_detector) _detector->stopBlowing();
    auto* audio = eng::AudioEngine::getInstance();
    if (musicOn()) audio->setMusicVolume(1.0f);
    if (effectsOn()) audio->setEffectsVolume(1.0f);
}

void BlowCheckLayer::playPrompt(const char* clip) {
    if (_promptTimeline) _promptTimeline->play(clip, true);
}

void BlowCheckLayer::onStartPressed() {
    if (_pressed) return;
    _pressed = true;
    _start->setVisible(false);
    // Idle time counts from the press, so the 0.2 seconds before the detector starts are part of
    // it.
    _idleTicks = 0;
    playPrompt(kListeningClip);
    scheduleOnce([this](float) { startDetector(); }, kDetectorDelay, "blowCheckDetector");
}

void BlowCheckLayer::startDetector() {
    eng::Ptr<BlowingCtrlLayer> detector = BlowingCtrlLayer::create();
    if (detector) {
        _detector = detector.get();
        addChild(detector);
    }
    if (eng::Ptr<eng::Node> signal = eng::EffectLoader::load(kSignalFile)) {
        const eng::Size size = getContentSize();
        signal->setAnchorPoint({0.5f, 0.5f});
        signal->setPosition({size.width / 2, size.height / 2 - 150});
        signal->setName("soundTest");
        _signal = signal.get();
        _signalTimeline = eng::EffectLoader::timelineOf(_signal);
        addChild(signal);
        if (_signalTimeline) _signalTimeline->play("animation_xinShouYinDaoXinHao1", true);
    }
    // Without a detector no event will come; the idle count in updateByTime then ends the test.
    if (!_detector) return;
    // The listeners are set before startBlowing, so that no early event is missed.
    _detector->addMatchBeginListener([this] { onBlowingMatchBegin(); });
    _detector->addListenerMatchBlowingSucc([this] { enterPushState(); });
    _detector->addListenerMatchBlowingFail([this] { endPush(); });
    _detector->startBlowing();
}

void BlowCheckLayer::onBlowingMatchBegin() {
    if (_signalTimeline) _signalTimeline->play("animation_xinShouYinDaoXinHao1", true);
    // The signal climbs again from 0 with each new blow. Only the tick raises it; the detector
    // merely says that blowing has begun.
    _blowing = true;
    _signalStep = 0;
}

// The test's clock. Before the tutorial is over it only counts idle ticks and ignores _blowing;
// afterwards a blow raises the signal and silence counts towards failure. Once the test has failed
// it does nothing more.
void BlowCheckLayer::updateByTime() {
    if (_notDetected) return;
    if (!NoviceGuide::_guideOver) {
        // During the tutorial the test gives up quickly: the lesson teaches the slide.
        if (_idleTicks >= 0 && ++_idleTicks > kIdleTicksInTutorial) endPush();
        return;
    }
    if (_blowing) {
        // A blow stops the idle count for good, since only the start button sets it to 0 and that
        // works once. From here the detector's events or the signal decide.
        _idleTicks = -1;
        if (_signalStep < kTopStep) {
            ++_signalStep;
            if (_signalTimeline)
                _signalTimeline->play(fmt::format("animation_xinShouYinDaoXinHao{}", _signalStep), true);
        }
        // Reached in the tick that lifts the signal to 6: six ticks from 0, up to 1.8 seconds of
        // blowing, count as success even if the detector has announced no match yet.
        if (_signalStep == kTopStep && _listener && !_reported) {
            _reported = true;
            if (_signal) _signal->setVisible(false);
            if (_prompt) _prompt->setVisible(false);
            if (_detector) _detector->stopBlowing();
            report(true);
        }
        return;
    }
    // The 33rd silent tick exceeds 32, about 33 x 0.3 = 9.9 seconds after the press.
    if (_idleTicks >= 0 && ++_idleTicks > kIdleTicksAfterTutorial) enterNotDetected();
}

void BlowCheckLayer::enterPushState() {
    // During the tutorial even a recognised blow ends as not detected. Together with the early
    // return in updateByTime this leaves no way to a positive result there.
    if (!NoviceGuide::_guideOver) return enterNotDetected();
    _blowing = false;
    if (!_listener || _reported) return;
    _reported = true;
    if (_signal) _signal->setVisible(false);
    if (_prompt) _prompt->setVisible(false);
    report(true);
}

void BlowCheckLayer::endPush() {
    enterNotDetected();
}

void BlowCheckLayer::enterNotDetected() {
    if (_notDetected) return;
    _notDetected = true;
    _blowing = false;
    if (_signal) _signal->setVisible(false);
    // Failure is normally reported when the clip ends. Without a timeline that end would never
    // come, so the answer is given at once.
    if (!_promptTimeline) return report(false);
    _promptTimeline->setAnimationEndCallback(kNotDetectedClip, [this] {
        if (_prompt) _prompt->setVisible(false);
        report(false);
    });
    _promptTimeline->play(kNotDetectedClip, false);
}

void BlowCheckLayer::report(bool ok) {
    if (!_listener) return;
    // The listener is taken out and cleared before it is called, so the first result is the only
    // one, whichever of tick, detector, clip or tap brings it.
    auto listener = std::move(_listener);
    _listener = nullptr;
    listener(ok);
}

eng::Ptr<GuidePve> GuidePve::create() {
    return eng::createNode<GuidePve>();
}

bool GuidePve::init() {
    if (!Layer::init()) return false;
    eng::Ptr<eng::Node> prompt = eng::EffectLoader::load(kPromptFile);
    if (!prompt) return false;
    prompt->setPosition(centre());
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(prompt.get()))
        timeline->play(kChoiceClip, true);
    _prompt = prompt.get();
    addChild(prompt);
    struct Choice {
        const char* normal;
        const char* pressed;
        eng::Vec2 at;
        eng::Size size; // empty: the picture's own
        bool blow;
    };
    // Two visible buttons, each with a larger touch area 145 above it (655 and 800, 247 and 392)
    // that makes the same choice. The areas are 380 high and 408 apart, which leaves 28 between
    // them.
    const Choice choices[] = {{kChoiceNormal, kChoicePressed, {360, 655}, {}, true},
                              {kChoiceNormal, kChoicePressed, {360, 247}, {}, false},
                              {kInvisible, "", {360, 800}, {560, 380}, true},
                              {kInvisible, "", {360, 392}, {560, 380}, false}};
    for (const Choice& choice : choices) {
        eng::Ptr<eng::Button> button = eng::Button::create(choice.normal, choice.pressed);
        if (!button) return false;
        button->setPosition(choice.at);
        if (choice.size.width > 0) {
            // Has to be switched off before the size is set, or the button would keep the size of
            // its picture.
            button->ignoreContentAdaptWithSize(false);
            button->setContentSize(choice.size);
        }
        // Copied, because the handler outlives this loop and its local table.
        const bool blow = choice.blow;
        onTouchEnd(button.get(), [this, blow] { blow ? onBtnChuiQi() : onBtnHuaDong(); });
        _choice.push_back(button.get());
        addChild(button, kButtonZ);
    }
    swallowEverything(this);
    return true;
}

void GuidePve::removeChoice() {
    if (_prompt) _prompt->removeFromParent();
    _prompt = nullptr;
    for (eng::Node* button : _choice)
        button->removeFromParent();
    _choice.clear();
}

void GuidePve::onBtnHuaDong() {
    // Either flag blocks both handlers: the first choice counts, and a second touch can't start
    // the other path.
    if (_slideChosen || _blowChosen) return;
    _slideChosen = true;
    removeChoice();
    toLaunchLesson();
}

void GuidePve::onBtnChuiQi() {
    if (_blowChosen || _slideChosen) return;
    _blowChosen = true;
    removeChoice();
    eng::Ptr<BlowCheckLayer> check = BlowCheckLayer::create();
    if (!check) return onCheckCQFail();
    // Given to the check before it joins the scene, so the listener is in place before the player
    // can press start.
    check->setResultListening([this](bool ok) { onCheckResult(ok); });
    _check = check.get();
    addChild(check, kLayerZ);
}

void GuidePve::onCheckResult(bool ok) {
    if (_resultTaken) return;
    _resultTaken = true;
    BlowingCtrlLayer::setRuningState(false);
    // The result arrives from inside the check's own tick, touch or clip callback, so the layer is
    // removed by an action rather than on the spot, while its code is still running.
    if (_check) _check->runAction(eng::RemoveSelf::create());
    _check = nullptr;
    ok ? onCheckCQOver() : onCheckCQFail();
}

void GuidePve::onCheckCQFail() {
    toLaunchLesson();
}

void GuidePve::onCheckCQOver() {
    if (eng::Ptr<eng::Node> reward = eng::EffectLoader::load(kRewardFile)) {
        reward->setPosition(centre());
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(reward.get()))
            timeline->gotoFrameAndPlay(0, static_cast<int>(kRewardLastFrame), true);
        addChild(reward);
    }
    if (eng::Ptr<eng::Node> words = eng::EffectLoader::load(kRewardWordsFile)) {
        words->setPosition(centre());
        eng::Node* node = words.get();
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(node)) {
            // The words play once and take themselves away; the reward behind them loops over
            // frames 0 to 200 until the scene changes. Either may fail to load without stopping
            // the other or the button below.
            timeline->setAnimationEndCallback(kRewardWordsClip, [node] {
                node->setVisible(false);
                node->runAction(eng::RemoveSelf::create());
            });
            timeline->play(kRewardWordsClip, false);
        }
        addChild(words);
    }
    eng::Ptr<eng::Button> sure = eng::Button::create(kSureNormal, kSurePressed);
    if (!sure) return;
    sure->ignoreContentAdaptWithSize(false);
    sure->setContentSize({144, 66});
    sure->setPosition({366, 438});
    onTouchEnd(sure.get(), [this] { onBtnSure(); });
    addChild(sure, kLayerZ);
}

void GuidePve::onBtnSure() {
    if (_confirmed) return;
    // A second touch would otherwise send the message and replace the scene again.
    _confirmed = true;
    MyUserDefault::getInstance()->setIntegerForKey(kModeKey, kBlowMode);
    PveDataInteract::getInstance()->sendPvePlayGuide();
    if (ChapterScene* chapters = ChapterScene::getInstance())
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
}
