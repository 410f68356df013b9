/*
 * Builds the battle result in one pass and then reacts to taps. The end type picks the title, the
 * animation and the visible parts, while the mode, the gains and the chest come from
 * PvpBattleStatistics, which must be filled before the window is created. init calls onShow,
 * showGoodsBox and showGoodsUI in that order, and the last has the final word on what is visible.
 * The chest follows its own chain: tap, opening clip, request to the server, then goods or
 * timeout, either of which removes its panel. On confirm, the value in BackFromBattle decides
 * between closing the window and moving to another scene.
 */
#include "features/pvp/arena/PvpWinLayer.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <string>

#include "battle/net/PvpBattleInteract.h"
#include "battle/net/PvpDataInteract.h"
#include "battle/stats/BackFromBattle.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/HomeLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/pvp/arena/JJCScene.h"
#include "features/pvp/ranking/RankingListInteract.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/wnd/ListWndMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"
#include "ui/goods/GoodsShowWnd.h"
#include "ui/menu/GeneralMenuMgr.h"

namespace {
constexpr int kTextTie = 10003;
constexpr int kTextLose = 10004;
constexpr int kTextWin = 10005;
constexpr int kTextLosePractice = 10006;
constexpr int kTextChest = 10068;
constexpr int kTipNoAnswer = 13;
// The span of places requested from the ranking list before the arena is shown again.
constexpr int kFirstPlace = 1, kLastPlace = 6;
constexpr float kTieScale = 1.3f;
constexpr float kTieShift = 80;
// Shares of the window's height, not pixels: in a window 1000 high the outcome effect stands at
// 840 and the chest at 200.
constexpr float kEffectHeight = 0.84f;
constexpr float kChestHeight = 0.2f;
constexpr float kGlowScale = 1.5f;
constexpr int kGlowZ = 1, kChestZ = 5;
constexpr float kSureX = 360, kSureY = 500;
constexpr const char* kBlank = "xxxxx.png";
const eng::Color3 kRed{220, 48, 40};

std::string text(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

// Plays the first clip once and then loops the second. The effect belongs to the parent, so the
// returned pointer is valid only while it stays there; null means that the file did not load or
// that there was no parent. An effect without a timeline is still added, but does not move.
eng::Node* playOnce(eng::Node* parent, const std::string& file, eng::Vec2 at, const std::string& first,
                    const std::string& then) {
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(file);
    if (!effect || !parent) return nullptr;
    effect->setPosition(at);
    parent->addChild(effect);
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(effect.get())) {
        timeline->play(first, false);
        // The second clip's name is captured by copy, since the callback runs long after the
        // caller's string is gone.
        timeline->setAnimationEndCallback(first, [timeline, then] { timeline->play(then, true); });
    }
    return effect.get();
}

// The idle clip loops until the tap; the open clip then plays once, and its end triggers the
// request for the goods.
struct ChestClips {
    const char* idle;
    const char* open;
};
// Keyed by the box type from the statistics. A type outside 1 to 4 finds no entry, and the window
// then shows no chest at all.
const std::map<int, ChestClips> kChests = {{1, {"animation_dianJiZiTong", "animation_tong"}},
                                           {2, {"animation_dianJiZiTie", "animation_tie"}},
                                           {3, {"animation_dianJiZiYin", "animation_yin"}},
                                           {4, {"animation_dianJiZiJin", "animation_jin"}}};
} // namespace

PvpWinLayer::PvpWinLayer(BattleEndType type) : WndBase(kLayout), _type(type) {}

PvpWinLayer::~PvpWinLayer() = default;

void PvpWinLayer::showResult(BattleEndType type) {
    // A window that could not be created is skipped silently.
    if (auto layer = create(type)) layer->open();
}

