/*
 * Plays the star advance show as a chain of timed steps, each of which starts the next. show()
 * places the star row, makes the layer visible and, in the rich form, hangs the whole timetable on
 * the old picture as one action sequence; the plain form goes straight to armatureStage(). From
 * there both forms share one path: the first burst's end event calls lightRow(), each star's end
 * event lights the next slot, and a last delay calls onDone(). A tap calls onDone() too, so it is
 * the single exit that clears the run's state and hands control back through the stored callback.
 * Late callbacks hold the layer weakly, and the burst and star handlers also check that it is
 * still visible before going on.
 */
#include "features/heroes/star/AdvanceAnmLayer.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "ui/GameTools.h"
#include "ui/UIShowMgr.h"

#include <array>

namespace {

constexpr const char* kArmA = "tx_shengXingA.csb";
constexpr const char* kArmB = "tx_shengXingB.csb";
constexpr const char* kArmY = "tx_shengXingY.csb";
constexpr const char* kArmStar = "tx_xingXingFang.csb";
constexpr const char* kStarBackground = "fbBeiXingHui.png";
// Draw order from back to front: the old picture (added without a z), the glow, the bursts, the
// star backgrounds, the stars, the new or plain picture, and the flying items on top.
constexpr int kArmZ = 100;
constexpr int kBgZ = 101;
constexpr int kStarZ = 102;
constexpr int kItemZ = 100001;
constexpr int kNewZ = 10001;
constexpr int kGlowZ = 1;
constexpr float kRowAbove = 300;
constexpr float kRowGap = 30;
// Marks the flying items among the layer's children, which is how flyItems() finds them again
// without keeping pointers.
constexpr int kFlightTag = 4711;
// Start of the old picture. The swing in show() moves it by (209, -306.5), so it comes to rest at
// (360, 540), the point where every flight ends as well. These are literal coordinates, not
// derived from the window size, so the start, the swing and the flight table must be changed
// together.
const eng::Vec2 kOldAt{151, 846.5f};
const eng::Vec2 kFlightEnd{360, 540};

// Returns null when the armature cannot be built, and the users of these pointers test for that.
// The layer owns the armature as its parent; the returned pointer only refers to it.
eng::Armature* addArmature(eng::Node* layer, const char* file, eng::Vec2 at, int z) {
    eng::Ptr<eng::Armature> armature = eng::Armature::create(eng::ArmatureDataManager::armatureName(file));
    if (!armature) return nullptr;
    armature->setPosition(at);
    armature->setVisible(false);
    layer->addChild(armature, z);
    return armature.get();
}

void stopAndHide(eng::Armature* armature) {
    if (!armature) return;
    armature->getAnimation()->stop();
    armature->setVisible(false);
}

// One item's curve: the start is absolute, while the displacement and both control points are
// relative to it. For the third entry, (144, 970) plus (216, -430) gives (360, 540).
struct Flight {
    eng::Vec2 from;
    float seconds;
    // The displacement comes first here, but BezierBy takes it last, after the two control points;
    // flyItems() reorders them.
    eng::Vec2 by, c1, c2;
};
// The soul stone twice (top, bottom), then the four pieces of equipment (top left, top right, bottom left,
// bottom right); every curve ends at the screen's centre.
constexpr std::array<Flight, 6> kFlights = {{
    {{360, 970}, 1.0f, {0, -430}, {0, 250}, {300, -430}},
    {{360, 110}, 0.5f, {0, 430}, {-250, 0}, {-250, 430}},
    {{144, 970}, 0.6f, {216, -430}, {-200, 0}, {-20, -430}},
    {{576, 970}, 0.9f, {-216, -430}, {-300, 0}, {-320, -430}},
    {{144, 110}, 0.4f, {216, 430}, {0, -100}, {216, -100}},
    {{576, 110}, 0.7f, {-216, 430}, {100, 0}, {100, 430}},
}};
} // namespace

eng::Ptr<AdvanceAnmLayer> AdvanceAnmLayer::create() {
    return eng::createNode<AdvanceAnmLayer>();
}

