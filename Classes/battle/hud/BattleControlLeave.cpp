// The ways out of a battle on the HUD: the escape button of campaign duels and guild fights, the back
// key and the loading screen's time-out of ranked rooms, each asking the player first.
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/HudParts.h"
#include "battle/hud/battleLoadingLayer.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "core/PveScoreRecord.h"
#include "core/login/BehaviorRecordInteract.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "features/home/GuidesMgr.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

#include <string>

namespace {
constexpr const char* kEscapeNormal = "taopao1.png";
constexpr const char* kEscapePressed = "taopao2.png";
constexpr const char* kEscapeName = "escape";
constexpr int kEscapeGuide = 220;
constexpr int kOwnUid = TeamSelf;

std::string text(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}
} // namespace

// Once a button exists, later calls do nothing. If none of the three conditions holds, _escape
// stays null and a later call tries again, so code that uses _escape has to check it. The button
// is created hidden; showing it is left to others.
void BattleControlLayer::initTaoPao() {
    if (_escape) return;
    const bool allowed = NoviceGuide::_guideOver || GuidesMgr::getInstance()->isGuidePlayed(kEscapeGuide) ||
                         PveScoreRecord::getInstance()->isMissionFinished(1, 1);
    if (!allowed) return;
    _escape = eng::Button::create(kEscapeNormal, kEscapePressed, "");
    if (!_escape) return;
    _escape->setName(kEscapeName);
    const eng::Size size = _escape->getContentSize();
    // The position is the button's centre, leaving a 20 unit margin to the edges: a button of 100
    // by 60 gets x = design width - 70 and y = 50.
    _escape->setPosition({eng::Director::kDesignWidth - size.width / 2 - 20, size.height / 2 + 20});
    _escape->setTouchEnabled(true);
    _escape->setVisible(false);
    addChild(_escape, kEscapeZ);
    // The listener and both dialogue answers may run after the HUD is gone, so they hold it weakly
    // and check it each time.
    eng::WeakPtr<BattleControlLayer> self(this);
    _escape->addTouchEventListener([self](eng::Ref*, eng::TouchEventType type) {
        BattleControlLayer* hud = self.get();
        if (!hud) return;
        if (type == eng::TouchEventType::Began) UICommonInterface::playEffectOfGeneralBtn();
        if (type != eng::TouchEventType::Ended) return;
        MessageBoxKv::showDelay(
            text(kTextEscape), hud, MType::MessageBox, BtnType::EnsureCancel,
            [self] {
                if (BattleControlLayer* h = self.get()) h->onEscapeConfirmed();
            },
            [self] {
                if (BattleControlLayer* h = self.get(); h && h->_escape) h->_escape->setTouchEnabled(true);
            });
    });
}

// Records the health of both sides, marks the duel as lost, then either ends the battle as a
// defeat or uncovers the scene below.
void BattleControlLayer::onEscapeConfirmed() {
    // Ending the battle or popping the scene can release the HUD while this method still runs; the
    // extra reference keeps it alive until the return.
    eng::Ptr<BattleControlLayer> keep(this);
    auto* pve = PveBattleStatistics::getInstance();
    if (UserControlerManager* manager = battleUsers()) {
        for (Controller* c : manager->getControlers()) {
            // The cast drops the fraction, so 99.7 is recorded as 99.
            const int blood = static_cast<int>(c->readReal(AttrXue));
            if (c->getHCtrl() == kOwnUid)
                pve->changeSelfBloodInfo(blood);
            else
                pve->changeEnemyBloodInfo(blood);
            pve->setIsBackFromDanTiao(true);
        }
    }
    if (_escape) _escape->setTouchEnabled(false);
    BehaviorRecordInteract::getInstance()->sendBehavior(kEscapeBehaviour, "");
    // Leaving by this button loses the duel: the enemy's duel hero gets the bonus.
    pve->setWinTip(-1);
    BattleControl* flow = Battle::getInstance() ? Battle::getInstance()->getBattleControl() : nullptr;
    // A duel stands over the card battle and goes back to it; a battle of its own (a campaign stage on
    // the field) has nothing below it: leaving it loses it, and the defeat is reported as any other.
    if (eng::Director::get().getSceneCount() <= 1) {
        if (flow) flow->onBattleEnd(BattleEndType::Lose);
        return;
    }
    if (flow) flow->stopBattle();
    eng::Director::get().popScene();
}

