#pragma once

#include <string>

// Whether the stage about to be fought offers its capture: rolled once when a card stage begins, before
// the formation goes into the battle. The capture prompt follows the stage's last won scene. Until the
// tutorial's capture lesson none is rolled, but the lesson's own stage always offers one of its two heroes.
class CardCaptureStart {
public:
    static constexpr int kCaptureLessonGuide = 420;
    static constexpr int kLessonChapter = 1;
    static constexpr int kLessonMission = 9;
    static constexpr int kLessonHeroLevel = 1;
    static constexpr const char* kLessonFirstHero = "chunYuQiong";
    static constexpr const char* kLessonSecondHero = "guanHai";
    // A stage fought again offers no capture before this stage is finished.
    static constexpr int kFirstCaptureChapter = 1;
    static constexpr int kFirstCaptureMission = 2;

    static void rollForStage(int chapter, int mission);
    // The same stage fought again from a result page: rolled as any fight once the second stage of the
    // first chapter is behind the player, and never before; the lesson's forced offer is not made again.
    static void rollForAgain(int chapter, int mission);

private:
    static void offer(int chapter, int mission, const std::string& heroId, int level);
};
