/*
 * Shows the level packages as rows of a list and lets the player claim them. init() looks up the
 * widgets and initShow() builds one row per package, recording its widgets in _rows by level and
 * its button in _claimLevels. A touch on a claim button goes through that map to onBth(), which
 * sends the claim and waits for the answer; onClaimed() then plays the reward animation. Fresh
 * package states arrive as GrowthGiftInfoReceived and are redrawn on the existing rows, so rows
 * are built just once, during init().
 */
#include "features/rewards/growth/lvupTask.h"

#include <string>

#include "core/login/BehaviorRecordInteract.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/rewards/LvupDataInteract.h"
#include "features/rewards/common/RewardText.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kBehaviorClaim = 501;
constexpr unsigned kClaimSeconds = 20;
constexpr float kPictureSize = 65;
constexpr const char* kClaimSound = "Quest_Done.ogg";

} // namespace

eng::Ptr<lvupTask> lvupTask::create() {
    return make<lvupTask>();
}

bool lvupTask::init() {
    _root = find<eng::Node>("0");
    _panel = find<eng::ImageView>("Image_1");
    _panel->setTouchEnabled(true);
    _list = find<eng::ListView>("ListView_1");
    _close = find<eng::Button>("Button_1_10");
    listen(_root);
    listen(_panel);
    listen(_close);
    listenTo(DataChange::GrowthGiftInfoReceived, [this] { redrawStates(); });
    initShow();
    setUIShowType(UIShowType::LvupTask);
    return true;
}

void lvupTask::initShow() {
    auto* model = dynamic_cast<eng::Widget*>(_list->getChildByName("Panel_1"));
    if (!model) {
        find<eng::Widget>("Panel_1");
        return;
    }
    // The list's own first row serves as the template and also shows the first package. The loop
    // below therefore starts at 1: three packages add two rows, which makes three.
    _list->setItemModel(model);
    const auto& packages = lvupManager::getInstance()->packages();
    for (std::size_t i = 1; i < packages.size(); ++i)
        _list->pushBackDefaultItem();
    const auto& items = _list->getItems();
    if (packages.empty())
        for (const auto& item : items)
            item->setVisible(false); // no package: no template row either
    std::size_t index = 0;
    for (const auto& [key, package] : packages) {
        if (index >= items.size()) break;
        items[index]->setName("level_" + std::to_string(package.level));
        // The index moves on inside this expression, so the row has to be named before it.
        eng::Node* box = findIn<eng::ImageView>(items[index++].get(), "Image_1_8_1");
        auto* titleImage = findIn<eng::ImageView>(box, "Image_1_8_1_4");
        findIn<eng::Text>(titleImage, "Text_1_8_1_4_2")->setString(package.title);
        Row row;
        for (int k = 1; k <= kSlots; ++k) {
            auto* slot = findIn<eng::ImageView>(box, "Image_1_8_1_" + std::to_string(k));
            // Slots beyond the package's goods are taken out: with two goods, slot 3 and those
            // after it go. Goods beyond kSlots get no slot and are not shown.
            if (k > static_cast<int>(package.goods.size())) {
                slot->removeFromParent();
                continue;
            }
            const giftInfo& gift = package.goods[static_cast<std::size_t>(k - 1)];
            auto* picture = findIn<eng::ImageView>(slot, "Image_1_8_1_" + std::to_string(k) + "_2");
            findIn<eng::Text>(slot, "Text_1_8_1_" + std::to_string(k) + "_1")
                ->setString(std::to_string(gift.num));
            const rewards::RewardLook look = rewards::lookOf(gift.goodsId, gift.isHero);
            std::string file = look.picture;
            GameTools::checkSpriteName(file);
            // A soul stone is drawn on the slot itself, so the slot and not the hidden picture is
            // recorded; onClaimed() later copies whatever is recorded here.
            if (look.soulStone) {
                slot->loadTexture(file);
                picture->setVisible(false);
                row.pictures.push_back(slot);
                continue;
            }
            if (gift.isHero)
                UICommonInterface::setHeroImgBg(look.grade, slot);
            else
                UICommonInterface::setImgBgOfGoods(look.grade, slot, 0);
            picture->loadTexture(file);
            UICommonInterface::correctGoodSize(picture, kPictureSize);
            row.pictures.push_back(picture);
        }
        row.claim = findIn<eng::Button>(box, "Button_1_8_1_5");
        row.stamp = findIn<eng::ImageView>(box, "Image_1_8_1_6");
        // The state is drawn before the row is recorded, so even a row that the map below refuses
        // looks right.
        showState(row, package.state);
        listen(row.claim);
        // With two packages of the same level the first row keeps the entry. The later one is
        // drawn, but its button is not in _claimLevels, so touching it does nothing.
        if (_rows.emplace(package.level, row).second) {
            _titles[package.level] = titleImage;
            _claimLevels[row.claim] = package.level;
        }
    }
    _list->refreshView();
}

