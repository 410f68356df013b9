#pragma once
// The tutorial's overlay: one step of a guide over a window. It finds the step's target by its tag, lets
// touches through only inside the target's area (the hole), shows the guide girl with the step's
// dialogue and a tapping hand on the target, and moves the guide on when the target is touched.
//
// The statics are the tutorial's dispatcher: a window that registers with the open-window list asks
// showGuideNew for its kind, which continues the guide in progress or picks the pending guide that
// belongs to that window.

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "features/home/GuidesCfg.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Widget;
}

// A fully transparent layer the size of the window: the window under it stays visible and undimmed.
class NoviceGuide : public eng::Layer {
public:
    // Guide ids: 100-199 path hints, 200 and up feature guides (reported when done), 10000 and up one-time
    // flags kept in the played set; 99999 from the server means the whole tutorial is over.
    static constexpr int kTutorialOver = 99999;
    static constexpr int kFirstFlag = 10000;
    static constexpr int kSecondFlag = 10001;
    // Set when the server's played list holds 99999; cleared when the player's guide state is dropped.
    static inline bool _guideOver = false;

    using Done = std::function<void()>;
    static constexpr int kOverlayZ = 6000000;
    static constexpr int kDialogueZ = 9999999; // the opening dialogue over the first battle
    static constexpr int kArtZ = 110;          // girl, dialogue animation and hand inside the overlay
    static constexpr int kHandTag = 1012;
    static constexpr const char* kHandFile = "tx_shouZhiDianDong.csb";
    static constexpr const char* kHandName = "guideHand";
    // The overlay is named after its guide ("guide261"), so that what is on screen tells which guide it is.
    static constexpr const char* kNamePrefix = "guide";
    static constexpr const char* kGirlPicture = "tx_zhaoshouGirl.png";
    static constexpr const char* kStraightThrough = "Button_3_tiaoZhan"; // ends the guide at once

    // The dispatcher: true when an overlay or the opening dialogue started.
    static bool showGuideNew(int type, eng::Node* node, Done done = {});
    // One step of a guide over node (the running scene when null).
    static bool showGuide(int id, int step, eng::Node* node, Done done = {});
    static eng::Ptr<NoviceGuide> create(int step, eng::Node* node, Done done);

    // After the login's data: the guides due are queued and the player goes to the first battle, the
    // chapter map or the town.
    static bool guideOfLoginWnd();
    // The first battle with its fixed heroes, once the server has begun the stage (and lent its hero).
    static void getIntoBattleOne();
    // The first soul stone of the backpack whose hero the lord can summon now (a plain hero never is),
    // empty when none: what the synthesis guide points at.
    static std::string summonableSoulStone();
    // Sets up and starts the scripted first battle; false when the stage cannot be built.
    static bool startScriptedBattle();

    // The per-window routines: each starts at most one guide over the window.
    static bool guideOfUserWnd(eng::Node* node, Done done);
    static bool guideOfHomeLayer(eng::Node* node, Done done);
    static bool guideOfGeneralWnd(eng::Node* node, Done done);
    static bool guideOfChapterGeneral(eng::Node* node, Done done);
    static bool guideOfPveChapter(eng::Node* node, Done done);
    static bool guideOfPveTollgate(eng::Node* node, Done done);
    static bool guideOfPveDetail(eng::Node* node, Done done);
    static bool guideOfCardBattle(eng::Node* node, Done done);
    static bool guideOfHeroList(eng::Node* node, Done done);
    static bool guideOfDiscoveryWnd(eng::Node* node, Done done);

    NoviceGuide(int step, eng::Node* node, Done done);
    ~NoviceGuide() override;
    bool init() override;
    // Each frame: a target that has left the screen, or a lost connection, takes the overlay away.
    void update(float dt) override;
    // Gone with its scene (replaced, not pushed over) while it still waited: the guide starts again.
    void cleanup() override;

    // For the checks of the tutorial's own tests and journeys.
    const eng::Rect& hole() const { return _hole; }
    int stepIndex() const { return _stepIndex; }
    eng::Node* target() const { return _target; }
    bool isActive() const { return _active; }
    // A touch there is meant for the target: the guide moves on with it.
    bool letsThrough(eng::Vec2 world) const { return _active && _hole.contains(world); }
    float handScale() const;

private:
    void computeHole();
    void addGirlAndDialogue();
    void addHand();
    void installTouches();
    bool onBegan(const eng::Vec2& at);
    void onEnded(const eng::Vec2& at);
    void nextAtOnce(int steps);
    void nextAfterDelay(int steps);
    void finishHere(int steps);
    // The overlay has done its work and leaves; whatever destroys it afterwards changes nothing.
    void leave();
    // Interrupted: the guide is dropped unplayed, to start again at the next check.
    void withdraw();
    bool targetGone() const;
    static void endGuide(int id);
    void freeIfWaiting();

    GInfo _step;
    int _stepIndex;
    int _guide = -1;
    eng::Node* _node;
    eng::Node* _target = nullptr;
    eng::WeakPtr<eng::Node> _targetAlive;
    eng::Size _screen;
    eng::Vec2 _holeCentre;
    eng::Rect _hole;
    Done _onDone;
    bool _touchInside = false;
    bool _active = true;
    bool _settled = false;
    bool _targetSeen = false; // the target has been on screen under this overlay
    std::vector<eng::WeakPtr<eng::Node>> _lockedLists;
};
