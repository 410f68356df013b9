/*
 * Runs a short scene in which blowing into the microphone stretches an arrow, and the length of
 * the blow decides the outcome. init builds the picture and plays a first prompt; when that ends,
 * a detector is started whose two listeners lead into checkBegin and checkEnd. During a blow two
 * timers run side by side and compare tick counts to notice that the arrow has stopped growing. A
 * blow that is too short or too long brings the prompt back, and a prompt that runs out unanswered
 * leads to the failure show. Success, failure and an unavailable microphone lead to
 * onEndGuideBlow, which acts only once.
 */
#include "features/guide/GuideBlow.h"

#include "battle/blow/BlowingCtrlLayer.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "features/guide/GuideEnterGame.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {
constexpr const char* kBlower = "page/animation/tx_chuiQiDeXiaoRen.csb";
constexpr const char* kClouds = "tx_chuiQiDeYun.csb";
constexpr const char* kPromptA = "tx_xsydChuiQiKaiFangA.csb";
constexpr const char* kFailShow = "tx_xsydChuiQiKaiFangC.csb";
constexpr const char* kSuccessShow = "tx_xsydChuiQiKaiFangB.csb";
constexpr const char* kHero = "zhangChunHua1.png";
constexpr const char* kArrow = "liDu.png";
constexpr const char* kBackground = "zc017.jpg";
constexpr const char* kArmatures[] = {"txzc017BingMian", "txzc017QiEZaYan", "txzc017yuEr"};
constexpr eng::Vec2 kArmatureAt[] = {{640, 640}, {340, 640}, {640, 640}};
constexpr int kIdleFrom = 0, kIdleTo = 110, kBlowFrom = 112, kBlowTo = 260;
constexpr int kPromptFrom = 500, kPromptTo = 1160;
constexpr float kArrowLow = 0.01f;
constexpr float kHeroWait = 0.4f, kHeroRise = 0.4f, kHeroStay = 3.5f, kEaseRate = 2;
constexpr int kPartZ = 6, kHeroZ = 5, kArmatureZ = 2, kBackgroundZ = 1;
} // namespace

eng::Ptr<GuideBlow> GuideBlow::create() {
    return eng::createNode<GuideBlow>();
}

// Scale 0.51 gives 229.5, floored to 229, and 229 / 45 floors to level 5; a full arrow gives 450 /
// 45 = 10.
int GuideBlow::cloudLevel(float a) {
    return static_cast<int>(std::floor(std::floor(a * kRise) / 45));
}

// A failed load returns an empty Part, which is why the optional parts are tested by their node
// before use. The pointers are plain ones and hold only while the node stays a child of this
// layer.
GuideBlow::Part GuideBlow::addPart(const char* file, eng::Vec2 at, bool visible) {
    Part part;
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    if (!node) return part;
    node->setPosition(at);
    node->setVisible(visible);
    part.node = node.get();
    part.timeline = eng::EffectLoader::timelineOf(part.node);
    addChild(node, kPartZ);
    return part;
}

bool GuideBlow::init() {
    if (!Layer::init()) return false;
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    // Claiming each touch, together with swallowing, keeps it from reaching what lies beneath the
    // intro.
    touches->onBegan = [](eng::Touch&) { return true; };
    addTouchListener(touches);
    const eng::Size win = eng::Director::get().getWinSize();
    if (auto ground = eng::Sprite::create(kBackground)) {
        ground->setPosition({win.width / 2, win.height / 2});
        addChild(ground, kBackgroundZ);
    }
    // kArmatures and kArmatureAt are matched by index, so a new entry is needed in both.
    for (size_t i = 0; i < std::size(kArmatures); ++i) {
        eng::Ptr<eng::Node> node = eng::EffectLoader::load(std::string(kArmatures[i]) + ".csb");
        if (auto* armature = dynamic_cast<eng::Armature*>(node.get())) {
            armature->setPosition(kArmatureAt[i]);
            armature->getAnimation()->playWithIndex(0, -1, 1);
            addChild(node, kArmatureZ);
        }
    }
    _blower = addPart(kBlower, {360, 110}, true);
    _clouds = addPart(kClouds, {360, 360}, false);
    _promptA = addPart(kPromptA, {360, 1000}, true);
    _failShow = addPart(kFailShow, {360, 800}, false);
    _successShow = addPart(kSuccessShow, {360, 800}, false);
    if (auto hero = eng::Sprite::create(kHero)) {
        hero->setPosition({360, 460});
        _hero = hero.get();
        addChild(hero, kHeroZ);
    }
    auto arrow = eng::Sprite::create(kArrow);
    // The arrow and these two timelines are later used without a null test, so init fails without
    // them. The other parts may be missing.
    if (!arrow || !_blower.timeline || !_promptA.timeline) return false;
    // With the anchor at the bottom centre, scaling in y makes the arrow grow upwards from a fixed
    // foot.
    arrow->setAnchorPoint({0.5f, 0});
    arrow->setPosition({360, 130});
    arrow->setScale(1, kArrowLow);
    _arrow = arrow.get();
    addChild(arrow, kHeroZ);
    _blower.timeline->gotoFrameAndPlay(kIdleFrom, kIdleTo, true);
    // Listening starts only kPromptWait seconds after the first prompt has ended, and the second
    // prompt starts together with it.
    _promptA.timeline->setAnimationEndCallback("animation_chuiQiA1", [this] {
        scheduleOnce(
            [this](float) {
                replayPrompt();
                startCheckBlow();
            },
            kPromptWait, "guideBlowPrompt");
    });
    _promptA.timeline->play("animation_chuiQiA1", false);
    return true;
}

