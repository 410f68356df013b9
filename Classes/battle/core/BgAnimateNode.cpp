/*
 * Builds one ground animation by whichever of two loaders the entry's name selects, then places
 * and starts it. Both paths drop what they loaded from the engine's shared registry or cache once
 * the node exists. A failed load is logged and gives null, which callers must check.
 */
#include "battle/core/BgAnimateNode.h"

#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/base/Log.h"

eng::Ptr<eng::Node> createBgAnimateNode(const BgAnimateInfo& entry) {
    if (entry.name.find("txzc") != std::string::npos) {
        const std::string file = entry.name + ".csb";
        auto& data = eng::ArmatureDataManager::get();
        data.addArmatureFileInfo(file);
        eng::Ptr<eng::Armature> arm = eng::Armature::create(entry.name);
        if (arm) {
            arm->setPosition({entry.x, entry.y});
            arm->getAnimation()->playWithIndex(0, -1, -1);
        } else {
            eng::log::warn("battle", "the ground animation {} is missing", entry.name);
        }
        // Runs whether or not the armature was made, so a failed creation leaves no registration
        // behind.
        data.removeArmatureFileInfo(file);
        return arm;
    }
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(entry.name);
    if (!node) {
        eng::log::warn("battle", "the ground animation {} is missing", entry.name);
        return nullptr;
    }
    node->setPosition({entry.x, entry.y});
    // An effect without a timeline is still returned, placed but not started.
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(node.get())) t->gotoFrameAndPlay(0, true);
    eng::TimelineCache::get().remove(entry.name);
    return node;
}
