#include "cardbattle/duel/CardCaptureStart.h"

#include "cscommon/hero/BattleHeroTables.h"
#include "data/capture/PveCaptureManager.h"
#include "features/home/GuidesMgr.h"

void CardCaptureStart::rollForStage(int chapter, int mission) {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    capture->clearSetInfo();
    capture->setIsBattleWin(false);
    const bool rolled = capture->isCanCaptureHero({chapter, mission});
    const bool lessonAhead =
        !NoviceGuide::_guideOver && !GuidesMgr::getInstance()->isGuidePlayed(kCaptureLessonGuide);
    if (!rolled || lessonAhead) {
        capture->clearTriggerCapTip();
        return;
    }
    const auto [heroId, level] = capture->getHeroId_Lv({chapter, mission});
    if (heroId.empty()) {
        capture->clearTriggerCapTip();
        return;
    }
    capture->setCaptureHeroId(heroId);
    capture->setCaptureHeroLv(level);
    capture->getHeroSpriteId({chapter, mission}, heroId);
    capture->setCaptureHeroName(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(heroId));
}
