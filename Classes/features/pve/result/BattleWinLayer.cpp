/*
 * Opens the victory window that suits a chapter type, and supplies the steps that fill and arrange
 * a victory window with the battle's gains. bindWidgets has to run first: it takes the gains,
 * finds the widgets and records the positions that later layout starts from. loadGoodsInfos then
 * fits the number of rows, fills the cells while their pictures are hidden and starts
 * showGoodsItem, which reveals them one after another. The layout methods move the blocks to suit
 * windows that show no experience or few goods.
 */
#include "features/pve/result/BattleWinLayer.h"

#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/view/CardWinLayer.h"
#include "core/PveScoreRecord.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/pve/bandit/JiaoFeiWinLayer.h"
#include "features/pve/blood/HRDWinLayer.h"
#include "features/pve/result/BattleEndShowByTouch.h"
#include "features/pve/result/PveWinLayer.h"
#include "features/pve/result/RoleUpGrade.h"
#include "features/pve/result/WinLayerRules.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"

namespace {
// The attribute rows are named from this number on: Image_56 holds Label_56_1 and Text_56_2, the
// next row is Image_57.
constexpr int kFirstAttrRow = 56;
constexpr float kGoodsSide = 90;
constexpr float kPopFrom = 0.2f, kPopFor = 0.2f, kScrollFor = 0.1f, kStoneDelay = 0.2f;
// Added to the caller's offset in correctGoodsPos, so an offset of 0 still raises the blocks by
// 200.
constexpr float kLiftBase = 200;
constexpr float kEmptyLiftRows = 1.5f;
constexpr int kMarkAboveExp = 5;
constexpr const char* kGeneralSoulStone = "hs_tongYong";
constexpr int kTextBackToSpoils = 98003;
} // namespace

BattleWinLayer::BattleWinLayer() : WndBase(kLayout, Placement::ByCreator) {}

// Needs a running scene. A window is added to the scene before it is opened, and the raw pointer
// handed back does not own it. Null means that no scene was running, the window could not be made,
// or the type has none here.
WndBase* BattleWinLayer::createByType(PveChapterType type) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return nullptr;
    switch (type) {
    case PveChapterType::Chapter:
        if (eng::Ptr<PveWinLayer> win = PveWinLayer::create(PveChapterType::Chapter)) {
            scene->addChild(win, kZOrder);
            win->open();
            return win.get();
        }
        return nullptr;
    case PveChapterType::BloodBattle:
        if (eng::Ptr<HRDWinLayer> win = HRDWinLayer::create()) {
            scene->addChild(win, HRDWinLayer::kZOrder);
            win->open();
            return win.get();
        }
        return nullptr;
    case PveChapterType::BanditSuppression:
        if (eng::Ptr<JiaoFeiWinLayer> win = JiaoFeiWinLayer::create()) {
            scene->addChild(win, kZOrder);
            win->open();
            return win.get();
        }
        return nullptr;
    case PveChapterType::SweepResult:
        if (eng::Ptr<CardWinLayer> win = CardWinLayer::create(PveChapterType::SweepResult)) {
            scene->addChild(win, CardWinLayer::kZOrder);
            win->open();
            UIShowMgr::getInstance()->setCurUIType(UIShowType::CardWinType4, win.get(), true);
            showSweepLevelUp();
        }
        // The sweep result is never handed back: the answer is null even when the window has been
        // opened.
        return nullptr;
    default:
        return nullptr;
    }
}

// A sweep that raised the lord's level says so at once, over its result, each time: from the result page
// the player may sweep again, and a level gained there would otherwise pass by unseen. Confirming it
// counts the level as told, so the later continue shows it no more.
void BattleWinLayer::showSweepLevelUp() {
    // Compares the level kept from before with the present one: 29 before and 30 now opens the
    // window, 30 and 30 does not.
    if (PveBattleStatistics::getInstance()->getPreRoleLev() >= userInfo().level) return;
    eng::Ptr<RoleUpGrade> levelUp = RoleUpGrade::create({});
    if (!levelUp) return;
    levelUp->setConfirmText(uitext::get(kTextBackToSpoils));
    levelUp->open();
    levelUp->setLocalZOrder(BattleEndShowByTouch::kLevelUpZ);
}

// Records where the layout put a widget, so that later moves can start from there and not from an
// already moved position.
void BattleWinLayer::save(eng::Node* node) {
    _saved[node] = node->getPosition();
}

