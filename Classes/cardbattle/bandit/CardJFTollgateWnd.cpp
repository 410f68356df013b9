/*
 * Shows the stage window of one lair, where a difficulty is chosen and the fight is asked for.
 * open takes the lair's kind, initTollgateInfo unlocks difficulties by the player's record, and
 * onBtnDif marks the chosen one and loads its stage and boss. The challenge checks stamina and
 * formation against that stage before it asks the server. The battle starts only when the
 * acceptance arrives as a data change, with the kind and difficulty the window holds at that
 * moment.
 */
#include "cardbattle/bandit/CardJFTollgateWnd.h"

#include <algorithm>
#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/bandit/CardJFBattle.h"
#include "cardbattle/bandit/CardJFChapterWnd.h"
#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cardbattle/view/CardHeroSelect.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/pve/CardJFDataInteract.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"

namespace {
constexpr int kTipNoFormation = 5000;
constexpr int kTipNoStamina = 5001;
constexpr int kExpressionState = 0;
// The plaques of the five difficulties: the first three share the plain look.
constexpr const char* kNormal[] = {"dangci11.png", "dangci11.png", "dangci11.png", "dangci22.png",
                                   "dangci33.png"};
constexpr const char* kSelected[] = {"dangci1.png", "dangci1.png", "dangci1.png", "dangci2.png",
                                     "dangci3.png"};
} // namespace

CardJFTollgateWnd::CardJFTollgateWnd() : WndBase("ccsRes/ui_jiaofei_2.csb") {}

// A record of 3 opens difficulties 1 to 3. The clamp keeps the first one open for a record of 0
// and stops a larger record at the last button.
int CardJFTollgateWnd::openDifficulties(int record) {
    return std::clamp(record, 1, kDifficulties);
}

bool CardJFTollgateWnd::init() {
    eng::Node* panel = find<eng::Node>("Image_1");
    // Difficulties count from 1 and the plaque tables from 0: difficulty 4 takes kNormal[3], which
    // is dangci22.png. Both tables need an entry for each difficulty.
    for (int d = 1; d <= kDifficulties; ++d)
        _difficulties[d] = {findIn<eng::Button>(panel, fmt::format("Button_2_{}", d)), kNormal[d - 1],
                            kSelected[d - 1]};
    eng::Node* bossPanel = findIn<eng::Node>(panel, "Image_1_2");
    _boss = findIn<eng::ImageView>(bossPanel, "Image_1_2_3");
    // The layout's own place for the picture, kept so that initBossInfo can put each new boss back
    // on it.
    _bossHome = _boss->getPosition();
    _bossName = findIn<eng::Text>(findIn<eng::Node>(bossPanel, "Image_1_2_2"), "Text_20");
    _title = findIn<eng::Text>(findIn<eng::Node>(panel, "Image_1_1"), "Text_31");
    _challenge = find<eng::Button>("Button_7");
    _close = find<eng::Button>("Button_1");
    _formation = find<eng::Button>("Button_2");
    for (eng::Button* button : {_challenge, _close, _formation})
        listen(button);
    for (auto& [d, difficulty] : _difficulties)
        listen(difficulty.button);
    // Registered once for the life of the window, so the call can also come while the window is
    // hidden; challengeBeginSucc checks for that.
    listenTo(DataChange::CardBanditBeginAccepted, [this] { challengeBeginSucc(); });
    setUIShowType(UIShowType::CardJFTollgate);
    setVisible(false);
    return true;
}

void CardJFTollgateWnd::open(int kind) {
    _kind = kind;
    initTollgateInfo();
    WndBase::open();
}

bool CardJFTollgateWnd::initTollgateInfo() {
    const ChapterLayout* chapter =
        CardJFChapterCfg::getInstance()->getChapter(CardJFChapterWnd::chapterOfKind(_kind));
    if (!chapter) return false;
    _title->setString(chapter->name);
    const int record = userInfo().getPlayerRecordHandle().getCardJFRecord(_kind);
    const int open = openDifficulties(record > 0 ? record : 1);
    for (auto& [d, difficulty] : _difficulties) {
        // Every plaque goes back to its plain look here, and onBtnDif then marks the chosen one.
        difficulty.button->loadTextureNormal(difficulty.normal);
        difficulty.button->setTouchEnabled(d <= open);
        difficulty.button->setEnabled(d <= open);
        // A difficulty not yet open stays grey until the one before it is won.
        if (d <= open)
            GrayShader::resumeFromGray(difficulty.button);
        else
            GrayShader::convertToGray(difficulty.button);
    }
    // The highest open difficulty is the default. After a fight on difficulty 2 with 4 open, the
    // choice is 2 instead, provided the fight was in this same lair.
    int chosen = open;
    if (CardJFChapterWnd::isReopenAfterBattle()) {
        const auto [lastChapter, lastMission] = PveBattleStatistics::getInstance()->getCurMissionIdx();
        if (lastChapter == CardJFChapterWnd::chapterOfKind(_kind) && lastMission >= 1 && lastMission <= open)
            chosen = lastMission;
    }
    // 0 matches no button, so onBtnDif cannot take the choice for a repeated press. Without it,
    // going from one lair to another at the same difficulty while the window is open would keep
    // the former lair's boss.
    _difficulty = 0;
    onBtnDif(chosen);
    return true;
}

