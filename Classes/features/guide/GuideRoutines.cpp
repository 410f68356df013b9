// Which guide each window starts, the login check and the scripted first battle.
#include "features/guide/NoviceGuide.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/view/CardBattle.h"
#include "core/PveScoreRecord.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayer.h"
#include "features/pve/PveBattleStart.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/chapter/TollgateDetailWnd.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"
#include "ui/menu/GeneralMenuMgr.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include <tinyxml2.h>

namespace {
// Marks the player's side: lessonEnemies leaves this team out, and startScriptedBattle gives it to
// the lent heroes.
constexpr int kTeamSelf = 1001;
constexpr int kStamina = 10; // what the capture stage's guide needs the lord to have
// The id without its star, as the loaded definition carries it; kLentHeroes names the same hero
// with the star attached. getIntoBattleOne waits until the player owns this hero.
constexpr const char* kLentHero = "zhangChunHua";

GuidesMgr* guides() {
    return GuidesMgr::getInstance();
}

bool in(int p, std::initializer_list<int> ids) {
    return std::ranges::find(ids, p) != ids.end();
}

// The first stage's enemies are made beatable by the lesson's heroes, and always the same.
struct EnemyStats {
    const char* heroId;
    float speed, blood;
};
// Matched by hero id. An enemy from the file that isn't named here keeps the numbers it was loaded
// with.
constexpr EnemyStats kLessonEnemies[] = {
    {"zhangJiao", 360, 3600}, {"huangJinXiaoZei", 390, 3000}, {"huangJinNvBingA", 370, 3380}};
constexpr float kLessonTokens = 10;

struct LentHero {
    const char* heroIdWithStar;
    int position, level;
    float speed;
};
constexpr LentHero kLentHeroes[] = {
    {"daQiao4", 4, 30, 380}, {"zhangChunHua1", 2, 1, 400}, {"sunCe3", 6, 30, 350}};
constexpr float kLentHeroPower = 2000; // the lent hero of the lesson strikes and lasts

// Overwrites all three parts of the stat: 390 becomes {390, 390, 0}, whatever the hero's own table
// gave.
void setFixed(cardbattle::CardStat& stat, float value) {
    stat = {value, value, 0};
}

// The lesson's three enemies, from their own table: the first stage's card scene fields two bandits.
std::vector<std::unique_ptr<CardBattlePlayerDef>> lessonEnemies() {
    constexpr const char* kFile = "guideFirstBattle.xml";
    std::vector<std::unique_ptr<CardBattlePlayerDef>> enemies;
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(kFile);
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root =
        doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS ? doc.RootElement() : nullptr;
    const tinyxml2::XMLElement* element = root ? root->FirstChildElement("scene") : nullptr;
    CardBattleSceneDef def;
    if (!element || !def.initWithXMLElem(*element)) {
        eng::log::error("guide", "the first battle's enemies ({}) did not load", kFile);
        return enemies;
    }
    for (auto& hero : def.heroes)
        if (hero->team != kTeamSelf) enemies.push_back(std::move(hero));
    if (enemies.empty()) eng::log::error("guide", "the first battle ({}) names no enemy", kFile);
    return enemies;
}
} // namespace

// Like the other window routines, translates the pending guide into the step this window can show:
// with 320 pending it shows 131. False means that no step was shown here.
bool NoviceGuide::guideOfUserWnd(eng::Node* node, Done done) {
    const int p = guides()->getNextGuideIndex();
    if (in(p, {260, 261, 262, 263, 360})) return showGuide(130, 0, node, std::move(done));
    if (p == 320) return showGuide(131, 0, node, std::move(done));
    if (p == 340) return showGuide(166, 0, node, std::move(done));
    if (in(p, {380, 381})) return showGuide(163, 0, node, std::move(done));
    if (p == 440) return showGuide(169, 0, node, std::move(done));
    // These guides are shown under their own number and without a node of this window.
    if (in(p, {460, 461, 462})) return showGuide(p, 0, nullptr, std::move(done));
    if (p == 480) return showGuide(133, 0, node, std::move(done));
    return false;
}

