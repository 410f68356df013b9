/*
 * Plays the tutorial as a chain of overlays, one per step. showGuideNew continues or picks a
 * guide, showGuide stores its id and adds an overlay to the running scene, and init finds the
 * target and installs the touches. A touch that ends in the hole stores the step's index; the next
 * step then follows at once, after a delay, or when a later window asks. GuidesMgr holds the
 * shared state: the current guide, its last finished step and the playing flag, which keeps
 * showGuideNew from starting a second guide. A withdrawn guide loses its index and begins again at
 * step 0.
 */
#include "features/guide/NoviceGuide.h"

#include "cardbattle/view/CardBattle.h"

#include "core/Singleton.h"
#include "cscommon/GameTypes.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/base/Log.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "features/guide/GuideEnterGame.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayer.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kTag = "guide";
constexpr int kOpeningGuide = 200;
constexpr int kFirstBattleGuide = 220;
constexpr int kFirstBattleWinStep = 5; // after it, the first battle's guide goes on only on its win page
constexpr int kFirstReportedGuide = 200;
// Path guides below 200 that are marked as played when they end. Others below 200, such as 107 or
// 174, end without a mark, so showGuide does not refuse them later on that account.
constexpr int kReportedPathGuides[] = {160, 172, 173};
constexpr float kHandMinSide = 100, kHandMaxSide = 140, kHandArtSide = 180;
constexpr float kGirlX = 0.2f, kGirlMirroredX = 0.8f, kGirlY = 0.7f;

GuidesMgr* guides() {
    return GuidesMgr::getInstance();
}

// With -1 as the last finished step the next one due is step 0, since init accepts just the stored
// index plus one. Another guide can start only after this, because showGuide refuses an id that
// differs from the current one.
void clearProgress() {
    GuidesMgr* mgr = guides();
    mgr->setCurGuideIndex(-1);
    mgr->setCurGuideTargetIndex(-1);
}

bool reported(int id) {
    return id >= kFirstReportedGuide ||
           std::ranges::find(kReportedPathGuides, id) != std::end(kReportedPathGuides);
}

void markPlayed(int id) {
    guides()->addGuideIdxPlayed(id);
    GuidesInteract::getInstance()->sendGuidePlayed(id);
}

// Depth first, the node itself first, then its children in order. What is hidden is no target: every page
// group keeps a common menu of its own, with the same tags, hidden while another page shows.
eng::Node* findByTag(eng::Node* node, int tag) {
    // Stopping at a hidden node also skips its children, whose own flags stay set while the parent
    // is hidden. Where a tag occurs twice, the first visible node in this order wins.
    if (!node || !node->isVisible()) return nullptr;
    if (node->getTag() == tag) return node;
    for (const auto& child : node->getChildren())
        if (eng::Node* found = findByTag(child.get(), tag)) return found;
    return nullptr;
}

void reannounceFrontWindow() {
    auto [type, node] = UIShowMgr::getInstance()->getCurUIType();
    UIShowMgr::getInstance()->setCurUIType(type, node, true);
}

// Some targets have a picture larger than the part the player should touch.
struct HoleShape {
    const char* name;
    // All in the target's own coordinates, from its width w and height h.
    eng::Vec2 (*centre)(float w, float h);
    // Lower left and upper right corners of the touch area. computeHole takes the size of the hole
    // from these two and its middle from centre, so the three functions of a shape have to be
    // changed together.
    eng::Vec2 (*from)(float w, float h);
    eng::Vec2 (*to)(float w, float h);
};
constexpr HoleShape kHoleShapes[] = {
    {"Button_2_14",
     [](float, float h) {
         // Halfway between 100 and the top: for h = 300 this is 300 - (300 - 100) / 2 = 200, the
         // middle of the range from 100 to 300.
         return eng::Vec2{122, h - (h - 100) / 2};
     },
     [](float, float) {
         return eng::Vec2{0, 100};
     },
     [](float, float h) {
         return eng::Vec2{244, h};
     }},
    {"Button_2_13",
     [](float w, float h) {
         return eng::Vec2{w / 2, h - (h - 210) / 2};
     },
     [](float, float) {
         return eng::Vec2{0, 210};
     },
     [](float w, float h) {
         return eng::Vec2{w, h};
     }},
    {"Button_2_11",
     [](float w, float h) {
         return eng::Vec2{w / 2, h - (h - 80) / 2};
     },
     [](float, float) {
         return eng::Vec2{0, 80};
     },
     [](float w, float h) {
         return eng::Vec2{w, h};
     }},
    {"Button_2_7",
     [](float w, float h) {
         return eng::Vec2{(w - 120) / 2, h - (h - 21) / 2};
     },
     [](float, float) {
         return eng::Vec2{0, 0};
     },
     [](float w, float h) {
         // Leaves out the right 120 units: w = 400 gives an area from 0 to 280, and the centre
         // above gives x = (400 - 120) / 2 = 140.
         return eng::Vec2{w - 120, h};
     }},
    {"Button_97_zhuanHuan",
     [](float w, float h) {
         return eng::Vec2{w / 2, (h - 20) / 2};
     },
     [](float, float) {
         return eng::Vec2{0, 0};
     },
     [](float w, float h) {
         return eng::Vec2{w, h - 20};
     }},
};
} // namespace