eng::Vec2 BattleWinLayer::savedOf(const eng::Node* node) const {
    auto it = _saved.find(node);
    // A widget that was never saved answers with its present position.
    return it == _saved.end() ? node->getPosition() : it->second;
}

bool BattleWinLayer::bindWidgets() {
    // Taken once here; the goods, the ingots and the lift of the buttons are later worked out from
    // this.
    _gain = PveBattleStatistics::getInstance()->getBattleGain();
    _root = find<eng::Widget>("0");
    _heroPanel = find<eng::ImageView>("Image_000");
    _heroPanel->setVisible(false);
    _heroLevelBox = findIn<eng::ImageView>(_heroPanel, "Image_000_1");
    save(_heroLevelBox);
    for (int i = 0; i < kAttrRows; ++i) {
        // Stored from index 1 while the widget names count from 0: Image_11_1_0_0 is _arrows[1],
        // and its row Image_56 is _attrRows[1].
        _arrows[i + 1] = findIn<eng::ImageView>(_heroPanel, fmt::format("Image_11_1_0_{}", i));
        eng::ImageView* row = findIn<eng::ImageView>(_heroPanel, fmt::format("Image_{}", kFirstAttrRow + i));
        _attrRows[i + 1] = {row, findIn<eng::Text>(row, fmt::format("Label_{}_1", kFirstAttrRow + i)),
                            findIn<eng::Text>(row, fmt::format("Text_{}_2", kFirstAttrRow + i))};
    }
    eng::ImageView* levels = findIn<eng::ImageView>(_heroPanel, "Image_19");
    _levelAfter = findIn<eng::Text>(levels, "Text_19_5");
    _levelBefore = findIn<eng::Text>(levels, "Text_19_1");
    _heroPicture = findIn<eng::ImageView>(_heroPanel, "Image_73");
    _heroPicture->setScale(1);
    _heroPicture->ignoreContentAdaptWithSize(true);
    save(_heroPicture);

    _paper = find<eng::Widget>("Image_111_0");
    _paper->setVisible(false);
    save(_paper);
    _expBlock = findIn<eng::Widget>(_paper, "Image_3");
    _heroLevel = findIn<eng::Text>(_expBlock, "Text_13_1");
    _expBar = findIn<eng::Widget>(_expBlock, "ProgressBar_1");
    _heroExp = findIn<eng::Text>(_expBlock, "Text_13_3");
    _roleExpBlock = findIn<eng::Widget>(_paper, "Text_50_0");
    _roleExp = findIn<eng::Text>(_roleExpBlock, "Label_50_1");
    _copperBlock = findIn<eng::Widget>(_paper, "Image_51_0");
    _copper = findIn<eng::Text>(_copperBlock, "Label_51_1");
    _list = findIn<eng::ListView>(_paper, "ListView_1_0");
    _rowModel = findIn<eng::Widget>(_list, "Panel_1");
    _spoilsCaption = findIn<eng::Widget>(_paper, "Image_18");
    _continue = findIn<eng::Button>(_paper, "Button_53_suoXiao_0");
    _again = findIn<eng::Button>(_paper, "Button_52_suoXiao_0");
    _againLabel = findIn<eng::Text>(_again, "Text_52_1");
    _divider = findIn<eng::Widget>(_paper, "Image_19");
    // These are the blocks that correctGoodsPos and showUIForJF_HRD place from saved positions.
    // The three marks are not among them and are moved relative to where they stand.
    for (eng::Node* node : {static_cast<eng::Node*>(_expBlock), static_cast<eng::Node*>(_roleExpBlock),
                            static_cast<eng::Node*>(_copperBlock), static_cast<eng::Node*>(_list),
                            static_cast<eng::Node*>(_spoilsCaption), static_cast<eng::Node*>(_continue),
                            static_cast<eng::Node*>(_again), static_cast<eng::Node*>(_divider)})
        save(node);
    for (eng::Button* button : {_continue, _again}) {
        button->setVisible(false);
        listen(button);
    }
    _mark2 = findIn<eng::ImageView>(_paper, "Image_2_0");
    _mark1 = findIn<eng::ImageView>(_paper, "Image_1_0");
    for (eng::ImageView* mark : {_mark1, _mark2}) {
        // Five above the experience block, so the marks are drawn over it.
        mark->setLocalZOrder(_expBlock->getLocalZOrder() + kMarkAboveExp);
        mark->setVisible(false);
    }
    _ingotMark = findIn<eng::ImageView>(_paper, "Image_1_0_0");
    _ingotMark->setVisible(false);
    findIn<eng::ImageView>(_ingotMark, "Image_1_0_0_2")->ignoreContentAdaptWithSize(false);
    _ingotCount = findIn<eng::Text>(_ingotMark, "Text_1_0_0_3");
    // The row comes from the list itself, so it is handed over as the model before the list is
    // emptied. Its height is still read later, in correctListPos and showUIForJF_HRD, so it has to
    // outlive the emptying.
    _list->setItemModel(_rowModel);
    _list->removeAllItems();
    return true;
}