void CardJFTollgateWnd::onBtnDif(int difficulty) {
    auto it = _difficulties.find(difficulty);
    // A press on the difficulty already chosen is ignored only while the window is open; on
    // opening, the boss must be loaded in any case.
    if (it == _difficulties.end() || (difficulty == _difficulty && isOpened())) return;
    // After the reset to 0 nothing is found here, so there is no old mark to take off.
    if (auto current = _difficulties.find(_difficulty); current != _difficulties.end())
        current->second.button->loadTextureNormal(current->second.normal);
    _difficulty = difficulty;
    it->second.button->loadTextureNormal(it->second.selected);
    initBossInfo();
}

void CardJFTollgateWnd::initBossInfo() {
    // The lair's card scenes are read with the card battle's hero tables, which load on first use.
    CardBattleContent::ensureLoaded();
    // Replaced even when the lookup fails: a null stage makes onBtnChallenge do nothing, so the
    // stage chosen before cannot be fought by mistake.
    _stageInfo = TollgateManager::getInstance()->getTollgateInfoOrCreate(
        CardJFChapterWnd::chapterOfKind(_kind), _difficulty);
    if (!_stageInfo) return;
    const WuJiangInfo boss = _stageInfo->getBossHeroInfo();
    if (boss.id.empty()) return;
    std::string picture = GameTools::getHeroShapeSpriteName(boss.id, boss.shape);
    GameTools::checkSpriteName(picture);
    _boss->loadTexture(picture);
    _boss->setPosition(_bossHome);
    UICommonInterface::heroExpressionShow(_boss, true, boss.id, kExpressionState);
    _bossName->setString(boss.name);
}

void CardJFTollgateWnd::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void CardJFTollgateWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _challenge) return onBtnChallenge();
    if (widget == _formation) return onBtnBuZhen();
    if (widget == _close) return close(false);
    for (const auto& [d, difficulty] : _difficulties)
        if (widget == difficulty.button) return onBtnDif(d);
}

void CardJFTollgateWnd::onBtnChallenge() {
    if (!_stageInfo) return;
    // Stamina equal to the cost is enough: with a cost of 10, 10 passes and 9 brings the tip. Both
    // tests come before the request, so a refusal here sends nothing.
    if (userInfo().getManual() < _stageInfo->liangCao) {
        MessageBoxKv::show(kTipNoStamina);
        return;
    }
    if (CardDataRecord::getInstance()->getFromatInfo().empty()) {
        MessageBoxKv::show(kTipNoFormation);
        return;
    }
    // The first difficulty goes out as 0. When the request is not sent, the button stays usable
    // and no wait begins.
    if (!CardJFDataInteract::getInstance()->sendCardJFBegin(levelCode(_kind), _difficulty - 1)) return;
    // Locked until the answer, so that a second press cannot send a second request. Failure and
    // timeout unlock it below, and success does so in challengeBeginSucc.
    _challenge->setTouchEnabled(false);
    WaitingFor::show({.owner = this,
                      .success = DataChange::CardBanditBeginAccepted,
                      .onFailure = [this] { _challenge->setTouchEnabled(true); },
                      .onTimeout = [this] { _challenge->setTouchEnabled(true); }});
}

void CardJFTollgateWnd::onBtnBuZhen() {
    if (eng::Ptr<CardHeroSelect> formation = CardHeroSelect::create()) formation->open();
}

void CardJFTollgateWnd::challengeBeginSucc() {
    // Unlocked before the visibility test, so that a window closed during the wait has a working
    // button when it opens again.
    _challenge->setTouchEnabled(true);
    // An acceptance that arrives after the player has closed the window starts no battle.
    if (!isVisible()) return;
    cardjf::startBattle(CardJFChapterWnd::chapterOfKind(_kind), _difficulty);
}
