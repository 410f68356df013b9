#pragma once
// The capture of an enemy hero in a PvE stage: whether one is offered, which hero, whether it succeeds, and
// the state of the running capture for the chapter windows, the card battle and the real-time battle.

#include "core/Singleton.h"

#include <string>
#include <string_view>
#include <utility>

class PveCaptureManager : public Singleton<PveCaptureManager> {
public:
    using Stage = std::pair<int, int>; // (chapter, mission)
    struct Point {
        float x = 0, y = 0;
    };

    // Rolls 1-100; a capture is offered when the roll is below the stage's chance.
    bool isCanCaptureHero(Stage stage);
    bool isTriggerCapture() const { return triggerCapture; }
    void clearTriggerCapTip() { triggerCapture = false; }
    // The tutorial's capture is offered whatever the roll.
    void forceTriggerCapture() { triggerCapture = true; }
    // The stage's capture hero and level; nothing when the player owns that hero already.
    std::pair<std::string, int> getHeroId_Lv(Stage stage) const;
    bool isSuccCaptureHero(Stage stage, const std::string& heroId) const;
    std::string getHeroSpriteId(Stage stage, const std::string& heroId);
    const std::string& getCaptureHeroSpriteId() const { return captureHeroSpriteId; }
    std::string getCaptureHeroOpeningWhite(Stage stage) const;
    // One of the first chapter's capture heroes the player does not own, chosen at random.
    std::string getGuideHeroId() const;
    static bool isEliteStage(Stage stage);
    // Whether the player owns a hero of that id already.
    static bool isOwnCapHero(std::string_view heroId);

    void setCaptureHeroId(std::string id) { _captureHeroId = std::move(id); }
    void setCaptureHeroName(std::string name) { captureHeroName = std::move(name); }
    void setEnemyHeroName(std::string name) { enemyHeroName = std::move(name); }
    void setEnemyLastPos(Point p) { enemyLastPos = p; }
    void setCaptureUid(int uid) { _captureHeroUid = uid; }
    void setCaptureHeroLv(int lv) { captureHeroLv = lv; }
    void setIsCaptureHeroDie(bool v) { isCaptureHeroDie = v; }
    void setIsEscapeFromPve(bool v) { isEscapeFromPve = v; }
    void setIsBattleWin(bool v) { isBattleWin = v; }
    void setIsSelfDie(bool v) { isSelfDie = v; }
    void setIsSuccGetHero(bool v) { isSuccGetHero = v; }
    const std::string& getCaptureHeroId() const { return _captureHeroId; }
    const std::string& getCaptureHeroName() const { return captureHeroName; }
    const std::string& getEnemyHeroName() const { return enemyHeroName; }
    Point getEnemyLastPos() const { return enemyLastPos; }
    int getCaptureHeroUid() const { return _captureHeroUid; }
    int getCaptureHeroLv() const { return captureHeroLv; }
    bool getIsCaptureHeroDie() const { return isCaptureHeroDie; }
    bool getIsEscapeFromPve() const { return isEscapeFromPve; }
    bool getIsBattleWin() const { return isBattleWin; }
    bool getIsSelfDie() const { return isSelfDie; }
    bool getIsSuccGetHero() const { return isSuccGetHero; }

    void clearSetInfo();
    // Takes the capture hero out of the current stage's last scene; false without a current stage.
    bool clearCurTollgateCaptureHero();

private:
    std::string _captureHeroId, captureHeroName, enemyHeroName;
    Point enemyLastPos;
    std::string captureHeroSpriteId;
    int _captureHeroUid = -1;
    int captureHeroLv = 0;
    bool isCaptureHeroDie = false, isEscapeFromPve = false, isBattleWin = false, isSelfDie = false,
         isSuccGetHero = false, triggerCapture = false;
};

// Sends the capture request; the won hero then arrives through the hero handler.
class PveCaptureInteract : public Singleton<PveCaptureInteract> {
public:
    static PveCaptureInteract* create() { return getInstance(); }
    void sendGetNewHeroId(const std::string& heroId);
};
