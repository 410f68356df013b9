/*
 * Runs a small lesson inside the battle HUD. The help button opens a mode choice and pauses the
 * battle; the chosen mode loads a demonstration of three clips, which next() walks through, and
 * closeLesson undoes the pause and clears the state. playGuideOnce enters at the demonstration
 * instead, without choice or pause, and closing then removes the whole window. _started, _once and
 * _current tell the handlers which of these situations they are in.
 */
#include "features/guide/GuideOperate.h"

#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/barrage/Barrage.h"
#include "battle/skills/BattleCommonUi.h"
#include "core/DataChangeNotification.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIText.h"

#include <array>

namespace {
// One teaching mode: the effect file and its three clips in playing order. startDemo and next rely
// on that order, the last clip being the one that offers the replay and ends the lesson.
struct Demo {
    const char* layout;
    std::array<const char*, 3> clips;
};
constexpr Demo kTouchDemo{"tx_xsydGuanQia1Nan.csb",
                          {"animation_zhiXian", "animation_liDu", "animation_pengZhuang"}};
constexpr Demo kBlowDemo{"tx_xsydChuiQiMoShi.csb",
                         {"animation_xuanDian", "animation_qingXie", "animation_liDu"}};
} // namespace

bool GuideOperate::init() {
    _help = find<eng::Button>("Button_1");
    _lesson = find<eng::Widget>("Panel_1");
    _replay = findIn<eng::Button>(_lesson, "Button_2");
    _next = findIn<eng::Button>(_lesson, "Button_3");
    // Both labels are called Text_6, so each is looked up inside its own button.
    _replayLabel = findIn<eng::Text>(_replay, "Text_6");
    _nextLabel = findIn<eng::Text>(_next, "Text_6");
    _modePanel = find<eng::Widget>("Panel_2");
    _modeHolder = findIn<eng::Node>(_modePanel, "Node_1");
    _touchMode = findIn<eng::Button>(_modePanel, "Button_5");
    _blowMode = findIn<eng::Button>(_modePanel, "Button_4");
    _close = findIn<eng::Button>(_modePanel, "Button_6");
    for (eng::Widget* widget :
         std::initializer_list<eng::Widget*>{_help, _lesson, _replay, _next, _touchMode, _blowMode, _close})
        listen(widget);
    _lesson->setVisible(false);
    _replay->setVisible(false);
    _modePanel->setVisible(false);
    // Blowing is taught once the fifth stage has been won.
    _blowMode->setEnabled(userInfo().getPlayerRecordHandle().isMissionFinished(1, 5));
    // Stays hidden until startAction, which also opens the window the first time.
    setVisible(false);
    _next->setVisible(false);
    return true;
}

void GuideOperate::startAction() {
    setVisible(true);
    if (!isOpened()) open();
}

void GuideOperate::stopAction() {
    setVisible(false);
}

void GuideOperate::setTheNextBtnEnble(bool on) {
    _next->setVisible(on);
}

void GuideOperate::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void GuideOperate::onTouchEnded(eng::Widget* widget) {
    if (widget == _help) {
        if (!_started) openModeChoice();
    } else if (widget == _close) {
        closeLesson();
    } else if (widget == _touchMode) {
        chooseMode(true);
    } else if (widget == _blowMode) {
        // The next button is hidden while a clip runs, so a tap on the lesson panel counts as
        // "next" only after the clip has ended or setTheNextBtnEnble has shown the button.
        chooseMode(false);
    } else if (widget == _next || (widget == _lesson && _next->isVisible())) {
        next();
    } else if (widget == _replay) {
        startDemo();
    }
}

void GuideOperate::openModeChoice() {
    // Help stays untouchable until closeLesson. With _started checked in onTouchEnded as well, the
    // choice can't open twice, which matters because the pause below is sent as a toggle.
    _help->setTouchEnabled(false);
    if (BattleCommonUi* effects = BattleCommonUi::getInstance()) effects->setLayerVisible(false);
    stopBattleAction();
    _step = 0;
    _started = true;
    // chooseMode and closeLesson take the animation off the tree, and the weak pointer then runs
    // empty, so the next opening loads a fresh one. A choice without its animation still works, as
    // the buttons belong to the layout.
    if (!_modeAnim.lock()) {
        if (eng::Ptr<eng::Node> anim = eng::EffectLoader::load(kModeChoice)) {
            if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(anim.get()))
                timeline->play(kModeChoiceClip, true);
            _modeHolder->addChild(anim);
            _modeAnim = anim;
        }
    }
    _modePanel->setVisible(true);
}

void GuideOperate::chooseMode(bool touch) {
    // Must be set before buildDemo, which picks the effect file by it; startDemo and next later
    // pick the clip names by the same flag.
    _touchModeOn = touch;
    const bool built = buildDemo();
    _modePanel->setVisible(false);
    if (auto anim = _modeAnim.lock()) anim->removeFromParent();
    _lesson->setVisible(true);
    // Without its demonstration the lesson has nothing to show; it closes and gives the battle back.
    if (!built) return closeLesson();
    startDemo();
}