// Builds every lasting node once, hidden, so that show() only has to place and start them. The
// pictures of a rich run are the exception: show() creates them and onDone() removes them.
bool AdvanceAnmLayer::init() {
    const eng::Size screen = eng::Director::get().getWinSize();
    if (!initWithColor(eng::Color4(0, 0, 0, kDim), screen)) return false;
    eng::Ptr<eng::TouchListener> touches = eng::TouchListener::create();
    // Claiming and swallowing each touch keeps taps from reaching what lies below while the show
    // runs; the release ends the run.
    touches->setSwallowTouches(true);
    touches->onBegan = [](eng::Touch&) { return true; };
    eng::WeakPtr<AdvanceAnmLayer> self(this);
    touches->onEnded = [self](eng::Touch&) {
        if (AdvanceAnmLayer* layer = self.get()) layer->onDone();
    };
    _touches = touches.get();
    addTouchListener(touches);

    auto& data = eng::ArmatureDataManager::get();
    // The armature data must be registered before addArmature() builds from it, and it is released
    // again only after the last of the armatures exists.
    for (const char* file : {kArmA, kArmB, kArmY, kArmStar})
        data.addArmatureFileInfo(file);
    const eng::Vec2 burst{screen.width / 2, screen.height / 2 - 212};
    _a = addArmature(this, kArmA, burst, kArmZ);
    _b = addArmature(this, kArmB, burst, kArmZ);
    _y = addArmature(this, kArmY, burst, kArmZ);
    for (int i = 0; i < kSlots; ++i) {
        eng::Ptr<eng::ImageView> bg = eng::ImageView::create(GameTools::checkedSpriteName(kStarBackground));
        bg->setScale(kStarScale);
        bg->setVisible(false);
        addChild(bg, kBgZ);
        _starBg[i] = bg.get();
        _starArm[i] = addArmature(this, kArmStar, {}, kStarZ);
        if (_starArm[i]) _starArm[i]->setScale(kStarScale);
    }
    // The content size is taken at scale 1, so the scale is applied by hand. An image 50 wide
    // gives a step of 60, and with the gap of 30 neighbouring slots stand 90 apart. One background
    // is enough to measure, as all slots use the same image.
    _slotStep = _starBg[0]->getContentSize().width * kStarScale;
    for (const char* file : {kArmA, kArmB, kArmY, kArmStar})
        data.removeArmatureFileInfo(file);

    eng::Ptr<eng::ImageView> picture = eng::ImageView::create();
    picture->setPosition(screen.width / 2, screen.height / 2 - 100);
    picture->setVisible(false);
    addChild(picture, kNewZ);
    _picture = picture.get();
    // The base class is called directly so that the layer starts hidden without touching the list
    // of shown windows. The touch listener must then be disabled by hand, since the override that
    // normally does so is bypassed.
    eng::ColorLayer::setVisible(false);
    _touches->setEnabled(false);
    return true;
}

// Keeps three things in step: drawing, touch handling and the entry in the list of shown windows.
// Hiding goes through peekInstance(), which may give null, so it also works when there is no list.
void AdvanceAnmLayer::setVisible(bool visible) {
    eng::ColorLayer::setVisible(visible);
    if (_touches) _touches->setEnabled(visible);
    if (visible)
        UIShowMgr::getInstance()->setCurUIType(UIShowType::AdvanceAnm, this, true);
    else if (UIShowMgr* list = UIShowMgr::peekInstance())
        list->removeUIType(UIShowType::AdvanceAnm, this, true);
}

// Places all the slots, also those beyond rowLength; lightRow() later shows only the backgrounds
// that belong to the row. With an even length of 4 the first slot lies one and a half steps left
// of the centre and the fourth as far to the right.
void AdvanceAnmLayer::correctStarPos(int rowLength) {
    const eng::Size screen = eng::Director::get().getWinSize();
    const float y = screen.height / 2 + kRowAbove;
    const float x0 =
        rowLength % 2 == 1
            ? screen.width / 2 - (_slotStep + kRowGap) * static_cast<float>(rowLength) / 2
            : screen.width / 2 - (_slotStep / 2 + kRowGap / 2) * static_cast<float>(rowLength - 1);
    for (int l = 0; l < kSlots; ++l) {
        const eng::Vec2 at{x0 + (_slotStep + kRowGap) * static_cast<float>(l), y};
        _starBg[l]->setPosition(at);
        if (_starArm[l]) _starArm[l]->setPosition(at);
    }
}

eng::Vec2 AdvanceAnmLayer::slotPosition(int slot) const {
    return slot >= 0 && slot < kSlots ? _starBg[slot]->getPosition() : eng::Vec2{};
}

bool AdvanceAnmLayer::slotShown(int slot) const {
    return slot >= 0 && slot < kSlots && _starBg[slot]->isVisible();
}

// Lit means that the star's armature is showing; a slot whose armature could not be built never
// counts as lit.
bool AdvanceAnmLayer::slotLit(int slot) const {
    return slot >= 0 && slot < kSlots && _starArm[slot] && _starArm[slot]->isVisible();
}

