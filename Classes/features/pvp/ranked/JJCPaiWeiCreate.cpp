/*
 * Runs the window that opens a ranked room. The elite flag in the user settings is the shared
 * state: it decides which remembered hero is loaded, which heroes the picker offers and under
 * which key a new choice is saved. _heroUid carries the current choice to onConfirm, which only
 * shows a hint while it is kNoHero, and otherwise sends the request and waits for the battle
 * before closing. Beside this, a one-second timer counts down to the next token and restarts
 * whenever the role data changes.
 */
#include "features/pvp/ranked/JJCPaiWeiCreate.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/net/PWSBattleInteract.h"
#include "battle/net/PWSHomeManager.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "core/MyUserDefault.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {
constexpr const char* kStarOn = "mjSXX.png";
constexpr const char* kStarOff = "mjKXX.png";
constexpr int kSecondsPerDay = 86400, kSecondsPerHour = 3600, kSecondsPerMinute = 60;

std::string text(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

bool eliteChosen() {
    return MyUserDefault::getInstance()->getBoolForKey(PWSBattleInteract::kEliteSetting);
}

const WuJiangInfo* ownHeroWithId(const std::string& heroId) {
    if (heroId.empty()) return nullptr;
    // The string_view picks the lookup by hero id; an int, as in onHeroEnsured, looks up by uid.
    return wuJiangManager().getWuJiangById(std::string_view(heroId));
}
} // namespace

JJCPaiWeiCreate::~JJCPaiWeiCreate() {
    // The timer's callback uses this window, so it must not outlive it.
    unschedule(kTimerKey);
}

std::string JJCPaiWeiCreate::clockText(int seconds) {
    // Negative input counts as zero and whole days are dropped: 90061 leaves 3661, shown as
    // 01:01:01, and exactly 86400 shows 00:00:00.
    const int s = std::max(0, seconds) % kSecondsPerDay;
    return fmt::format("{:02d}:{:02d}:{:02d}", s / kSecondsPerHour, s % kSecondsPerHour / kSecondsPerMinute,
                       s % kSecondsPerMinute);
}

bool JJCPaiWeiCreate::init() {
    _panel = find<eng::Node>("0");
    eng::Node* tokens = findIn<eng::Node>(_panel, "Image_2");
    _tokens = findIn<eng::Text>(tokens, "Text_1");
    _kind = findIn<eng::Text>(tokens, "Text_29");
    _clock = findIn<eng::Text>(findIn<eng::Node>(tokens, "Image_5"), "Label_5");
    _chooseHero = findIn<eng::Widget>(_panel, "Button_2");
    _nameBar = findIn<eng::Node>(_panel, "Image_30");
    _name = findIn<eng::Text>(_panel, "Label_30_1");
    _level = findIn<eng::Text>(_panel, "Label_30_3");
    _hero = findIn<eng::ImageView>(_panel, "Image_31");
    for (int i = 0; i < 5; ++i)
        _stars[i] = findIn<eng::ImageView>(_panel, fmt::format("Image_31_{}", i + 1));
    _close = findIn<eng::Widget>(_panel, "Button_3");
    _confirm = findIn<eng::Widget>(_panel, "Button_5");
    _elite = findIn<eng::Widget>(_panel, "Image_141");
    _eliteMark = findIn<eng::Node>(_elite, "Image_141_1");
    _normal = findIn<eng::Widget>(_panel, "Image_142");
    _normalMark = findIn<eng::Node>(_normal, "Image_142_1");
    _frame = find<eng::Node>("Image_9");
    _hint = find<eng::Node>("Image_8");
    _hint->setVisible(false);
    for (eng::Node* top :
         {static_cast<eng::Node*>(_nameBar), static_cast<eng::Node*>(_name), static_cast<eng::Node*>(_level),
          static_cast<eng::Node*>(_elite), static_cast<eng::Node*>(_normal)})
        top->setLocalZOrder(kTopZ);
    _elite->setTouchEnabled(true);
    _normal->setTouchEnabled(true);
    for (eng::Widget* w : {_chooseHero, _close, _confirm, _elite, _normal})
        listen(w);
    listenTo(DataChange::RoleInfoChanged, [this] { initTieXueLing_UI(); });
    initPWSHero_Type_UI();
    initTieXueLing_UI();
    findIn<eng::Text>(_confirm, "Text_5_1")->setString(text(kTextConfirm));
    return true;
}

