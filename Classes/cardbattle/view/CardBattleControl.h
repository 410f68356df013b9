#pragma once

#include "cardbattle/view/CardBattle.h"

#include <map>
#include <string>

// One of the player's heroes as a won scene hands it to the next scene of the stage.
struct HeroTransferInfo {
    int position = 0;
    std::string heroId;
    float blood = 0; // never below 0
    bool firstSkill = true;
};

// Runs the frame of one card scene around its rounds: the opening, the end report, the result sent to
// whoever started the battle, and the victory or defeat shown once that result is answered.
class CardBattleControl {
public:
    CardBattleControl(CardBattle& battle, CardBattleResultSender sendResult);

    bool onBattleStart();
    bool onBattleEnd(int kind);
    // The result was answered: shows the victory or the defeat. False when no result is waiting.
    bool endBattle();
    bool isStarted() const { return _started; }
    // Confirms the won stage (after the capture prompt or the capture fight) and reports it.
    void preBattleWin_True();
    const CardBattleOutcome& outcome() const { return _outcome; }
    // Plays the end sound and hands the result to whoever started the battle, once.
    void sendOutcome();
    // A guild dungeon's fight, however it ended, reports its end.
    void onBattleTimeOver();
    // The won stage's result goes out with the victory sound.
    void handleBattleWinTrue();
    // The lost or tied scene's result goes out.
    void preBattleLose_ture();
    // The round accessors: the round after the one stored last.
    int getCurRound() const { return _preRound + 1; }
    void setPreRound(int round) { _preRound = round; }
    int getPreRound() const { return _preRound; }
    // A battle starts over only as a new scene with a control of its own: nothing to reset here.
    void restartControl() {}
    // A mission played again shows neither its start nor its end dialogue.
    bool showsDialogues() const { return _dialogues; }

private:
    void preStartBattle();
    // The opening banner; the rounds begin when it ends.
    void playOpening();
    void startBattle();
    void collectOutcome(int kind);
    void gotoNextCardBattleScene(CardBattleSceneDef& next);
    // The player's heroes go on into the next scene with their blood and tokens, behind the clouds.
    void carryOver(CardBattleSceneDef& next);
    void preBattleLose();
    // The win after the end dialogue: the inner court's opening in the first battle, then the result.
    void confirmWin();
    // Shows the scene's end dialogue and calls `then` when it closes; false when there is none to show.
    bool showEndDialogue(std::function<void()> then);
    void onBattleWin();
    void onBattleLose();
    // The capture prompt after the stage's last scene was won; true when it was shown.
    bool judgeIsBattleEnd_Ture();

    CardBattle& _battle;
    CardBattleResultSender _sendResult;
    CardBattleOutcome _outcome;
    bool _started = false;
    bool _resultSent = false;
    bool _outcomeSent = false;
    bool _capturePrompted = false;
    bool _confirmingWin = false;
    bool _dialogues = true;
    int _preRound = -1;
    std::map<int, HeroTransferInfo> _transfer;
};
