/*
 * Teaches the launch of a hero: the player drags from him, an arrow follows the finger, and a
 * release in the right zone sends him at the enemy. PveGuideScene is a single shared scene that
 * carries PveGuideWnd with GuideOperate above it. The window registers its steps with
 * DataChangeNotification and sends some of these notices itself, so a step can be started by a
 * touch or through the bus. guide02 builds the field, the touch handlers do the aiming, and
 * guide04 plays the dash, whose hit effect leaves the scene on its last frame.
 */
#include "features/guide/PveGuideScene.h"

#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "data/tables/csTipsCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/base/Log.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "features/guide/GuideOperate.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/chapter/ChapterScene.h"
#include "ui/UICommonInterface.h"

#include <cmath>
#include <numbers>

namespace {
constexpr const char* kTag = "guide";
constexpr const char* kBackground = "battle/bg/zc017.jpg";
constexpr const char* kHeroPicture = "battle/heros/sunCe3.png";
constexpr const char* kEnemyPicture = "battle/heros/liuBei1.png";
constexpr const char* kRingFile = "tx_wuJiangFaLiDiPan.csb";
constexpr const char* kRingClip = "animation_quan";
constexpr const char* kMarkerFile = "txDPdd.csb";
constexpr const char* kArrowPicture = "page/battle/general/touchJianA2.png";
constexpr const char* kFingerFile = "tx_xsydDianShouZhi.csb";
constexpr const char* kFingerName = "tx_xsydDianShouZhi";
constexpr const char* kSlideClip = "animation_xsydHuaDongShouZhiTou";
constexpr const char* kHitFile = "tx_xsydGQKFwuQiTingZaiDiRenShenShang.csb";
constexpr const char* kSplash = "txBXa.csb";
constexpr const char* kSplashLand = "txBXaLuoDi.csb";
constexpr const char* kSplashLandName = "txBXaLuoDi";
constexpr const char* kDialogBox = "tx_xinShouYinDaoKuangDanDu.png";
constexpr float kHeroRotation = -93;
constexpr int kHeroZ = 10, kRingZ = 9, kMarkerZ = 2, kArrowZ = 100, kFingerZ = 5000, kDialogZ = 10000,
              kLandZ = 100;
// Subtracted from the hero's place, this puts the point (320, 452) of the finger effect onto the
// hero.
constexpr eng::Vec2 kFingerFromHero{320, 452};
constexpr eng::Vec2 kDashTo{414, 850};
constexpr float kDashSeconds = 0.5f;
constexpr float kArrowExtra = 150, kArrowDragExtra = 120;
constexpr float kDialogFade = 0.3f;
constexpr float kDialogTextSize = 32;
constexpr eng::Insets kDialogInsets{37, 32, 55, 31};
const PveGuideDialog kAimDialog{10, 800, 334, 220, PveGuideWnd::kTipAim};
const PveGuideDialog kAimAgainDialog{10, 600, 334, 220, PveGuideWnd::kTipAim};
const PveGuideDialog kReleaseDialog{20, 620, 320, 220, PveGuideWnd::kTipRelease};

// Returns a reference, so getInstance and the destructor can assign through it. The pointer owns
// nothing.
PveGuideScene*& current() {
    static PveGuideScene* scene = nullptr;
    return scene;
}

DataChangeNotification* bus() {
    return DataChangeNotification::getInstance();
}
} // namespace

// True inside a wedge that opens from c, between the lines through the rectangle's lower right and
// upper left corners, and beyond its left and lower edges. With c = (0, 0) and r from (100, 100)
// to (200, 300) the slopes run from 0.5 to 3: (150, 150) with slope 1 is inside, and so is (400,
// 400), because there is no outer limit.
bool PveGuideAim::inZone(eng::Vec2 t, const eng::Rect& r) {
    const eng::Vec2 c = corner();
    // A point straight above or below c has no slope; the division would be by zero.
    if (t.x == c.x) return false;
    const float slope = (t.y - c.y) / (t.x - c.x);
    return slope > (r.minY() - c.y) / (r.maxX() - c.x) && slope < (r.maxY() - c.y) / (r.minX() - c.x) &&
           t.x > r.minX() && t.y > r.minY();
}

