#pragma once

// The card battle as a scene: the one way in from a stage, and the way its result goes back.
//
//   auto battle = CardBattle::createWithDef(stage->getCurCardScene(), stage, [](const CardBattleOutcome& o) {
//       /* send the result to the server; on its reply: */
//       CardBattle::getInstance()->getBattleCtrl()->endBattle();
//   });
//   if (battle) eng::Director::get().replaceScene(battle);   // null: stay where you are
#include "cardbattle/core/CardBattleSceneDef.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>

class TollgateInfo;
class CardBattleGround;
class CardHeroTimeBar;
class CardEnergyControl;
class CardShowPacer;
class CardBattleControl;
class CardBattleFight;
class CardBattleActiveJiaoZhen;
class Chat;

// What a finished card battle reports: how it ended, the player's losses and what carries on.
struct CardBattleOutcome {
    int endType = 0;      // 1 win, 2 lose, 3 tie, 4 time over
    int deadHeroes = 0;   // the player's heroes that fell
    float tokensLeft = 0; // general tokens the next scene of the stage starts with
    int sceneSequence = 1;
    std::map<int, float> bloodByPosition; // the player's heroes' blood, by formation position
};

using CardBattleResultSender = std::function<void(const CardBattleOutcome&)>;

// The scene itself holds the battle's layers (together the CardBattleControlLayer, reached by
// getBattleCtrlLayer): the battlefield, the time bar, the fight and duel windows, and the show pacer that
// plays attacks and skills (getHeroShowCtrl). Coming back from a duel (CardBackFromBattle) is
// backCardBattleFromDT: CardDuelReturn applies both heroes' blood (preBackInfo_heroes) and resumes the
// round (pre2CardBattle).
class CardBattle : public eng::Scene {
public:
    // Builds the battle of one card scene. Null when it cannot be built (no heroes, a hero without its
    // card): the failure is logged and the caller stays where it is.
    static eng::Ptr<CardBattle> createWithDef(const CardBattleSceneDef& def, TollgateInfo* stage,
                                              CardBattleResultSender sendResult = {});
    // The battle's music (CardBattleMusicMgr): the boss music in an elite or boss stage of the
    // campaign, the card battle's own otherwise.
    static void playBattleMusic();
    static CardBattle* getInstance();

    CardBattle(const CardBattleSceneDef& def, TollgateInfo* stage, CardBattleResultSender sendResult);
    ~CardBattle() override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    CardBattleControl* getBattleCtrl() { return _control.get(); }
    CardBattleGround* getBattleGround() { return _ground; }
    CardEnergyControl* getEnergyControl() { return _panel; }
    CardHeroTimeBar* getHeroTimeBar() { return _timeBar; }
    CardBattleFight* getBattleFight() { return _fight; }
    TollgateInfo* getTollgateInfo() const { return _stage; }
    // The chat panel, once the lord has won his first stage; hidden until the battle starts and again
    // once it ends. Null before that stage is won.
    Chat* getChatPanel() const { return _chat; }
    void setChatPanelVisible(bool visible);
    const CardBattleSceneDef& sceneDef() const { return _def; }
    // What happens when the player confirms leaving the battle (the back key): the caller goes back to
    // where the battle was started from.
    void setOnLeave(std::function<void()> onLeave) { _onLeave = std::move(onLeave); }
    const std::function<void()>& onLeave() const { return _onLeave; }
    // Ends this scene's battle so that the next scene of the stage can be built.
    void tearDownForNext() { tearDown(); }
    // The back key: asks whether to leave; a second press while asking does nothing, nor does the key
    // before the player may leave (backKeyHeard).
    void askToLeave();
    static bool backKeyHeard();

    static constexpr const char* kSceneName = "cardBattleSecne";
    static constexpr float kStartWait = 0.5f;
    static constexpr float kBackFromDuelWait = 0.3f;
    // The guide that shows the automatic fight, queued while the tutorial runs once the second stage is won.
    static constexpr int kAutoFightGuide = 300;

private:
    void tearDown();
    // The battle starts after its short wait, or after the duels' announcement in the sixth stage.
    void startAfterWait();
    // Starts the rounds and makes the battle the current window of its chapter type.
    void beginBattle();
    void registerWithWindowList();
    // Shown again after a duel, a capture fight or a tutorial pushed over the battle.
    void onEnterAgain();
    // Back from a duel or a capture fight pushed over this scene.
    void backCardBattleFromDT();
    void playArm_buff();
    void toCardBattle();
    void captureOver();

    CardBattleSceneDef _def;
    TollgateInfo* _stage;
    CardBattleResultSender _sendResult;
    std::unique_ptr<CardBattleControl> _control;
    std::unique_ptr<CardShowPacer> _pacer;
    CardBattleGround* _ground = nullptr;
    CardHeroTimeBar* _timeBar = nullptr;
    CardEnergyControl* _panel = nullptr;
    CardBattleFight* _fight = nullptr;
    CardBattleActiveJiaoZhen* _active = nullptr;
    Chat* _chat = nullptr;
    bool _started = false;
    bool _asking = false;
    std::function<void()> _onLeave;
};