bool NoviceGuide::guideOfHomeLayer(eng::Node* node, Done done) {
    auto* town = dynamic_cast<HomeLayer*>(node);
    if (!town) return false;
    const int p = guides()->getNextGuideIndex();
    struct Place {
        std::initializer_list<int> pending;
        float x;
        // With 280 pending the town moves to -278 and guide 112 is shown; with 560 it moves to 0
        // and 560 itself is shown.
        int guide; // 0: the pending guide itself
    };
    // The town is scrolled so that the building stands clear of the frame's buttons on the right: the
    // Inner Court of 280 stands where 640 shows it.
    const Place places[] = {{{240}, 80, 111},   {{280}, -278, 112}, {{362, 660, 661, 662}, -278, 123},
                            {{400}, -278, 113}, {{500}, -278, 0},   {{520}, 0, 0},
                            {{540}, -60, 0},    {{541}, -60, 116},  {{560}, 0, 0},
                            {{580}, 50, 0},     {{600}, 278, 0},    {{620}, 278, 0},
                            {{640}, -278, 0}};
    for (const Place& place : places) {
        if (!in(p, place.pending)) continue;
        town->setPositionX(place.x);
        // Weak, because the town may be gone by the time the guide ends; the caller's callback
        // still runs then.
        eng::WeakPtr<HomeLayer> weak(town);
        // While the guide waits the town neither drags nor takes stray taps; its end gives both back
        // before the building hears the guided touch.
        Done back = [weak, done = std::move(done)] {
            if (auto home = weak.lock()) {
                home->setCanDrag(true);
                home->setGuideTap(true);
            }
            if (done) done();
        };
        // The town is locked only after the guide has really been shown. If showGuide refuses,
        // nobody would call back to unlock it, so drag and taps must stay as they were.
        if (!showGuide(place.guide ? place.guide : p, 0, town, std::move(back))) return false;
        town->setCanDrag(false);
        town->setGuideTap(false);
        return true;
    }
    return false;
}

bool NoviceGuide::guideOfGeneralWnd(eng::Node* node, Done done) {
    const int p = guides()->getNextGuideIndex();
    // A page's button does nothing on its own page: the guide waits for the page's list instead of
    // pointing at it there.
    const GenMenuPageType page = GeneralMenuMgr::getInstance()->page();
    const auto pointAt = [&](int guide, GenMenuPageType target) {
        // The page is compared first, so done is moved away only when a guide is really tried.
        // With 440 pending, guide 168 points at the pack from every page but the pack itself.
        return page != target && showGuide(guide, 0, node, std::move(done));
    };
    if (p == 320) return pointAt(141, GenMenuPageType::Heroes);
    if (p == 340) return pointAt(165, GenMenuPageType::Heroes);
    if (in(p, {380, 381})) return pointAt(162, GenMenuPageType::Heroes);
    if (p == 440) return pointAt(168, GenMenuPageType::Pack);
    if (p == 480) return pointAt(143, GenMenuPageType::Tasks);
    // Each of these also stands in guideOfHomeLayer's table and continues in the town, so one
    // shared step serves them all. A guide added there needs its number here and in
    // guideOfChapterGeneral to be led on from these menus.
    if (in(p, {280, 400, 500, 520, 540, 541, 560, 580, 620, 640, 660, 661}))
        return showGuide(140, 0, node, std::move(done));
    return false;
}

// The counterpart of guideOfGeneralWnd for the chapter's menu, with step numbers of its own: 320
// leads to 151 here and to 141 there. It makes no check of the current page.
bool NoviceGuide::guideOfChapterGeneral(eng::Node* node, Done done) {
    const int p = guides()->getNextGuideIndex();
    if (p == 320) return showGuide(151, 0, node, std::move(done));
    if (p == 340) return showGuide(164, 0, node, std::move(done));
    if (in(p, {360, 361, 362})) return showGuide(155, 0, node, std::move(done));
    if (in(p, {380, 381})) return showGuide(161, 0, node, std::move(done));
    if (p == 440) return showGuide(167, 0, node, std::move(done));
    if (p == 480) return showGuide(153, 0, node, std::move(done));
    if (in(p, {280, 400, 500, 520, 540, 541, 560, 580, 600, 620, 640, 660, 661}))
        return showGuide(150, 0, node, std::move(done));
    return false;
}

