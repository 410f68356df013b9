#pragma once
// One campaign stage: title, boss, rewards, description, stamina cost and fights left. The player
// challenges it (the card battle starts once the server accepts), sweeps it once it has three stars,
// or buys a reset of its fights. Created once by the chapter scene, then shown and hidden.

#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng
class TollgateInfo;
struct MissionLayout;

class TollgateDetailWnd : public WndBase {
public:
    // A page of the chapter scene: shown and hidden in place, so it is open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    static constexpr int kChallengeTag = 10200;
    static constexpr int kRewardFrames = 4;
    static constexpr float kGoodsSize = 90.0f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr const char* kSweepTicket = "dj_saoDang";

    static eng::Ptr<TollgateDetailWnd> create() { return make<TollgateDetailWnd>(); }
    TollgateDetailWnd();

    void setMissionSequence(int chapter, int mission);
    void setVisible(bool visible) override;
    int getChapter() const { return _chapter; }
    int getMission() const { return _mission; }

private:
    bool init() override;
    const MissionLayout* mission() const;
    void loadTollgateInfo();
    void loadBossInfo();
    void loadFieldBossInfo();
    void loadResetInfo();
    void loadGoodsInfo();
    void loadCostInfo();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onBtnChallenge();
    void onBtnSweep();
    void onBtnReset();
    void onBtnClose();
    void onHandleBeginSucc();
    void onHandleBeginFail();
    void onHandleSweepSucc();
    void onHandleSweepFail();
    void onHandleResetSucc();
    void onHandleResetFail();

    int _chapter = 0;
    int _mission = 0;
    bool _sweeping = false;
    TollgateInfo* _stage = nullptr;
    eng::Node* _root = nullptr;
    eng::ImageView* _panel = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _sweep = nullptr;
    eng::Button* _challenge = nullptr;
    eng::Button* _reset = nullptr;
    eng::Text* _title = nullptr;
    eng::Text* _desc = nullptr;
    eng::Text* _bossName = nullptr;
    eng::Text* _bossLevel = nullptr;
    eng::ImageView* _bossImage = nullptr;
    eng::Text* _roleExp = nullptr;
    eng::Text* _heroExp = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _fightsLeft = nullptr;
    eng::Text* _resetCost = nullptr;
    eng::Text* _tickets = nullptr;
    eng::Text* _sweepStamina = nullptr;
    eng::Text* _stamina = nullptr;
    struct Reward {
        eng::ImageView* frame = nullptr;
        eng::ImageView* image = nullptr;
        eng::Text* name = nullptr;
    };
    std::vector<Reward> _rewards;
};