// A square around the touch centre with its edges included: a side of 100 would accept up to 50
// units each way.
bool PveGuideAim::onHero(eng::Vec2 t) {
    const float half = kHeroTouchSide / 2;
    return std::fabs(t.x - kHeroTouchCentre.x) <= half && std::fabs(t.y - kHeroTouchCentre.y) <= half;
}

eng::Ptr<PveGuideWnd> PveGuideWnd::create() {
    return eng::createNode<PveGuideWnd>();
}

bool PveGuideWnd::init() {
    if (!Layer::init()) return false;
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    // onTouchBegan claims every touch, and with swallowing on none of them reaches what lies under
    // the window.
    touches->onBegan = [this](eng::Touch& touch) { return onTouchBegan(touch.getLocation()); };
    touches->onMoved = [this](eng::Touch& touch) { onTouchMoved(touch.getLocation()); };
    touches->onEnded = [this](eng::Touch& touch) { onTouchEnded(touch.getLocation()); };
    addTouchListener(touches);
    registeFunc();
    guide02();
    return true;
}

// The callbacks hold a plain this, so both kinds of registration have to end with the window; a
// later notice would otherwise call into a destroyed object.
PveGuideWnd::~PveGuideWnd() {
    bus()->unregiste(this);
    bus()->unregisteParam(this);
}

void PveGuideWnd::registeFunc() {
    bus()->registe(DataChange::PveGuideDashAndHit, this, [this] { guide04(); });
    // The record has to point to a PveGuideDialog. It is read during the call and not kept, since
    // onTouchMoved passes the address of a local variable.
    bus()->registeParam(DataChange::PveGuideDialog, this, [this](void* record) {
        if (record) guideDialog(*static_cast<const PveGuideDialog*>(record));
    });
    bus()->registe(DataChange::PveGuideDialogClose, this, [this] { guideDialogClose(); });
    bus()->registe(DataChange::PveGuideSetUpAgain, this, [this] { guide02(); });
    bus()->registe(DataChange::PveGuideAimAgain, this, [this] { guide03(); });
    bus()->registe(DataChange::PveGuidePlayed, this, [this] { guide10(); });
}

// Sets the field up from nothing, both at the start and when the lesson is to be set up again.
void PveGuideWnd::guide02() {
    removeAllChildren();
    // The old arrow was destroyed with the other children. With null here showArrow builds a new
    // one at the next touch.
    _arrow = nullptr;
    const eng::Size win = eng::Director::get().getWinSize();
    if (auto ground = eng::Sprite::create(kBackground)) {
        ground->setAnchorPoint({0.5f, 0.5f});
        ground->setPosition({win.width / 2, win.height / 2});
        addChild(ground);
    }
    // Cleared before loading, so that a finger that fails to load leaves null, which the show and
    // hide methods check; the lesson then runs without it.
    _finger = nullptr;
    _fingerTimeline = nullptr;
    if (eng::Ptr<eng::Node> finger = eng::EffectLoader::load(kFingerFile)) {
        finger->setName(kFingerName);
        finger->setAnchorPoint({0, 0});
        finger->setPosition({0, 0});
        finger->setVisible(false);
        _finger = finger.get();
        _fingerTimeline = eng::EffectLoader::timelineOf(finger.get());
        addChild(finger, kFingerZ, kFingerTag);
    }
    // The touch handlers do their work only while _step has this value.
    _step = kStep;
    auto enemy = eng::Sprite::create(kEnemyPicture);
    auto hero = eng::Sprite::create(kHeroPicture);
    if (!enemy || !hero) {
        eng::log::error(kTag, "the launch lesson's heroes did not load");
        return;
    }
    enemy->setAnchorPoint({0.5f, 0.5f});
    enemy->setPosition(PveGuideAim::kEnemy);
    _enemy = enemy.get();
    addChild(enemy);
    hero->setAnchorPoint({0.5f, 0.5f});
    hero->setPosition(PveGuideAim::kHero);
    hero->setRotation(kHeroRotation);
    hero->setName("guideHero");
    hero->setVisible(true);
    _hero = hero.get();
    addChild(hero, kHeroZ);
    if (eng::Ptr<eng::Node> marker = eng::EffectLoader::load(kMarkerFile)) {
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(marker.get()))
            timeline->gotoFrameAndPlay(0, true);
        marker->setPosition(PveGuideAim::middle());
        addChild(marker, kMarkerZ);
    }
    _ring = nullptr;
    if (eng::Ptr<eng::Node> ring = eng::EffectLoader::load(kRingFile)) {
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(ring.get()))
            timeline->play(kRingClip, true);
        ring->setPosition(PveGuideAim::kHero);
        _ring = ring.get();
        addChild(ring, kRingZ);
    }
    guideDialog(kAimDialog);
    if (_finger) _finger->setPosition(PveGuideAim::kHero - kFingerFromHero);
    showDianShouZhiAnimation(kSlideClip);
}