void JJCPaiWeiCreate::setPWSHomeType_UI(bool elite) {
    _eliteMark->setVisible(elite);
    _normalMark->setVisible(!elite);
    _kind->setString(text(elite ? kTextElite : kTextNormal));
}

// Rebuilds the window from the settings, so a caller that changes the kind must save the flag
// first. A remembered hero whom the player still has becomes the choice; otherwise the silhouette
// takes the place and _heroUid falls back to kNoHero, which also drops a hero picked for the other
// kind.
void JJCPaiWeiCreate::initPWSHero_Type_UI() {
    const bool elite = eliteChosen();
    const std::string heroId =
        MyUserDefault::getInstance()->getStringForKey(elite ? kEliteHeroKey : kNormalHeroKey);
    setPWSHomeType_UI(elite);
    if (const WuJiangInfo* hero = ownHeroWithId(heroId)) {
        _heroUid = hero->uid;
        initHeroInfo_UI(*hero);
        return;
    }
    for (eng::Node* n : {static_cast<eng::Node*>(_name), static_cast<eng::Node*>(_level), _frame})
        n->setVisible(false);
    for (eng::ImageView* star : _stars)
        star->setVisible(false);
    _hero->removeAllChildren();
    _hero->ignoreContentAdaptWithSize(true);
    // initHeroInfo_UI may have left a hero's own anchor here, so the silhouette needs the centre
    // set again.
    _hero->setAnchorPoint({0.5f, 0.5f});
    _hero->loadTexture(kSilhouette);
    _heroUid = kNoHero;
}

void JJCPaiWeiCreate::initHeroInfo_UI(const WuJiangInfo& hero) {
    std::string picture = GameTools::getHeroShapeSpriteName(hero.id, hero.shape);
    GameTools::checkSpriteName(picture);
    // Anything hung on the picture for the hero before must go, or it would stay over the new one.
    _hero->removeAllChildren();
    _hero->ignoreContentAdaptWithSize(true);
    _hero->loadTexture(picture);
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(hero.id, hero.shape);
    _hero->setAnchorPoint({ax, ay});
    UICommonInterface::heroExpressionShow(_hero, true, hero.id, 1);
    _name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(hero.id));
    _level->setString(fmt::format("{}", hero.level));
    for (int i = 0; i < static_cast<int>(_stars.size()); ++i) {
        // A hero with 3 stars gets kStarOn at indexes 0 to 2 and kStarOff at 3 and 4. All are made
        // visible again because the branch without a hero hides them.
        _stars[i]->loadTexture(i < hero.star ? kStarOn : kStarOff);
        _stars[i]->setVisible(true);
    }
    for (eng::Node* n : {static_cast<eng::Node*>(_name), static_cast<eng::Node*>(_level), _frame})
        n->setVisible(true);
}

void JJCPaiWeiCreate::initTieXueLing_UI() {
    const UserInfo& role = userInfo();
    _tokens->setString(fmt::format("{}", role.tieXueLing));
    // The old timer goes first and _carry returns to zero, so fractions of a second from the
    // previous count do not shorten the new one.
    unschedule(kTimerKey);
    _countdown = role.txlRefreshTime;
    _carry = 0;
    _clock->setString(clockText(_countdown));
    schedule([this](float dt) { timeCnt(dt); }, 1.0f, kTimerKey);
}