// Collects the nodes without which init refuses to build the window. The names must match the
// layout file exactly; a renamed node leaves its pointer null and init returns false.
void PvpWinLayer::visitNode(eng::Node* node, const std::string& name, int) {
    if (name == "Button_53_suoXiao") {
        _sure = dynamic_cast<eng::Button*>(node);
    } else if (name == "Panel_1") {
        _resultPanel = node;
    } else if (name == "Panel_2") {
        _chestPanel = node;
    } else if (name == "Panel_4") {
        _animPanel = node;
    } else if (name == "Image_6") {
        _shortcuts = node;
    }
}

bool PvpWinLayer::init() {
    if (!_sure || !_resultPanel || !_chestPanel || !_animPanel || !_shortcuts) return false;
    listen(_sure);
    _heroImage = findIn<eng::ImageView>(find<eng::Node>("Image_1"), "Image_9");
    _heroImage->setVisible(false);
    _winTitle = findIn<eng::Text>(_resultPanel, "Text_1");
    _loseTitle = findIn<eng::Text>(_resultPanel, "Text_8");
    _itemIcon = findIn<eng::ImageView>(_resultPanel, "Image_5");
    _itemCount = findIn<eng::Text>(_resultPanel, "Text_7");
    _itemCount->setString("");
    _itemLabel = findIn<eng::Text>(_resultPanel, "Text_6");
    if (auto* chest = dynamic_cast<eng::Widget*>(_chestPanel)) {
        chest->setTouchEnabled(true);
        // While it is visible, the panel swallows touches, so the result's buttons beneath it
        // cannot be reached until the chest is dealt with.
        chest->setSwallowTouches(true);
    }
    _chestPanel->setVisible(false);
    if (auto* anim = dynamic_cast<eng::Widget*>(_animPanel)) anim->setTouchEnabled(false);
    _roleExp = find<eng::Text>("Label_50_1");
    _heroExp = find<eng::Text>("Label_50_2");
    for (int i = 0; i < 4; ++i) {
        // The layout numbers these images from 2, so index 0 is Image_2 and index 3 is Image_5.
        // onTouchEnded relies on this order.
        _shortcut[i] = findIn<eng::Widget>(_shortcuts, fmt::format("Image_{}", i + 2));
        _shortcut[i]->setTouchEnabled(true);
        listen(_shortcut[i]);
    }
    // showGoodsUI has to come last: onShow writes item texts and title visibility without regard
    // to which of them the outcome hides.
    onShow();
    showGoodsBox();
    showGoodsUI();
    return true;
}

// Sets title, sound and animation by outcome, then fills in the gains. An end type other than win,
// tie or loss returns before the gains are read.
void PvpWinLayer::onShow() {
    const int mode = PvpBattleStatistics::getInstance()->pvpMode;
    auto* audio = eng::AudioEngine::getInstance();
    switch (_type) {
    case BattleEndType::Win:
        if (mode == 0) audio->playEffect("collect_soulstone1.ogg");
        _winTitle->setString(text(kTextWin));
        _winTitle->setVisible(true);
        onArmatureWin();
        break;
    case BattleEndType::Tie:
        _loseTitle->setString(text(kTextTie));
        if (mode == 0) _loseTitle->setScale(kTieScale);
        // Added to the position from the layout, so this may run only once per window: a title at
        // x 300 moves to 380, and a second call would take it to 460.
        _loseTitle->setPositionX(_loseTitle->getPositionX() + kTieShift);
        _loseTitle->setVisible(true);
        onArmatureFail();
        break;
    case BattleEndType::Lose:
        _loseTitle->setString(text(mode == 1 ? kTextLosePractice : kTextLose));
        _loseTitle->setVisible(true);
        onArmatureFail();
        break;
    default:
        return;
    }
    showGoodsNormal();
}

