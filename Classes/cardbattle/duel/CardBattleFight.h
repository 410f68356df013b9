#pragma once

#include "ui/WndBase.h"

#include <string>

namespace eng {
class ImageView;
class Timeline;
} // namespace eng

// The duel challenge: after an enemy's normal attack on one of the player's heroes a war drum may sound,
// and a strike on it before it falls silent takes the two into a real-time duel. It also starts the capture
// fight when the player chose to capture the defeated stage's hero. Placed by the card battle scene.
class CardBattleFight : public WndBase {
public:
    static eng::Ptr<CardBattleFight> create() { return make<CardBattleFight>(); }
    CardBattleFight();
    ~CardBattleFight() override;

    static constexpr const char* kLayout = "ccsRes/ui_kaPai_zhanChang.csb";
    static constexpr int kRigidityRoll = 275; // a hero's rigidity against 1-275 decides a challenge
    static constexpr int kChallengeTag = 22003;
    static constexpr int kEnterFrame = 55; // the success show's frame at which the duel is entered

    // An enemy's normal attack ended on one of the player's heroes.
    void onJiaoZhen(int attackerUid, int targetUid);
    bool checkIsJiaoZhen() const;
    // Enters the accepted challenge's duel through its show; false (and the window hidden) when either
    // hero is gone.
    bool jiaoZhenSucc();
    void jiaoZhenFail();
    void resetVariable();
    // Each frame: a challenge whose hero fell or is being revived is withdrawn.
    void step(float dt);
    void getIntoDanTiao();
    void onTriggerCapture(const std::string& captureHeroId);

    // An accepted challenge waits for the round's action to end; the caller clears it and then calls
    // jiaoZhenSucc.
    bool pending() const { return _pending; }
    void clearPending() { _pending = false; }
    bool offering() const { return _offering; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void handleJiaoZhenResult();
    void onTimedOut();
    bool heroesFit() const;
    // The time bar has ended the battle (or no battle runs).
    static bool battleOver();
    void showWindow();

    eng::ImageView* _button = nullptr;
    eng::ImageView* _enemyFrame = nullptr;
    eng::ImageView* _enemyHead = nullptr;
    eng::ImageView* _ownFrame = nullptr;
    eng::ImageView* _ownHead = nullptr;
    eng::Ptr<eng::Node> _drum;
    eng::Timeline* _drumTimeline = nullptr;
    eng::Ptr<eng::Node> _success;
    eng::Timeline* _successTimeline = nullptr;
    int _challenger = -1; // the attacking enemy
    int _challenged = -1; // the player's hero it struck
    bool _offering = false;
    bool _answered = false;
    bool _pending = false;
    bool _captureStarted = false;
};