// Asks once, sends the exit that fits the room and waits for the answer. _backing covers the whole
// course, so the back key and the loading time-out cannot open two prompts; cancelling or the end
// of the wait releases it.
void BattleControlLayer::onBtnBackByType() {
    if (_backing) return;
    _backing = true;
    auto* pvp = PvpBattleStatistics::getInstance();
    const bool watcher = pvp && pvp->battleMode == PvpBattleStatistics::kModeRankedWatch;
    const bool timedOut = pvp && pvp->getIsTimeOut_pwsWaitingForEnter();
    // The flag is used up here and its value travels on in the captures. If the player cancels,
    // the next prompt is an ordinary one.
    if (timedOut) pvp->setIsTimeOut_pwsWaitingForEnter(false);
    // A time-out takes precedence over watching for the wording only; watcher still picks the exit
    // and the awaited notice below.
    const int prompt = timedOut ? kTextEnterTimedOut : watcher ? kTextLeaveWatch : kTextLeaveFight;
    eng::WeakPtr<BattleControlLayer> self(this);
    // Success, failure and time-out of the wait all end here, so each releases _backing and the
    // sent-exit flag. Only an entry that timed out also leads back to the arena from here.
    auto ended = [self, timedOut] {
        BattleControlLayer* hud = self.get();
        if (!hud) return;
        hud->_backing = false;
        if (battleHudParts().clearSentExit) battleHudParts().clearSentExit();
        if (timedOut) hud->backToPVPPractive();
    };
    MessageBoxKv::show(
        text(prompt), BtnType::EnsureCancel,
        [self, watcher, ended] {
            BattleControlLayer* hud = self.get();
            if (!hud) return;
            BattleHudParts& parts = battleHudParts();
            const auto& send = watcher ? parts.sendExitWatch : parts.sendExitChallenge;
            if (send) send();
            // The wait starts whether or not an exit was sent. When no answer comes, its time-out
            // after kExitWaitSeconds runs ended, and the player can try again.
            WaitingFor::show(
                {.owner = hud,
                 .success = watcher ? DataChange::RankedRoomWatchEnded : DataChange::RankedRoomFightEnded,
                 .onSuccess = ended,
                 .onFailure = ended,
                 .onTimeout = ended,
                 .seconds = kExitWaitSeconds});
        },
        [self] {
            if (BattleControlLayer* hud = self.get()) hud->_backing = false;
        });
}

void BattleControlLayer::backToPVPPractive() {
    // The callback captures nothing of the HUD, so it works even if the HUD has gone by the time
    // the message closes.
    MessageBoxKv::show(text(kTextBackToArena), BtnType::AutoClose, [] {
        if (battleHudParts().showArena) battleHudParts().showArena();
    });
}

void BattleControlLayer::loadingBattle() {
    if (_battleType != BattleType::RankedRoom && _battleType != kBattleTypeRankedWatch) return;
    if (_loading.get()) return;
    // Without an installed isRoomCreator the player counts as a guest and gets the loading layer.
    if (battleHudParts().isRoomCreator && battleHudParts().isRoomCreator()) return;
    eng::Ptr<battleLoadingLayer> loading = battleLoadingLayer::create();
    if (!loading) return;
    eng::WeakPtr<BattleControlLayer> self(this);
    // A time-out takes the same path as the back key. Which prompt appears depends on the flag in
    // the PvP statistics, not on this call.
    loading->setOnTimeOut([self] {
        if (BattleControlLayer* hud = self.get()) hud->onBtnBackByType();
    });
    addChild(loading, battleLoadingLayer::kZOrder);
    _loading = loading;
}