// Adds or removes rows at the end, then rebuilds the cell maps from the rows now in the list. Call
// it even with 0 and 0 when the maps are needed, as loadGoodsInfos does when the row count already
// fits.
void BattleWinLayer::initGoodsList(int rowsToAdd, int rowsToRemove) {
    for (int i = 0; i < rowsToRemove && _list->getItemCount() > 0; ++i)
        _list->removeLastItem();
    for (int i = 0; i < rowsToAdd; ++i)
        _list->pushBackDefaultItem();
    _cells.clear();
    _cellImages.clear();
    _cellCounts.clear();
    _cellImagePos.clear();
    const auto& rows = _list->getItems();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& children = rows[r]->getChildren();
        for (std::size_t j = 0; j < children.size(); ++j) {
            const int n = static_cast<int>(j) + 1;
            auto* cell = dynamic_cast<eng::ImageView*>(children[j].get());
            // Only a child named after its own place counts as a cell: the first has to be
            // Image_1, the second Image_2. Others are passed over and their index stays unused.
            if (!cell || cell->getName() != fmt::format("Image_{}", n)) continue;
            // Runs on from row to row: in rows of five children, the third child of the second row
            // gets 1 * 5 + 2 = 7.
            const int index = static_cast<int>(r * children.size() + j);
            _cells[index] = cell;
            cell->setTouchEnabled(true);
            listen(cell);
            _cellImages[index] = findIn<eng::ImageView>(cell, fmt::format("Image_{}_1", n));
            _cellCounts[index] = findIn<eng::Text>(cell, fmt::format("Label_{}_2", n));
            _cellImagePos[index] = _cellImages[index]->getPosition();
        }
    }
}

// Brings the list to the rows the gains need: with one row present and three needed, two are
// added; the other way round, two are removed. Goods the backpack does not know take no cell, so
// _shownGoods can be less than the number of gains.
void BattleWinLayer::loadGoodsInfos() {
    const int needed = winrules::rowsFor(static_cast<int>(_gain.goods.size()));
    const int have = static_cast<int>(_list->getItemCount());
    if (have < needed)
        initGoodsList(needed - have, 0);
    else
        initGoodsList(0, have - needed);
    _cellUids.clear();
    std::string generalId;
    int generalTotal = 0;
    auto cell = _cells.begin();
    for (const auto& [key, item] : _gain.goods) {
        if (cell == _cells.end()) break;
        const GoodsInfo* goods = backPack().getGoodsInfo(item.first);
        if (!goods) continue;
        if (goods->id.find(kGeneralSoulStone) != std::string::npos) {
            generalId = goods->id;
            // Entries of the general stone are added up for the marks: 3 and 4 give 7. Each still
            // has a cell of its own.
            generalTotal += item.second;
        }
        _cellUids[cell->first] = goods->uid;
        setGoodsCell(cell->first, goods->id, item.second);
        ++cell;
    }
    _shownGoods = static_cast<int>(_cellUids.size());
    for (; cell != _cells.end(); ++cell) {
        cell->second->setVisible(false);
        _cellImages[cell->first]->setVisible(false);
        // The empty count marks a cell without goods, and showGoodsItem stops there. It also
        // clears what a reused row showed before.
        _cellCounts[cell->first]->setString("");
    }
    // Comes after the spare cells are emptied, because the chain relies on those empty counts to
    // end.
    showGoodsItem(0);
    if (_gain.ingots > 0) {
        _ingotCount->setString(fmt::format("x{}", _gain.ingots));
        _ingotMark->setVisible(true);
        eng::Ptr<eng::Node> ring = eng::EffectLoader::load("tx_shouTongGuangQuan.csb");
        // The ring is an extra: if it or its timeline fails to load, the ingot mark and count
        // still show. It plays once, without looping.
        if (eng::Timeline* timeline = ring ? eng::EffectLoader::timelineOf(ring.get()) : nullptr) {
            ring->setPosition(_ingotMark->getContentSize().width / 2,
                              _ingotMark->getContentSize().height / 2);
            _ingotMark->addChild(ring);
            timeline->gotoFrameAndPlay(0, false);
        }
    }
    if (generalTotal > 0) {
        eng::AudioEngine::getInstance()->playEffect("collect_soulstone1.ogg");
        runAction(eng::Sequence::create(
            {eng::Delay::create(kStoneDelay), eng::Call::create([this, generalId, generalTotal] {
                 addArmatureWithGetHS(generalId, generalTotal);
             })}));
    }
}

