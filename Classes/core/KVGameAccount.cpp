// What belongs to one account: torn down when the player changes account, and built again for the next.
#include "core/KVGame.h"

#include "battle/core/BattleParts.h"
#include "battle/hud/barrage/BarrageInteract.h"
#include "battle/hud/chat/ChatInbattleInteract.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/net/PvpBattleInteract.h"
#include "battle/net/PvpDataInteract.h"
#include "battle/skills/BattleCommonUi.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "battle/units/UnitsManager.h"
#include "core/PveScoreRecord.h"
#include "core/Singleton.h"
#include "core/login/LoginPrompt.h"
#include "core/login/ReconnectManager.h"
#include "core/login/VqMetrics.h"
#include "core/net/NetworkMgr.h"
#include "core/notice/KVScollLabel.h"
#include "core/notice/noticeDataInteract.h"
#include "core/notice/noticeMgr.h"
#include "data/ClientContent.h"
#include "data/DataHooks.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/net/GoodsDataInteract.h"
#include "data/net/HeroDataInteract.h"
#include "data/stage/TollgateManager.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/fief/FiefDataInteract.h"
#include "features/explore/fief/FiefDataManager.h"
#include "features/explore/training/LGCDataManager.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/homage/visitManager.h"
#include "features/heroes/tavern/PubDataInteract.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayer.h"
#include "features/items/horse/HorseManager.h"
#include "features/items/merchant/MZSRDataManager.h"
#include "features/pve/CardJFDataInteract.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pvp/ranking/QualifyingDataInteract.h"
#include "features/pvp/ranking/RankingLists.h"
#include "features/pvp/ranking/RankingXMLMgr.h"
#include "features/rewards/NewHandRewardDataInteract.h"
#include "features/rewards/TaskManager.h"
#include "features/rewards/welfare/DuiHuangDataInteract.h"
#include "features/rewards/welfare/FuLiDataInteract.h"
#include "features/rewards/welfare/RiChongDataInteract.h"
#include "features/social/chat/ChatDataInteract.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/mail/MailDataInteract.h"
#include "features/social/mail/MailDataMgr.h"
#include "ui/group/WndGroup.h"

void KVGame::clearLast() {
    WndGroupBase::destroyAll(); // their windows show the last lord's heroes and goods
    visitManager::destroy();
    LGCDataManager::destroy();
    MZSRDataManager::destroy();
    RankingDataManager::destroy();
    // The qualifying lists are made on first use; they go too, so the next lord sees none of these.
    QualifyingWeekDataManager::destroy();
    QualifyingMonDataManager::destroy();
    RankFriendDataManager::destroy();
    // The bandit mode's settings and the stage caches hold the last lord's choices and finished stages.
    JFModelBaseConfig::destroy();
    PveBattleStatistics::destroy();
    PveScoreRecord::destroy();
    TollgateManager::destroy();
    XZTollgateManager::destroy();
    PvpBattleStatistics::destroy();
    PvpDataInteract::destroy();
    PvpBattleInteract::destroy();
    PWSBattleInteract::destroy();
    Singleton<GoodsDataInteract>::destroy();
    Singleton<HeroDataInteract>::destroy();
    visitDataInteract::destroy();
    MailDataInteract::destroy();
    // The mail, task and horse replies only merge into their stores, so the stores go with the account.
    MailDataMgr::destroy();
    TaskManager::destroy();
    HorseManager::destroy();
    // The fetters store only grows; the next lord must not inherit seats and chosen groups.
    FettersMgr::destroy();
    ChatDataInteract::destroy();
    ChatManager::destroy();
    KVScollLabel::destroy();
    Singleton<noticeMgr>::destroy();
    noticeDataInteract::destroy();
    BarrageInteract::destroy();
    ChatInbattleInteract::destroy();
    QualifyingDataInteract::destroy();
    FiefDataInteract::destroy();
    PubDataInteract::destroy();
    if (FiefDataManager* fief = Singleton<FiefDataManager>::peekInstance()) fief->clearState();
    ConcubineDataInteract::destroy();
    CardJFDataInteract::destroy();
    NewHandRewardDataInteract::destroy();
    GuildInteract::destroy();
    RankingXMLMgr::destroy();
    // The guild store and dungeon state would otherwise hand the next account this one's ranks,
    // applications and gifts.
    GuildManager::destroy();
    GuildCopyManager::destroy();
    GuidesMgr::destroy();
    GuidesInteract::destroy();
    info.cleanup();
    info = UserInfo();
    ReconnectManager::getInstance()->reset();
    NetworkMgr::getInstance()->clear();
    LiLianDataManager::destroy();
    LiLianDataInteract::destroy();
    FuLiDataInteract::destroy();
    RiChongDataInteract::destroy();
    DuiHuangDataInteract::destroy();
    VqMetrics::destroy();
}

void KVGame::recreateNext() {
    visitManager::getInstance()->init();
    // Built from the configured positions again: a store made on first use would have none.
    LGCDataManager::create();
    MZSRDataManager::create();
    RankingDataManager::create();
    JFModelBaseConfig::createWithXml(clientContent(), "jiaofei/jiaoFei.xml");
    PveBattleStatistics::create();
    TollgateManager::create();
    XZTollgateManager::create();
    PvpBattleStatistics::create();
    PvpDataInteract::create();
    PvpBattleInteract::create();
    PWSBattleInteract::create();
    GoodsDataInteract::create();
    HeroDataInteract::create();
    visitDataInteract::getInstance()->init();
    ChatDataInteract::create();
    ChatManager::getInstance();
    MailDataInteract::create();
    KVScollLabel::create();
    noticeMgr::create();
    noticeDataInteract::getInstance()->init();
    BarrageInteract::getInstance();
    ChatInbattleInteract::getInstance();
    QualifyingDataInteract::getInstance()->init();
    FiefDataInteract::getInstance()->init();
    PubDataInteract::getInstance()->init();
    ConcubineDataInteract::create();
    CardJFDataInteract::create();
    NewHandRewardDataInteract::create();
    GuildInteract::getInstance();
    RankingXMLMgr::getInstance()->init();
    LiLianDataInteract::getInstance()->init();
    LiLianDataManager::getInstance()->init();
    GuidesMgr::getInstance();
    GuidesInteract::getInstance()->init();
    FuLiDataInteract::create();
    RiChongDataInteract::create();
    DuiHuangDataInteract::getInstance()->init();
}

void KVGame::resetGameEnv() {
    clearLast();
    recreateNext();
}