void JJCPaiWeiCreate::timeCnt(float dt) {
    // Written before the zero check, so the tick after the last second still shows 00:00:00.
    _clock->setString(clockText(_countdown));
    if (_countdown <= 0) return;
    // Ticks may run late, so elapsed time is summed and only whole seconds are taken off: three
    // ticks of 1.4 take off 1, 1 and 2, with 0.2 carried on.
    _carry += dt;
    const int whole = static_cast<int>(_carry);
    _carry -= static_cast<float>(whole);
    _countdown = std::max(0, _countdown - whole);
}

void JJCPaiWeiCreate::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void JJCPaiWeiCreate::onTouchEnded(eng::Widget* widget) {
    if (widget == _confirm) onConfirm();
    if (widget == _close) close(true);
    if (widget == _chooseHero) onBtnSelectHero();
    if (widget == _normal || widget == _elite) {
        // The flag is saved before the redraw because initPWSHero_Type_UI reads it back from the
        // settings.
        MyUserDefault::getInstance()->setBoolForkey(PWSBattleInteract::kEliteSetting, widget == _elite);
        initPWSHero_Type_UI();
    }
}

void JJCPaiWeiCreate::onBtnSelectHero() {
    const bool elite = eliteChosen();
    std::vector<WuJiangInfo*> heroes;
    // The picker takes pointers to non-const heroes, while the manager hands out const ones.
    for (const WuJiangInfo* hero : PWSHomeManager::getAllHeroByType(elite))
        heroes.push_back(const_cast<WuJiangInfo*>(hero));
    if (heroes.empty()) {
        MessageBoxKv::show(text(elite ? kTextNoEliteHero : kTextNoNormalHero), BtnType::AutoClose);
        return;
    }
    // An earlier picker is closed before _picker is overwritten, so at most one is open at a time.
    closePicker();
    eng::Ptr<HeroSelectWnd> picker = HeroSelectWnd::create();
    if (!picker) return;
    _picker = picker.get();
    addChild(picker, kPickerZ);
    _picker->setHeroInfos(std::move(heroes));
    _picker->setWndBaseInfo(
        HeroSelectWnd::kNoHero, [this](int uid) { onHeroEnsured(uid); }, [](int) {},
        [this](int) { closePicker(); });
    _picker->open();
}

// Does nothing without an open picker. Clearing the pointer matters because the closed window may
// be gone by the next call.
void JJCPaiWeiCreate::closePicker() {
    if (!_picker) return;
    _picker->close(true);
    _picker = nullptr;
}

void JJCPaiWeiCreate::onHeroEnsured(int heroUid) {
    _heroUid = heroUid;
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroUid);
    if (!hero) return;
    // The hero's id is stored rather than the uid, since initPWSHero_Type_UI looks it up by id.
    // The flag chooses the key, so each kind keeps its own hero.
    MyUserDefault::getInstance()->setStringForKey(eliteChosen() ? kEliteHeroKey : kNormalHeroKey, hero->id);
    initHeroInfo_UI(*hero);
    closePicker();
}

void JJCPaiWeiCreate::onConfirm() {
    if (_heroUid == kNoHero) {
        // Repeated taps restart the hint: the running fade is stopped, and the opacity goes back
        // to 255 because a finished fade leaves it at 0.
        _hint->stopAllActions();
        _hint->setVisible(true);
        _hint->setOpacity(255);
        _hint->runAction(eng::FadeTo::create(kHintSeconds, 0));
        return;
    }
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    // The creator's role and the hero are recorded before the request goes out, so they are in
    // place when the battle begins. JJCPaiWeiHome sets roomCreator to false for a player who
    // joins.
    stats->roomCreator = true;
    stats->setCurHeroUid_PWS(_heroUid);
    PWSBattleInteract::getInstance()->sendCreateHomeInfo(_heroUid);
    WaitingFor::show({.owner = this, .success = DataChange::RankedRoomBattleCreated, .onSuccess = [this] {
                          close(true);
                      }});
}
