#pragma once

// Whether the stage about to be fought offers its capture: rolled once when a card stage begins. The
// capture prompt follows the stage's last won scene; until the tutorial's capture lesson, none is offered.
class CardCaptureStart {
public:
    static constexpr int kCaptureLessonGuide = 420;

    static void rollForStage(int chapter, int mission);
};