// Repeats the aiming hint without rebuilding the field. The dialogue stands lower than the first
// time, at y = 600 instead of 800.
void PveGuideWnd::guide03() {
    _step = kStep;
    guideDialog(kAimAgainDialog);
    showDianShouZhiAnimation(kSlideClip);
}

void PveGuideWnd::showDianShouZhiAnimation(const std::string& clip) {
    if (!_finger || !_fingerTimeline) return;
    _finger->setVisible(true);
    _fingerTimeline->play(clip, true);
}

void PveGuideWnd::hideDianShouZhiAnimation() {
    if (_finger) _finger->setVisible(false);
}

bool PveGuideWnd::arrowShown() const {
    return _arrow && _arrow->isVisible();
}

// Builds the arrow at the first touch on the hero and reuses it afterwards. A call while it is
// already visible changes nothing.
void PveGuideWnd::showArrow() {
    if (!_arrow) {
        eng::Ptr<eng::NineSlice> arrow = eng::NineSlice::create(kArrowPicture);
        if (!arrow) return;
        const eng::Size picture = arrow->getOriginalSize();
        // Anchored at the middle of its lower edge, so that it stretches and turns around the hero
        // while its foot stays in place.
        arrow->setAnchorPoint({0.5f, 0});
        arrow->setPosition(_hero ? _hero->getPosition() : PveGuideAim::kHero);
        arrow->setPreferredSize({picture.width, picture.height / 2 + kArrowExtra});
        // The size at rest, from which onTouchMoved takes the width and to which a failed aim
        // returns. A picture 200 high gives 200 / 2 + 150 = 250.
        _arrowSize = arrow->getPreferredSize();
        _arrow = arrow.get();
        addChild(arrow, kArrowZ);
        return;
    }
    if (!_arrow->isVisible()) {
        _arrow->setPosition(_hero ? _hero->getPosition() : PveGuideAim::kHero);
        _arrow->setVisible(true);
    }
}

bool PveGuideWnd::onTouchBegan(eng::Vec2 at) {
    // Drags are measured from this point and not from the hero's centre, so it does not matter
    // where on the hero the finger lands.
    _touchStart = at;
    if (_step != kStep) return true;
    UICommonInterface::playEffectOfClickTollgateOrLabel();
    if (PveGuideAim::onHero(at)) {
        showArrow();
        if (getChildByTag(kDialogTag)) bus()->notification(DataChange::PveGuideDialogClose);
    } else if (_arrow) {
        // With the arrow hidden, the moves and the end of this touch are ignored: a drag has to
        // begin on the hero.
        _arrow->setVisible(false);
    }
    return true;
}

