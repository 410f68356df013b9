// The rows of a chapter's stage list: each stage's boss, stars, fights left, first-pass soul stones and the
// hero it may let the player capture.
#include "features/pve/chapter/ChapterDetailWnd.h"

#include <fmt/format.h>

#include <cctype>

#include "battle/core/BattleSceneDef.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "core/PveScoreRecord.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "data/tables/PveCaptureCfg.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"

namespace {

constexpr int kEnemyTeam = 4001;
constexpr int kMaxStars = 3;
constexpr int kStagePack = 100;
constexpr int kCaptureLesson = 420; // captures are shown once the capture lesson has been played
constexpr const char* kCaptureMark = "tx_FuHuoUIteXiao.csb";
constexpr float kCaptureMarkScale = 0.8f;
constexpr const char* kStoneShimmer = "tx_hsHuoDe.csb";
constexpr int kUnearnedStoneOpacity = 110;
const eng::Color4 kFightsLeft{0, 197, 0, 255};
const eng::Color4 kNoFightsLeft{255, 53, 68, 255};

// The plate for a stage's kind; within a kind, the name ending in 1 is the one for a stage not yet
// cleared.
const char* rowPicture(int gqType, bool cleared) {
    switch (gqType) {
    case MissionLayout::NormalStage:
        return cleared ? "fbBBJT.png" : "fbBBJT1.png";
    case MissionLayout::EliteStage:
        return cleared ? "fbCBJT.png" : "fbCBJT1.png";
    case MissionLayout::BossStage:
        return cleared ? "fbZBJT.png" : "fbZBJT1.png";
    default:
        return "";
    }
}
} // namespace

// Gives the id of the hero who stands for the stage, not a name to display. An enemy marked as key
// wins; without one, an enemy that comes first in its scene is used. The result is empty when the
// stage is missing or no enemy is found. setTollgateInfo uses it for the portrait and the frame
// colour.
std::string ChapterDetailWnd::getBossName(int mission) const {
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(_chapter, mission);
    if (!stage) return {};
    stage->resetSceneIndex();
    std::string key, first;
    for (const auto& scene : stage->cardScenes) {
        const std::vector<CardBattlePlayerDef*> enemies = scene->heroesOfTeam(kEnemyTeam);
        if (enemies.empty()) continue;
        // Overwritten by each scene that has enemies. With two scenes led by A and B and no key
        // enemy, the result is B; a key enemy in either scene would win over both.
        first = enemies.front()->hero.heroId;
        for (const CardBattlePlayerDef* enemy : enemies)
            if (enemy->isKey) {
                key = enemy->hero.heroId;
                break;
            }
    }
    // A stage fought on the field names its enemies in its real-time scenes.
    for (const auto& scene : stage->scenes) {
        if (!key.empty() || !scene) break;
        for (const BattlePlayerDef& enemy : scene->players) {
            // Only figures of this team are considered, so others on the field cannot become the
            // face of the stage.
            if (enemy.team != TeamCapturable) continue;
            // The scene's id ends with the figure's number, as on a card scene.
            std::string id = enemy.hero.id;
            // Only one digit is cut, so "abc12" would become "abc1". The cast matters because
            // isdigit is undefined for negative char values.
            if (!id.empty() && std::isdigit(static_cast<unsigned char>(id.back()))) id.pop_back();
            // Keeps what the card scenes found and otherwise takes the first figure met, unlike
            // the loop above, which overwrites it.
            if (first.empty()) first = id;
            if (enemy.isKey) {
                key = id;
                break;
            }
        }
    }
    return key.empty() ? first : key;
}

// Writes one stage into one row. The row may have shown another stage before, so visibility,
// scale, colours and pictures are set anew instead of being assumed. An unknown stage returns
// before the row is changed.
void ChapterDetailWnd::setTollgateInfo(int mission, Item& item) {
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(_chapter, mission);
    if (!layout) return;
    // Touches and timerCnt read the stage from here, so it must always match what the row shows.
    item.mission = mission;
    item.button->setVisible(true);
    // A press enlarges the button; a refresh during the press would otherwise leave it large.
    item.button->setScale(1.0f);

    const std::string boss = getBossName(mission);
    UICommonInterface::setImgFrameOfHero(cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(boss),
                                         item.frame);
    item.head->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(boss, 0)));
    item.head->setPosition(item.frame->getPosition());

    // The new mark is meant for the stage the player has to finish next, and only when that is a
    // normal one.
    const bool frontier = userInfo().getPlayerRecordHandle().isMissionToBeFinished(_chapter, mission);
    item.newMark->setVisible(frontier && layout->gqType == MissionLayout::NormalStage);
    if (item.newMark->isVisible()) UICommonInterface::playAnimateOfNewLight(item.newMark);
    item.title->setString(fmt::format("{}.{}", mission, layout->title));
    PveScoreRecord* record = PveScoreRecord::getInstance();
    // The limit minus the fights already made: a limit of 5 with 3 fought shows 2 in green, and
    // with 5 fought it shows 0 in red.
    item.fightsLeft->setString(
        fmt::format("{}", layout->challengeLimit - record->getFightTimes(_chapter, mission)));
    item.fightsLeft->setTextColor(
        layout->challengeLimit > record->getFightTimes(_chapter, mission) ? kFightsLeft : kNoFightsLeft);
    const int stars = record->getScoreFromMem(_chapter, mission);
    // With 2 stars, positions 0 and 1 get the full picture and position 2 the empty one.
    for (int i = 0; i < kMaxStars; ++i)
        item.stars[i]->loadTexture(GameTools::checkedSpriteName(stars > i ? "mjSXX.png" : "mjKXX.png"));

    setSoulStoneInfo(mission, layout->gqType, stars, item);
    correctImgByType(mission, layout->gqType, item);
    setDiscoveryInfo(mission, item);
    setCapInfo(mission, layout->gqType, item);
}

