// The handbook's selection: the frame on the chosen cell, the carousel of the hero's looks, the look or
// summon button, and the record panel with the hero's skills and coefficients.
#include "features/heroes/handbook/HeroCollectionWnd.h"

#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/HeroDataInteract.h"
#include "data/tables/SkillsCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "features/heroes/handbook/HandbookLookups.h"
#include "features/heroes/handbook/HeroRotateCollection.h"
#include "features/heroes/wnd/HeroSkillTexts.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"
#include "ui/menu/GeneralMenuMgr.h"
#include "ui/menu/GeneralMenuWnd.h"
#include "ui/shader/GrayShader.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

namespace {

using handbook::battleTables;
using handbook::heroTables;
using handbook::stonesNeeded;
using handbook::stonesOwned;

constexpr int kFrameZ = 100;
// Shifts the ring right of the host's middle: a host 600 wide puts it at x 440.
constexpr float kCarouselDx = 140.0f;
constexpr float kCarouselY = 320.0f;
constexpr float kItemStarStep = 54.0f;

} // namespace

// ---- selection and carousel ----

void HeroCollectionWnd::onTouchHero(eng::Button* cell) {
    WuJiangInfo* hero = entryOf(cell);
    if (!hero) return;
    _selectedCell = cell;
    // This has to come before the panel refresh below, because updateShowCurHeroInfo reads the
    // _curHero that showRotateHero sets.
    showRotateHero(hero);
    ConditionManager::getInstance()->delConditionMeetOfCollect(hero->uid);
    delHeroForRedPointShow(hero->grade, hero->uid);
    findIn<eng::ImageView>(cell, "Image_12_7")->setVisible(false);
    updatePagesRedPoint();
    if (_infoPanel && _infoPanel->isVisible()) updateShowCurHeroInfo();
    setShapeButtonFor(hero);
    _heroToSelect = nullptr;
    correctArmPosByBtn(cell);
}

// Besides the label, this sets _synthesisMode, which decides whether a tap in onBtnSelectShape
// summons the hero or changes his shape, so the flag must match the current hero. An owned hero
// gets an enabled button; for one not owned it depends on the soul stones.
void HeroCollectionWnd::setShapeButtonFor(const WuJiangInfo* hero) {
    if (!hero) return;
    if (!hero->isOwned) {
        _synthesisMode = true;
        _shapeLabel->setString(uitext::get(kTextSynthesise));
        const bool can = isCanHeChengHero(hero);
        _shapeBtn->setEnabled(can);
        _shapeBtn->setBright(can);
    } else {
        _synthesisMode = false;
        _shapeBtn->setEnabled(true);
        _shapeBtn->setBright(true);
        _shapeLabel->setString(uitext::get(kTextShape));
    }
}

// Cells without an entry are skipped, and null comes back when no current cell shows that uid.
eng::Button* HeroCollectionWnd::getAimBtnByHeroUid(int uid) const {
    for (eng::Button* cell : _cells)
        if (const WuJiangInfo* hero = entryOf(cell); hero && hero->uid == uid) return cell;
    return nullptr;
}

void HeroCollectionWnd::correctArmPosByBtn(eng::Button* cell) {
    // A cell that is no longer in _cells is refused, so the frame is not hung on a button the
    // window has dropped.
    if (!cell || !_frame || std::find(_cells.begin(), _cells.end(), cell) == _cells.end()) return;
    // The frame is moved between parents, not rebuilt. This local reference keeps it alive between
    // leaving the old cell and joining the new one.
    eng::Ptr<eng::Armature> frame = _frame;
    if (frame->getParent()) frame->removeFromParent(false);
    // Centred on the cell: the frame effect is drawn about its own centre.
    const eng::Size size = cell->getContentSize();
    frame->setPosition(size.width / 2, size.height / 2);
    cell->addChild(frame, kFrameZ);
    if (!frame->isVisible()) frame->setVisible(true);
}

