/*
 * Collects the blood bars visited in a frame and draws them together when the pass itself is
 * visited. BloodBar::visit looks for a pass with of and hands the bar to note; visit then calls
 * drawInPlace on each noted bar, under the transform noted with it. Passes join a shared list in
 * onEnter and leave it in onExit.
 */
#include "battle/items/BarPass.h"

#include "battle/items/BloodBar.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {
// The passes in a running scene: a battle has one.
std::vector<BarPass*>& passes() {
    static std::vector<BarPass*> running;
    return running;
}
} // namespace

eng::Ptr<BarPass> BarPass::create() {
    return eng::createNode<BarPass>();
}

BarPass::BarPass() = default;

BarPass::~BarPass() {
    std::erase(passes(), this);
}

void BarPass::onEnter() {
    eng::Node::onEnter();
    if (std::find(passes().begin(), passes().end(), this) == passes().end()) passes().push_back(this);
}

void BarPass::onExit() {
    std::erase(passes(), this);
    _noted.clear();
    eng::Node::onExit();
}

BarPass* BarPass::of(const eng::Node& bar) {
    const eng::Node* body = bar.getParent();
    const eng::Node* field = body ? body->getParent() : nullptr;
    if (!field) return nullptr;
    // The body's order must be strictly lower than the pass's, so that its bar is noted before the
    // pass draws.
    for (BarPass* pass : passes())
        if (pass->getParent() == field && pass->isVisible() &&
            body->getLocalZOrder() < pass->getLocalZOrder())
            return pass;
    return nullptr;
}

void BarPass::note(BloodBar& bar, const eng::Affine& parentTransform, uint32_t parentFlags) {
    // Notes of a frame whose pass was not drawn (the field was drawn without it) are not drawn later.
    const uint64_t frame = eng::Director::get().getFrameCount();
    if (frame != _frame) {
        _noted.clear();
        _frame = frame;
    }
    _noted.push_back({eng::Ptr<BloodBar>(&bar), parentTransform, parentFlags});
}

void BarPass::visit(eng::Renderer& renderer, const eng::Affine&, uint32_t) {
    // Moving the notes out first keeps the loop's list apart from _noted and releases the bars on
    // return.
    std::vector<Noted> noted = std::move(_noted);
    _noted.clear();
    if (_frame != eng::Director::get().getFrameCount()) return;
    for (Noted& n : noted)
        n.bar->drawInPlace(renderer, n.transform, n.flags);
}