// Fills one cell but leaves its picture and count hidden for showGoodsItem to reveal. The index
// has to be a key of _cells, since the lookups would otherwise insert null pointers and use them.
void BattleWinLayer::setGoodsCell(int index, const std::string& goodsId, int count) {
    eng::ImageView* cell = _cells[index];
    eng::ImageView* image = _cellImages[index];
    const auto* cfg = cscommon::csGoodsCfg::getInstance();
    const int type = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId);
    cell->setVisible(true);
    UICommonInterface::setImgBgOfGoods(cfg->getGoodsPinJie(goodsId), cell, type);
    std::string picture = goodsId + ".png";
    GameTools::checkSpriteName(picture);
    image->loadTexture(picture);
    image->setVisible(false);
    if (type == cscommon::GoodsSoulStone) {
        // A soul stone is stretched to the whole cell and gets a looping or single shimmer as its
        // animation defines; other goods are fitted to a side of 90.
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize(cell->getContentSize());
        // The armature data has to be loaded before the create call and is released straight after
        // it, whether or not the shimmer was made.
        eng::ArmatureDataManager::get().addArmatureFileInfo("tx_hsHuoDe.csb");
        eng::Ptr<eng::Armature> shimmer = eng::Armature::create("tx_hsHuoDe");
        eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_hsHuoDe.csb");
        if (shimmer) {
            shimmer->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
            image->addChild(shimmer);
            shimmer->getAnimation()->playWithIndex(0);
        }
    } else {
        UICommonInterface::correctGoodSize(image, kGoodsSide);
    }
    _cellCounts[index]->setString(fmt::format("{}", count));
    _cellCounts[index]->setVisible(false);
}

// Reveals one cell and, when its pop has ended, calls itself for the next index. The chain ends at
// the first index that has no picture or an empty count.
void BattleWinLayer::showGoodsItem(int index) {
    auto cell = _cellImages.find(index);
    if (cell == _cellImages.end() || _cellCounts[index]->getString().empty()) return;
    // The list scrolls first, so that the cell is in view when it pops.
    correctListPos(index);
    eng::ImageView* image = cell->second;
    // Read before shrinking, because the pop has to end at the size setGoodsCell chose: 0.5 starts
    // at 0.1 and grows back to 0.5.
    const float scale = image->getScale();
    image->setScale(scale * kPopFrom);
    image->setVisible(true);
    eng::Text* count = _cellCounts[index];
    image->runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(kPopFor, scale)),
         eng::Call::create([this, count, index] {
             // The count appears only after the pop, and a count of 0 stays hidden.
             count->setVisible(std::atoi(count->getString().c_str()) > 0);
             showGoodsItem(index + 1);
         })}));
}

void BattleWinLayer::correctListPos(int index) {
    const float percent =
        winrules::scrollPercent(index, _rowModel->getContentSize().height,
                                _list->getInnerContainerSize().height, _list->getContentSize().height);
    // A negative percentage means that no scrolling is needed for this cell.
    if (percent >= 0) _list->scrollToPercentVertical(percent, kScrollFor, true);
}

// Raises the blocks by the offset plus 200, unless the hero gained a level; isHeroUpGrade has to
// run earlier for that to be known.
void BattleWinLayer::correctGoodsPos(float offset) {
    if (_heroUpGrade) return;
    for (eng::Node* node : {static_cast<eng::Node*>(_expBlock), static_cast<eng::Node*>(_roleExpBlock),
                            static_cast<eng::Node*>(_copperBlock), static_cast<eng::Node*>(_list),
                            static_cast<eng::Node*>(_spoilsCaption)}) {
        // Starting from the saved position, a repeated call puts these blocks in the same place.
        const eng::Vec2 at = savedOf(node);
        node->setPosition(at.x, at.y + offset + kLiftBase);
    }
    for (eng::Node* node : {static_cast<eng::Node*>(_mark1), static_cast<eng::Node*>(_mark2),
                            static_cast<eng::Node*>(_ingotMark)})
        node->setPositionY(node->getPositionY() + offset + kLiftBase);
}