bool NoviceGuide::guideOfPveChapter(eng::Node*, Done) {
    // The chapter map leads on through its menu: the check falls back to it.
    guides()->getNextGuideIndex();
    return false;
}

bool NoviceGuide::guideOfPveTollgate(eng::Node* node, Done done) {
    // The stage window opening over the list (its first opening re-announces the list) takes the touches:
    // the list's guide would point under it.
    if (eng::Scene* scene = eng::Director::get().getRunningScene())
        for (const auto& child : scene->getChildren())
            if (auto* stage = dynamic_cast<TollgateDetailWnd*>(child.get()); stage && stage->isVisible())
                return false;
    const int p = guides()->getNextGuideIndex();
    // The first match returns, so each pending number has one step: 260 and 262 show 105, 261 and
    // 263 show 100.
    if (in(p, {260, 262})) return showGuide(105, 0, node, std::move(done));
    if (in(p, {261, 263})) return showGuide(100, 0, node, std::move(done));
    if (p == 360) return showGuide(103, 0, node, std::move(done));
    if (p == 363) return showGuide(101, 0, node, std::move(done));
    if (in(p, {460, 461, 462})) return showGuide(p, 0, nullptr, std::move(done));
    return false;
}

bool NoviceGuide::guideOfPveDetail(eng::Node* node, Done done) {
    const int p = guides()->getNextGuideIndex();
    if (in(p, {261, 263, 363})) return showGuide(102, 0, node, std::move(done));
    constexpr int kCaptureGuide = 420, kCaptureStagePath = 104;
    auto* detail = dynamic_cast<TollgateDetailWnd*>(node);
    // Not tied to the pending guide: it is offered whenever stage 9 of chapter 1 is open, guide
    // 420 is still unplayed and the lord has at least 10 stamina. With 9 nothing is shown.
    if (!guides()->isGuidePlayed(kCaptureGuide) && detail && detail->getChapter() == 1 &&
        detail->getMission() == 9 && userInfo().getManual() >= kStamina)
        return showGuide(kCaptureStagePath, 0, node, std::move(done));
    return false;
}

bool NoviceGuide::guideOfCardBattle(eng::Node* node, Done done) {
    constexpr int kFirstBattle = 220;
    return guides()->getNextGuideIndex() == kFirstBattle && showGuide(kFirstBattle, 0, node, std::move(done));
}

bool NoviceGuide::guideOfHeroList(eng::Node* node, Done done) {
    const int p = guides()->getNextGuideIndex();
    return in(p, {320, 340, 380, 381}) && showGuide(p, 0, node, std::move(done));
}

bool NoviceGuide::guideOfDiscoveryWnd(eng::Node* node, Done done) {
    const int p = guides()->getNextGuideIndex();
    if (in(p, {173, 660, 661, 662})) return showGuide(p, 0, node, std::move(done));
    // done is copied here, not moved, because the second attempt needs it when the first shows
    // nothing.
    if (p == 362) return showGuide(175, 0, node, done) || showGuide(362, 0, node, done);
    return false;
}