NoviceGuide::NoviceGuide(int step, eng::Node* node, Done done)
    : _stepIndex(step), _node(node), _onDone(std::move(done)) {}

// The lists that init locked open again here and not in leave, so they stay locked for as long as
// the overlay object lives. They are held weakly because a window may have destroyed them in the
// meantime.
NoviceGuide::~NoviceGuide() {
    for (auto& weak : _lockedLists)
        if (auto list = weak.lock()) static_cast<eng::Widget*>(list.get())->setTouchEnabled(true);
    freeIfWaiting();
}

void NoviceGuide::cleanup() {
    freeIfWaiting();
    Layer::cleanup();
}

// Gone with its scene while it still waited for its touch or its delay: the guide starts again from its
// beginning at the next check instead of holding every later guide back. Nothing is marked played.
void NoviceGuide::freeIfWaiting() {
    // leave sets this flag too, so cleanup and the destructor change nothing after a regular exit.
    // When both run on an overlay that was still waiting, the first one does the reset.
    if (_settled) return;
    _settled = true;
    GuidesMgr* mgr = Singleton<GuidesMgr>::peekInstance();
    // If the playing flag is already clear, the stored guide and step are left as they are.
    if (!mgr || !mgr->isGuidePlaying()) return;
    mgr->setIsGuidePlaying(false);
    mgr->setCurGuideIndex(-1);
    mgr->setCurGuideTargetIndex(-1);
}

eng::Ptr<NoviceGuide> NoviceGuide::create(int step, eng::Node* node, Done done) {
    return eng::createNode<NoviceGuide>(step, node, std::move(done));
}

// On false no overlay appears and showGuide clears the progress. Every check that can fail comes
// before the playing flag is set, so a refused step leaves no lock behind.
bool NoviceGuide::init() {
    if (!Layer::init()) return false;
    setContentSize(eng::Director::get().getWinSize());
    _settled = true; // nothing waits until the overlay is built
    const std::vector<GInfo> steps = GuidesCfg::getInstance()->getGuideInfo();
    _guide = guides()->getCurGuideIndex();
    if (steps.empty()) {
        clearProgress();
        return false;
    }
    // Steps run strictly in order: with step 2 finished the stored index is 2 and just step 3 is
    // accepted. An index past the end of the table is refused as well.
    if (_stepIndex != guides()->getCurGuideTargetIndex() + 1 || _stepIndex >= static_cast<int>(steps.size()))
        return false;
    _step = steps[static_cast<size_t>(_stepIndex)];
    // A step with tag -1 has nothing to point at and shows nothing. It ends a guide from 200 up as
    // played; a guide below 200 is dropped without a mark.
    if (_step.nodeTag == -1) {
        if (_guide >= kFirstReportedGuide) markPlayed(_guide);
        return false;
    }
    _target = findByTag(_node, _step.nodeTag);
    if (!_target) {
        eng::log::info(kTag, "guide {} step {}: no node with tag {} on screen", _guide, _stepIndex,
                       _step.nodeTag);
        return false;
    }
    // _target is a plain pointer and does not keep the node alive. targetGone asks this weak one,
    // so a target destroyed by its window is noticed without being touched.
    _targetAlive = eng::WeakPtr<eng::Node>(_target);
    setName(kNamePrefix + std::to_string(_guide));
    guides()->setIsGuidePlaying(true);
    _settled = false;
    scheduleUpdate();
    // A list that scrolled would carry the target away from the hole, which is computed once.
    // Lists that were already disabled are not remembered, so the destructor does not enable them
    // by mistake.
    for (eng::Node* up = _target->getParent(); up; up = up->getParent()) {
        if (auto* list = dynamic_cast<eng::ListView*>(up); list && list->isTouchEnabled()) {
            list->setTouchEnabled(false);
            _lockedLists.emplace_back(list);
        }
    }
    _screen = eng::Director::get().getWinSize();
    // The hole comes first: the hand takes its place and scale from it, and the touch handlers
    // test against it.
    computeHole();
    addGirlAndDialogue();
    addHand();
    installTouches();
    return true;
}

