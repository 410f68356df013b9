/*
 * Runs the arena lobby: it draws the player's stage and chosen hero and turns a button press into
 * a match request. showBtnsAs sets the mode and the hero; onGotoBattle then checks the hero, sends
 * the request and locks the match buttons until the enemy list or a failure arrives, the list
 * moving the scene on to the waiting window. A change of hero goes through the scene's
 * HeroSelectWnd and comes back through onHeroChosen. _curHeroUid ties these paths together, and
 * _mode has to agree with pvpMode in PvpBattleStatistics, since the checks read one and the saving
 * reads the other.
 */
#include "features/pvp/arena/JJCMatchWnd.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/net/PWSBattleInteract.h"
#include "battle/net/PvpDataInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "core/Singleton.h"
#include "core/login/ReconnectManager.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/net/HeroDataInteract.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/pvp/arena/JJCMatchWaitWnd.h"
#include "features/pvp/arena/JJCScene.h"
#include "features/pvp/ranked/JJCPaiWeiHome.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"

namespace {
constexpr const char* kBlank = "xxxxx.png";
constexpr const char* kLevelOn = "mjSXX.png";
constexpr const char* kLevelOff = "mjKXX.png";
constexpr float kHeroShowDelay = 0.1f;
constexpr float kHeroFadeSeconds = 0.2f;
constexpr float kGlowScale = 2.0f;
constexpr float kPercent = 100.0f;
constexpr unsigned kRoomsSeconds = 20;
constexpr const char* kReconnectKey = "reconnectDelay";
constexpr int kTipNoHero = 4000;
constexpr int kTipStarTooLow = 4001;
constexpr int kTipNoEligibleHero = 4006;
constexpr int kTipHeroesClosed = 2003;
constexpr int kHeroBuilding = 4;
constexpr int kPvpHeroState = 2;

// The result may be null, so callers test it before asking for a picture or a limit.
const GoodsBaseData* tables() {
    return Singleton<GoodsBaseData>::peekInstance();
}

UIShowType showTypeOf(int mode) {
    if (mode == JJCScene::Arena) return UIShowType::JJCMatchArena;
    if (mode == JJCScene::RankedRooms) return UIShowType::JJCMatch;
    return UIShowType::None;
}

// The match request of each button: list type, level, the waiting count shown, of how many, size kept.
struct MatchKind {
    int listType;
    int level;
    int waiting;
    int total;
    // The key that onGotoBattle looks up. It must be unique in the table, which is why the last
    // entry has 1 although its total is 2, like the first.
    int size;
};
constexpr MatchKind kMatches[] = {{PvpListMsg::STONE, PvpListMsg::pvp2, 1, 2, 2},
                                  {PvpListMsg::STONE, PvpListMsg::pvp4, 0, 4, 4},
                                  {PvpListMsg::STONE, PvpListMsg::pvp6, 0, 6, 6},
                                  {PvpListMsg::GOLD, PvpListMsg::test, 1, 2, 1}};
} // namespace

JJCMatchWnd::JJCMatchWnd() : WndBase(kLayout, Placement::ByCreator) {}

JJCMatchWnd::~JJCMatchWnd() {
    // A reconnection that judgeCondition has scheduled but that has not run yet is dropped with
    // the window.
    eng::Director::get().getScheduler().unschedule(this, kReconnectKey);
}

