/*
 * Sends icons flying one by one into a target node, which pops at each arrival. The target and any
 * parent other than the running scene are set first, then the images, then start() is called.
 * showImg() launches one image and schedules the next, while the end of a flight calls arrive();
 * the arrival of the last index leads to stop(). The images hang on the parent, not on the effect,
 * so stop() has to remove them itself.
 */
#include "ui/widgets/ActWithMenuWnd.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {
constexpr float kPopScale = 1.1f;
constexpr float kPopUpSeconds = 0.1f;
constexpr float kPopDownSeconds = 0.05f;
constexpr float kFlightEndScale = 0.5f;
constexpr float kFlightTurn = -360;
} // namespace

eng::Ptr<ActWithMenuWnd> ActWithMenuWnd::create() {
    return eng::createNode<ActWithMenuWnd>();
}

bool ActWithMenuWnd::init() {
    // Transparent and without size: the layer is there to carry the timing actions, not to be
    // seen.
    return eng::ColorLayer::initWithColor({0, 0, 0, 0}, {0, 0});
}

void ActWithMenuWnd::setTargetMenuItem(eng::Node* target, eng::Vec2 position,
                                       eng::Ptr<eng::FiniteTimeAction> pop) {
    _target = eng::WeakPtr<eng::Node>(target);
    if (!target) return;
    _targetPosition = position;
    _pop = pop ? pop
               : eng::Ptr<eng::FiniteTimeAction>(
                     eng::Sequence::create({eng::ScaleTo::create(kPopUpSeconds, kPopScale),
                                            eng::ScaleTo::create(kPopDownSeconds, 1.0f)}));
}

void ActWithMenuWnd::setImgs(std::vector<std::pair<eng::Ptr<eng::Node>, eng::Vec2>> images) {
    // setParentNode() has to come before this call, because the images are added to the parent
    // here.
    if (!_parent) _parent = eng::WeakPtr<eng::Node>(eng::Director::get().getRunningScene());
    _images = std::move(images);
    for (auto& [image, position] : _images) {
        image->setVisible(false);
        image->setPosition(position);
        if (eng::Node* parent = _parent.get()) parent->addChild(image, kImageZ);
    }
    // A stable sort keeps images with equal x in the order given. The index that showImg() and
    // arrive() use is the place after this sort.
    std::stable_sort(_images.begin(), _images.end(),
                     [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
}

void ActWithMenuWnd::start() {
    eng::Node* parent = _parent.get();
    if (!parent || !_target || !_pop) return;
    if (!getParent()) parent->addChild(eng::Ptr<eng::Node>(this));
    showImg(0);
}

void ActWithMenuWnd::showImg(size_t n) {
    if (n >= _images.size()) return;
    eng::Node* image = _images[n].first.get();
    // The flight time follows from the distance: 250 points at 500 points per second take 0.5 s.
    const float seconds = image->getPosition().distance(_targetPosition) / kFlightSpeed;
    image->setVisible(true);
    eng::WeakPtr<ActWithMenuWnd> self(this);
    image->runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::ExponentialIn,
                           eng::Parallel::create({eng::RotateBy::create(seconds, kFlightTurn),
                                                  eng::MoveTo::create(seconds, _targetPosition),
                                                  eng::ScaleTo::create(seconds, kFlightEndScale)})),
         eng::Call::create([self, n] {
             if (ActWithMenuWnd* effect = self.get()) effect->arrive(n);
         })}));
    // The wait runs on the effect and not on the image, so the next image leaves 0.15 s after this
    // one even if this one is still flying.
    runAction(eng::Sequence::create({eng::Delay::create(kNextImageDelay), eng::Call::create([self, n] {
                                         if (ActWithMenuWnd* effect = self.get()) effect->showImg(n + 1);
                                     })}));
}

void ActWithMenuWnd::arrive(size_t n) {
    _images[n].first->setVisible(false);
    eng::Node* target = _target.get();
    if (!target) return;
    // Only the pop starts over; whatever else the target runs goes on until the effect stops.
    if (eng::Action* running = _runningPop.get()) target->stopAction(running);
    // A pop that was cut short leaves the target partly scaled; the next one starts from 1 again.
    target->setScale(1.0f);
    // A copy is run, and _pop stays as the pattern for later arrivals.
    eng::Ptr<eng::Action> pop = _pop->clone();
    if (n + 1 == _images.size()) {
        eng::WeakPtr<ActWithMenuWnd> self(this);
        pop = eng::Sequence::create(
            {eng::Ptr<eng::FiniteTimeAction>(static_cast<eng::FiniteTimeAction*>(pop.get())),
             eng::Call::create([self] {
                 if (ActWithMenuWnd* effect = self.get()) effect->stop();
             })});
    }
    _runningPop = eng::WeakPtr<eng::Action>(target->runAction(pop));
}

void ActWithMenuWnd::stop() {
    // Leaving the parent may drop the last other reference, so this one keeps the effect alive
    // until the method ends.
    eng::Ptr<ActWithMenuWnd> keep(this);
    if (eng::Node* target = _target.get()) target->stopAllActions();
    for (auto& [image, position] : _images) {
        image->stopAllActions();
        image->removeFromParent();
    }
    removeFromParent();
}