// Spreads the gains over the labels by looking for a marker anywhere in the key. There is one item
// slot, so if several keys contain "hs_", the last one visited stays on display.
void PvpWinLayer::showGoodsNormal() {
    for (const auto& [key, amount] : PvpBattleStatistics::getInstance()->getBattleGain()) {
        if (amount == 0) continue;
        if (key.find("hs_") != std::string::npos) {
            // The key itself names the picture: a key "hs_7" loads "hs_7.png".
            _itemIcon->loadTexture(GameTools::checkedSpriteName(key + ".png"));
            _itemCount->setString(fmt::format("{}", std::abs(amount)));
            // Zero has been skipped above, so only losses get here: an amount of -3 is written as
            // "3" and marked by the red colour instead of a minus sign.
            if (amount < 1) {
                _itemCount->setColor(kRed);
                _itemLabel->setColor(kRed);
            }
        }
        if (key.find("roleExp") != std::string::npos) _roleExp->setString(fmt::format("{}", amount));
        if (key.find("heroExp") != std::string::npos) _heroExp->setString(fmt::format("{}", amount));
    }
}

void PvpWinLayer::onArmatureWin() {
    eng::AudioEngine::getInstance()->playEffect("music/Victory.mp3");
    const eng::Size win = eng::Director::get().getWinSize();
    playOnce(_animPanel, "tx_zhanDouShengLi.csb", {win.width * 0.5f, win.height * kEffectHeight},
             "animation_zhanDouShengLi1", "animation_zhanDouShengLi2");
    const WuJiangInfo* hero = wuJiangManager().getPaiWeiWujiang();
    // Without a hero the picture stays hidden, as init left it; title and animation are already in
    // place by then.
    if (!hero) return;
    _heroImage->loadTexture(
        GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(hero->id, hero->shape)));
    // The anchor depends on hero and shape, and is set so that pictures of different cut stand
    // properly at the same spot.
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(hero->id, hero->shape);
    _heroImage->setAnchorPoint({ax, ay});
    UICommonInterface::heroExpressionShow(_heroImage, true, hero->id, hero->shape);
    _heroImage->setVisible(true);
}

void PvpWinLayer::onArmatureFail() {
    eng::AudioEngine::getInstance()->playEffect("music/winmusic.mp3");
    const eng::Size win = eng::Director::get().getWinSize();
    playOnce(_animPanel, "tx_zhanDouShiBai.csb", {win.width * 0.5f, win.height * kEffectHeight},
             "animation_zhanDouShiBai1", "animation_zhanDouShiBai2");
}

// Stacks the glow, the chest and a blank touch area at one point of the chest panel. Glow and
// chest are optional: if either file fails to load, the tap area still works and the goods can
// still be claimed.
void PvpWinLayer::showGoodsBox() {
    auto clips = kChests.find(PvpBattleStatistics::getInstance()->getBoxType());
    if (clips == kChests.end()) return;
    // Kept in a member because the clip is needed again in openChest, long after this lookup.
    _openClip = clips->second.open;
    const eng::Size win = eng::Director::get().getWinSize();
    const eng::Vec2 at{win.width * 0.5f, win.height * kChestHeight};
    if (eng::Ptr<eng::Node> glow = eng::EffectLoader::load("tx_wuJiangBeiHouDeGuangQuan.csb")) {
        glow->setScale(kGlowScale);
        glow->setPosition(at);
        _chestPanel->addChild(glow, kGlowZ);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(glow.get()))
            timeline->gotoFrameAndPlay(0, true);
    }
    // Held by the window as well as by the panel, since the touch handlers and openChest use it
    // later; dropChestPanel gives up both.
    _chest = eng::EffectLoader::load("tx_kaiBaoXiangDongHua.csb");
    if (_chest) {
        _chest->setPosition(at);
        _chestPanel->addChild(_chest, kChestZ);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(_chest.get())) {
            timeline->play(clips->second.idle, true);
            // Bound to the opening clip by name, so the looping idle clip never sets off the
            // request.
            timeline->setAnimationEndCallback(_openClip, [this] { onChestOpened(); });
        }
    }
    eng::Ptr<eng::ImageView> area = eng::ImageView::create(kBlank);
    if (area) {
        // Without this the image would keep its texture's size and ignore the size set on the next
        // line.
        area->ignoreContentAdaptWithSize(false);
        area->setContentSize({kChestAreaW, kChestAreaH});
        area->setPosition(at);
        area->setName("chestArea");
        _chestPanel->addChild(area);
        auto touch = eng::TouchListener::create();
        touch->setSwallowTouches(true);
        eng::ImageView* box = area.get();
        // Takes the touch only while the chest is closed and the point lies in the area. The
        // bounding box is in the parent's coordinates, so the touch is converted to the same space
        // first. The enlarged chest is the sign that the press was taken.
        touch->onBegan = [this, box](eng::Touch& t) {
            if (_chestOpened ||
                !box->getBoundingBox().contains(box->getParent()->convertToNodeSpace(t.getLocation())))
                return false;
            if (_chest) _chest->setScale(kChestPressed);
            return true;
        };
        // Opens wherever the finger is lifted; only the start of the touch is tested against the
        // area.
        touch->onEnded = [this](eng::Touch&) { openChest(); };
        area->addTouchListener(touch);
    }
    _chestPanel->setVisible(true);
}

