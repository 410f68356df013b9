/*
 * Drives a two-touch dialogue on the layout's Panel_1. visitNode must have stored that panel
 * before init runs, since the dialogue is centred on it and init fails without it. The timeline
 * and the touches share two flags: _ready, set by the end of the text or by a first touch, and
 * _ended, set by the touch after that.
 */
#include "features/guide/GuideEnterGame.h"

#include "core/Singleton.h"
#include "engine/anim/EffectLoader.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr int kOpeningGuide = 200;
constexpr int kGuidedBattle = 220;
} // namespace

eng::Ptr<GuideEnterGame> GuideEnterGame::create() {
    eng::Ptr<GuideEnterGame> opening = make<GuideEnterGame>();
    if (opening) opening->setName(kNodeName);
    return opening;
}

GuideEnterGame::~GuideEnterGame() {
    if (_ended) return;
    // Reached only when the node dies before its closing touch; onTouchEnded has otherwise lifted
    // the playing flag already.
    if (GuidesMgr* guides = Singleton<GuidesMgr>::peekInstance()) guides->setIsGuidePlaying(false);
}

void GuideEnterGame::visitNode(eng::Node* node, const std::string& name, int) {
    auto* widget = dynamic_cast<eng::Widget*>(node);
    if (!widget) return;
    if (name == "Panel_1") {
        _panel = widget;
        if (eng::Node* hidden = node->getChildByName("Image_2")) hidden->setVisible(false);
    }
    listen(widget);
}

bool GuideEnterGame::init() {
    if (!_panel || !initArm()) return false;
    UICommonInterface::playMusic(UICommonInterface::Music_Home);
    return true;
}

bool GuideEnterGame::initArm() {
    eng::Ptr<eng::Node> dialogue = eng::EffectLoader::load(kDialogueFile);
    _timeline = dialogue ? eng::EffectLoader::timelineOf(dialogue.get()) : nullptr;
    if (!_timeline) {
        eng::log::error("guide", "the opening dialogue {} did not load", kDialogueFile);
        return false;
    }
    // Multiplies the speed the file came with: a timeline at 1.0 runs at 1.3.
    _timeline->setTimeSpeed(_timeline->getTimeSpeed() * kDialogueSpeed);
    // Untouched, the text runs out and arrives at the same state as a first touch: finger looping,
    // _ready set.
    _timeline->setAnimationEndCallback(kTextClip, [this] {
        _timeline->play(kFingerClip, true);
        _ready = true;
    });
    _timeline->play(kTextClip, false);
    const eng::Size size = _panel->getContentSize();
    dialogue->setPosition({size.width / 2, size.height / 2});
    _panel->addChild(dialogue);
    return true;
}

void GuideEnterGame::onTouchEnded(eng::Widget* widget) {
    if (widget != _panel || _ended) return;
    if (!_ready) {
        // The rest of the text is skipped: the whole dialogue stands, the finger asks for the next touch.
        _timeline->play(kFingerClip, true);
        _ready = true;
        return;
    }
    // Set before close, so that further touches are ignored and the destructor leaves the guide
    // state written below alone.
    _ended = true;
    _panel->setTouchEnabled(false);
    GuidesMgr* guides = GuidesMgr::getInstance();
    guides->addGuideIdxPlayed(kOpeningGuide);
    GuidesInteract::getInstance()->sendGuidePlayed(kOpeningGuide);
    guides->setIsGuidePlaying(false);
    guides->setCurGuideIndex(-1);
    guides->setCurGuideTargetIndex(-1);
    guides->setNextGuideIndex(kGuidedBattle);
    close(true);
    // Moved out of the member, so the callback can run only once.
    if (auto over = std::move(_onOver)) over();
}