float GuideBlow::arrowScale() const {
    return _arrow ? _arrow->getScaleY() : 0;
}

void GuideBlow::replayPrompt() {
    if (!_promptA.node) return;
    _promptA.node->setVisible(true);
    // The end of the clip only raises a flag. checkTimeOut picks it up on its own timer, up to a
    // second later, so the prompt node is not removed from inside its own timeline's callback.
    _promptA.timeline->setAnimationEndCallback("animation_chuiQiA2", [this] { _timedOut = true; });
    _promptA.timeline->gotoFrameAndPlay(kPromptFrom, kPromptTo, false);
    _promptA.timeline->play("animation_chuiQiA2", false);
}

void GuideBlow::startCheckBlow() {
    eng::Ptr<BlowingCtrlLayer> detector = BlowingCtrlLayer::create();
    if (!detector) return onEndGuideBlow();
    _detector = detector.get();
    addChild(detector);
    // Without permission no blow could be heard, so the scene goes straight on to the dialogue
    // instead of waiting for the prompt to run out.
    if (!BlowingCtrlLayer::isHasPerMission()) {
        BlowingCtrlLayer::setRuningState(false);
        stopDetector();
        return onEndGuideBlow();
    }
    _detector->addMatchBeginListener([] {});
    _detector->addListenerMatchBlowingSucc([this] { checkBegin(); });
    _detector->addListenerMatchBlowingFail([this] { checkEnd(); });
    _detector->startBlowing();
    schedule([this](float) { checkTimeOut(); }, 1.0f, "guideBlowTimeOut");
}

// Clearing the pointer makes a second call harmless and tells checkEnd that there is no detector
// to restart.
void GuideBlow::stopDetector() {
    if (!_detector) return;
    _detector->stopBlowing();
    BlowingCtrlLayer::setRuningState(false);
    _detector->removeFromParent();
    _detector = nullptr;
}

void GuideBlow::checkBegin() {
    if (_promptA.node) _promptA.node->setVisible(false);
    // A prompt that ran out just before the blow began must not count as a failure any more.
    _timedOut = false;
    _blower.timeline->gotoFrameAndPlay(kBlowFrom, kBlowTo, true);
    schedule([this](float dt) { growArrow(dt); }, kTick, "guideBlowArrow");
    schedule([this](float dt) { watchLength(dt); }, kTick, "guideBlowWatch");
}

void GuideBlow::growArrow(float dt) {
    // Past kLongestBlow neither the time nor the tick count moves, and that standstill is what
    // watchLength detects. The arrow is already full after 0.99 seconds, as the resting 0.01 is
    // added; the rest counts only towards the length.
    if (_blowTime > kLongestBlow) return;
    ++_arrowTicks;
    _blowTime += dt;
    _arrow->setScaleY(std::min(_blowTime + kArrowLow, 1.0f));
}

