#pragma once

#include "cardbattle/view/CardBattle.h"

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

private:
    void preStartBattle();
    // The opening banner; the rounds begin when it ends.
    void playOpening();
    void startBattle();
    void collectOutcome(int kind);
    void gotoNextCardBattleScene(CardBattleSceneDef& next);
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
};