// Start a run only when the previous one has ended, because the callback and the picture pointers
// are overwritten here. The layer must be visible before any stage starts: the burst and star
// handlers and onDone() do nothing on a hidden layer.
void AdvanceAnmLayer::show(const std::string& picture, int rowLength, int stars, int mode,
                           const std::vector<std::string>& pictures, eng::Vec2 anchorNew, eng::Vec2 anchorOld,
                           std::function<void()> done) {
    correctStarPos(rowLength);
    _rowLength = rowLength;
    _stars = stars;
    _done = std::move(done);
    setVisible(true);
    // A rich request with fewer than seven pictures is played in the plain form, so the indices 0
    // to 6 used below always exist.
    if (mode != kRich || pictures.size() < 7) {
        _pictureName = picture;
        _picture->setAnchorPoint(anchorNew);
        _picture->loadTexture(GameTools::checkedSpriteName(picture));
        _picture->setScale(kItemScale);
        _picture->setVisible(true);
        armatureStage();
        return;
    }
    _pictures = pictures;
    const eng::Size screen = eng::Director::get().getWinSize();
    // Items: the soul stone twice, then the four equipment stems.
    for (std::size_t i = 0; i < kFlights.size(); ++i) {
        // Only the equipment entries are stems and get the ending added; the soul stone's entry is
        // a full name. Items 2 to 5 take pictures 0 to 3.
        const std::string name = i < 2 ? pictures[4] : pictures[i - 2] + ".png";
        eng::Ptr<eng::ImageView> item = eng::ImageView::create(GameTools::checkedSpriteName(name));
        item->setScale(kItemScale);
        item->setPosition(kFlights[i].from);
        item->setVisible(false);
        item->setTag(kFlightTag);
        // Both the creation order and the z rise with i, so flyItems() meets the items in the
        // order of kFlights.
        addChild(item, kItemZ + static_cast<int>(i));
    }
    eng::Ptr<eng::ImageView> old = eng::ImageView::create(GameTools::checkedSpriteName(pictures[5]));
    old->setAnchorPoint(anchorOld);
    old->setPosition(kOldAt);
    addChild(old);
    _old = old.get();
    eng::Ptr<eng::ImageView> fresh = eng::ImageView::create(GameTools::checkedSpriteName(pictures[6]));
    fresh->setAnchorPoint(anchorNew);
    fresh->setPosition(screen.width / 2, screen.height / 2 - 100);
    // The small start scale belongs to reveal(), which multiplies it by 15: 0.1 becomes 1.5, the
    // same as kItemScale.
    fresh->setScale(0.1f);
    fresh->setOpacity(0);
    addChild(fresh, kNewZ);
    _new = fresh.get();
    // Loaded now but attached only in reveal(); until then the member pointer alone keeps it
    // alive.
    _glow = eng::EffectLoader::load(kGlowFile);
    if (_glow) _glow->setPosition(screen.width / 2, screen.height / 2 - 100);

    eng::WeakPtr<AdvanceAnmLayer> self(this);
    auto step = [self](void (AdvanceAnmLayer::*fn)()) {
        return eng::Call::create([self, fn] {
            if (AdvanceAnmLayer* layer = self.get()) (layer->*fn)();
        });
    };
    // The items start at 0.45 s, the new picture at 1.35 s and the bursts at 2.05 s. The wait of
    // 0.9 s lets all flights but the first, which takes 1.0 s, land before the reveal. The old
    // picture is faded out and not removed, because the later steps still run on it.
    _old->runAction(eng::Sequence::create(
        {eng::BezierBy::create(0.45f, {-100, 0}, {0, -306.5f}, {209, -306.5f}),
         step(&AdvanceAnmLayer::flyItems), eng::Delay::create(0.9f), step(&AdvanceAnmLayer::reveal),
         eng::FadeOut::create(0.2f), eng::Delay::create(0.5f), step(&AdvanceAnmLayer::armatureStage)}));
    _old->runAction(eng::ScaleTo::create(0.45f, kItemScale));
}

// Launches the items that still wait hidden, the n-th one along the n-th curve. Each spins,
// shrinks to 0.3 and removes itself on arrival, which also ends its endless rotation.
void AdvanceAnmLayer::flyItems() {
    std::size_t i = 0;
    for (const auto& child : getChildren()) {
        if (child->getTag() != kFlightTag || child->isVisible() || i >= kFlights.size()) continue;
        const Flight& flight = kFlights[i++];
        child->setVisible(true);
        child->runAction(eng::Forever::create(eng::RotateBy::create(0.4f, 180)));
        child->runAction(eng::ScaleTo::create(flight.seconds, 0.3f));
        child->runAction(
            eng::Sequence::create({eng::BezierBy::create(flight.seconds, flight.c1, flight.c2, flight.by),
                                   eng::RemoveSelf::create(true)}));
    }
}

