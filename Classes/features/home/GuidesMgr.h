#pragma once

#include <list>
#include <map>
#include <set>
#include <string>

#include "features/guide/NoviceGuide.h" // the tutorial-over flag and the guide id ranges

// The player's tutorial progress: the guides played, those waiting by priority, the one chosen next and
// the one on screen. Nothing is stored on the device.
class GuidesMgr {
public:
    static GuidesMgr* getInstance();
    // Drops the player's progress (at logout), the tutorial-over flag included.
    static void destroy();

    void addGuideIdxPlayed(int id) { _played.insert(id); }
    void resetGuidePlayed(int id) { _played.erase(id); }
    // With the tutorial over every id counts as played but the two one-time flags.
    bool isGuidePlayed(int id) const;
    void setIsGuidePlaying(bool playing) { _playing = playing; }
    bool isGuidePlaying() const { return _playing; }
    void setCurGuideIndex(int id) { _curGuideIndex = id; }
    int getCurGuideIndex() const { return _curGuideIndex; }
    void setCurGuideTargetIndex(int step) { _curGuideTargetIndex = step; }
    int getCurGuideTargetIndex() const { return _curGuideTargetIndex; }

    // Queues a guide under its priority; false when it is played, already next or queued, or unqueueable.
    bool setNextGuideIndex(int id);
    // The pending guide to show now, -1 when none; played ids met in the queues are dropped on the way.
    int getNextGuideIndex();
    // Takes a guide out of the queues (and out of next) unplayed: for a guide that only its own window can
    // show, once that window has gone.
    void dropGuide(int id);
    // Queues the guides due at the role level.
    void updateUserLevelGuide();

    std::string advanceHeroId;    // the hero guides 380 and 381 point at
    std::string synthSoulStoneId; // the soul stone guide 440 points at

    // Whether a card battle exists and the front window is the stage detail: some pending guides wait then.
    static bool keepsPendingGuide(int pending);

private:
    void requeueNext();

    std::set<int> _played;
    std::map<int, std::list<int>> _queues; // priority -> ids
    int _next = -1;
    bool _playing = false;
    int _curGuideIndex = -1;
    int _curGuideTargetIndex = -1;
};