bool JJCMatchWnd::init() {
    _rules = find<eng::Button>("Button_1");
    _switchHero = find<eng::Button>("Button_2");
    // Button_3 to Button_6 fill places 0 to 3, and the last of them is the practice match.
    for (int i = 0; i < 4; ++i)
        _match[i] = find<eng::Button>(fmt::format("Button_{}", i + 3));
    _match[3]->setTag(kPracticeTag);
    _star = find<eng::Button>("Button_7");
    for (eng::Button* b : {_rules, _switchHero, _match[0], _match[1], _match[2], _match[3], _star})
        listen(b);
    _stagePanel = find<eng::Node>("0");
    _nextPanel = find<eng::Node>("Image_9");
    eng::Node* badge = findIn<eng::Node>(_stagePanel, "Image_6");
    _stage = find<eng::ImageView>("Image_16");
    _next = find<eng::ImageView>("Image_15");
    const char* current[] = {"Image_18", "Image_19", "Image_20"};
    const char* next[] = {"Image_15_1", "Image_15_1_0", "Image_15_1_0_1"};
    for (int i = 0; i < kLevelMarks; ++i) {
        _levelMarks[i] = find<eng::ImageView>(current[i]);
        _nextMarks[i] = find<eng::ImageView>(next[i]);
    }
    _progressPanel = find<eng::Node>("Image_8");
    _progress = findIn<eng::LoadingBar>(_progressPanel, "ProgressBar_27");
    _reached = findIn<eng::Text>(_progress, "Label_8_1");
    _needed = findIn<eng::Text>(_progress, "Label_8_3");
    _nextLabel = find<eng::Node>("Label_1");
    // The label is put one step above the image, so that the image does not cover it.
    find<eng::Node>("Image_30")->setLocalZOrder(100);
    find<eng::Node>("Label_30_2")->setLocalZOrder(101);
    _heroName = find<eng::Text>("Label_30_1");
    _heroLevel = find<eng::Text>("Label_30_3");
    _hero = find<eng::ImageView>("Image_31");
    _hero->ignoreContentAdaptWithSize(true);
    for (int i = 0; i < kStars; ++i)
        _stars[i] = find<eng::ImageView>(fmt::format("Image_31_{}", i + 1));
    (void)badge;

    // A refused request has to unlock the match buttons, which onGotoBattle locked when it sent
    // the request.
    listenTo(WaitingFor::kCommonFailure, [this] { onHandleConditionError(); });
    listenTo(DataChange::PvpEnemyListReceived, [this] { onHandleConditionSucc(); });
    // The hero on show may have changed level, star or shape, or left the roster, so he is read
    // again by his uid.
    listenTo(DataChange::HeroListChanged, [this] { loadCurHeroInfo(); });
    listenTo(DataChange::HeroShapeChanged, [this] { loadCurHeroInfo(); });
    listenTo(DataChange::RoleInfoChanged, [this] { loadUserInfo(); });
    loadUserInfo();

    UICommonInterface::playAnimateOfSwitchHero(_switchHero, true);
    MyUserDefault::getInstance()->setIntegerForKey("pendulumType", 2);
    // The glow stands behind the hero's picture.
    if (eng::Node* parent = _hero->getParent()) {
        eng::Ptr<eng::ImageView> glow = eng::ImageView::create(kBlank);
        if (glow) {
            glow->setPosition(_hero->getPosition());
            parent->addChild(glow, _hero->getLocalZOrder() - 1);
            UICommonInterface::bgHeroShow(glow.get(), kGlowScale, nullptr, false);
        }
    }
    // Taken from the statistics because _mode gets its value only later, in showBtnsAs.
    setUIShowType(showTypeOf(PvpBattleStatistics::getInstance()->pvpMode));
    return true;
}

void JJCMatchWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    // The type follows _mode, so showBtnsAs should set the mode before the window is shown, and
    // the mode should hold until it is hidden; otherwise another type is removed than was
    // registered.
    const UIShowType type = showTypeOf(_mode);
    if (type == UIShowType::None) return;
    if (visible)
        UIShowMgr::getInstance()->setCurUIType(type, this, true);
    else
        UIShowMgr::getInstance()->removeUIType(type, this, false);
}

void JJCMatchWnd::showMarks(std::array<eng::ImageView*, kLevelMarks>& marks, int level) {
    for (int i = 0; i < kLevelMarks; ++i) {
        // Level 2 lights the first two marks and leaves the rest unlit; a level of 0 would light
        // none.
        marks[i]->loadTexture(i < level ? kLevelOn : kLevelOff);
        marks[i]->setVisible(true);
    }
}

