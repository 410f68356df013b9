/*
 * Small helpers for the exploration windows, each a thin step over the backpack, the effect
 * loader, node positions or the message box.
 */
#include "features/explore/discovery/wnd/ExploreWndTools.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Node.h"

namespace explore {

int goodsCount(const std::string& goodsId) {
    return backPack().getGoodsAmount(goodsId, cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId));
}

// A loaded node with neither a timeline nor an armature comes back as it is, with nothing started.
eng::Ptr<eng::Node> playingEffect(const char* file, const std::string& clip) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    if (!node) return nullptr;
    if (eng::Timeline* line = eng::EffectLoader::timelineOf(node.get())) {
        if (clip.empty() || !line->play(clip, true)) line->gotoFrameAndPlay(0, true);
    } else if (auto* armature = dynamic_cast<eng::Armature*>(node.get())) {
        armature->getAnimation()->playWithIndex(0, -1, 1);
    }
    return node;
}

// The position is in the parent's own coordinates, so the child must hang directly under it; a 200
// by 80 parent gives (100, 40).
void centreOn(eng::Node* child, const eng::Node* parent) {
    const eng::Size size = parent->getContentSize();
    child->setPosition({size.width / 2, size.height / 2});
}

void showText(eng::Node* parent, const std::string& text, MType kind) {
    MessageBoxKv::showDelay(text, parent, kind, BtnType::AutoClose);
}

} // namespace explore