// Makes the hero current and rebuilds the whole ring for him; nothing of the previous ring is
// reused. The new ring's items carry their shape as tag, which the turn callback, carouselShapes
// and loadCurSelectShape read back.
void HeroCollectionWnd::showRotateHero(WuJiangInfo* hero) {
    if (!hero) return;
    _curHero = hero;
    const auto& advance = heroTables().advance;
    const int minStar = advance.getStarLimit(hero->grade).first;
    const int maxShape = advance.getMaxShape(hero->grade);
    if (_carousel) {
        _carousel->removeAllChildren();
        _carousel->removeFromParent();
        // Cleared at once, so that no pointer to the removed ring remains if creating the new one
        // fails below.
        _carousel = nullptr;
    }
    eng::Ptr<HeroRotateCollection> ring = HeroRotateCollection::create();
    if (!ring) return;
    ring->setPosition(_carouselHost->getContentSize().width * 0.5f + kCarouselDx, kCarouselY);
    ring->setAnchorPoint({0.5f, 0.5f});
    _carouselHost->setAnchorPoint({0.5f, 0.5f});
    _carouselHost->addChild(ring);
    _carousel = ring.get();
    // A grade without shapes has nothing to turn.
    if (maxShape >= 1) {
        // The ring opens on the shape an owned hero wears, otherwise on the grade's lowest star.
        const int start = hero->isOwned && hero->shape != 0 ? hero->shape : minStar;
        for (int k = 0; k <= maxShape - minStar; ++k) {
            // Wraps round after the highest shape, with remainder 0 standing for maxShape itself.
            // With minStar 1, maxShape 5 and start 3 the items come out as 3, 4, 5, 1, 2.
            int shape = (start + k) % maxShape;
            if (shape == 0) shape = maxShape;
            eng::Ptr<eng::Widget> copy = _itemModel->clone();
            auto* item = dynamic_cast<eng::ImageView*>(copy.get());
            if (!item) continue;
            item->setTag(shape);
            setRotateItem(hero, item, shape);
            ring->addMenuItem(item);
        }
    }
    // The callback holds the window weakly, so a ring that outlives the window finds null and does
    // nothing.
    eng::WeakPtr<HeroCollectionWnd> self(this);
    ring->actionCallBackFunc([self](eng::ImageView* front) {
        HeroCollectionWnd* wnd = self.get();
        if (!wnd || !front || !wnd->_carousel) return;
        // The shape is stored before the star check on purpose of order: onBtnSelectShape must
        // know that a shape beyond the hero's stars is in front to answer with its message. For a
        // hero of 3 stars, turning to shape 4 stores 4 but leaves the marks as they were.
        wnd->_selectedShape = front->getTag();
        if (!wnd->_curHero || wnd->_selectedShape > wnd->_curHero->star) return;
        for (eng::ImageView* item : wnd->_carousel->items())
            wnd->findIn<eng::ImageView>(item, "Image_6_4")->setVisible(item == front);
    });
}

void HeroCollectionWnd::setRotateItem(const WuJiangInfo* hero, eng::ImageView* item, int shape) {
    item->setVisible(true);
    // At first the mark sits on the shape an owned hero wears; a hero not owned has no marked item
    // until the ring's callback sets one.
    findIn<eng::ImageView>(item, "Image_6_4")->setVisible(hero->isOwned && shape == hero->shape);
    auto* body = findIn<eng::ImageView>(item, "Image_6_3");
    // Colour needs both ownership and enough stars: an owned hero of 3 stars shows shapes 1 to 3
    // in colour and shape 4 in black.
    const bool colour = hero->isOwned && hero->star >= shape;
    const std::string picture = colour ? GameTools::getHeroShapeSpriteName(hero->id, shape)
                                       : GameTools::getHeroBlackSpriteName(hero->id, shape);
    body->ignoreContentAdaptWithSize(true);
    body->loadTexture(GameTools::checkedSpriteName(picture));
    const auto [ax, ay] = battleTables().anchors.getHeroAnchor(hero->id, shape);
    body->setAnchorPoint({ax, ay});
    // The table holds the scale in percent, so 80 becomes 0.8.
    body->setScale(static_cast<float>(battleTables().anchors.getHeroScale(hero->id, shape)) / 100.0f);
    UICommonInterface::heroExpressionShow(body, colour, hero->id, shape);

    auto* full = findIn<eng::ImageView>(item, "Image_6_5");
    auto* empty = findIn<eng::ImageView>(item, "Image_6_6");
    // These two stars serve only as templates. They stay hidden while their clones are shown,
    // which is why each clone is made visible explicitly.
    full->setVisible(false);
    empty->setVisible(false);
    const auto& advance = heroTables().advance;
    int l = advance.getMaxShape(hero->grade);
    // The row normally has as many stars as the grade has shapes. A shape above that count gets a
    // row of its own length while it is within the star limit, and no stars beyond it: with 5
    // shapes and a limit of 7, shape 6 draws six full stars and shape 8 none.
    if (shape > l) l = shape <= advance.getStarLimit(hero->grade).second ? shape : 0;
    for (int i = 0; i < l; ++i) {
        eng::Ptr<eng::Widget> star = (i < shape ? full : empty)->clone();
        // Centres the row on the full template's x, which the empty stars use too. Five stars land
        // at offsets -108, -54, 0, 54 and 108; four land at -81, -27, 27 and 81.
        star->setPositionX(full->getPositionX() + kItemStarStep * static_cast<float>(i) -
                           kItemStarStep / 2 * static_cast<float>(l) + kItemStarStep / 2);
        star->setVisible(true);
        item->addChild(star);
    }
    findIn<eng::Text>(item, "Lable_6_7")->setString(battleTables().heroBase.getHeroName(hero->id));
}

