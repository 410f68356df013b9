/*
 * Steps a recruit animation through its stages by means of visibility flags. Building happens
 * once, in init, and leaves the whole layer hidden. setTargetImg then supplies the picture and
 * show starts the burst and sparks; the burst's movement callback hides the burst and hands over
 * to the ring. A touch leads to resetState, which puts the layer back in its hidden state for the
 * next show. An armature that could not be created stays null, and the other steps skip it.
 */
#include "features/heroes/newhero/SynHeroSuccAnmLayer.h"

#include "engine/anim/Armature.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace {

struct Part {
    const char* file;
    int z;
};
// Local z orders: burst 1 and ring 2 lie under the picture at 3, and sparks at 5 lie over it.
constexpr Part kBurst{"tx_zhaoMuA.csb", 1};
constexpr Part kRing{"tx_zhaoMuB.csb", 2};
constexpr int kTargetZ = 3;
constexpr Part kSparks{"tx_zhaoMuC.csb", 5};

// A hidden armature of the file at the centre of the screen; its data is dropped once it exists.
eng::Armature* addArmature(eng::Node* layer, const Part& part, eng::Vec2 centre) {
    auto& data = eng::ArmatureDataManager::get();
    data.addArmatureFileInfo(part.file);
    eng::Ptr<eng::Armature> armature =
        eng::Armature::create(eng::ArmatureDataManager::armatureName(part.file));
    // Runs before the null check, so the file's data is also dropped when no armature could be
    // made.
    data.removeArmatureFileInfo(part.file);
    if (!armature) return nullptr;
    armature->setPosition(centre);
    armature->setVisible(false);
    layer->addChild(armature, part.z);
    return armature.get();
}

// Hiding comes before stopping: the burst's callback ignores a hidden burst, so an event raised by
// the stop cannot start the ring.
void hideAndStop(eng::Armature* armature) {
    if (!armature) return;
    armature->setVisible(false);
    armature->getAnimation()->stop();
}

} // namespace

eng::Ptr<SynHeroSuccAnmLayer> SynHeroSuccAnmLayer::create() {
    eng::Ptr<SynHeroSuccAnmLayer> layer(new (std::nothrow) SynHeroSuccAnmLayer());
    if (!layer || !layer->init()) return nullptr;
    return layer;
}

bool SynHeroSuccAnmLayer::init() {
    const eng::Size screen = eng::Director::get().getWinSize();
    if (!initWithColor(eng::Color4(0, 0, 0, kDim), screen)) return false;
    eng::Ptr<eng::TouchListener> touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onBegan = [](eng::Touch&) { return true; };
    eng::WeakPtr<SynHeroSuccAnmLayer> self(this);
    touches->onEnded = [self](eng::Touch&) {
        if (SynHeroSuccAnmLayer* layer = self.get()) layer->resetState();
    };
    _touches = touches.get();
    addTouchListener(touches);

    const eng::Vec2 centre{screen.width / 2, screen.height / 2};
    _burst = addArmature(this, kBurst, centre);
    _ring = addArmature(this, kRing, centre);
    _sparks = addArmature(this, kSparks, centre);
    eng::Ptr<eng::ImageView> target = eng::ImageView::create();
    target->setPosition(centre);
    target->setScale(kPictureScale);
    target->setVisible(false);
    addChild(target, kTargetZ);
    _target = target.get();
    setVisible(false);
    return true;
}

void SynHeroSuccAnmLayer::setTargetImg(const std::string& picture, eng::Vec2 anchor) {
    _targetPicture = picture;
    _target->loadTexture(picture);
    _target->setVisible(true);
    _target->setAnchorPoint(anchor);
}

void SynHeroSuccAnmLayer::show() {
    setVisible(true);
    if (_burst) {
        _burst->setVisible(true);
        _burst->getAnimation()->playWithIndex(0);
        eng::WeakPtr<SynHeroSuccAnmLayer> self(this);
        // This is the one place that starts the ring, so without a burst no ring appears. The
        // visibility test lets the handover happen once per show, even if further events follow.
        _burst->getAnimation()->setMovementEventCallFunc(
            [self](eng::Armature* burst, eng::MovementEventType type, const std::string&) {
                SynHeroSuccAnmLayer* layer = self.get();
                if (!layer || type == eng::MovementEventType::Start || !burst->isVisible()) return;
                hideAndStop(burst);
                if (layer->isVisible() && layer->_ring) {
                    layer->_ring->setVisible(true);
                    layer->_ring->getAnimation()->playWithIndex(0);
                }
            });
    }
    if (_sparks) {
        _sparks->setVisible(true);
        _sparks->getAnimation()->playWithIndex(0);
    }
}

// The picture keeps its own visible flag and texture and disappears only with the layer, so a
// later show without setTargetImg brings the same picture back.
void SynHeroSuccAnmLayer::resetState() {
    hideAndStop(_burst);
    hideAndStop(_ring);
    hideAndStop(_sparks);
    setVisible(false);
}

void SynHeroSuccAnmLayer::setVisible(bool visible) {
    eng::ColorLayer::setVisible(visible);
    if (_touches) _touches->setEnabled(visible);
}
