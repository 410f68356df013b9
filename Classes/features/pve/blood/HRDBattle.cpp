#include "features/pve/blood/HRDBattle.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/core/BattleDefs.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleContent.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "features/pve/PveTips.h"
#include "features/pve/PveXZDataInteract.h"
#include "features/pve/blood/HRDChapterDetailWnd.h"
#include "features/pve/blood/HRDChapterScene.h"
#include "features/pve/blood/HRDSelectWnd.h"
#include "features/pve/blood/HRDWinLayer.h"
#include "features/pve/result/BattleLoseLayer.h"
#include "ui/WaitingFor.h"

namespace hrdbattle {
namespace {
constexpr int kCardWin = 1;
constexpr int kSelfSlot = 2; // the middle of the front row
constexpr float kPercent = 100.0f;
constexpr float kStartTokens = 2.0f;
constexpr unsigned kAnswerSeconds = 20;

// The server's END arrived: the victory page, or the defeat with the way back to the hero choice.
void showOutcome(bool won) {
    eng::Scene* running = eng::Director::get().getRunningScene();
    if (!running) return;
    if (won) {
        if (eng::Ptr<HRDWinLayer> win = HRDWinLayer::create()) {
            running->addChild(win, HRDWinLayer::kZOrder);
            win->open();
        }
        return;
    }
    if (eng::Ptr<BattleLoseLayer> lose = BattleLoseLayer::create()) lose->open();
}

void sendResult(const CardBattleOutcome& outcome, float maxBlood) {
    const bool won = outcome.endType == kCardWin;
    PveBattleStatistics::getInstance()->setBattleEndType(won ? BattleEndType::Win : BattleEndType::Lose);
    PveXZDataInteract* xz = PveXZDataInteract::getInstance();
    if (won) {
        const auto it = outcome.bloodByPosition.find(kSelfSlot);
        xz->sendPveXZWin(bloodPercentLeft(it == outcome.bloodByPosition.end() ? 0 : it->second, maxBlood));
    } else {
        xz->sendPveXZLose();
    }
    WaitingFor::show({.owner = CardBattle::getInstance(),
                      .success = DataChange::BloodBattleEnded,
                      .onSuccess = [won] { showOutcome(won); },
                      .onTimeout = [] { pvetips::showTip(pvetips::kNoAnswer); },
                      .seconds = kAnswerSeconds});
}

// The run's hero alone for the player, holding the same share of its card blood as the server keeps of
// its own.
bool startCard(CardBattleSceneDef& scene, TollgateInfo* stage, const WuJiangInfo& hero) {
    CardBattleContent::ensureLoaded();
    scene.removeSelfHeroes();
    auto self = std::make_unique<CardBattlePlayerDef>();
    if (!self->initWithData(kSelfSlot, hero.id, 0)) {
        eng::log::warn("pve", "blood battle: hero {} has no card", hero.id);
        return false;
    }
    const float maxBlood = self->hero.stats.xue.max;
    self->setBlood(maxBlood * PveXZDataInteract::getInstance()->getLeftHpPercent() / kPercent);
    scene.heroes.insert(scene.heroes.begin(), std::move(self));
    scene.startTokens = kStartTokens;
    if (CardBattle* finished = CardBattle::getInstance()) finished->tearDownForNext();
    eng::Ptr<CardBattle> battle = CardBattle::createWithDef(
        scene, stage, [maxBlood](const CardBattleOutcome& outcome) { sendResult(outcome, maxBlood); });
    if (!battle) return false;
    battle->setOnLeave([] { backToTollgateList(); });
    eng::Director::get().replaceScene(battle);
    return true;
}

// The field battle: every own hero of every scene becomes the run's hero with its carried blood.
bool startField(TollgateInfo* stage, const WuJiangInfo& hero) {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    const cscommon::WuJiangAttribute carried = stats->getBattleHeroAttr();
    for (const auto& def : stage->scenes)
        for (BattlePlayerDef& player : def->players) {
            if (player.team != TeamSelf) continue;
            player.hero = hero;
            player.hero.attribute.data = carried.data;
            player.hero.attribute.rigid = carried.rigid;
            if (!hero.name.empty()) player.name = hero.name;
            if (stats->isXZFettersUsed()) player.setHeroFettersResult(nullptr);
        }
    BattleSceneDef* scene = stage->getCurScene();
    if (!scene) return false;
    eng::Ptr<Battle> battle = Battle::createWithDef(*scene, BattleType::Pve, stage);
    if (!battle) return false;
    eng::Director::get().replaceScene(battle);
    return true;
}

} // namespace

TollgateInfo* tollgateOf(int chapter, int tollgate) {
    XZTollgateManager* cache = XZTollgateManager::getInstance();
    if (TollgateInfo* known = cache->getTollgateInfo(chapter, tollgate)) return known;
    auto loaded = XZTollgateInfo::createWithXml(fmt::format("chapter/c{}m{}.xml", chapter, tollgate));
    if (!loaded) return nullptr;
    cache->addTollgateInfo(chapter, tollgate, std::move(loaded));
    return cache->getTollgateInfo(chapter, tollgate);
}

Blood bloodOf(const WuJiangInfo& hero, bool inRun) {
    Blood blood;
    blood.max = hero.attribute.data.xue.max;
    if (blood.max <= 0) {
        CardBattleContent::ensureLoaded();
        CardBattlePlayerDef card;
        if (card.initWithData(kSelfSlot, hero.id, 0)) blood.max = card.hero.stats.xue.max;
    }
    const float percent = inRun ? PveXZDataInteract::getInstance()->getLeftHpPercent() : kPercent;
    blood.value = blood.max * percent / kPercent;
    return blood;
}

float bloodPercentLeft(float bloodLeft, float maxBlood) {
    if (maxBlood <= 0) return 0;
    return std::clamp(bloodLeft / maxBlood * kPercent, 0.0f, kPercent);
}

bool startTollgate(int chapter, int tollgate) {
    const WuJiangInfo* hero = wuJiangManager().getXZWuJiang();
    TollgateInfo* stage = tollgateOf(chapter, tollgate);
    if (!hero || !stage) return false;
    XZTollgateManager::getInstance()->setCurTollgateIndex(chapter, tollgate);
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->cleanup();
    stats->setPveChapterType(PveChapterType::BloodBattle);
    stats->initPreHeroInfo(hero->level, hero->attribute);
    stats->setCurMissionIdx(chapter, tollgate);
    stats->initPreRoleLev(userInfo().level);
    stage->resetSceneIndex();
    stage->resetCardSceneIndex();
    if (CardBattleSceneDef* scene = stage->getCurCardScene()) return startCard(*scene, stage, *hero);
    return startField(stage, *hero);
}

void backToTollgateList() {
    HRDChapterScene* scene = HRDChapterScene::getInstance();
    if (!scene) return;
    if (eng::Director::get().getRunningScene() != scene)
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
    scene->showTollgateList();
}

void openScene() {
    HRDChapterScene* scene = HRDChapterScene::getInstance();
    if (!scene) return;
    if (eng::Director::get().getRunningScene() != scene)
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
}

void backToHeroChoice() {
    openScene();
}

} // namespace hrdbattle