// Offers the manager each guide whose condition holds, then reads back one pending index and picks
// the scene by it. The order of the offers is part of the result, so a new condition must be
// placed with care.
bool NoviceGuide::guideOfLoginWnd() {
    GuidesMgr* mgr = guides();
    PlayerRecord& record = userInfo().getPlayerRecordHandle();
    if (!record.isMissionFinished(1, 1)) {
        mgr->setNextGuideIndex(200);
        mgr->setNextGuideIndex(220);
    }
    mgr->updateUserLevelGuide();
    if (mgr->isGuidePlayed(240)) mgr->setNextGuideIndex(260);
    constexpr size_t kHeroesForSecondFormation = 3;
    // Strictly more than three: the guide is offered from the fourth hero on, once 260 has been
    // played.
    if (mgr->isGuidePlayed(260) && !mgr->isGuidePlayed(262) &&
        wuJiangManager().size() > kHeroesForSecondFormation)
        mgr->setNextGuideIndex(262);
    if (mgr->isGuidePlayed(240)) mgr->setNextGuideIndex(261);
    if (mgr->isGuidePlayed(261)) mgr->setNextGuideIndex(263);
    if (record.isMissionFinished(1, 4)) {
        mgr->setNextGuideIndex(340);
        mgr->setNextGuideIndex(363);
    }
    if (PveScoreRecord::getInstance()->isMissionFinished(1, 5)) mgr->setNextGuideIndex(660);
    if (mgr->isGuidePlayed(660)) mgr->setNextGuideIndex(662);
    if (mgr->isGuidePlayed(661)) mgr->setNextGuideIndex(362);
    ConditionManager* conditions = ConditionManager::getInstance();
    if (!mgr->isGuidePlayed(440)) {
        if (std::string stone = summonableSoulStone(); !stone.empty()) {
            // The stone's id is left with the manager before guide 440 is offered, so the hero to
            // summon is known when it plays. The advance guides below do the same with
            // advanceHeroId.
            mgr->synthSoulStoneId = stone;
            mgr->setNextGuideIndex(440);
        }
    }
    // Two guides share one condition: 380 comes first, and 381 follows once 380 has been played.
    // With both played the heroes aren't searched at all.
    if (!mgr->isGuidePlayed(380) || !mgr->isGuidePlayed(381)) {
        if (std::string hero = conditions->isCanAdvance(); !hero.empty()) {
            mgr->advanceHeroId = hero;
            mgr->setNextGuideIndex(mgr->isGuidePlayed(380) ? 381 : 380);
        }
    }
    const int p = mgr->getNextGuideIndex();
    if (in(p, {200, 220})) {
        getIntoBattleOne();
    } else if (in(p, {260, 261, 262, 263, 360, 363})) {
        UICommonInterface::replaceToChapterScene(1, true);
    } else {
        HomeLayer::showHomeScene();
    }
    return true;
}

// Returns the first stone in backpack order whose hero is above grade 1 and can be summoned now,
// or an empty string, which the login check takes as "no guide".
std::string NoviceGuide::summonableSoulStone() {
    constexpr int kPlainGrade = 1;
    constexpr std::string_view kGeneralStone = "hs_tongYong";
    const auto& heroes = cscommon::csHeroCfg::getInstance()->heroBase;
    for (const auto& stone : backPack().getSoulStoneInfos()) {
        // The general stone names no hero; any id containing its name is passed over.
        if (!stone || stone->id.find(kGeneralStone) != std::string::npos) continue;
        const std::size_t cut = stone->id.find('_');
        // Needed before the substr: npos + 1 wraps to 0, and the whole id would pass for a hero's
        // name.
        if (cut == std::string::npos) continue;
        // The hero's id is all that follows the first underscore, so "hs_sunCe" gives "sunCe".
        const std::string hero = stone->id.substr(cut + 1);
        if (heroes.getHeroPinJie(hero) > kPlainGrade &&
            ConditionManager::getInstance()->isCanSynSoulStone(hero))
            return stone->id;
    }
    return {};
}

// Works in up to two rounds. Without the hero it sends the guide message and waits for the new
// hero's tip, which calls this function again; with the hero it asks to begin stage 1-1 and starts
// the battle when that is accepted. Each wait names no failure event and is given 20 seconds.
void NoviceGuide::getIntoBattleOne() {
    constexpr unsigned kWaitSeconds = 20;
    if (wuJiangManager().isHeroOfSelf(kLentHero)) {
        PveDataInteract::getInstance()->sendPveBeginMsg(1, 1);
        WaitingFor::show({.success = DataChange::PveBeginAccepted,
                          .onSuccess = [] { startScriptedBattle(); },
                          .failure = DataChange::Nothing,
                          .seconds = kWaitSeconds});
        return;
    }
    // The lesson's hero is lent by the server first; his arrival brings the battle.
    PveDataInteract::getInstance()->sendPvePlayGuide();
    WaitingFor::show({.success = DataChange::NewHeroTipShown,
                      .onSuccess = [] { getIntoBattleOne(); },
                      .failure = DataChange::Nothing,
                      .seconds = kWaitSeconds});
}