void PveGuideWnd::onTouchMoved(eng::Vec2 at) {
    if (_step != kStep || !arrowShown()) return;
    const eng::Vec2 drag = at - _touchStart;
    // A drag of (100, 100) is 141 long and makes the arrow 261 high.
    _arrow->setPreferredSize({_arrowSize.width, drag.length() + kArrowDragExtra});
    const float theta = std::atan2(drag.y, drag.x) * 180 / std::numbers::pi_v<float>;
    // Turns the angle of the drag into the arrow's rotation: straight up is 90 degrees and gives
    // 0, to the right is 0 degrees and gives 90, and the drag (100, 100) gives 45.
    _arrow->setRotation(90 - theta);
    eng::Node* dialog = getChildByName(kDialogName);
    // The hint to let go appears when the finger enters the hint zone. On leaving, it is hidden
    // and not removed, so coming back shows the same box instead of building one at each move.
    if (PveGuideAim::inZone(at, PveGuideAim::hintRect())) {
        if (!dialog) {
            PveGuideDialog release = kReleaseDialog;
            bus()->notificationParam(DataChange::PveGuideDialog, &release);
        } else if (!dialog->isVisible()) {
            dialog->setVisible(true);
        }
    } else if (dialog) {
        dialog->setVisible(false);
    }
}

void PveGuideWnd::onTouchEnded(eng::Vec2 at) {
    if (_step != kStep || !arrowShown()) return;
    // The release is judged by the aim rectangle, the hint above by another one. Outside the zone
    // the arrow goes back to its resting size and the player can try again.
    if (PveGuideAim::inZone(at, PveGuideAim::aimRect())) {
        bus()->notification(DataChange::PveGuideDashAndHit);
        if (_ring) _ring->setVisible(false);
        _arrow->setVisible(false);
        return;
    }
    _arrow->setPreferredSize(_arrowSize);
    _arrow->setVisible(false);
}

// Hides the hints, moves the hero for half a second and then plays the hit. The splash below does
// not wait for the move: it starts together with it.
void PveGuideWnd::guide04() {
    ++_dashes;
    hideDianShouZhiAnimation();
    bus()->notification(DataChange::PveGuideDialogClose);
    if (!_hero || !_enemy) return;
    // The dash and the splash finish later, when the window may be gone; their callbacks check
    // this weak pointer before they use it.
    eng::WeakPtr<PveGuideWnd> self(this);
    _hero->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kDashSeconds, kDashTo), eng::Call::create([self] {
             PveGuideWnd* wnd = self.get();
             if (!wnd) return;
             eng::Ptr<eng::Node> hit = eng::EffectLoader::load(kHitFile);
             eng::Timeline* timeline = hit ? eng::EffectLoader::timelineOf(hit.get()) : nullptr;
             if (!timeline) {
                 eng::log::error(kTag, "the lesson's hit {} did not load", kHitFile);
                 return;
             }
             const eng::Vec2 enemy = wnd->_enemy->getPosition();
             // Placed 124 to the left of the enemy and 80 above his upper edge: for a picture 200
             // high that is 100 + 80 = 180 above his centre.
             hit->setPosition({enemy.x - 124, enemy.y + wnd->_enemy->getContentSize().height / 2 + 80});
             timeline->setLastFrameCallFunc([] {
                 // The lesson is over; the card battle under it goes on.
                 if (!NoviceGuide::_guideOver) eng::Director::get().popScene();
             });
             timeline->gotoFrameAndPlay(0, false);
             wnd->addChild(hit);
         })}));
    eng::Ptr<eng::Node> splash = eng::EffectLoader::load(kSplash);
    auto* armature = dynamic_cast<eng::Armature*>(splash.get());
    // A splash that did not load or is no armature is left out; the dash is already running by
    // then.
    if (!armature) return;
    armature->setPosition(_enemy->getPosition());
    armature->getAnimation()->setMovementEventCallFunc(
        [self](eng::Armature* done, eng::MovementEventType type, const std::string&) {
            // The callback also reports the start of the clip, which must not remove the splash.
            // Any later event ends it and puts the landing effect in its place.
            if (type == eng::MovementEventType::Start) return;
            PveGuideWnd* wnd = self.get();
            done->runAction(eng::RemoveSelf::create());
            if (!wnd) return;
            eng::Ptr<eng::Node> land = eng::EffectLoader::load(kSplashLand);
            auto* landing = dynamic_cast<eng::Armature*>(land.get());
            // The name check keeps a second landing effect from being laid over one that is still
            // there.
            if (!landing || wnd->getChildByName(kSplashLandName)) return;
            landing->setPosition(wnd->_enemy->getPosition() + eng::Vec2{50, 50});
            landing->getAnimation()->playWithIndex(0);
            wnd->addChild(land, kLandZ, std::string(kSplashLandName));
        });
    armature->getAnimation()->playWithIndex(0);
    addChild(splash);
}