// Either the claim button or the stamp is visible, never both. A claimed row leaves the button's
// enabled flag alone, since the other two states set it whenever they show the button. An unknown
// state leaves the row as it was.
void lvupTask::showState(const Row& row, int state) {
    switch (state) {
    case lvupTaskInfo::kClaimable:
        row.claim->setVisible(true);
        row.claim->setEnabled(true);
        row.stamp->setVisible(false);
        break;
    case lvupTaskInfo::kClaimed:
        row.claim->setVisible(false);
        row.stamp->setVisible(true);
        break;
    case lvupTaskInfo::kBelowLevel:
        row.claim->setVisible(true);
        row.claim->setEnabled(false);
        row.stamp->setVisible(false);
        break;
    default:
        break;
    }
}

// The list may come in any order: each row takes the state of the package of its own level.
void lvupTask::redrawStates() {
    for (const auto& [key, package] : lvupManager::getInstance()->packages()) {
        const auto row = _rows.find(package.level);
        if (row != _rows.end()) showState(row->second, package.state);
    }
}

// A touch on _root closes the window without the click sound that _close plays. A touch on _panel
// matches no branch and is not in _claimLevels, so it has no effect here.
void lvupTask::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        close(true);
        return;
    }
    if (widget == _root) {
        close(true);
        return;
    }
    auto* button = dynamic_cast<eng::Button*>(widget);
    const auto claim = button ? _claimLevels.find(button) : _claimLevels.end();
    if (claim == _claimLevels.end()) return;
    UICommonInterface::playEffectOfClickTollgateOrLabel();
    onBth(claim->second);
}

// Sends the claim before asking for the package list, whose arrival redraws the rows through
// redrawStates(). The level is captured by value, so the callback does not depend on this call's
// parameter still existing. A failed or timed-out wait changes nothing on the row.
void lvupTask::onBth(int level) {
    lvupDataInteract::getInstance()->sendGetGiftInfo(level);
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorClaim, "");
    WaitingFor::show({.owner = this,
                      .success = DataChange::GrowthGiftTaken,
                      .onSuccess = [this, level] { onClaimed(level); },
                      .onFailure = [] {},
                      .seconds = kClaimSeconds});
    lvupDataInteract::getInstance()->sendLvTaskInfos();
}

void lvupTask::onClaimed(int level) {
    const auto it = _rows.find(level);
    if (it == _rows.end()) return;
    const Row& row = it->second;
    // Disabled at once so that the button cannot be pressed again while the seal animation runs.
    row.claim->setEnabled(false);
    std::vector<eng::Node*> gifts;
    for (eng::ImageView* picture : row.pictures) {
        eng::Ptr<eng::Widget> copy = picture->clone();
        // A picture that cannot be cloned is left out of the animation; the others still fly.
        if (!copy) continue;
        const eng::Size size = picture->getContentSize();
        // The anchor is set to the middle because the position below is the picture's centre. That
        // point is taken in the picture's own space, (40, 30) for a size of 80 by 60, then turned
        // into world space and into this window's space, since the copy becomes a child of the
        // window and not of the row.
        copy->setAnchorPoint({0.5f, 0.5f});
        copy->setPosition(
            convertToNodeSpace(picture->convertToWorldSpace({size.width / 2, size.height / 2})));
        copy->setVisible(false);
        addChild(copy, WndBase::_zOrder + 100);
        // The local Ptr ends with each pass, so the raw pointer kept here relies on addChild()
        // above holding the copy.
        gifts.push_back(copy.get());
    }
    UICommonInterface::showGiftImgs(gifts, getContentSize(), this);
    UICommonInterface::playAnimateOfSeal(row.claim, row.claim->getParent(), {0, 0}, row.stamp);
    eng::AudioEngine::getInstance()->playEffect(kClaimSound);
}