// Prepares the statistics and stage 1-1, replaces the stage's fighters with the lesson's and hands
// the scene over. It returns false without starting anything when the stage, its card scene or the
// enemy table is missing.
bool NoviceGuide::startScriptedBattle() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setPveChapterType(PveChapterType::Chapter);
    TollgateManager* stages = TollgateManager::getInstance();
    TollgateInfo* stage = stages->getTollgateInfoOrCreate(1, 1);
    if (!stage) return false;
    stages->setCurTollgateIndex(1, 1);
    // Cleared first, so that the hero's level, the stage and the lord's level recorded below
    // belong to this battle alone.
    stats->cleanup();
    if (const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang())
        stats->initPreHeroInfo(hero->level, hero->attribute);
    stats->setCurMissionIdx(1, 1);
    stats->initPreRoleLev(userInfo().level);
    PveCaptureManager::getInstance()->clearTriggerCapTip();
    // Both indices are rewound before the current card scene is fetched, so the lesson doesn't
    // pick up a scene further on.
    stage->resetSceneIndex();
    stage->resetCardSceneIndex();
    CardBattleSceneDef* scene = stage->getCurCardScene();
    if (!scene) return false;
    std::vector<std::unique_ptr<CardBattlePlayerDef>> enemies = lessonEnemies();
    // Checked before the scene is emptied: a failed load leaves the stage's own fighters in place.
    if (enemies.empty()) return false;
    // The scene is the stage's own and is changed in place. Emptying it also drops the fighters an
    // earlier run put there, which would otherwise add up.
    scene->heroes.clear();
    for (auto& enemy : enemies)
        scene->heroes.push_back(std::move(enemy));
    // Only team 4001 is adjusted, although lessonEnemies accepts any team but the player's. A
    // huangJinXiaoZei of that team gets speed 390 and blood 3000, and neither parries nor dodges.
    for (CardBattlePlayerDef* enemy : scene->heroesOfTeam(4001)) {
        for (const EnemyStats& fixed : kLessonEnemies) {
            if (enemy->hero.heroId != fixed.heroId) continue;
            setFixed(enemy->hero.stats.speed, fixed.speed);
            setFixed(enemy->hero.stats.xue, fixed.blood);
            setFixed(enemy->hero.stats.parry, 0);
            setFixed(enemy->hero.stats.dodge, 0);
        }
    }
    scene->startTokens = kLessonTokens;
    std::vector<std::unique_ptr<CardBattlePlayerDef>> lent;
    for (const LentHero& hero : kLentHeroes) {
        auto def = std::make_unique<CardBattlePlayerDef>();
        if (!def->initWithData_Guide(hero.position, hero.heroIdWithStar, hero.level,
                                     static_cast<int>(lent.size())))
            continue;
        def->team = kTeamSelf;
        setFixed(def->hero.stats.speed, hero.speed);
        // Compared after the definition is filled, because the table's "zhangChunHua1" still has
        // its star. Only this hero has three further stats raised to 2000; the other two keep
        // those of their level.
        if (def->hero.heroId == kLentHero) {
            setFixed(def->hero.stats.gong, kLentHeroPower);
            setFixed(def->hero.stats.xue, kLentHeroPower);
            setFixed(def->hero.stats.atn, kLentHeroPower);
        }
        lent.push_back(std::move(def));
    }
    // The lent heroes go in front of the enemies, in table order. The pointers are unique, so they
    // are moved and lent is left holding empty ones.
    scene->heroes.insert(scene->heroes.begin(), std::make_move_iterator(lent.begin()),
                         std::make_move_iterator(lent.end()));
    PveCaptureManager::getInstance()->setIsBattleWin(false);
    return pvebattle::runGuidedStage(*scene, stage);
}