// Lists the shapes in the order of the ring's items; without a ring the list is empty.
std::vector<int> HeroCollectionWnd::carouselShapes() const {
    std::vector<int> shapes;
    if (_carousel)
        for (const eng::ImageView* item : _carousel->items())
            shapes.push_back(item->getTag());
    return shapes;
}

// Moves the mark to the shape recorded in the hero manager without rebuilding the ring. The hero
// is looked up again by uid, so the shape comes from the manager's record and not from _curHero;
// if no record is found, the marks stay unchanged.
void HeroCollectionWnd::loadCurSelectShape() {
    if (!_curHero || !_carousel) return;
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(_curHero->uid);
    if (!hero) return;
    for (eng::ImageView* item : _carousel->items())
        findIn<eng::ImageView>(item, "Image_6_4")->setVisible(item->getTag() == hero->shape);
}

// Holding exactly the needed number is enough, and a null hero counts as not summonable.
bool HeroCollectionWnd::isCanHeChengHero(const WuJiangInfo* hero) const {
    return hero && stonesOwned(hero->id) >= stonesNeeded(hero->grade);
}

void HeroCollectionWnd::onBtnSelectShape() {
    if (!_curHero) return;
    if (_synthesisMode) {
        // Only a hero the stones suffice for is summoned (the button is off otherwise).
        if (_curHero->isOwned || !isCanHeChengHero(_curHero)) {
            setShapeButtonFor(_curHero);
            return;
        }
        // Copied because the player may pick another hero before the answer arrives; onSynthesised
        // must still handle the one that was requested.
        const std::string heroId = _curHero->id;
        // Stays off while the request is running, so a second tap cannot send another summons.
        // Failure and timeout both go through giveBack, which sets the button for whichever hero
        // is current by then.
        _shapeBtn->setEnabled(false);
        HeroDataInteract::getInstance()->sendHSSynthesis(heroId);
        auto giveBack = [this] { setShapeButtonFor(_curHero); };
        WaitingFor::show({.owner = this,
                          .success = DataChange::HeroListChanged,
                          .onSuccess = [this, heroId] { onSynthesised(heroId); },
                          .onFailure = giveBack,
                          .onTimeout = giveBack});
        return;
    }
    // The star check comes before ownership, so a shape above the hero's stars is answered here
    // and no request is sent.
    if (_curHero->star < _selectedShape) {
        MessageBoxKv::show(kTipBase, kTipShapeAboveStar, BtnType::Ensure);
        return;
    }
    if (_curHero->isOwned)
        HeroDataInteract::getInstance()->sendModifyHeroShape(_curHero->uid, _selectedShape);
    else
        MessageBoxKv::show(kTipBase, kTipMissingHero, BtnType::Ensure);
}