void GuideBlow::watchLength(float dt) {
    _okTime += dt;
    ++_watchTicks;
    // The watch count starts at -1, one behind the arrow's. Say a first blow stops the arrow at
    // 181 ticks with the watch at 180: the watch moves to 181, still below 181.1, and then to 182,
    // which passes the test.
    if (static_cast<double>(_watchTicks) < static_cast<double>(_arrowTicks) + 0.1 || _succeeded) return;
    // The arrow has stopped: the blow went on too long and starts over.
    _blowTime = 0;
    _okTime = 0;
    _blower.timeline->gotoFrameAndPlay(kBlowFrom, kBlowTo, true);
    // Since _blowTime is back at 0, the checkEnd that follows when the player stops blowing takes
    // the retry branch.
    unschedule("guideBlowArrow");
    replayPrompt();
    unschedule("guideBlowWatch");
}

void GuideBlow::checkEnd() {
    unschedule("guideBlowArrow");
    _blower.timeline->gotoFrameAndPlay(kIdleFrom, kIdleTo, true);
    // Read before the last line of this method resets the arrow, because both the cloud clip and
    // the hero's height depend on it. Scale 0.51 plays clip 5 and moves the hero to y = 360 +
    // 229.5 = 589.5.
    const float a = arrowScale();
    if (_blowTime > kShortestBlow) {
        _succeeded = true;
        unschedule("guideBlowWatch");
        if (_promptA.node) {
            // Stopping the prompt also keeps its clip from ending later and raising _timedOut
            // after a success. The emptied Part turns later replayPrompt calls into no-ops.
            _promptA.node->stopAllActions();
            _promptA.node->removeFromParent();
            _promptA = {};
        }
        if (_successShow.node) {
            _successShow.node->setVisible(true);
            eng::Timeline* show = _successShow.timeline;
            show->setAnimationEndCallback("animation_chuiQi2A",
                                          [show] { show->play("animation_chuiQi2B", true); });
            show->play("animation_chuiQi2A", false);
        }
        if (_clouds.node) {
            _clouds.node->setVisible(true);
            eng::Node* clouds = _clouds.node;
            const std::string clip = fmt::format("animation_chuiQiDeYun{}Ji", cloudLevel(a));
            _clouds.timeline->setAnimationEndCallback(clip, [clouds] { clouds->setVisible(false); });
            _clouds.timeline->play(clip, false);
        }
        if (_hero) {
            // The closing call hangs on the hero's sequence and comes after 0.4 + 0.4 + 3.5 = 4.3
            // seconds.
            _hero->runAction(eng::Sequence::create(
                {eng::Delay::create(kHeroWait),
                 eng::Ease::create(eng::EaseKind::Out, eng::MoveTo::create(kHeroRise, {360, 360 + kRise * a}),
                                   kEaseRate),
                 eng::Delay::create(kHeroStay), eng::Call::create([this] { onEndGuideBlow(); })}));
        }
        stopDetector();
    } else {
        if (_detector) _detector->startBlowing();
        _blowTime = 0;
        _okTime = 0;
        replayPrompt();
        unschedule("guideBlowWatch");
    }
    _arrow->setScaleY(kArrowLow);
}

void GuideBlow::checkTimeOut() {
    if (!_timedOut) return;
    _timedOut = false;
    checkFail();
}

void GuideBlow::checkFail() {
    // The timer and the detector stop first, so no further timeout or blow arrives during the
    // kFailEnd seconds of the failure show.
    unschedule("guideBlowTimeOut");
    stopDetector();
    if (_promptA.node) {
        _promptA.node->removeFromParent();
        _promptA = {};
    }
    if (_failShow.node) {
        _failShow.node->setVisible(true);
        eng::Timeline* show = _failShow.timeline;
        show->setAnimationEndCallback("animation_jinRuPaiWeiSaiA",
                                      [show] { show->play("animation_jinRuPaiWeiSaiB", true); });
        show->play("animation_jinRuPaiWeiSaiA", false);
    }
    scheduleOnce([this](float) { onEndGuideBlow(); }, kFailEnd, "guideBlowFailEnd");
}

void GuideBlow::onEndGuideBlow() {
    if (_ended) return;
    _ended = true;
    // The dialogue goes where the intro was, over whatever scene it stood on.
    if (eng::Ptr<GuideEnterGame> opening = GuideEnterGame::create()) {
        // The dialogue is added to the parent because this layer is about to remove itself and
        // would take its children along.
        if (eng::Node* parent = getParent()) parent->addChild(opening, getLocalZOrder() + 1);
        opening->open();
    }
    setVisible(false);
    // Removal goes through an action, so the timer or callback that led here can return while the
    // layer still exists.
    runAction(eng::RemoveSelf::create());
}