// Computes the hole in world coordinates. The touch handlers compare it with points in the
// overlay's own space, and the hand is placed by it too, so the overlay has to stay unscaled at
// the origin of its scene.
void NoviceGuide::computeHole() {
    eng::ScrollView::settleAbove(_target); // a target in a list just filled
    const eng::Size size = _target->getContentSize();
    const float w = size.width, h = size.height;
    auto world = [this](eng::Vec2 local) { return _target->convertToWorldSpace(local); };
    eng::Vec2 centre = world({w / 2, h / 2});
    eng::Vec2 span = world({w, h}) - world({0, 0});
    for (const HoleShape& shape : kHoleShapes) {
        if (_target->getName() != shape.name) continue;
        // The narrower touch area of these buildings, where it lies inside the building's own box and
        // still holds its middle, where a player taps it.
        const eng::Vec2 from = shape.from(w, h), to = shape.to(w, h);
        // A special area that does not fit the real picture is ignored and the whole box stays the
        // hole. Button_2_14 reaches to x = 244, so a target 200 wide keeps its full box.
        if (to.x <= from.x || to.y <= from.y || to.x > w || to.y > h) continue;
        // The same shape is refused for h = 150, since its area starts at 100, above the middle at
        // 75; with w = 500 it ends at 244, short of the middle at 250.
        if (from.x > w / 2 || to.x < w / 2 || from.y > h / 2 || to.y < h / 2) continue;
        centre = world(shape.centre(w, h));
        span = world(to) - world(from);
    }
    // Under a mirrored or negatively scaled parent the difference of the two corners is negative;
    // a rectangle of negative size would contain no touch.
    span = {std::fabs(span.x), std::fabs(span.y)};
    _holeCentre = centre;
    _hole = eng::Rect(centre.x - span.x / 2, centre.y - span.y / 2, span.x, span.y);
}

// Fits the hand to the shorter side of the hole within limits. A hole of 60 by 200 counts as 100
// and gives 100 / 180 = 0.56; from 140 up the scale stays at 140 / 180 = 0.78.
float NoviceGuide::handScale() const {
    const float side = std::clamp(std::min(_hole.size.width, _hole.size.height), kHandMinSide, kHandMaxSide);
    return side / kHandArtSide;
}

void NoviceGuide::addGirlAndDialogue() {
    // A step without a dialogue has no girl either.
    if (_step.armPlay.empty()) return;
    const bool mirrored = _step.armGirlPos == "left";
    if (auto girl = eng::Sprite::create(kGirlPicture)) {
        girl->setAnchorPoint({0.5f, 0.5f});
        eng::Vec2 at{_step.vecArmGirlX, _step.vecArmGirlY};
        // Exactly (0, 0) counts as no position given. On a screen 640 wide the girl then stands at
        // x = 128, or at 512 when mirrored.
        if (at.x == 0 && at.y == 0)
            at = {(mirrored ? kGirlMirroredX : kGirlX) * _screen.width, kGirlY * _screen.height};
        girl->setPosition(at);
        if (mirrored) girl->setScaleX(-1);
        addChild(girl, kArtZ);
    }
    eng::Ptr<eng::Node> art = eng::EffectLoader::load(_step.armPlay + ".csb");
    if (!art) {
        eng::log::error(kTag, "guide {} step {}: the dialogue {} did not load", _guide, _stepIndex,
                        _step.armPlay);
        return;
    }
    art->setPosition({_step.armPlayX, _step.armPlayY});
    // The first clip plays once and its end starts the second, which loops. The callback is set
    // before play so that the end of a short clip is not missed. If either name is empty, neither
    // clip is started here.
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(art.get());
        timeline && !_step.armFirst.empty() && !_step.armSecond.empty()) {
        eng::Timeline* keep = timeline;
        const std::string second = _step.armSecond;
        timeline->setAnimationEndCallback(_step.armFirst, [keep, second] { keep->play(second, true); });
        timeline->play(_step.armFirst, false);
    }
    addChild(art, kArtZ);
}