// The flag is set before the clip starts, so further taps during the opening neither restart it
// nor send a second request.
void PvpWinLayer::openChest() {
    if (_chestOpened) return;
    _chestOpened = true; // one opening only
    if (_chest) _chest->setScale(1);
    UICommonInterface::playOpenBox();
    eng::Timeline* timeline = _chest ? eng::EffectLoader::timelineOf(_chest.get()) : nullptr;
    // Without a timeline no clip end would ever be reported, so the goods are asked for directly.
    if (timeline)
        timeline->play(_openClip, false);
    else
        onChestOpened();
}

// Reads the box type from the statistics again, so it must still be the one the chest was drawn
// for. The wait ends with the goods or after 20 seconds, and both ways remove the panel.
void PvpWinLayer::onChestOpened() {
    PvpBattleInteract::getInstance()->sendBoxGoods(PvpBattleStatistics::getInstance()->getBoxType());
    WaitingFor::show({.owner = this,
                      .success = DataChange::PvpBoxGoodsReceived,
                      .onSuccess = [this] { onBoxGoods(); },
                      .failure = DataChange::Nothing,
                      // Without its goods the opened chest no longer holds the result's buttons under it.
                      .onTimeout = [this] { dropChestPanel(); },
                      .seconds = kChestSeconds});
}

void PvpWinLayer::onBoxGoods() {
    // The goods are read here and not when the request is sent, since they are there only once the
    // server's answer has come in.
    GoodsShowWnd::showGoods(text(kTextChest), PvpBattleStatistics::getInstance()->getBoxGoods(), [] {});
    dropChestPanel();
}

// Clears the member along with the node, so a second call does nothing. After this chestPanel()
// returns null.
void PvpWinLayer::dropChestPanel() {
    if (!_chestPanel) return;
    _chest.reset();
    _chestPanel->removeFromParent();
    _chestPanel = nullptr;
}

// Settles visibility for the outcome. A win hides the shortcuts and moves the confirm button; a
// tie or a loss shows them and hides the item, even if showGoodsNormal has just filled it in.
void PvpWinLayer::showGoodsUI() {
    const bool arena = PvpBattleStatistics::getInstance()->pvpMode == 0;
    switch (_type) {
    case BattleEndType::Win:
        _loseTitle->setVisible(false);
        _shortcuts->setVisible(false);
        _winTitle->setVisible(true);
        for (eng::Node* n : {static_cast<eng::Node*>(_itemIcon), static_cast<eng::Node*>(_itemLabel),
                             static_cast<eng::Node*>(_itemCount)})
            n->setVisible(arena);
        // Only a win moves the button; after a tie or a loss it stays where the layout put it.
        _sure->setPosition({kSureX, kSureY});
        break;
    case BattleEndType::Tie:
    case BattleEndType::Lose:
        for (eng::Node* n : {static_cast<eng::Node*>(_itemIcon), static_cast<eng::Node*>(_itemLabel),
                             static_cast<eng::Node*>(_itemCount), static_cast<eng::Node*>(_winTitle)})
            n->setVisible(false);
        _loseTitle->setVisible(true);
        _shortcuts->setVisible(true);
        break;
    default:
        break;
    }
}

