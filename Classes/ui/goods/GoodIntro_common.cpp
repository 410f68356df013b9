/*
 * Fills and places a single popup that introduces a backpack item. getInstance builds it and keeps
 * it alive until the first showGoodIntroByUid hands it to the running scene; from then on only a
 * weak reference finds it, so it is built anew after it has gone. A show rewrites the texts and
 * pictures and moves blocks relative to the positions that init saved. hide runs the stored close
 * callback, then closes the popup without removing it, ready for the next show.
 */
#include "ui/goods/GoodIntro_common.h"

#include "cscommon/GameTypes.h"
#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"

#include <algorithm>

namespace {

constexpr float kDescriptionDrop = 100; // goods without suit and attributes show their text lower
const char* kRowNames[] = {"Text_2", "Text_3", "Text_4", "Text_5"};

// Top edge in the parent's coordinates, whatever the anchor: y 200, anchor 0.5 and height 80 give
// 240.
float topOf(const eng::Node* node) {
    return node->getPositionY() + (1 - node->getAnchorPoint().y) * node->getContentSize().height;
}

// The popup while it lives; the scene owns it once placed, `pending` until then.
eng::WeakPtr<GoodIntro_common>& live() {
    static eng::WeakPtr<GoodIntro_common> popup;
    return popup;
}
eng::Ptr<GoodIntro_common>& pending() {
    static eng::Ptr<GoodIntro_common> popup;
    return popup;
}

} // namespace

GoodIntro_common* GoodIntro_common::getInstance() {
    if (GoodIntro_common* popup = live().get()) return popup;
    eng::Ptr<GoodIntro_common> popup = make<GoodIntro_common>();
    if (!popup) return nullptr;
    live() = eng::WeakPtr<GoodIntro_common>(popup);
    // The weak reference alone would not keep the popup: with no scene holding it yet, it would be
    // freed on return.
    pending() = popup;
    return popup.get();
}

// Covers both owners: removal from the parent ends the scene's hold, the reset that of a popup
// never placed.
void GoodIntro_common::destroy() {
    if (GoodIntro_common* popup = live().get()) popup->removeFromParent();
    pending().reset();
    live().reset();
}

GoodIntro_common::GoodIntro_common() : WndBase(kLayout, Placement::ByCreator) {}

GoodIntro_common::~GoodIntro_common() = default;

bool GoodIntro_common::init() {
    _panel = find<eng::ImageView>("Image_0");
    _frame = find<eng::ImageView>("Image_2");
    _picture = findIn<eng::ImageView>(_frame, "Image_2_1");
    _name = find<eng::Text>("Label_3_1");
    _grade = find<eng::Text>("Label_72");
    _desc = find<eng::Text>("Label_5_1");
    // Saved once because the text is moved at each show; offsets taken from its current position
    // would add up.
    _descAt = _desc->getPosition();
    _suit = find<eng::ImageView>("Image_0_1");
    _suit1 = findIn<eng::Text>(_suit, "Text_0_1_0");
    _suit2 = findIn<eng::Text>(_suit, "Text_0_1_1");
    _attributes = find<eng::Widget>("Panel_22");
    _attributesAt = _attributes->getPosition();
    // Equipment of no suit moves its attributes up into the suit block's place.
    _noSuitLift = topOf(_suit) - topOf(_attributes);
    eng::Text* main = findIn<eng::Text>(_attributes, "Text_1");
    _mainLine = {main, findIn<eng::Text>(main, "Text_2")};
    for (const char* name : kRowNames) {
        // A row's value is its own child of the same name as the first row.
        eng::Text* row = dynamic_cast<eng::Text*>(_attributes->getChildByName(name));
        // A direct child is tried first, since "Text_2" names a value text deeper down as well as
        // the first row.
        if (!row) row = findIn<eng::Text>(_attributes, name);
        auto* value = row ? dynamic_cast<eng::Text*>(row->getChildByName("Text_2")) : nullptr;
        _rows.emplace_back(row,
                           value ? value : findIn<eng::Text>(_attributes, std::string(name) + "/Text_2"));
    }
    _button = find<eng::Button>("Button_24");
    listen(_button);
    return true;
}

void GoodIntro_common::showGoodIntroByUid(eng::Node*, int uid, float y, std::function<void()> onClose,
                                          bool showButton) {
    // The scene takes its reference before the pending one is dropped; the other way round the
    // popup would be destroyed in its own method. With no running scene it stays pending and the
    // callback is not stored.
    if (!getParent()) {
        eng::Scene* scene = eng::Director::get().getRunningScene();
        if (!scene) return;
        scene->addChild(eng::Ptr<eng::Node>(this));
        pending().reset();
    }
    _button->setVisible(showButton);
    setLocalZOrder(kPopupZ);
    // A y of 900 is held at 770; with a panel 300 high its position becomes 920, which puts the
    // bottom at 770 for a centred anchor.
    y = std::clamp(y, 0.0f, kHighestBottom);
    _panel->setPositionY(y + _panel->getContentSize().height / 2);

    const GoodsInfo* item = backPack().getGoodsInfo(uid);
    // An unknown uid ends here: the panel has moved, but contents and stored callback stay as they
    // were.
    if (!item) return;
    UICommonInterface::setImgBgOfGoods(item->grade, _frame, item->gdsType);
    std::string picture = item->id + ".png";
    GameTools::checkSpriteName(picture);
    _picture->loadTexture(picture);
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    _name->setString(goods->getGoodsName(item->id));
    _grade->setString(UICommonInterface::getGoodsPinJieDesc(item));
    UICommonInterface::setColorOfGoodsName(item->grade, _grade, item->gdsType);
    _desc->setString(goods->getGoodsDesc(item->id));

    const bool equipment = item->gdsType == cscommon::GoodsEquipment;
    _suit->setVisible(equipment);
    _attributes->setVisible(equipment);
    _desc->setPosition(_descAt.x, equipment ? _descAt.y : _descAt.y - kDescriptionDrop);
    if (const auto* equip = equipment ? dynamic_cast<const ZhuangBeiInfo*>(item) : nullptr) {
        const cscommon::SUIT_INFO_CFG suit =
            cscommon::ZhuangBeiSuitInfo::getInstance()->getSuitInfoByEquipId(item->id);
        _suit1->setString(suit.desc1);
        _suit2->setString(suit.desc2);
        // An item of no suit shows no empty suit block, and no gap where it would be.
        const bool inSuit = !suit.desc1.empty() || !suit.desc2.empty();
        _suit->setVisible(inSuit);
        _attributes->setPosition(_attributesAt.x, _attributesAt.y + (inSuit ? 0 : _noSuitLift));
        // The rows an earlier item filled must not show its values.
        for (auto& [rowName, rowValue] : _rows) {
            rowName->setVisible(false);
            rowValue->setVisible(false);
        }
        UICommonInterface::setEquipProShowInfo(_mainLine, _rows, equip->effect);
    }
    if (!isVisible()) setVisible(true);
    // A popup already open is refilled in place.
    if (!isOpened()) open();
    if (onClose) _onClose = std::move(onClose);
}

void GoodIntro_common::runClose() {
    // The callback is taken out of its field before it runs, so it runs once and may store a new
    // one without that being wiped afterwards.
    if (auto callback = std::exchange(_onClose, nullptr)) callback();
}

void GoodIntro_common::hide() {
    runClose();
    close(false);
}

void GoodIntro_common::onTouchEnded(eng::Widget* widget) {
    if (widget == _button) hide();
}