void NoviceGuide::addHand() {
    eng::Ptr<eng::Node> hand = eng::EffectLoader::load(kHandFile);
    if (!hand) {
        eng::log::error(kTag, "the tapping hand {} did not load", kHandFile);
        return;
    }
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(hand.get()))
        timeline->gotoFrameAndPlay(0, true);
    hand->setName(kHandName);
    hand->setScale(handScale());
    hand->setPosition(_holeCentre);
    addChild(hand, kArtZ, kHandTag);
}

void NoviceGuide::installTouches() {
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    eng::TouchListener* self = touches.get();
    // Swallowing is off while onBegan decides, so that a touch it declines can reach the button
    // underneath. After a declined touch the overlay may already be gone, so nothing of it is used
    // any more.
    touches->onBegan = [this, self](eng::Touch& touch) {
        self->setSwallowTouches(false);
        const bool claimed = onBegan(convertToNodeSpace(touch.getLocation()));
        if (!claimed) return false;
        // The window underneath gets the touch when it lies in the hole of an active step that
        // does not swallow. Touches beside the hole, and all touches while a delay runs, stop
        // here.
        self->setSwallowTouches(!_touchInside || !_active || _step.isSwallow);
        return true;
    };
    touches->onEnded = [this](eng::Touch& touch) { onEnded(convertToNodeSpace(touch.getLocation())); };
    addTouchListener(touches);
    // The back key opens the screen's own question (leave the game) or closes the window in front: the
    // guide steps aside for it and starts again later. A card battle does not hear the key while a guide
    // shows, so there the guide stays.
    auto keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (code != eng::KeyCode::Back || _settled) return;
        CardBattle* battle = CardBattle::getInstance();
        if (battle && eng::Director::get().getRunningScene() == battle) return;
        withdraw();
    };
    addKeyListener(keys);
}

// Returning true claims the touch. A touch outside the hole is claimed as well, which is what
// blocks the rest of the window; _touchInside stays false, so its end does nothing.
bool NoviceGuide::onBegan(const eng::Vec2& at) {
    _touchInside = false;
    if (!_hole.contains(at)) return true;
    if (_active && _target->getName() == kStraightThrough) {
        // The challenge itself ends the guide: the button underneath takes the touch.
        guides()->setIsGuidePlaying(false);
        clearProgress();
        // Moved to a local first, because leave may destroy this overlay together with its
        // members.
        Done done = std::move(_onDone);
        leave();
        if (done) done();
        return false;
    }
    _touchInside = true;
    return true;
}

// The touch has to begin and end inside the hole. One that slides out, or comes in from outside,
// leaves the step waiting.
void NoviceGuide::onEnded(const eng::Vec2& at) {
    if (!_hole.contains(at) || !_touchInside || !_active) return;
    _touchInside = false;
    // Stored before the next step is created, because init compares the new step with this index.
    guides()->setCurGuideTargetIndex(_stepIndex);
    const int steps = static_cast<int>(GuidesCfg::getInstance()->getGuideInfoByIndex(_guide).size());
    const bool more = _stepIndex + 1 < steps;
    // Three ways on: a swallowing step goes on at once, a step with a delay of 0 or more waits
    // that long, and a negative delay closes the overlay. A last step ends in finishHere whatever
    // its settings.
    if (more && _step.isSwallow) return nextAtOnce(steps);
    if (more && _step.delayTime >= 0) return nextAfterDelay(steps);
    finishHere(steps);
}

void NoviceGuide::nextAtOnce(int) {
    // leave drops the parent's reference, and this one keeps the overlay alive until the method
    // returns. The parent is read before leave, since afterwards there is none; the search for the
    // next target starts from it.
    eng::Ptr<NoviceGuide> keep(this);
    eng::Node* parent = getParent();
    const int guide = _guide;
    const int next = _stepIndex + 1;
    Done done = _onDone;
    leave();
    // The next step sets playing again when it shows; one that shows nothing must leave it clear.
    guides()->setIsGuidePlaying(false);
    showGuide(guide, next, parent, std::move(done));
}

void NoviceGuide::nextAfterDelay(int) {
    // From here update no longer watches the target, and touches are swallowed until the delay is
    // over.
    _active = false;
    removeChildByTag(kHandTag);
    eng::Scene* running = eng::Director::get().getRunningScene();
    if (!running) return;
    eng::WeakPtr<NoviceGuide> self(this);
    const int guide = _guide;
    const int next = _stepIndex + 1;
    // The action runs on the scene and not on the overlay, so it does not depend on the overlay's
    // life; the weak pointer tells whether there is still one to remove. With a null node the next
    // target is looked for in the whole scene that is running by then.
    running->runAction(
        eng::Sequence::create({eng::Delay::create(_step.delayTime), eng::Call::create([self, guide, next] {
                                   if (auto overlay = self.lock()) overlay->leave();
                                   guides()->setIsGuidePlaying(false);
                                   showGuide(guide, next, nullptr);
                               })}));
}