void JJCMatchWnd::loadUserInfo() {
    const PlayerRecord& record = userInfo().getPlayerRecordHandle();
    // A record without a stage or level yet counts as stage 1, level 1, so the lookups below never
    // start from zero.
    const int stage = std::max(1, record.getJJCStage());
    const int level = std::max(1, record.getJJCStateLevel());
    const GoodsBaseData* data = tables();
    _stage->loadTexture(GameTools::checkedSpriteName(data ? data->getJJCStagePic(stage) : std::string()));
    showMarks(_levelMarks, level);
    const JJCStage next = GameTools::calculateJJCNextStage({stage, level});
    _next->loadTexture(GameTools::checkedSpriteName(data ? data->getJJCStagePic(next.first) : std::string()));
    showMarks(_nextMarks, next.second);
    const int reached = GameTools::calculateJJCScoreOfStage({stage, level}, record.getJJCScore());
    const int needed = GameTools::calculateJJCScoreNeedOfNextStage({stage, level});
    // Both values count within the current level, not in total: 30 reached of 120 needed fills 25
    // percent. Where nothing more is needed the bar stays at 0, which also avoids a division by
    // zero.
    _progress->setPercent(needed > 0 ? static_cast<float>(reached) / static_cast<float>(needed) * kPercent
                                     : 0);
    _reached->setString(fmt::format("{}", reached));
    _needed->setString(fmt::format("{}", needed));
}

void JJCMatchWnd::showBtnsAs(int mode) {
    // Starts from no match button at all; the ranked rooms leave it so, and the other modes bring
    // back the first three below.
    for (int i = 0; i < 4; ++i)
        _match[i]->setVisible(false);
    _mode = mode;
    WuJiangInfo* hero =
        mode == JJCScene::Arena ? wuJiangManager().getPVPWuJiang() : wuJiangManager().getPaiWeiWujiang();
    // Without a saved hero for this mode the former uid stays, and loadCurHeroInfo decides whether
    // it still names anyone.
    if (hero) _curHeroUid = hero->uid;
    loadCurHeroInfo();
    eng::Node* badge = findIn<eng::Node>(_stagePanel, "Image_6");
    if (mode == JJCScene::RankedRooms) {
        _stagePanel->setVisible(false);
        _nextPanel->setVisible(false);
        // The ranked rooms have a window of their own, so this one only asks for the list and
        // waits up to kRoomsSeconds for it. The rooms open once the list has come, not before.
        PWSBattleInteract::getInstance()->sendGetAllHomeInfo_PWS();
        WaitingFor::show({.owner = this,
                          .success = DataChange::RankedRoomListReceived,
                          .onSuccess =
                              [] {
                                  eng::Ptr<JJCPaiWeiHome> rooms = JJCPaiWeiHome::create();
                                  if (!rooms) return;
                                  rooms->open();
                                  // Under the scene's top menu, whose back button leaves the rooms.
                                  rooms->setLocalZOrder(JJCScene::kMenuZ - 1);
                              },
                          .failure = DataChange::Nothing,
                          .seconds = kRoomsSeconds});
        return;
    }
    for (int i = 0; i < 3; ++i)
        _match[i]->setVisible(true);
    // The practice match is not offered here, though its press is still handled in onTouchEnded.
    _match[3]->setVisible(false);
    findIn<eng::Node>(badge, "Image_17")->setVisible(true);
    findIn<eng::Node>(badge, "Image_16")->setVisible(false);
    const PlayerRecord& record = userInfo().getPlayerRecordHandle();
    // Past the top level of the top stage there is nothing to climb to, so the progress bar and
    // the next stage are taken away.
    if (record.getJJCStage() == kTopStage && record.getJJCStateLevel() == kTopLevel) {
        for (eng::Node* n : {static_cast<eng::Node*>(_progressPanel), _nextLabel,
                             static_cast<eng::Node*>(_next), static_cast<eng::Node*>(_stage)})
            n->setVisible(false);
    }
}

