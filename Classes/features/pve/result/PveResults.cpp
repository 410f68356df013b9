#include "features/pve/result/PveResults.h"

#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/pve/result/BattleEndShowByTouch.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIShowMgr.h"

namespace pveresults {
namespace {
constexpr int kSweepResultZ = 10002;
} // namespace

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
    const PveBattleGain gain = PveBattleStatistics::getInstance()->getBattleGain();
    std::string text = fmt::format("Sweep complete!\n+{} copper   +{} role exp", gain.copper, gain.roleExp);
    for (const auto& [key, item] : gain.goods)
        if (const GoodsInfo* goods = backPack().getGoodsInfo(item.first))
            text += fmt::format("\n{} x{}", cscommon::csGoodsCfg::getInstance()->getGoodsName(goods->id),
                                item.second);
    // An invisible holder stands for the result window: the flow after it removes it when done.
    eng::Ptr<eng::Node> holder = eng::Node::create();
    eng::Node* result = holder.get();
    scene->addChild(holder, kSweepResultZ);
    UIShowMgr::getInstance()->setCurUIType(UIShowType::CardWinType4, result, true);
    MessageBoxKv::show(text, BtnType::Ensure, [weak = eng::WeakPtr<eng::Node>(result)] {
        if (eng::Node* window = weak.get())
            BattleEndShowByTouch::showPlayed(BattleEndShowByTouch::Sweep, window, 0.01f);
    });
}

} // namespace pveresults
