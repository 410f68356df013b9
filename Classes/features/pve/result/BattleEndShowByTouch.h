#pragma once
// What follows a button of a campaign victory window: the role's level-up, the new chapter, the new
// buildings (which lead to the town), then the way back; or, for "again", the same stage once more.
// An invisible layer on the victory window.

#include "engine/scene/Scene.h"

class BattleEndShowByTouch : public eng::Layer {
public:
    // The button pressed: 0 continue, 1 again, 2 and 3 sweep, anything else back.
    enum ShowByTouchType : int {
        Continue = 0,
        Again = 1,
        Sweep = 2,
        SweepAgain = 3,
    };
    static constexpr int kLevelUpZ = 11000;
    static constexpr int kNewChapterZ = 51000;

    static void showPlayed(int type, eng::Node* parent, float delay);

    bool isRoleUpGrade() const;
    bool isNewChapterOpened() const;
    // A building the server opened that the player has not been told about yet.
    bool isNewBuildOpened() const;

    BattleEndShowByTouch() = default;
    bool initWith(int type, float delay);

private:
    void showPlayByType(int type);
    void showPlayOfePve_BtnSure();
    void showPlayOfePve_Sweep();
    void showRoleUpGrade();
    void showNewChapterOpened();
    void showNewBuildOpened();
    void btnWithEachLayer();
    void showPlayOfePve_BtnAgain() { onBattleAgain(); }
    void onBattleAgain();
    void onResponsePveBeginSucc(int chapter, int mission);
    std::pair<int, int> getChapterTo() const;

    int _type = Continue;
};