void JJCMatchWnd::loadCurHeroInfo() {
    // Everything is hidden first, so that a uid naming no hero leaves an empty place instead of
    // the former hero's name and picture.
    for (eng::Node* n : {static_cast<eng::Node*>(_heroName), static_cast<eng::Node*>(_heroLevel),
                         static_cast<eng::Node*>(_hero)})
        n->setVisible(false);
    for (eng::ImageView* star : _stars)
        star->setVisible(false);
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(_curHeroUid);
    if (!hero) return;
    const auto* battleHeroes = cscommon::cHeroCfg::getInstance();
    _heroName->setString(battleHeroes->heroBase.getHeroName(hero->id));
    _heroName->setVisible(true);
    _hero->loadTexture(
        GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(hero->id, hero->shape)));
    // The anchor differs by hero and shape, so it is set again whenever the picture changes, while
    // the position stays the laid-out one.
    const auto [ax, ay] = battleHeroes->anchors.getHeroAnchor(hero->id, hero->shape);
    const eng::Vec2 anchor{ax, ay};
    // The first call records where the layout put the picture, and later calls reuse that place.
    // Only this first showing is delayed, by kHeroShowDelay.
    if (!_heroPlaced) {
        _heroPlaced = true;
        _heroAt = _hero->getPosition();
        _hero->runAction(
            eng::Sequence::create({eng::Delay::create(kHeroShowDelay), eng::Call::create([this, anchor] {
                                       _hero->setAnchorPoint(anchor);
                                       _hero->setPosition(_heroAt);
                                       // The hero is looked up again because he may have left the
                                       // roster during the delay; the picture then stays hidden.
                                       _hero->setVisible(wuJiangManager().getWuJiangById(_curHeroUid));
                                   })}));
    } else {
        _hero->setPosition(_heroAt);
        _hero->setAnchorPoint(anchor);
        _hero->setVisible(true);
    }
    // Opacity goes back to 0 each time, so every change of hero fades in and not just the first.
    _hero->setOpacity(0);
    _hero->runAction(eng::FadeTo::create(kHeroFadeSeconds, 255));
    UICommonInterface::heroExpressionShow(_hero, true, hero->id, hero->shape);
    _heroLevel->setString(fmt::format("{}", hero->level));
    _heroLevel->setVisible(true);
    // Shows as many marks as the hero's grade has (they were hidden above), his stars lit.
    UICommonInterface::setStarImgsOfHero(std::vector<eng::ImageView*>(_stars.begin(), _stars.end()),
                                         hero->star, hero->id, false, 0, 0, 0, 0);
}

void JJCMatchWnd::enableBattleBtns(bool on) {
    for (eng::Button* b : _match)
        b->setTouchEnabled(on);
}

// Tells whether a match may be asked for now. The tests run from the hero to the player's state,
// and the first that fails ends them, so at most one tip is shown.
bool JJCMatchWnd::judgeCondition() {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(_curHeroUid);
    if (!hero) {
        MessageBoxKv::show(kTipNoHero);
        return false;
    }
    const GoodsBaseData* data = tables();
    // The star limit binds only in arena mode and only when the tables are loaded. A hero exactly
    // at the limit passes: with a limit of 3, star 3 may fight and star 2 may not.
    if (PvpBattleStatistics::getInstance()->pvpMode == JJCScene::Arena && data &&
        hero->star < data->getJJCStarLimit()) {
        MessageBoxKv::show(kTipStarTooLow);
        return false;
    }
    const UserStateDuringGame state = ReconnectManager::getUserStateDuringGame();
    // The value 11 is handled just like PvpFighting, and the reconnection is started as
    // PvpFighting in both cases.
    if (state == UserStateDuringGame::PvpFighting || static_cast<int>(state) == 11) {
        // A battle is remembered as running: the reconnection takes over instead of a new match.
        eng::Director::get().getScheduler().scheduleOnce(
            [](float) {
                ReconnectManager* reconnect = ReconnectManager::getInstance();
                reconnect->initUserStateDuringGame(UserStateDuringGame::PvpFighting);
                reconnect->onReconnectPvp();
            },
            this, kReconnectDelay, kReconnectKey);
        // No match is requested in this case and no tip is shown; the caller just leaves its
        // buttons as they are.
        return false;
    }
    return true;
}

