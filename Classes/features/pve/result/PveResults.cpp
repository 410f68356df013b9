/*
 * Starts an effect and chains its second clip, if one is named, to the end callback of the first.
 */
#include "features/pve/result/PveResults.h"

#include "engine/anim/EffectLoader.h"

namespace pveresults {
eng::Node* playEffect(eng::Node* parent, const std::string& file, eng::Vec2 at, int z,
                      const std::string& first, const std::string& then) {
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(file);
    if (!effect || !parent) return nullptr;
    effect->setPosition(at);
    parent->addChild(effect, z);
    // An effect without a timeline is still placed and returned; it just plays nothing.
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(effect.get())) {
        timeline->play(first, false);
        if (!then.empty())
            timeline->setAnimationEndCallback(first, [timeline, then] { timeline->play(then, true); });
    }
    return effect.get();
}

} // namespace pveresults
