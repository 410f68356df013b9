/*
 * Runs a duel started by the player's hero: one roll decides between the success show, which leads
 * into the duel, and the failure show, which ends the round's action. Both shows are loaded hidden
 * at init with their callbacks attached, and handleJiaoZhenActive then stores the two uids that
 * the callbacks and the penalty read.
 */
#include "cardbattle/duel/CardBattleActiveJiaoZhen.h"

#include "cardbattle/control/CardDuelReturn.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/duel/CardDuelDefs.h"
#include "cardbattle/duel/CardDuelShow.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/battle/Random.h"
#include "data/stage/TollgateInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "features/social/guild/GuildCopyManager.h"

namespace {
constexpr const char* kSuccessFile = "tx_jiaoZhenChengGong.csb";
constexpr const char* kFailureFile = "tx_jiaoZhenShiBai.csb";
constexpr const char* kEnterKey = "1";
constexpr int kActiveBehaviour = 1602;
constexpr int kDuelBehaviour = 1603;

eng::Ptr<eng::Node> hiddenShow(eng::Layer& layer, const char* file, eng::Timeline*& timeline) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    timeline = node ? eng::EffectLoader::timelineOf(node.get()) : nullptr;
    // Without its timeline a show could not reach its callback, so a node lacking one counts as a
    // failed load and makes init fail.
    if (!node || !timeline) return nullptr;
    node->setPosition(layer.getContentSize().width / 2, layer.getContentSize().height / 2);
    node->setVisible(false);
    layer.addChild(node);
    eng::TimelineCache::get().remove(file);
    return node;
}
} // namespace

bool CardBattleActiveJiaoZhen::init() {
    if (!Layer::init()) return false;
    _success = hiddenShow(*this, kSuccessFile, _successTimeline);
    _failure = hiddenShow(*this, kFailureFile, _failureTimeline);
    if (!_success || !_failure) return false;
    _successTimeline->addFrameEndCallFunc(kEnterFrame, kEnterKey, [this] { getIntoDanTiao(); });
    _failureTimeline->setLastFrameCallFunc([this] {
        _failure->setVisible(false);
        setVisible(false);
        // The round's action is over.
        int acting = _challenger;
        // The uid is passed by address from this stack frame, so a listener has to copy it before
        // returning.
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::ActionOver, &acting);
    });
    setVisible(false);
    return true;
}

bool CardBattleActiveJiaoZhen::handleJiaoZhenActive(int challengerUid, int targetUid) {
    BehaviorRecordInteract::getInstance()->sendBehavior(kActiveBehaviour);
    auto* manager = Card_BattleUserManager::getInstance();
    if (!manager->getHeroInfo(challengerUid) || !manager->getHeroInfo(targetUid)) return false;
    _challenger = challengerUid;
    _target = targetUid;
    setVisible(true);
    // A roll of 80 still enters the duel; 81 is refused.
    if (cscommon::RANDOM(1, 100) > kSuccessPercent) {
        _failure->setVisible(true);
        _failureTimeline->gotoFrameAndPlay(0, false);
        // The penalty is applied as the failure show starts, before its last frame reports
        // ActionOver.
        trgLoseBuff();
        return true;
    }
    _success->setVisible(true);
    // Playback ends at the frame that carries the enter callback, so both must use kEnterFrame.
    _successTimeline->gotoFrameAndPlay(0, kEnterFrame, false);
    return true;
}

void CardBattleActiveJiaoZhen::trgLoseBuff() {
    if (_target < 0) return;
    const CardDuelReturn::Penalty penalty = CardDuelReturn::penalise(_target);
    if (penalty.roll > 0) cardduel::showLantern(false, penalty.roll, penalty.stacks);
}

void CardBattleActiveJiaoZhen::getIntoDanTiao() {
    BehaviorRecordInteract::getInstance()->sendBehavior(kDuelBehaviour);
    // Marks the duel before any scene change; the failure path at the end goes through
    // cardduel::resumeWithoutDuel.
    Card_HeroControlMgr::getInstance()->inDuel = true;
    _success->setVisible(false);
    setVisible(false);
    CardBattle* battle = CardBattle::getInstance();
    auto* manager = Card_BattleUserManager::getInstance();
    _CARD_BATTLE_HERO_INFO* own = manager->getHeroInfo(_challenger);
    _CARD_BATTLE_HERO_INFO* enemy = manager->getHeroInfo(_target);
    const bool guild = GuildCopyManager::exists() && GuildCopyManager::getInstance()->isGuildFight;
    std::unique_ptr<TollgateInfo> stage;
    if (battle && own && enemy) {
        const int level = battle->getTollgateInfo() ? battle->getTollgateInfo()->enemyLv : 1;
        // The challenger is passed first, here the player's hero. If the battle or either hero is
        // gone, stage stays null.
        stage = CardDuelDefs::buildDuel(battle->sceneDef(), level, *own, *enemy, CardDuelDefs::Owner::Active,
                                        guild);
    }
    if (enemy) cardguild::enterDuel(*enemy);
    // On success nothing more may run here; on failure the guild code is told and the card battle
    // resumes.
    if (CardDuelDefs::enter(std::move(stage), CardDuelDefs::kDuelTransition)) return;
    cardguild::duelNotEntered();
    cardduel::resumeWithoutDuel();
}