// Closes the overlay either at the end of the guide or between two steps. In between, the guide
// stays current with its index stored, so the next window that calls showGuideNew gets the
// following step.
void NoviceGuide::finishHere(int steps) {
    guides()->setIsGuidePlaying(false);
    Done done = std::move(_onDone);
    const int guide = _guide;
    eng::Ptr<NoviceGuide> keep(this);
    leave();
    // With 3 steps this holds for index 2. endGuide runs before the callback, so the callback
    // finds the progress already cleared.
    if (_stepIndex + 1 == steps) endGuide(guide);
    if (done) done();
}

void NoviceGuide::endGuide(int id) {
    if (reported(id)) markPlayed(id);
    // Has to come before the switch: showGuide refuses guide 172 while 280 is still the current
    // one, and its step 0 needs a stored index of -1.
    clearProgress();
    constexpr int kOpensTheMap = 173, kLeadsToDrill = 280, kDrillPath = 172, kPicksNext = 300;
    constexpr int kHeroLessonA = 320, kHeroLessonB = 340;
    switch (id) {
    case kLeadsToDrill:
        showGuide(kDrillPath, 0, nullptr);
        break;
    case kPicksNext:
        guides()->getNextGuideIndex();
        break;
    case kHeroLessonA:
    case kHeroLessonB:
        if (guides()->getNextGuideIndex() != -1) reannounceFrontWindow();
        break;
    case kOpensTheMap:
        UICommonInterface::replaceToChapterScene(1, true);
        break;
    default:
        break;
    }
}

void NoviceGuide::update(float) {
    if (_settled || !_active) return; // a step that waits to go on has let its target go on purpose
    const bool offline = userInfo().getUserState() == cscommon::UserStateOffline;
    if (offline) return withdraw();
    // Asked every frame, since a window can hide or rebuild its content at any time without
    // telling the guide.
    if (!targetGone()) {
        _targetSeen = true;
        return;
    }
    // A window that filled its list again (its rows made anew) took a target that was on screen away:
    // the window in front is checked again, and the guide points at the new row. A target never seen
    // (hidden from the start) is not looked for again. The overlay is gone after withdraw.
    const bool seen = _targetSeen;
    withdraw();
    if (seen) UIShowMgr::getInstance()->removeUIType(UIShowType::None, nullptr, true);
}

// isVisible speaks for the node itself, so the whole chain of parents is checked: a visible button
// in a hidden page counts as gone.
bool NoviceGuide::targetGone() const {
    eng::Ptr<eng::Node> target = _targetAlive.lock();
    if (!target || !target->isRunning()) return true;
    for (eng::Node* node = target.get(); node; node = node->getParent())
        if (!node->isVisible()) return true;
    return false;
}

void NoviceGuide::withdraw() {
    eng::log::info(kTag, "guide {} step {} was interrupted; it starts again later", _guide, _stepIndex);
    guides()->setIsGuidePlaying(false);
    clearProgress();
    leave();
}

// The flags are set before the removal. Otherwise the cleanup or destructor that follows would
// take the overlay for an interrupted one and reset the index that onEnded has just stored.
void NoviceGuide::leave() {
    _settled = true;
    _active = false;
    if (getParent()) removeFromParent();
}

// Refuses a guide that has been played and any id other than the current one while a guide is in
// progress. True means that an overlay is on the running scene.
bool NoviceGuide::showGuide(int id, int step, eng::Node* node, Done done) {
    GuidesMgr* mgr = guides();
    if (mgr->isGuidePlayed(id)) return false;
    const int current = mgr->getCurGuideIndex();
    if (current != -1 && current != id) return false;
    // Set before create, because init reads the guide's id from the manager.
    mgr->setCurGuideIndex(id);
    eng::Scene* running = eng::Director::get().getRunningScene();
    if (!node) node = running;
    eng::Ptr<NoviceGuide> overlay = running ? create(step, node, std::move(done)) : nullptr;
    if (!overlay) {
        // A step that cannot be shown drops the whole guide, even from the middle. Callers that
        // want to keep the progress have to return before they call this.
        clearProgress();
        return false;
    }
    running->addChild(overlay, kOverlayZ);
    return true;
}

