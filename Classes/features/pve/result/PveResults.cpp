#include "features/pve/result/PveResults.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/view/CardWinLayer.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace pveresults {
eng::Node* playEffect(eng::Node* parent, const std::string& file, eng::Vec2 at, int z,
                      const std::string& first, const std::string& then) {
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(file);
    if (!effect || !parent) return nullptr;
    effect->setPosition(at);
    parent->addChild(effect, z);
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(effect.get())) {
        timeline->play(first, false);
        if (!then.empty())
            timeline->setAnimationEndCallback(first, [timeline, then] { timeline->play(then, true); });
    }
    return effect.get();
}

void showSweepResult() {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    eng::Ptr<CardWinLayer> result = CardWinLayer::create(PveChapterType::SweepResult);
    if (!result) return;
    scene->addChild(result, CardWinLayer::kZOrder);
    result->open();
}

} // namespace pveresults
