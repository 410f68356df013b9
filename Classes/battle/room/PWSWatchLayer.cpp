/*
 * Gives a ranked-room spectator his two choices. Joining checks the room, the tokens and the
 * heroes, lets the player pick a hero, sends the request and waits for the room's answer. Stopping
 * asks for confirmation, sends the exit and waits likewise. The switch to fighting is made by
 * neither button but by the event that the watcher now fights, which runs onClose(). The callbacks
 * may run after this layer has gone, so they hold weak pointers and check them.
 */
#include "battle/room/PWSWatchLayer.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/room/PWSKillTip.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"

bool PWSWatchLayer::init() {
    _join = find<eng::Button>("Button_2");
    _stop = find<eng::Button>("Button_1");
    listen(_join);
    listen(_stop);
    listenTo(DataChange::RankedRoomWatcherFights, [this] { onClose(); });
    return true;
}

void PWSWatchLayer::onTouchEnded(eng::Widget* widget) {
    if (widget == _join)
        joinFight();
    else if (widget == _stop)
        stopWatching();
}

// The kill overlay is found by its type among the HUD's children and given back its score and exit
// button. This layer is hidden, not removed.
void PWSWatchLayer::onClose() {
    if (BattleHudView* hud = BattleHudView::current())
        for (const auto& child : hud->hudNode()->getChildren())
            if (auto* tip = dynamic_cast<PWSKillTip*>(child.get())) tip->setIsNoWatch(true);
    stopAction();
}

// The pointers belong to the hero manager, so the list is built afresh for each use and not kept.
std::vector<WuJiangInfo*> PWSWatchLayer::getAllHeroByType(bool elite) {
    std::vector<WuJiangInfo*> out;
    // The comparison serves both kinds: level 30 gives true and is kept for elite, level 29 gives
    // false and is kept for normal.
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero && (hero->level >= kEliteLevel) == elite) out.push_back(hero.get());
    return out;
}

// Each check that fails tells the player why and ends the attempt before the picker opens or
// anything is sent.
void PWSWatchLayer::joinFight() {
    UserControlerManager* users = battleUsers();
    if (users && users->getControlers().size() >= kRoomFull) {
        MessageBoxKv::show(uitext::get(kTextFull, "This room is full."), BtnType::AutoClose);
        return;
    }
    // Tokens are only checked here; the count is not lowered by asking to join.
    if (userInfo().tieXueLing <= 0) {
        MessageBoxKv::show(uitext::get(kTextNoTokens, "You have no tokens left."), BtnType::AutoClose);
        return;
    }
    // Read once and captured below, so the hero list and the key the choice is saved under belong
    // to the same room kind.
    const bool elite = MyUserDefault::getInstance()->getBoolForKey(PWSBattleInteract::kEliteSetting);
    if (getAllHeroByType(elite).empty()) {
        MessageBoxKv::show(
            uitext::get(elite ? kTextNoEliteHero : kTextNoNormalHero, "You have no hero for this room."),
            BtnType::AutoClose);
        return;
    }
    // Entering takes a hero chosen in the shared hero picker.
    eng::Ptr<HeroSelectWnd> picker = HeroSelectWnd::create();
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!picker || !scene) return;
    scene->addChild(picker, kPickerZ);
    picker->setHeroInfos(getAllHeroByType(elite));
    // The picker keeps the callbacks, so a strong pointer to it inside them would keep it alive
    // through itself.
    eng::WeakPtr<HeroSelectWnd> weak(picker.get());
    eng::WeakPtr<PWSWatchLayer> self(this);
    picker->setWndBaseInfo(
        HeroSelectWnd::kNoHero,
        [weak, self, elite](int uid) {
            // The hero is looked up again when the choice is made; if he is no longer found,
            // nothing is sent and the picker just closes.
            const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
            PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
            if (hero && stats) {
                MyUserDefault::getInstance()->setStringForKey(elite ? kEliteHeroKey : kNormalHeroKey,
                                                              hero->id);
                // The statistics are filled in before the request goes out, so they are ready when
                // the answer arrives.
                stats->roomCreator = false;
                stats->joinFromWatch = true;
                stats->setCurHeroUid_PWS(uid);
                PWSBattleInteract::getInstance()->sendEnterHome(stats->curRoomUid, uid);
                // The request has gone out by now; without this layer only the waiting display is
                // left out.
                if (PWSWatchLayer* me = self.get())
                    WaitingFor::show({.owner = me,
                                      .success = DataChange::RankedRoomFighterEntered,
                                      .seconds = kAnswerSeconds});
            }
            if (HeroSelectWnd* p = weak.get()) p->close(true);
        },
        {},
        [weak](int) {
            if (HeroSelectWnd* p = weak.get()) p->close(true);
        });
    picker->open();
}

void PWSWatchLayer::stopWatching() {
    eng::WeakPtr<PWSWatchLayer> self(this);
    MessageBoxKv::show(uitext::get(kTextStopAsk, "Stop watching this room?"), BtnType::EnsureCancel, [self] {
        // The question may be answered after the layer or the battle's statistics have gone, so
        // both are checked here.
        PWSWatchLayer* me = self.get();
        PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
        if (!me || !stats) return;
        PWSBattleInteract* room = PWSBattleInteract::getInstance();
        // An exit still waiting for its answer blocks a second one until one of the three outcomes
        // below clears the mark.
        if (room->isExitSent()) return;
        room->sendExitWatch(stats->curRoomUid);
        // The handler tells of a watch that ended with its own event, not with the fight's. Whatever the
        // outcome, the player may ask again.
        const auto again = [] { PWSBattleInteract::getInstance()->clearExitSent(); };
        WaitingFor::show({.owner = me,
                          .success = DataChange::RankedRoomWatchEnded,
                          .onSuccess = again,
                          .onFailure = again,
                          .onTimeout = again,
                          .seconds = kAnswerSeconds});
    });
}