// Returns true only when a request went out. The size picks the row of kMatches: 4 asks for the
// STONE list at pvp4 and shows 0 of 4 waiting, while 1 asks for the GOLD list and shows 1 of 2.
bool JJCMatchWnd::onGotoBattle(int size) {
    const auto kind = std::find_if(std::begin(kMatches), std::end(kMatches),
                                   [size](const MatchKind& k) { return k.size == size; });
    // The table is searched before the hero is judged, so an unknown size ends quietly, without a
    // tip or a reconnection.
    if (kind == std::end(kMatches) || !judgeCondition()) return false;
    // The answer arrives as PvpEnemyListReceived and is taken up in onHandleConditionSucc.
    PvpDataInteract::getInstance()->sendSelfPvpHeroAndAskEnemyList(_curHeroUid, kind->listType, kind->level);
    _matchSize = kind->size;
    // Locked until the answer or a failure, so that a second press cannot send another request
    // meanwhile.
    enableBattleBtns(false);
    auto* scene = dynamic_cast<JJCScene*>(getParent());
    if (JJCMatchWaitWnd* wait = scene ? scene->getJJCMatchWaitWnd() : nullptr)
        wait->setWaitNum(kind->waiting, kind->total);
    return true;
}

void JJCMatchWnd::onHandleConditionSucc() {
    auto* scene = dynamic_cast<JJCScene*>(getParent());
    // The size is set by onGotoBattle, so a list that comes before any match was asked for here
    // does not start a wait.
    if (scene && _matchSize > 0) {
        scene->setState(JJCScene::MatchWait);
        if (JJCMatchWaitWnd* wait = scene->getJJCMatchWaitWnd()) {
            wait->setVisible(true);
            wait->startTimer();
        }
    }
    // Unlocked in either case, so the buttons work again when the player comes back from the wait.
    enableBattleBtns(true);
}

void JJCMatchWnd::onHandleConditionError() {
    enableBattleBtns(true);
}

// Lists the heroes allowed in the mode, best first. The pointers are borrowed from the roster and
// hold only as long as it keeps those heroes.
std::vector<WuJiangInfo*> JJCMatchWnd::getHeroInfosInOrder(int mode) {
    const GoodsBaseData* data = tables();
    // Arena has its own limits and every other mode uses the ranked ones. Without tables both
    // limits are 0.
    const int grade =
        data ? (mode == JJCScene::Arena ? data->getJJCPinJieLimit() : data->getPWSPinJieLimit()) : 0;
    const int star = data ? (mode == JJCScene::Arena ? data->getJJCStarLimit() : data->getPWSStarLimit()) : 0;
    const auto& heroTable = cscommon::csHeroCfg::getInstance()->heroBase;
    std::vector<WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (heroTable.getHeroPinJie(hero->id) >= grade && hero->star >= star) heroes.push_back(hero.get());
    // Star counts before level: star 3 at level 20, then star 3 at level 10, then star 2 at level
    // 50. Equals keep the roster's order.
    std::stable_sort(heroes.begin(), heroes.end(), [](const WuJiangInfo* a, const WuJiangInfo* b) {
        if (a->star != b->star) return a->star > b->star;
        return a->level > b->level;
    });
    return heroes;
}

