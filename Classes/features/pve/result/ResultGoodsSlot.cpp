/*
 * Ties a cell to its backpack uid: fill stores it, slotOf finds the cell again by its frame, and
 * showIntro opens the popup for it.
 */
#include "features/pve/result/ResultGoodsSlot.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/goods/GoodIntro_common.h"

namespace resultgoods {

void fill(ResultGoodsSlot& slot, const std::string& goodsId, const std::string& countText, int uid) {
    const int type = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId);
    UICommonInterface::setImgBgOfGoods(cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(goodsId),
                                       slot.frame, type);
    std::string picture = goodsId + ".png";
    // Can replace the name in place, so it has to run before the texture is loaded.
    GameTools::checkSpriteName(picture);
    slot.picture->loadTexture(picture);
    slot.count->setString(countText);
    slot.uid = uid;
    // Shown last, once the contents are in.
    slot.frame->setVisible(true);
}

const ResultGoodsSlot* slotOf(std::span<const ResultGoodsSlot> slots, const eng::Widget* widget) {
    // Hidden cells and those with uid 0 are passed over, so a cell left over from an earlier fill
    // does not answer once it is hidden.
    for (const ResultGoodsSlot& slot : slots)
        if (widget && slot.frame == widget && slot.uid != 0 && slot.frame->isVisible()) return &slot;
    return nullptr;
}

void showIntro(eng::Node* over, int uid, float top) {
    // Does nothing without a popup instance or a node to lay it over.
    if (GoodIntro_common* intro = GoodIntro_common::getInstance(); intro && over)
        intro->showGoodIntroByUid(over, uid, top, {}, false);
}

void hideIntro() {
    if (GoodIntro_common* intro = GoodIntro_common::getInstance()) intro->hide();
}

} // namespace resultgoods
