/*
 * Builds the whole row at once, then runs the lit stars as a chain: each star is made hidden, and
 * the end of one animation starts the next. The map from place to star links them. The nodes
 * belong to the page, so the map's pointers hold only while the page keeps its children.
 */
#include "features/pve/result/WinStars.h"

#include <algorithm>
#include <string>

#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"
#include "ui/GameTools.h"

namespace {
constexpr float kGap = 50;
constexpr const char* kSlotPicture = "fbBeiXingHui.png";
constexpr const char* kStarFile = "tx_xingXingFang.csb";
constexpr const char* kStar = "tx_xingXingFang";
} // namespace

void WinStars::show(eng::Node* page, float centreX, float y, int score) {
    _page = page;
    if (!page) return;
    const int lit = std::clamp(score, 0, kMaxStars);
    std::string slotPicture = kSlotPicture;
    GameTools::checkSpriteName(slotPicture);
    eng::ArmatureDataManager::get().addArmatureFileInfo(kStarFile);
    for (int i = 0; i < kMaxStars; ++i) {
        eng::Ptr<eng::Sprite> slot = eng::Sprite::create(slotPicture);
        if (!slot) continue;
        const float w = slot->getContentSize().width;
        // With w = 100 the slots stand at centreX - 150, centreX and centreX + 150.
        const eng::Vec2 at{centreX - kGap - w + i * (w + kGap), y};
        slot->setPosition(at);
        page->addChild(slot, kSlotZ);
        if (i >= lit) continue;
        eng::Ptr<eng::Armature> star = eng::Armature::create(kStar);
        if (!star) continue;
        star->setPosition(at);
        star->setVisible(false);
        page->addChild(star, kStarZ);
        _stars[i] = star.get();
        // The callback keeps `this`, so this object must live as long as its stars can play.
        star->getAnimation()->setMovementEventCallFunc(
            [this, i](eng::Armature*, eng::MovementEventType type, const std::string&) {
                if (type != eng::MovementEventType::Complete && type != eng::MovementEventType::LoopComplete)
                    return;
                if (_page->isVisible()) start(i + 1);
            });
    }
    eng::ArmatureDataManager::get().removeArmatureFileInfo(kStarFile);
    start(0);
}

void WinStars::start(int index) {
    auto it = _stars.find(index);
    // A missing place ends the chain, and a star already showing is left alone, so a repeated loop
    // end does not restart it.
    if (it == _stars.end() || it->second->isVisible()) return;
    it->second->setVisible(true);
    it->second->getAnimation()->playWithIndex(0);
}
