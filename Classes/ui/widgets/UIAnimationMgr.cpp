/*
 * Creates effect nodes and plays them as armatures or through a timeline, depending on what the
 * file yields. load hands out a node without recording it; loadWithFile also records its kind and
 * a weak pointer, and playFrame needs that record. The two maps are written and erased together,
 * so a file is in both or in neither. Whoever asks for a node has to hold it, since the weak
 * pointer doesn't.
 */
#include "ui/widgets/UIAnimationMgr.h"

#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"

namespace {

void onMovementEnd(eng::Armature& armature, UIAnimationMgr::Callback onEnd) {
    // Without a callback the armature's present handler stays in place.
    if (!onEnd) return;
    armature.getAnimation()->setMovementEventCallFunc(
        [onEnd](eng::Armature*, eng::MovementEventType type, const std::string&) {
            // A looping movement reports each round, so the callback can run many times.
            if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
                onEnd();
        });
}

// The node's timeline, started on it under the effect tag when it has none yet.
eng::Timeline* timelineOn(eng::Node& node, const std::string& file) {
    if (eng::Timeline* running = eng::EffectLoader::timelineOf(&node)) return running;
    eng::Ptr<eng::Timeline> timeline = eng::Timeline::create(file);
    if (!timeline) return nullptr;
    timeline->setTag(eng::EffectLoader::TimelineTag);
    node.runAction(timeline);
    // The local pointer ends here; the node holds the action it runs.
    return timeline.get();
}

// Effects are drawn around their middle: a timeline node is centred on its position like an armature.
eng::Ptr<eng::Node> effectNode(const std::string& file) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    if (node) node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

} // namespace

eng::Ptr<eng::Node> UIAnimationMgr::load(const std::string& file, bool play, bool removeAfter,
                                         Callback onEnd) {
    eng::Ptr<eng::Node> node = effectNode(file);
    // The cast gives null for a null node too, so a failed load passes through both branches
    // untouched.
    if (auto* armature = dynamic_cast<eng::Armature*>(node.get())) {
        if (play) armature->getAnimation()->playWithIndex(0);
        onMovementEnd(*armature, std::move(onEnd));
    } else if (node) {
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(node.get())) {
            if (play) timeline->gotoFrameAndPlay(0, true);
            if (onEnd) timeline->setAnimationEndCallback(file, std::move(onEnd));
        }
    }
    // This also drops a loadWithFile record of the same file.
    if (removeAfter) remove(file);
    return node;
}

eng::Ptr<eng::Node> UIAnimationMgr::loadWithFile(const std::string& file) {
    eng::Ptr<eng::Node> node = effectNode(file);
    if (!node) return nullptr;
    const auto known = _nodes.find(file);
    // The first living node keeps the record: a second call returns a new node of its own, but
    // playFrame goes on driving the first.
    if (known != _nodes.end() && !known->second.expired()) return node;
    _kinds[file] = dynamic_cast<eng::Armature*>(node.get()) ? Kind::Armature : Kind::Timeline;
    _nodes[file] = eng::WeakPtr<eng::Node>(node);
    return node;
}

bool UIAnimationMgr::isCached(const std::string& file) const {
    const auto it = _nodes.find(file);
    return it != _nodes.end() && !it->second.expired();
}

bool UIAnimationMgr::playFrame(const std::string& file, const std::string& animation, bool loop,
                               bool removeAfter, Callback onEnd) {
    const auto kind = _kinds.find(file);
    const auto entry = _nodes.find(file);
    if (kind == _kinds.end() || entry == _nodes.end()) return false;
    // The strong pointer holds the node until playFrame returns.
    eng::Ptr<eng::Node> node = entry->second.lock();
    if (!node) {
        // Its node was destroyed: the entry goes, and nothing plays.
        _kinds.erase(kind);
        _nodes.erase(entry);
        return false;
    }
    if (kind->second == Kind::Armature) {
        // The kind was recorded from a dynamic_cast of this same node, which is what allows the
        // unchecked cast.
        auto* armature = static_cast<eng::Armature*>(node.get());
        const int loopFlag = loop ? 1 : 0;
        if (animation.empty())
            armature->getAnimation()->playWithIndex(0, -1, loopFlag);
        else
            armature->getAnimation()->play(animation, -1, loopFlag);
        onMovementEnd(*armature, std::move(onEnd));
    } else if (eng::Timeline* timeline = timelineOn(*node, file)) {
        if (animation.empty())
            timeline->gotoFrameAndPlay(0, loop);
        else
            timeline->play(animation, loop);
        if (onEnd) timeline->setAnimationEndCallback(animation, std::move(onEnd));
    }
    // The node itself plays on, but a further playFrame returns false until loadWithFile has
    // recorded the file again.
    if (removeAfter) remove(file);
    return true;
}

void UIAnimationMgr::remove(const std::string& file) {
    // Both caches are told to drop the file whatever its kind, because a file that only went
    // through load has no kind recorded.
    eng::ArmatureDataManager::get().removeArmatureFileInfo(file);
    eng::TimelineCache::get().remove(file);
    _kinds.erase(file);
    _nodes.erase(file);
}