bool NoviceGuide::showGuideNew(int type, eng::Node* node, Done done) {
    GuidesMgr* mgr = guides();
    if (mgr->isGuidePlaying()) return false;
    const int current = mgr->getCurGuideIndex();
    if (current != -1) {
        // Guide 220 with index 5 ignores a window of type 15, for example, and keeps its place;
        // type 17 lets it go on with step 6.
        constexpr int kCardWinType = 17;
        if (current == kFirstBattleGuide && mgr->getCurGuideTargetIndex() >= kFirstBattleWinStep &&
            type != kCardWinType)
            return false;
        // The lesson's duel is fought on a field that announces itself; the lesson waits for the card
        // battle to come back instead of looking for its next target there.
        constexpr int kFieldBattleType = 5;
        if (current == kFirstBattleGuide && type == kFieldBattleType) return false;
        return showGuide(current, mgr->getCurGuideTargetIndex() + 1, node, std::move(done));
    }
    // With no guide in progress, the pending one starts only in a window it belongs to. In any
    // other window the answer is false and it stays pending.
    const int p = mgr->getNextGuideIndex();
    auto is = [p](std::initializer_list<int> ids) { return std::ranges::find(ids, p) != ids.end(); };
    switch (type) {
    case 1:
        return guideOfLoginWnd();
    case 2:
        return guideOfUserWnd(node, std::move(done));
    case 3:
        return guideOfChapterGeneral(node, std::move(done));
    case 4:
        return guideOfGeneralWnd(node, std::move(done));
    case 15:
        return guideOfCardBattle(node, std::move(done));
    case 16:
        if (p == kOpeningGuide) {
            // Set before the opening is created, so that no window asking meanwhile can start a
            // guide over it.
            mgr->setIsGuidePlaying(true);
            eng::Ptr<GuideEnterGame> opening = GuideEnterGame::create();
            if (!opening) {
                // Without its dialogue the opening cannot be played; nothing may stay locked.
                mgr->setIsGuidePlaying(false);
                return false;
            }
            if (node) {
                node->addChild(opening, kDialogueZ);
                opening->open();
            }
            return true;
        }
        if (p == 300) return showGuide(300, 0, node, std::move(done));
        return false;
    case 17:
        // While 240 is pending this window shows path guide 107 instead, which ends without a
        // mark, so 240 itself is still due afterwards.
        if (p == 240) return showGuide(107, 0, node, std::move(done));
        if (is({261, 263, 363})) return showGuide(p, 0, node, std::move(done));
        return false;
    case 26:
        return guideOfDiscoveryWnd(node, std::move(done));
    case 32:
        return p == 280 && showGuide(280, 0, node, std::move(done));
    case 34:
        return p == 240 && showGuide(240, 0, node, std::move(done));
    case 35:
        return is({400, 401}) && showGuide(p, 0, node, std::move(done));
    case 44:
        return guideOfHomeLayer(node, std::move(done));
    case 50:
        return guideOfPveChapter(node, std::move(done));
    case 51:
        return guideOfPveTollgate(node, std::move(done));
    case 52:
        return guideOfPveDetail(node, std::move(done));
    case 54:
        return is({260, 262}) && showGuide(p, 0, node, std::move(done));
    case 55:
        return p == 541 && showGuide(541, 0, node, std::move(done));
    case 62:
        return p == 480 && showGuide(480, 0, node, std::move(done));
    case 64:
        return guideOfHeroList(node, std::move(done));
    case 69:
        if (!is({380, 381})) return false;
        // From the hero's own page the guide begins at its second step, over the whole scene.
        mgr->setCurGuideIndex(p);
        // Marks step 0 as finished, without which init would refuse step 1.
        mgr->setCurGuideTargetIndex(0);
        return showGuide(p, 1, nullptr, std::move(done));
    case 70:
        return p == 440 && showGuide(440, 0, node, std::move(done));
    case 76:
        return p == 420 && showGuide(420, 0, node, std::move(done));
    case 77:
        // The pending feature guide is led up to by a path guide, 108 for 260 and 170 for 262.
        // When that overlay finishes, its callback opens the chapter map.
        if (p == 260 || p == 262)
            return showGuide(p == 260 ? 108 : 170, 0, node,
                             [] { UICommonInterface::replaceToChapterScene(1, true); });
        return false;
    case 82:
        return p == 661 && showGuide(174, 0, node, [] { HomeLayer::showHomeScene(); });
    default:
        return false;
    }
}