bool BattleWinLayer::isHeroUpGrade() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang();
    // Without a hero there is no level-up. The result is kept, since correctGoodsPos reads it
    // later.
    _heroUpGrade = hero && hero->level > stats->getPreHeroLevel();
    return _heroUpGrade;
}

void BattleWinLayer::showUIForJF_HRD() {
    for (eng::Node* node : {static_cast<eng::Node*>(_heroPanel), static_cast<eng::Node*>(_expBlock),
                            static_cast<eng::Node*>(_roleExpBlock), static_cast<eng::Node*>(_again)})
        node->setVisible(false);
    const std::size_t goods = _gain.goods.size();
    const float row = _rowModel->getContentSize().height;
    // The fewer the goods, the higher the buttons: with rows 100 high, no goods lift them by 150,
    // up to one full row by 100, and more by nothing. A button saved at 80 with no goods ends at
    // 80 + 150 + 200 = 430.
    const float lift = goods == 0 ? row * kEmptyLiftRows : goods <= winrules::kCellsPerRow ? row : 0;
    const float midX = eng::Director::get().getWinSize().width / 2;
    for (eng::Node* node : {static_cast<eng::Node*>(_continue), static_cast<eng::Node*>(_divider)})
        node->setPosition(midX, lift + savedOf(node).y + kLiftBase);
    _continue->setVisible(true);
    correctGoodsPos(0);
}

// Closes the gap left by the experience lines: moves the contents up by 70, then shortens the
// sheet from below. The moves add to the present positions, so a second call would raise
// everything again.
void BattleWinLayer::fitPaperWithoutExp() {
    constexpr float kCloserToTop = 70, kPaperMargin = 50;
    for (eng::Node* node : {static_cast<eng::Node*>(_copperBlock), static_cast<eng::Node*>(_spoilsCaption),
                            static_cast<eng::Node*>(_list), static_cast<eng::Node*>(_continue),
                            static_cast<eng::Node*>(_divider), static_cast<eng::Node*>(_mark1),
                            static_cast<eng::Node*>(_mark2), static_cast<eng::Node*>(_ingotMark)})
        node->setPositionY(node->getPositionY() + kCloserToTop);
    auto* sheet = findIn<eng::ImageView>(_paper, "Image_111_bg");
    if (!sheet) return;
    const eng::Size size = sheet->getContentSize();
    const float bottom = sheet->getPositionY() - size.height / 2;
    // Measured after the move, from the lower edge of the continue button less a margin of 50.
    const float wanted = _continue->getPositionY() - _continue->getContentSize().height / 2 - kPaperMargin;
    // The sheet is only ever shortened, never drawn out downwards.
    if (wanted <= bottom) return;
    sheet->setContentSize({size.width, size.height - (wanted - bottom)});
    // Half the cut goes to the centre, so the top edge stays put. A sheet 400 high centred at 300
    // spans 100 to 500; with 160 wanted it becomes 340 high, centred at 330, and spans 160 to 500.
    sheet->setPositionY(sheet->getPositionY() + (wanted - bottom) / 2);
}

void BattleWinLayer::addArmatureWithGetHS(const std::string&, int count) {
    const auto [chapter, mission] = TollgateManager::getInstance()->getCurMissionSequence();
    const winrules::Marks marks =
        winrules::soulStoneMarks(count, PveScoreRecord::getInstance()->getScoreFromMem(chapter, mission));
    // Copies the place the first mark has at this moment, so lifts made before the delayed call
    // are included.
    if (marks.firstInSecondPlace) _mark2->setPosition(_mark1->getPosition());
    if (marks.first) _mark1->setVisible(true);
    if (marks.second) _mark2->setVisible(true);
}

// Turns a touched cell into the uid that loadGoodsInfos stored for it. Hidden cells, cells without
// goods and other widgets give 0.
int BattleWinLayer::goodsUidOf(const eng::Widget* widget) const {
    for (const auto& [index, cell] : _cells)
        if (cell == widget && cell->isVisible())
            if (auto it = _cellUids.find(index); it != _cellUids.end()) return it->second;
    return 0;
}