void PvpWinLayer::onTouchEnded(eng::Widget* widget) {
    if (widget == _sure) {
        onBtnSure();
        return;
    }
    // In the order of _shortcut: Image_2 leads to the first target, Image_5 to the last. Changing
    // one order means changing the other.
    const UISwitchTargetType targets[] = {UISwitchTargetType::YouShang, UISwitchTargetType::Pve,
                                          UISwitchTargetType::BackPack, UISwitchTargetType::HeroList};
    for (int i = 0; i < 4; ++i)
        if (widget == _shortcut[i]) UISwitchMgr::getInstance()->switchTo(targets[i]);
}

void PvpWinLayer::onBtnSure() {
    // Zero means that no return screen was noted, so the window just closes over whatever scene is
    // running.
    if (BackFromBattle::getInstance()->value != 0) {
        onBackFromBattle();
        return;
    }
    close(true);
}

void PvpWinLayer::onBackFromBattle() {
    HomeLayerOpenStateMgr* builds = HomeLayerOpenStateMgr::getInstance();
    // A newly opened building takes precedence over the return code: its description is shown
    // first and always ends at home, so the switch below is not reached.
    if (builds->isNewBuildOpen()) {
        builds->onShowBuildDesc(eng::Director::get().getRunningScene(), [] { HomeLayer::showHomeScene(); });
        return;
    }
    switch (BackFromBattle::getInstance()->value) {
    case BackFromBattle::kArena: {
        PvpDataInteract::getInstance()->sendGetTXLRefreshTime();
        RankingListInteract::getInstance()->sendGetList(kFirstPlace, kLastPlace);
        // This method is static and has no window to tie the wait to, so the running scene owns
        // it.
        eng::Node* anchor = eng::Director::get().getRunningScene();
        WaitingFor::show({.owner = anchor,
                          .success = DataChange::ArenaRankingReceived,
                          .onSuccess =
                              [] {
                                  JJCScene::show(JJCScene::Arena);
                                  // Written again after the scene is shown, so the code reads
                                  // kArena whatever building the scene did to it.
                                  BackFromBattle::getInstance()->value = BackFromBattle::kArena;
                              },
                          .failure = DataChange::Nothing,
                          .seconds = kArenaListSeconds});
        break;
    }
    case BackFromBattle::kArenaPractice:
        JJCScene::show(JJCScene::RankedRooms);
        break;
    case BackFromBattle::kFriendDuel: {
        eng::Scene* home = HomeLayer::showHomeScene();
        FriendsDataInteract::getInstance()->sendGetList();
        // The wait and then the relations stand over the home scene: the battle's scene, still running
        // until the next frame, goes with the wait it would hold.
        eng::WeakPtr<eng::Node> homeRef(home);
        WaitingFor::show({.owner = home,
                          .success = DataChange::FriendListReceived,
                          .onSuccess =
                              [homeRef] {
                                  eng::Node* scene = homeRef.get();
                                  ListWndMgr* relations = scene ? ListWndMgr::getInstance() : nullptr;
                                  if (!relations || !relations->show(scene)) return;
                                  relations->frame()->switchToPage(relations->frame()->getPage());
                                  GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Relations);
                              },
                          .failure = WaitingFor::kCommonFailure,
                          .onTimeout = [] { MessageBoxKv::show(kTipNoAnswer); },
                          .seconds = kFriendsSeconds,
                          .parent = home});
        break;
    }
    // A code without a case of its own still leads somewhere: the home scene.
    default:
        HomeLayer::showHomeScene();
        break;
    }
}