// The row's plate by the stage's kind, bright once it has a star; elite and boss stages wear their tag.
void ChapterDetailWnd::correctImgByType(int mission, int gqType, Item& item) {
    // A single star is enough for the bright plate; the count beyond that plays no part here.
    const int stars = PveScoreRecord::getInstance()->getScoreFromMem(_chapter, mission);
    const char* picture = rowPicture(gqType, stars >= 1);
    item.button->loadTextures(picture, picture, "");
    // The tag is hidden explicitly for other kinds, since a reused row may still wear the one of
    // its former stage.
    item.kindTag->setVisible(gqType == MissionLayout::EliteStage || gqType == MissionLayout::BossStage);
    if (item.kindTag->isVisible())
        item.kindTag->loadTexture(gqType == MissionLayout::EliteStage ? "fbJY.png" : "fbTM.png");
}

// Elite and boss stages show their first-pass soul stone twice: the first shimmers once the stage has a
// star, the second once it has three. An unearned stone stays faint.
void ChapterDetailWnd::setSoulStoneInfo(int mission, int gqType, int stars, Item& item) {
    // The stage's key is the chapter times 100 plus the stage: chapter 3, stage 7 is 307. It stays
    // unique as long as a chapter has fewer than 100 stages.
    const std::string stone =
        TollgateManager::getInstance()->getFirstGoodsByStage(_chapter * kStagePack + mission);
    for (int i = 0; i < 2; ++i) {
        eng::ImageView* image = item.soulStones[i];
        // Cleared before the visibility test, so a reused row loses its old shimmer and repeated
        // refreshes do not pile up new ones.
        image->removeAllChildren();
        image->setVisible(gqType != MissionLayout::NormalStage && !stone.empty());
        if (!image->isVisible()) continue;
        image->loadTexture(GameTools::checkedSpriteName(stone + ".png"));
        // The first image needs 1 star, the second 3. With 2 stars the first is fully opaque and
        // shimmers while the second stays at opacity 110.
        const bool earned = stars >= (i == 0 ? 1 : kMaxStars);
        image->setOpacity(earned ? 255 : kUnearnedStoneOpacity);
        if (!earned) continue;
        eng::Ptr<eng::Node> shimmer = eng::EffectLoader::load(kStoneShimmer);
        // This effect is played as an armature, not through a timeline. If loading fails or yields
        // another kind of node, the cast gives null and the stone stays bright without a shimmer.
        auto* armature = dynamic_cast<eng::Armature*>(shimmer.get());
        if (!armature) continue;
        armature->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
        image->addChild(shimmer);
        armature->getAnimation()->playWithIndex(0);
    }
}

// The hero an elite or boss stage may let the player capture, once the capture lesson is behind him: a
// steady ring when he has the hero, a beckoning glow while he can still take him.
void ChapterDetailWnd::setCapInfo(int mission, int gqType, Item& item) {
    const auto [heroId, level] = PveCaptureEliteCfg::getInstance()->getCurHeroId_Lv({_chapter, mission});
    // Either the whole guide is over or this lesson has been played; one of the two is enough.
    const bool lessonDone =
        NoviceGuide::_guideOver || GuidesMgr::getInstance()->isGuidePlayed(kCaptureLesson);
    item.capture->setVisible(lessonDone && gqType != MissionLayout::NormalStage && !heroId.empty());
    if (!item.capture->isVisible()) return;
    // The text serves only as a holder that marks where the effect goes. Its previous effect is
    // removed first, otherwise every refresh would add one more.
    item.captureAnchor->setString("");
    item.captureAnchor->removeAllChildren();
    eng::Ptr<eng::Node> mark = eng::EffectLoader::load(kCaptureMark);
    eng::Timeline* timeline = mark ? eng::EffectLoader::timelineOf(mark.get()) : nullptr;
    if (mark) {
        // Centred in the holder, in the holder's own coordinates, because the mark becomes its
        // child.
        mark->setPosition(item.captureAnchor->getContentSize().width / 2,
                          item.captureAnchor->getContentSize().height / 2);
        mark->setScale(kCaptureMarkScale);
        item.captureAnchor->addChild(mark);
    }
    // Having the hero decides two things below: which clip loops and whether the missing mark is
    // shown. The rest of the capture picture is the same in both cases.
    const bool owned = wuJiangManager().getWuJiangById(heroId) != nullptr;
    const int grade = cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(heroId);
    // The ring's picture is numbered by the hero's grade: grade 4 takes "xuiWPK4.png".
    item.capture->loadTexture(GameTools::checkedSpriteName(fmt::format("xuiWPK{}.png", grade)));
    item.captureHead->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(heroId, 0)));
    // The portrait is already in place here, so without a timeline the row still shows whom the
    // stage offers, just without movement.
    if (timeline) timeline->play(owned ? "animation_yiFuHuo" : "animation_keFuHuo", true);
    item.captureMissing->setVisible(!owned);
}