void JJCMatchWnd::onBtnSelectHero() {
    // Locked while the picker is being prepared; each way out of this method has to unlock it
    // again.
    _switchHero->setTouchEnabled(false);
    std::vector<WuJiangInfo*> heroes = getHeroInfosInOrder(PvpBattleStatistics::getInstance()->pvpMode);
    auto* scene = dynamic_cast<JJCScene*>(getParent());
    HeroSelectWnd* picker = scene ? scene->getHeroSelectWnd() : nullptr;
    // A missing picker gives the same tip as an empty list. Past this test the scene is known to
    // exist, since the picker came from it.
    if (heroes.empty() || !picker) {
        MessageBoxKv::show(kTipNoEligibleHero);
        _switchHero->setTouchEnabled(true);
        return;
    }
    scene->setState(JJCScene::HeroPicker);
    picker->setHeroInfos(std::move(heroes));
    // The first and last callbacks settle the choice through onHeroChosen. The middle one only
    // shows the hero in this window and saves nothing. All three hold `this`, so the window must
    // outlive their use by the picker.
    picker->setWndBaseInfo(
        _curHeroUid, [this](int uid) { onHeroChosen(uid); },
        [this](int uid) {
            _curHeroUid = uid;
            loadCurHeroInfo();
        },
        [this](int uid) { onHeroChosen(uid); });
    picker->open();
    _switchHero->setTouchEnabled(true);
}

void JJCMatchWnd::onHeroChosen(int uid) {
    // Without a valid hero nothing is saved, but the way back to the lobby below is still taken,
    // so the picker closes in any case.
    if (uid != kNoHero && wuJiangManager().getWuJiangById(uid)) {
        if (_mode == JJCScene::Arena) {
            // The same key that arenaparts::install reads back, so the roster's PvP hero follows
            // this choice. The hero's new state is sent to the server as well.
            MyUserDefault::getInstance()->setIntegerForKey("pvpHeroUid", uid);
            HeroDataInteract::getInstance()->sendModifyHeroState(uid, kPvpHeroState);
        } else {
            // For the other modes the choice goes to the roster alone, and this method sends no
            // request.
            wuJiangManager().setPaiweiWujiang(uid);
        }
        _curHeroUid = uid;
    }
    loadCurHeroInfo();
    if (auto* scene = dynamic_cast<JJCScene*>(getParent())) {
        // The scene returns to its lobby state before the picker is hidden and this window is
        // shown again.
        scene->setState(JJCScene::Lobby);
        if (HeroSelectWnd* picker = scene->getHeroSelectWnd()) picker->setVisible(false);
    }
    setVisible(true);
}

void JJCMatchWnd::onBtnShenXing() {
    // The jump needs a hero who still exists and an open hero building; only the closed building
    // is explained to the player.
    if (!wuJiangManager().getWuJiangById(_curHeroUid)) return;
    if (!HomeLayerOpenStateMgr::getInstance()->isBuildOpen(kHeroBuilding)) {
        MessageBoxKv::show(kTipHeroesClosed);
        return;
    }
    // Leaving the hero's detail comes straight back to the lobby.
    UISwitchMgr* router = UISwitchMgr::getInstance();
    router->_isJumpToHero = 1;
    // A switch that fails takes the flag back, so it is not left set for a later visit to the
    // heroes.
    if (!router->switchTo(UISwitchTargetType::HeroStar, _curHeroUid)) router->_isJumpToHero = 0;
}

void JJCMatchWnd::onTouchBegan(eng::Widget* widget) {
    // The star button is left out here, so its press makes no click sound from this window.
    if (widget != _star) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void JJCMatchWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _switchHero) {
        onBtnSelectHero();
    } else if (widget == _match[0]) {
        // The numbers are the size keys of kMatches, not places in _match: places 0 to 3 ask for
        // 2, 4, 6 and 1.
        onGotoBattle(2);
    } else if (widget == _match[1]) {
        onGotoBattle(4);
    } else if (widget == _match[2]) {
        onGotoBattle(6);
    } else if (widget == _match[3]) {
        onGotoBattle(1);
    } else if (widget == _star) {
        onBtnShenXing();
    }
}
