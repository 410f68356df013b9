/*
 * Chooses the battle track from the current stage and plays the victory sound through the audio
 * engine.
 */
#include "cardbattle/view/CardBattleMusicMgr.h"

#include "battle/stats/PveBattleStatistics.h"
#include "data/tables/ChapterTables.h"
#include "engine/audio/AudioEngine.h"

void CardBattleMusicMgr::start() {
    constexpr int kFirstOtherModeChapter = 200;
    const auto [chapter, mission] = PveBattleStatistics::getInstance()->getCurMissionIdx();
    // A chapter of 200 or more is not looked up at all; its null stage counts as ordinary and gets
    // kBattleMusic.
    const MissionLayout* stage =
        chapter < kFirstOtherModeChapter ? ChapterCfg::getInstance()->getMission(chapter, mission) : nullptr;
    const bool boss = stage && stage->gqType != MissionLayout::NormalStage;
    eng::AudioEngine::getInstance()->playMusic(boss ? kBossMusic : kBattleMusic);
}

void CardBattleMusicMgr::playWinSound_Card() {
    eng::AudioEngine::getInstance()->playEffect(kWinSound, false, 1, 0, 1);
}