void HeroCollectionWnd::onSynthesised(const std::string& heroId) {
    WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroId);
    // The list may have changed without this hero being in it; the button is then restored, as it
    // was switched off when the request went out.
    if (!hero) {
        setShapeButtonFor(_curHero);
        return;
    }
    WuJiangInfo* entry = findEntryByHeroId(heroId);
    // The handbook's own entry is preferred, and the manager's record stands in when there is
    // none. Either way _curHero now points to the summoned hero, even if another was chosen
    // meanwhile.
    showRotateHero(entry ? entry : hero);
    ConditionManager::getInstance()->delConditionMeetOfCollect(hero->uid);
    delHeroForRedPointShow(hero->grade, hero->uid);
    updatePagesRedPoint();
    _synthesisMode = false;
    _shapeBtn->setEnabled(true);
    _shapeBtn->setBright(true);
    _shapeLabel->setString(uitext::get(kTextShape));
    // The frame follows the summoned hero to his cell.
    if (eng::Button* cell = getAimBtnByHeroUid(hero->uid)) correctArmPosByBtn(cell);
}

// ---- information panel ----

void HeroCollectionWnd::updateShowCurHeroInfo() {
    if (!_infoPanel || !_curHero) return;
    _infoPanel->setVisible(true);
    const auto* skills = CardHeroSkillCfg::getInstance();
    const auto passives = skills->getPassiveSkillsAll(_curHero->id);
    if (!passives.empty()) {
        _passiveBtn->setVisible(true);
        _passiveBtn->setPositionX(_passiveX);
        _activeBtn->setPositionX(_activeX);
        // Only the first passive skill is presented, here and in updateSkillInfoByType, so button
        // and description agree.
        const std::string& first = passives.begin()->first;
        findIn<eng::Text>(_passiveBtn, "Text_1")->setString(heroskills::name(first));
        findIn<eng::ImageView>(_passiveBtn, "Image_9")
            ->loadTexture(GameTools::checkedSpriteName(first + ".png"));
    } else {
        _passiveBtn->setVisible(false);
        // A lone active button moves midway between the two places: 100 and 200 give 150.
        _activeBtn->setPositionX((_activeX + _passiveX) / 2);
    }
    const std::string active = skills->getActiveSkillById(_curHero->id).first;
    findIn<eng::Text>(_activeBtn, "Text_1")->setString(heroskills::name(active));
    findIn<eng::ImageView>(_activeBtn, "Image_9")->loadTexture(GameTools::checkedSpriteName(active + ".png"));
    // Each refresh starts on the active skill, whichever kind was displayed before.
    updateSkillInfoByType(1);
    const cscommon::HeroCoeOfAttrib coe = heroTables().heroBase.getHeroCoeOfAttrib(_curHero->id);
    // Entry i names the coefficient drawn in _coeImages[i], so this order must match the order of
    // those pictures.
    const int order[] = {cscommon::AttribAtn, cscommon::AttribApn, cscommon::AttribAddef,
                         cscommon::AttribApdef, cscommon::AttribXue};
    for (int i = 0; i < 5; ++i)
        _coeImages[i]->loadTexture(
            GameTools::checkedSpriteName(heroTables().xishuGrades.getPngNameByXishu(coe[order[i]])));
}

// Kind 1 selects the active skill and any other value the passive one. A hero without passives has
// no passive button to tap, since updateShowCurHeroInfo hides it.
void HeroCollectionWnd::updateSkillInfoByType(int kind) {
    if (!_curHero) return;
    const auto* skills = CardHeroSkillCfg::getInstance();
    std::string skill;
    if (kind == 1) {
        skill = skills->getActiveSkillById(_curHero->id).first;
        _skillKind->setString(uitext::get(kTextActive));
    } else {
        const auto passives = skills->getPassiveSkillsAll(_curHero->id);
        if (!passives.empty()) skill = passives.begin()->first;
        _skillKind->setString(uitext::get(kTextPassive));
    }
    _skillIcon->loadTexture(GameTools::checkedSpriteName(skill + ".png"));
    _skillDesc->setString(heroskills::description(skill));
    _skillName->setString(heroskills::name(skill));
}
