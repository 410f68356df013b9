#pragma once
// The flow of a real-time battle fought for the PvE campaign: the scene's story before and after, the
// start, the win conditions, the side judgement after each death, the result to the server and the
// result window, or the next scene of the stage. A duel handed over by the card battle (a scene pushed
// over the card battle's) goes back by popping its scene and leaves its outcome in the statistics. So does
// the capture fight after a won card stage; a real-time stage's own capture hero steps onto the field
// once its last scene is won, and the player may fight him there.

#include <functional>
#include <memory>

#include "battle/core/BattleDefs.h"
#include "battle/flow/BattleControl.h"
#include "battle/pve/PveWinControl.h"

class TollgateInfo;
class BattleDialogWnd;
class AutoFightControlLayer;
class UserControlerManager;

class PveBattleControl : public BattleControl {
public:
    static constexpr float kEndDelay = 2.0f;
    static constexpr const char* kEndDelayKey = "pveEndDelay";
    static constexpr const char* kWinSound = "music/Victory.ogg";
    static constexpr const char* kLoseSound = "music/Fail.ogg";

    static std::unique_ptr<PveBattleControl> create();
    PveBattleControl();
    ~PveBattleControl() override;

    bool init() override;
    bool registeFunc() override;
    void unregisteFunc() override;
    void attachBattle(Battle* battle) override;
    bool onBattleStart() override;
    bool onBattleEnd(BattleEndType type) override;
    bool endBattle() override;
    void step(float rounds) override;
    void onRoundBegin(void* a, void* b, void* c) override;
    void onRoundEnd(void* a, void* b, void* c) override;
    bool preStartBattle() override;
    bool startBattle() override;
    // The auto-fight switch of the modes that have one, then the start.
    void judgeStart() override;
    bool preEndBattle(BattleEndType type) override;
    void onBattleWin() override;
    void onBattleLose() override;
    void onBattleTie() override { onBattleLose(); }

    virtual void onElemDiePre(void* a, void* b, void* c);
    virtual void onElemDie(const ElemDieInfo& info);
    virtual void attachTollgate(TollgateInfo* stage);
    virtual void detachTollgate() { _stage = nullptr; }
    virtual void preBattleWin();
    virtual void preBattleLose();
    virtual void preBattleTie() { preBattleLose(); }
    virtual void gotoNextBattle();
    virtual void initBattleWinCtrl();
    virtual void sendBattleEndInfo();
    // The capture question after the stage's last scene was won with a capture hero on the field.
    virtual void selectIsCaptureHero();
    // Shows whether the hero was taken (his portrait flies off the field when he was), then goes on.
    void handleCaptureResult(bool success, std::function<void()> then);
    // After a capture fight pushed over the card battle: back to it.
    void handleBackCardBattle();
    // The guild dungeon's time ran out or its boss fell while a duel of its card battle runs: a short
    // notice, then back to the card battle with both heroes' blood, the duel counting as broken off.
    void handleTimeOver_GuildCopy();
    void handleBossDie_GuildCopy();
    void backToCardBattle();

    int getCurRound() const { return _preRound + 1; }
    void setPreRound(int round) { _preRound = round; }
    int getPreRound() const { return _preRound; }
    TollgateInfo* tollgate() const { return _stage; }
    // Whether this battle stands over another scene (a duel of the card battle) rather than replacing it.
    static bool isPushed();
    // The HUD's way back to the card battle takes no more touches once the duel is decided.
    static void disableBackButton();
    // A duel broken off before a side fell: both heroes' blood as it stands goes back to the card battle.
    static void keepDuelBloods(UserControlerManager& manager);
    bool isCaptureMode() const { return _captureMode; }

protected:
    // The duel's return: blood, win tip and the popped scene.
    void endDuel(BattleEndType type);
    int ownBlood() const;
    // A guild dungeon notice, shown only while this battle is on screen, before the return.
    void noticeAndBack(int textId);
    void showEndDialog(std::function<void()> then);
    // The capture fight that the card battle pushed: it ends at the first side wiped out, and whether the
    // hero was taken is settled here. False while both sides still stand.
    bool judgeCaptureFight();
    // The won last scene's capture hero steps onto the field; true when there is one.
    bool bringOutCaptureHero();
    // Whether the capture after the won last scene succeeded: only a fallen capture hero can be taken.
    bool rollCaptureAfterWin() const;
    // The player took up the capture: the fight goes on against the capture hero.
    void resumeForCapture();

    std::unique_ptr<PveWinControl> _win;
    TollgateInfo* _stage = nullptr;
    eng::Ptr<BattleDialogWnd> _startDialog;
    eng::Ptr<BattleDialogWnd> _endDialog;
    eng::Ptr<AutoFightControlLayer> _autoFight;
    std::vector<std::pair<int, int>> _winTimes; // (scene index, time) sent with a win
    int _pickCount = 0;
    int _roundCount = 0;
    int _preRound = -1;
    bool _resultSent = false;
    bool _captureMode = false;    // a capture hero appeared after the last scene was won
    bool _captureHandled = false; // the capture fight's outcome is settled
    bool _captureAsked = false;   // the capture question was asked
    bool _leaving = false;        // a guild dungeon notice is taking the duel back to the card battle
    double _startedAt = 0;
};
