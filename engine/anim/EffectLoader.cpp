/*
 * Turns an effect file into a node, trying it as an armature first and otherwise moving the
 * layout's children under a new effect node that runs the file's timeline, if it has one.
 */
#include "engine/anim/EffectLoader.h"

#include "engine/layout/LayoutLoader.h"

namespace eng {

Ptr<Node> EffectLoader::load(const std::string& file) {
    if (ArmatureDataManager::get().addArmatureFileInfo(file))
        return Armature::create(ArmatureDataManager::armatureName(file));
    Ptr<Node> tree = LayoutLoader::load(file);
    if (!tree) return nullptr;
    Ptr<Node> node = createNode<EffectNode>();
    node->setContentSize(tree->getContentSize());
    node->setAnchorPoint({0.5f, 0.5f}); // effects are drawn around their middle, as armatures are
    // Loops over a copy of the list, because removing a child changes the original; the copy's Ptr
    // also holds the child between its two parents.
    for (const auto& child : std::vector<Ptr<Node>>(tree->getChildren())) {
        child->removeFromParent(false);
        node->addChild(child);
    }
    if (Ptr<Timeline> timeline = Timeline::create(file)) {
        timeline->setTag(TimelineTag);
        node->runAction(timeline);
    }
    return node;
}

Timeline* EffectLoader::timelineOf(Node* node) {
    return node ? dynamic_cast<Timeline*>(node->getActionByTag(TimelineTag)) : nullptr;
}

} // namespace eng
