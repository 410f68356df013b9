/*
 * Decides, before a card stage is fought, whether a capture is offered, and leaves the answer in
 * the shared PveCaptureManager. Both entry points wipe the previous offer and the win mark, roll
 * for the stage, and then either clear the trigger tip or pass the drawn hero to one common step
 * that fills in its id, level, sprite and name. A first attempt also handles the tutorial's
 * lesson, which puts a fixed hero in place of the roll's outcome; a repeat does not consult the
 * lesson.
 */
#include "cardbattle/duel/CardCaptureStart.h"

#include "core/PveScoreRecord.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/UserWuJiangManager.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"

void CardCaptureStart::offer(int chapter, int mission, const std::string& heroId, int level) {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    capture->setCaptureHeroId(heroId);
    capture->setCaptureHeroLv(level);
    capture->getHeroSpriteId({chapter, mission}, heroId);
    capture->setCaptureHeroName(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(heroId));
}

void CardCaptureStart::rollForStage(int chapter, int mission) {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    GuidesMgr* guides = GuidesMgr::getInstance();
    capture->clearSetInfo();
    capture->setIsBattleWin(false);
    // The roll is made even while the lesson is ahead, but its result then counts for nothing,
    // because the else branch clears the tip.
    const bool rolled = capture->isCanCaptureHero({chapter, mission});
    const bool lessonAhead = !NoviceGuide::_guideOver && !guides->isGuidePlayed(kCaptureLessonGuide);
    if (rolled && !lessonAhead) {
        const auto [heroId, level] = capture->getHeroId_Lv({chapter, mission});
        if (heroId.empty())
            capture->clearTriggerCapTip();
        else
            offer(chapter, mission, heroId, level);
    } else {
        capture->clearTriggerCapTip();
    }
    // Past this line the lesson is ahead, so the branch above has cleared the tip; the forced
    // trigger has to follow that clearing, not precede it.
    if (!lessonAhead || chapter != kLessonChapter || mission != kLessonMission) return;
    // The lesson: the first hero the player lacks of the two is offered; with both owned it is over.
    const UserWuJiangManager& heroes = wuJiangManager();
    std::string lessonHero;
    if (!heroes.isHeroOfSelf(kLessonFirstHero))
        lessonHero = kLessonFirstHero;
    else if (!heroes.isHeroOfSelf(kLessonSecondHero))
        lessonHero = kLessonSecondHero;
    if (lessonHero.empty()) {
        guides->addGuideIdxPlayed(kCaptureLessonGuide);
        GuidesInteract::getInstance()->sendGuidePlayed(kCaptureLessonGuide);
        return;
    }
    capture->forceTriggerCapture();
    offer(chapter, mission, lessonHero, kLessonHeroLevel);
    guides->setNextGuideIndex(kCaptureLessonGuide);
}

void CardCaptureStart::rollForAgain(int chapter, int mission) {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    // The last fight's offer goes with it: a failed roll offers nothing, rather than the old hero again.
    capture->clearSetInfo();
    capture->setIsBattleWin(false);
    const bool rolled = capture->isCanCaptureHero({chapter, mission});
    // Both conditions must hold: while stage 1-2 is unfinished, even a successful roll is dropped.
    if (!rolled ||
        !PveScoreRecord::getInstance()->isMissionFinished(kFirstCaptureChapter, kFirstCaptureMission))
        return capture->clearTriggerCapTip();
    const auto [heroId, level] = capture->getHeroId_Lv({chapter, mission});
    if (heroId.empty()) return capture->clearTriggerCapTip();
    offer(chapter, mission, heroId, level);
}
