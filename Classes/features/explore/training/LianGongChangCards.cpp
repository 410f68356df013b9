// The training ground's cards: one large card a position on the carousel with its hero or its lock, the
// turning glow of the card in front, the pick frame over a free position and the training dummy.
#include "features/explore/training/LianGongChangWnd.h"

#include <fmt/format.h>

#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/explore/training/ItemRotatePanel.h"
#include "features/explore/training/LGCDataManager.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"

namespace {

constexpr float kGlowDegreesPerSecond = 120;
// Marks the rotation so that turnGlow() can stop it without touching other actions on the same
// widget.
constexpr int kGlowActionTag = 77;
constexpr const char* kSelectFrameFile = "tx_wjtjTouXiangKuang.csb";
constexpr const char* kFigureFile = "tx_lianGongChangLiangGongXiaoRen.csb";

} // namespace

// Brings each frame to a blank, visible state. onShowHeroesInfoOfPos() relies on this: it only
// switches on the one mark or head that applies and never hides those of the previous state.
void LianGongChangWnd::resetHeroInfoOfPos() {
    for (auto& [pos, info] : _frames) {
        for (eng::Widget* widget :
             {static_cast<eng::Widget*>(info.head), info.emptyMark, info.unlockMark, info.lockText})
            widget->setVisible(false);
        info.frame->loadTexture(GameTools::checkedSpriteName("xuiWPK1.png"));
        info.frame->setVisible(true);
    }
}

// Finds a card by the position number that buildPanelNode() stored in its user data. Null is a
// normal answer: the carousel may not be built yet, and a position locked by level gets no card.
eng::Widget* LianGongChangWnd::cardOf(int pos) const {
    if (!_carousel) return nullptr;
    for (const auto& card : _carousel->items())
        if (static_cast<int>(reinterpret_cast<intptr_t>(card->getUserData())) == pos) return card.get();
    return nullptr;
}

void LianGongChangWnd::fillCard(eng::Widget* card, const WuJiangInfo& hero) {
    auto* plate = findIn<eng::Widget>(card, "Image_4_3");
    auto* name = findIn<eng::Text>(card, "Label_4_3_1");
    auto* figure = findIn<eng::ImageView>(card, "Image_4_1_4");
    auto* glow = findIn<eng::Widget>(card, "Image_4_1_5");
    plate->setVisible(true);
    glow->setVisible(true);
    name->setString(hero.name);
    name->setVisible(true);
    // A hero the server names no look for stands in his first one.
    const int shape = std::max(hero.shape, 1);
    figure->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(hero.id, shape)));
    // The anchor depends on hero and shape, so it must use the same corrected shape as the texture
    // above.
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(hero.id, shape);
    figure->setAnchorPoint({ax, ay});
    figure->setVisible(true);
    UICommonInterface::heroExpressionShow(figure, true, hero.id, shape);
}

// Tests the states in order of precedence: locked by level, not yet opened, then open with or
// without a hero. It must run before buildPanelNode(), which reads the visibility of lockText and
// unlockMark to decide which cards to make and how they look; cards are therefore optional
// throughout.
void LianGongChangWnd::onShowHeroesInfoOfPos() {
    resetHeroInfoOfPos();
    for (auto& [pos, info] : _frames) {
        const LianGongChangPosInfo* position = GoodsBaseData::getInstance()->getLianGongChangPosInfo(pos);
        eng::Widget* card = cardOf(pos);
        // Strips a card of its hero parts; the argument says whether the unlock sign takes their
        // place.
        auto hideCard = [&](bool unlockMark) {
            if (!card) return;
            for (const char* child : {"Image_4_3", "Label_4_3_1", "Image_4_1_5", "Image_4_1_4"})
                findIn<eng::Widget>(card, child)->setVisible(false);
            findIn<eng::Widget>(card, "Image_4_1_7")->setVisible(unlockMark);
        };
        // Reaching the needed level is enough: with needLevel 30, level 29 stays locked and level
        // 30 goes on to the next test.
        if (!position || _userInfo->level < position->needLevel) {
            info.lockText->setVisible(true);
            continue;
        }
        if (!_store->isPosOpen(pos)) {
            info.unlockMark->setVisible(true);
            hideCard(true);
            continue;
        }
        if (card) findIn<eng::Widget>(card, "Image_4_1_7")->setVisible(false);
        const WuJiangInfo* hero = heroOf(pos);
        if (hero) {
            info.head->loadTexture(
                GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->shape)));
            info.head->setVisible(true);
            UICommonInterface::setImgFrameOfHero(hero->grade, info.frame);
            if (card) fillCard(card, *hero);
        } else {
            hideCard(false);
            // heroOf() can give null while the store still holds a hero uid; such a position is
            // not marked as empty.
            if (!_store->isHeroInPos(pos)) info.emptyMark->setVisible(true);
        }
    }
}

// Builds one card for each position not locked by level. The position number goes into both tag
// and user data: setRotateItem() and onCarouselItem() read the tag, cardOf() the user data, so the
// two must agree.
void LianGongChangWnd::buildPanelNode() {
    eng::Ptr<ItemRotatePanel> carousel = ItemRotatePanel::create();
    const eng::Size size = _panelNode->getContentSize();
    carousel->setContentSize(size);
    carousel->setPosition({size.width * 0.5f, size.height * 0.5f - 50});
    _panelNode->addChild(carousel);
    _carousel = carousel.get();
    int c = 0;
    for (const auto& [pos, info] : _frames) {
        if (info.lockText->isVisible()) continue;
        eng::Ptr<eng::Widget> copy = _cardTemplate->clone();
        // The clone comes back as a plain Widget, but the carousel takes image views; a template
        // of another type yields no card.
        eng::Ptr<eng::ImageView> card(dynamic_cast<eng::ImageView*>(copy.get()));
        if (!card) continue;
        card->setVisible(true);
        ++c;
        card->setTag(pos);
        card->setName(fmt::format("card_{}", pos));
        card->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(pos)));
        // Needs the tag set above, from which it learns the position it is dressing.
        setRotateItem(card.get());
        _carousel->addMenuItem(card);
    }
    _carousel->actionCallBackFunc([this](eng::ImageView* front) { onCarouselItem(front); });
}

