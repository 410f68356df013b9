#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class CardBattlePlayerDef;

// The active time bar: every living hero's icon runs from 23 to 403 at a pace given by its speed; the first
// to reach the end starts its round (event 1) and the bar waits until the round is over (event 7). The
// window of the time bar draws this model and ticks it every 0.02 s.
class CardTimeBarModel {
public:
    static constexpr float kStart = 23.0f;
    static constexpr float kEnd = 403.0f;
    static constexpr float kLength = 380.0f;
    static constexpr float kAlmostEnd = 402.999f;
    static constexpr float kStepPerSpeed = 1.9f * 0.001f;
    static constexpr int kPassesPerTick = 20;
    static constexpr float kTickSeconds = 0.02f;
    // Extra rounds one hero may take in a row; a lasting extra-round effect must not loop for ever.
    static constexpr int kMaxExtraRounds = 5;

    // One hero's icon on the bar; the window keeps its picture beside it.
    struct CardBarInfo {
        float x = kStart;
        float step = 0;
        bool dead = false;
    };

    CardTimeBarModel();
    ~CardTimeBarModel();
    CardTimeBarModel(const CardTimeBarModel&) = delete;
    CardTimeBarModel& operator=(const CardTimeBarModel&) = delete;

    void setPlayerDef(const std::vector<CardBattlePlayerDef*>& heroes);
    void start() { _running = !_paused; }
    void stop() { _running = false; }
    // Every icon back at the start of the bar (a fallen hero's stays hidden there).
    void initTimeBarInfo();
    bool running() const { return _running && !_paused; }
    void pauseAction() { _paused = true; }
    void resumeAction();
    void GuidePause();
    void tick(); // one scheduled tick: up to 20 passes

    bool judgeIsEnd();
    // Ends the battle from outside the rules (a guild dungeon's time or boss): the bar stops for good and
    // the flow hears the kind, whether or not the bar had ended already.
    void endBattle(int kind);
    void onRoundEnd();
    void resetTimeBar(int uid, int percent);
    void changeHeroSpeed(int uid, float speed);
    void onDieBegin(int uid);
    void onDieEnd(int uid);
    void heroRelive(int uid);

    const std::map<int, CardBarInfo>& icons() const { return _icons; }
    bool ended() const { return _ended; }

    // Called once when the battle ends with its kind (1 win, 2 lose, 3 tie).
    std::function<void(int kind)> onBattleEnd;
    // Asked at a round end: answers true when a duel accepted meanwhile was entered (the bar stays paused);
    // it sets the round controller's duel return point.
    std::function<bool()> enterPendingDuel;

private:
    std::map<int, CardBarInfo> _icons; // uid -> icon
    int _current = -1;
    bool _running = false;
    bool _paused = false;
    bool _pausedByGuide = false;
    bool _ended = false;
    int _extraRounds = 0;
};