bool GuideOperate::buildDemo() {
    // The timeline pointer is raw and belongs to the old demonstration, so both go together. If
    // the load below fails, _demoTimeline stays null and startDemo and next do nothing.
    if (auto old = _demo.lock()) old->removeFromParent();
    _demoTimeline = nullptr;
    const Demo& demo = _touchModeOn ? kTouchDemo : kBlowDemo;
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(demo.layout);
    eng::Timeline* timeline = node ? eng::EffectLoader::timelineOf(node.get()) : nullptr;
    if (!timeline) return false;
    const eng::Size size = _lesson->getContentSize();
    node->setPosition({size.width / 2, size.height / 2});
    // One layer below the replay button, so the picture doesn't cover it: a button at order 5 puts
    // the demonstration at 4.
    _lesson->addChild(node, _replay->getLocalZOrder() - 1);
    _demo = node;
    _demoTimeline = timeline;
    return true;
}

void GuideOperate::startDemo() {
    auto demo = _demo.lock();
    // _step starts at -1 and becomes 0 in openModeChoice or playGuideOnce, so no demonstration
    // starts before one of them has run.
    if (!demo || !_demoTimeline || _step != 0) return;
    const Demo& mode = _touchModeOn ? kTouchDemo : kBlowDemo;
    demo->resume();
    _current = mode.clips[0];
    _next->setVisible(false);
    _replay->setVisible(false);
    _nextLabel->setString(uitext::get(kTextNext));
    // Each clip brings the next button back when it ends. The third also changes that button's
    // label and offers the replay, which comes through here again and resets label and buttons.
    _demoTimeline->setAnimationEndCallback(mode.clips[0], [this] { _next->setVisible(true); });
    _demoTimeline->setAnimationEndCallback(mode.clips[1], [this] { _next->setVisible(true); });
    _demoTimeline->setAnimationEndCallback(mode.clips[2], [this] {
        _nextLabel->setString(uitext::get(kTextLast));
        _next->setVisible(true);
        _replay->setVisible(true);
    });
    _demoTimeline->play(_current, false);
}

void GuideOperate::next() {
    if (_current.empty() || !_demoTimeline) return;
    const Demo& mode = _touchModeOn ? kTouchDemo : kBlowDemo;
    // Looks for the running clip among all but the last and starts its successor: from clip 0 to
    // 1, from 1 to 2. The return is needed, for _current has just changed and the next round would
    // match it and skip a clip. On clip 2 nothing matches and the lesson closes.
    for (size_t i = 0; i + 1 < mode.clips.size(); ++i) {
        if (_current != mode.clips[i]) continue;
        _next->setVisible(false);
        _current = mode.clips[i + 1];
        _demoTimeline->play(_current, false);
        return;
    }
    if (_current == mode.clips.back()) closeLesson();
}

void GuideOperate::closeLesson() {
    // playGuideOnce never paused the battle, so there is nothing to resume before the window goes.
    if (_once) {
        removeFromParent();
        return;
    }
    _lesson->setVisible(false);
    _modePanel->setVisible(false);
    _nextLabel->setString(uitext::get(kTextClosed));
    // Read before _started is cleared below: the battle is resumed only if openModeChoice paused
    // it.
    if (_started) resumeBattleAction();
    _help->setTouchEnabled(true);
    if (BattleCommonUi* effects = BattleCommonUi::getInstance()) effects->setLayerVisible(true);
    _current.clear();
    _started = false;
    if (auto demo = _demo.lock()) demo->removeFromParent();
    if (auto anim = _modeAnim.lock()) anim->removeFromParent();
    _demoTimeline = nullptr;
}

void GuideOperate::playGuideOnce() {
    _help->setVisible(false);
    _touchModeOn = true;
    const bool built = buildDemo();
    _step = 0;
    _started = true;
    // Set before the check for a failed load, so that closeLesson removes the window instead of
    // returning to the help button.
    _once = true;
    _lesson->setVisible(true);
    if (!built) return closeLesson();
    startDemo();
}

void GuideOperate::stopBattleAction() {
    pauseBattle(true);
}

void GuideOperate::resumeBattleAction() {
    pauseBattle(false);
}

void GuideOperate::pauseBattle(bool pause) {
    // The same notification goes out for pausing and resuming, so the two calls must alternate.
    // Two pauses in a row would toggle twice. The aim and the barrage are handled apart, through
    // their HUD tags, and get the direction explicitly.
    DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
    eng::Node* hud = getParent();
    if (!hud) return;
    if (eng::Node* aim = hud->getChildByTag(BattleControlLayer::kAimTag))
        pause ? aim->pause() : aim->resume();
    if (auto* barrage = dynamic_cast<Barrage*>(hud->getChildByTag(BattleControlLayer::kBarrageTag)))
        pause ? barrage->stopAllMover() : barrage->startAllMover();
}