void AdvanceAnmLayer::reveal() {
    if (_new) {
        _new->runAction(eng::FadeIn::create(0.7f));
        _new->runAction(eng::ScaleBy::create(0.5f, 15.0f));
    }
    // The glow may be missing, and it is attached only while it has no parent. It goes behind the
    // new picture and plays once from its first frame.
    if (_glow && !_glow->getParent()) {
        addChild(_glow, kGlowZ);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(_glow.get()))
            timeline->gotoFrameAndPlay(0, false);
    }
}

void AdvanceAnmLayer::armatureStage() {
    // Without the first burst there is no end event to wait for, so the row is lit at once and the
    // run still reaches its end.
    if (!_a) {
        lightRow();
        return;
    }
    _a->setVisible(true);
    eng::WeakPtr<AdvanceAnmLayer> self(this);
    _a->getAnimation()->setMovementEventCallFunc(
        [self](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            // Any event other than the start means the burst has played through; stopping it here
            // keeps it from going round again. A tap may have hidden the layer meanwhile, in which
            // case nothing further is started.
            if (type == eng::MovementEventType::Start) return;
            a->getAnimation()->stop();
            AdvanceAnmLayer* layer = self.get();
            if (!layer || !layer->isVisible()) return;
            layer->lightRow();
            if (layer->_b) {
                layer->_b->setVisible(true);
                layer->_b->getAnimation()->setMovementEventCallFunc(
                    [](eng::Armature* b, eng::MovementEventType t, const std::string&) {
                        if (t != eng::MovementEventType::Start) b->getAnimation()->stop();
                    });
                layer->_b->getAnimation()->playWithIndex(0);
            }
            if (layer->_y) {
                layer->_y->getAnimation()->setMovementEventCallFunc(
                    [](eng::Armature* y, eng::MovementEventType t, const std::string&) {
                        if (t != eng::MovementEventType::Start) y->getAnimation()->stop();
                    });
                layer->_y->getAnimation()->playWithIndex(0);
            }
        });
    _a->getAnimation()->playWithIndex(0);
}

void AdvanceAnmLayer::lightRow() {
    for (int i = 0; i < kSlots; ++i)
        _starBg[i]->setVisible(i < _rowLength);
    lightStar(0);
}

// Lights one slot and, at its end event, calls itself for the next. With 3 stars, slots 0 to 2
// light in turn and the call for slot 3 starts the closing delay; with 0 stars that delay starts
// at once. A missing armature also ends the chain there, so the run cannot hang on it.
void AdvanceAnmLayer::lightStar(int slot) {
    eng::WeakPtr<AdvanceAnmLayer> self(this);
    if (slot >= _stars || slot >= kSlots || !_starArm[slot]) {
        // The delay runs on the layer itself, so the stopAllActions() in onDone() cancels it after
        // a tap. Otherwise it could cut short a run started soon afterwards.
        runAction(eng::Sequence::create({eng::Delay::create(kDoneDelay), eng::Call::create([self] {
                                             if (AdvanceAnmLayer* layer = self.get()) layer->onDone();
                                         })}));
        return;
    }
    eng::Armature* star = _starArm[slot];
    star->setVisible(true);
    star->getAnimation()->setMovementEventCallFunc(
        [self, slot](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Start) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            AdvanceAnmLayer* layer = self.get();
            if (layer && layer->isVisible()) layer->lightStar(slot + 1);
        });
    star->getAnimation()->playWithIndex(0, -1, 0);
}

void AdvanceAnmLayer::onDone() {
    // A tap and the closing delay can both lead here; whichever comes second finds the layer
    // hidden and returns, so the callback runs once per run.
    if (!isVisible()) return;
    for (int i = 0; i < kSlots; ++i) {
        _starBg[i]->setVisible(false);
        if (_starArm[i]) {
            _starArm[i]->stopAllActions();
            // The handler is taken off before the star is stopped, so that stopping it cannot
            // light the next slot.
            _starArm[i]->getAnimation()->setMovementEventCallFunc(nullptr);
            stopAndHide(_starArm[i]);
        }
    }
    stopAndHide(_a);
    stopAndHide(_b);
    _picture->setVisible(false);
    stopAllActions();
    // The plain form never sets these pictures, hence the tests. The pointers are cleared
    // afterwards because the removed nodes must not be used again.
    if (_old) _old->removeFromParent();
    if (_new) _new->removeFromParent();
    if (_glow && _glow->getParent()) _glow->removeFromParent();
    _old = nullptr;
    _new = nullptr;
    _glow = nullptr;
    setVisible(false);
    setIsPlayed(true);
    // The callback comes last, when the layer is already hidden and the played flag set. It is
    // moved out of the member first, so a callback that calls show() can store a new one without
    // having it erased here.
    std::function<void()> done = std::move(_done);
    _done = nullptr;
    if (done) done();
}