void PveGuideWnd::guide10() {
    PveDataInteract::getInstance()->sendPvePlayGuide();
    if (ChapterScene* chapters = ChapterScene::getInstance())
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
}

// Takes the former box away first, so at most one child carries the dialogue tag. The values are
// used up here, so the record need not outlive the call.
void PveGuideWnd::guideDialog(const PveGuideDialog& dialog) {
    removeChildByTag(kDialogTag);
    eng::Ptr<eng::NineSlice> box = eng::NineSlice::create(kDialogBox, kDialogInsets);
    if (!box) return;
    box->setPreferredSize({dialog.width, dialog.height});
    box->setAnchorPoint({0, 0});
    box->setPosition({dialog.x, dialog.y});
    box->setName(kDialogName);
    auto text = eng::Label::createWithTTF(csTipsCfg::getInstance()->getTips(dialog.tip), "yanTiJian2.ttf",
                                          kDialogTextSize, {dialog.width - 80, dialog.height - 90});
    text->setAnchorPoint({0, 0});
    text->setPosition({40, 40});
    text->setTextColor({255, 255, 255, 255});
    text->enableShadow({0, 0, 0, 255}, {2, -2}, 1);
    text->setLineSpacing(16);
    box->addChild(text);
    addChild(box, kDialogZ, kDialogTag);
}

void PveGuideWnd::guideDialogClose() {
    eng::Node* dialog = getChildByTag(kDialogTag);
    if (!dialog) return;
    // Tag and name go at once, although the box still fades for 0.3 seconds. Otherwise
    // onTouchMoved would find the fading box and take it for the hint to let go, and a new
    // dialogue would cut the fade short.
    dialog->setTag(eng::Node::kInvalidTag);
    dialog->setName("");
    dialog->runAction(eng::Sequence::create({eng::FadeOut::create(kDialogFade), eng::RemoveSelf::create()}));
}

PveGuideScene* PveGuideScene::getInstance() {
    if (!current()) {
        eng::Ptr<PveGuideScene> scene = eng::createNode<PveGuideScene>();
        if (!scene) return nullptr;
        // The shared pointer does not own the scene, so this holds it until the end of the frame.
        // A caller has to show it within that time, or it is destroyed and the next call builds
        // another.
        eng::Director::get().keepUntilFrameEnd(scene);
        current() = scene.get();
    }
    return current();
}

PveGuideScene* PveGuideScene::peek() {
    return current();
}

PveGuideScene::~PveGuideScene() {
    // The comparison matters for a scene whose init failed: it was not stored, so its end must not
    // clear the pointer to another one.
    if (current() == this) current() = nullptr;
}

bool PveGuideScene::init() {
    if (!Scene::init()) return false;
    setName("pveGuideScene");
    eng::Ptr<PveGuideWnd> window = PveGuideWnd::create();
    if (!window) return false;
    _window = window.get();
    addChild(window, 1);
    eng::Ptr<GuideOperate> lesson = GuideOperate::create();
    if (!lesson) return false;
    // Above the window at 1, so what the lesson draws covers the field. It is in the scene before
    // its action and its guide are started.
    addChild(lesson, 2);
    lesson->startAction();
    lesson->playGuideOnce();
    return true;
}