void LianGongChangWnd::turnGlow(eng::Widget* card, bool on) {
    if (!card) return;
    auto* glow = findIn<eng::Widget>(card, "Image_4_1_5");
    // Stopping first also matters when switching on: a second call would otherwise add another
    // rotation on top of the running one and double the speed.
    glow->stopAllActionsByTag(kGlowActionTag);
    if (!on) return;
    // 120 degrees in each one-second step make a full turn in 3 seconds.
    eng::Ptr<eng::Action> turn = eng::Forever::create(eng::RotateBy::create(1.0f, kGlowDegreesPerSecond));
    turn->setTag(kGlowActionTag);
    glow->runAction(turn);
}

// Gives a fresh card its first look, taking the lock state from the position's frame instead of
// asking the store. An open position without a hero keeps the plate but shows neither name nor
// figure.
void LianGongChangWnd::setRotateItem(eng::Widget* card) {
    const int n = card->getTag();
    findIn<eng::Widget>(card, "Label_4_3_1")->setVisible(false);
    auto* figure = findIn<eng::ImageView>(card, "Image_4_1_4");
    figure->setVisible(false);
    figure->ignoreContentAdaptWithSize(true);
    findIn<eng::Widget>(card, "Image_4_1_5")->setTouchEnabled(false);
    findIn<eng::Widget>(card, "Image_4_1_7")->setTouchEnabled(false);
    // The carousel callback only reports later turns, so the card of the current position has to
    // start glowing here.
    if (n == _curPos) turnGlow(card, true);
    if (_frames[n].unlockMark->isVisible()) {
        findIn<eng::Widget>(card, "Image_4_1_7")->setVisible(true);
        findIn<eng::Widget>(card, "Image_4_3")->setVisible(false);
        return;
    }
    findIn<eng::Widget>(card, "Image_4_3")->setVisible(true);
    findIn<eng::Widget>(card, "Image_4_1_7")->setVisible(false);
    if (const WuJiangInfo* hero = heroOf(n)) fillCard(card, *hero);
}

void LianGongChangWnd::onCarouselItem(eng::ImageView* front) {
    if (!front) return;
    _prevPos = _curPos;
    _curPos = front->getTag();
    // Off must come before on. If the same card is reported again, say position 2, both indexes
    // are 2, and the reverse order would leave its glow standing still.
    turnGlow(cardOf(_prevPos), false);
    turnGlow(cardOf(_curPos), true);
    onUpdateHeroesInPos();
}

// Moves the pick frame only when the current position differs from the previous one, then makes
// them equal, so a repeated call just refreshes _curHero.
void LianGongChangWnd::onHeroSelectSymbol() {
    if (_prevPos != _curPos) {
        // Has to precede the loading below, because it also unloads the armature file.
        resetHeroSelectSymbol();
        eng::ArmatureDataManager::get().addArmatureFileInfo(kSelectFrameFile);
        eng::Ptr<eng::Armature> frame =
            eng::Armature::create(eng::ArmatureDataManager::armatureName(kSelectFrameFile));
        // The count check keeps the operator[] below from inserting an empty entry for an unknown
        // position.
        if (frame && _frames.count(_curPos)) {
            eng::ImageView* target = _frames[_curPos].frame;
            // The target hangs under another parent, so its anchor point goes through world
            // coordinates into this window's space.
            frame->setPosition(convertToNodeSpace(target->convertToWorldSpaceAR({0, 0})));
            frame->getAnimation()->playWithIndex(0, -1, 1);
            addChild(frame, 5);
            _selectArmature = frame.get();
        }
        _prevPos = _curPos;
    }
    _curHero = heroOf(_curPos);
}

// Clears the raw pointer together with the node, so calling it again is harmless; the file data is
// released even when no frame was shown.
void LianGongChangWnd::resetHeroSelectSymbol() {
    if (_selectArmature) {
        _selectArmature->removeFromParent();
        _selectArmature = nullptr;
    }
    eng::ArmatureDataManager::get().removeArmatureFileInfo(kSelectFrameFile);
}

void LianGongChangWnd::showArm_lianGong() {
    for (int side = 0; side < 2; ++side) {
        eng::Ptr<eng::Node> figure = eng::EffectLoader::load(kFigureFile);
        if (!figure) return;
        figure->setAnchorPoint({0.5f, 0.5f});
        // Beside the front card of the carousel.
        figure->setPosition({side == 0 ? 84.0f : 636.0f, 680.0f});
        // The right figure is the left one mirrored; 84 and 636 lie equally far from x = 360.
        if (side == 1) figure->setScaleX(-1);
        addChild(figure, 2);
        eng::Timeline* timeline = eng::EffectLoader::timelineOf(figure.get());
        if (!timeline) continue;
        if (side == 0) {
            timeline->gotoFrameAndPlay(0, true);
        } else {
            // The right figure starts at frame 60 to be out of step with the left one. Its first
            // pass is therefore shorter; from then on this callback restarts it at frame 0 after
            // each last frame.
            timeline->setLastFrameCallFunc([timeline] { timeline->gotoFrameAndPlay(0, true); });
            timeline->gotoFrameAndPlay(60, false);
        }
    }
}
