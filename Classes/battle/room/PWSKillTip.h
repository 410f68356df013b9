#pragma once
// The ranked-room overlay of the battle HUD: each kill with both players' icons and names and a streak
// banner, the player's room score and points (capped at the room's limit), notices of fighters who enter
// and leave, the iron-blood tokens, and an exit button.

#include "ui/WndBase.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class ImageView;
class Text;
class Timeline;
} // namespace eng
class UserInfo;

class PWSKillTip : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_paiweisai_ZhanChangXiaoGuo.csb";
    static constexpr const char* kStreakEffect = "tx_paiWeiSaiLianShaZi.csb";
    static constexpr int kNormalLimit = 60;
    static constexpr int kEliteLimit = 100;
    static constexpr int kMaxStreak = 6;
    static constexpr int kTextLimitReached = 10527;
    static constexpr int kTextLeftByAttacker = 10515;
    static constexpr int kTextLeft = 10516;

    static eng::Ptr<PWSKillTip> create() { return make<PWSKillTip>(); }
    PWSKillTip() : WndBase(kLayout, Placement::ByCreator) {}

    // One kill: the killed player (A) and the killer (B). `done` runs when the display ends.
    void show(const std::string& iconA, const std::string& nameA, const std::string& iconB,
              const std::string& nameB, int streak, std::function<void()> done);
    // The points as shown: never above the room's limit; the first time the limit is reached the player is
    // told and the points turn red.
    int judgeShowScore(int points);
    void showNewEnter();
    void showExitFight_Others();
    // Watchers see no score and no exit; a watcher who joins the fight gets them.
    void setIsNoWatch(bool fighting);
    void showBtnExit_Visible(const std::string& text = {});
    void hide() { setVisible(false); }
    void timeCnt(float) {}

    int pointsLimit() const { return _pointsLimit; }
    // Installed by the HUD: the exit button leaves the battle as its type requires.
    void setOnExit(std::function<void()> onExit) { _onExit = std::move(onExit); }

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void registeFunc();
    void showPoints(int points);

    UserInfo* _role = nullptr;
    int _pointsLimit = kNormalLimit;
    // A notice runs to its end before the next record of its queue is shown, whatever the records hold.
    bool _enterRunning = false;
    bool _leaveRunning = false;
    std::function<void()> _done;
    std::function<void()> _onExit;

    eng::Widget* _killPanel = nullptr;
    eng::ImageView* _iconA = nullptr;
    eng::ImageView* _iconB = nullptr;
    eng::Text* _nameA = nullptr;
    eng::Text* _nameB = nullptr;
    eng::Widget* _streakHolder = nullptr;
    eng::Ptr<eng::Node> _streak;
    eng::Timeline* _streakTimeline = nullptr;
    eng::Widget* _leave = nullptr;
    eng::Text* _leaveByAttacker = nullptr;
    eng::Text* _leaveAlone = nullptr;
    eng::Widget* _enter = nullptr;
    eng::Text* _enterName = nullptr;
    eng::Widget* _scoreBox = nullptr;
    eng::Text* _score = nullptr;
    eng::Widget* _pointsBox = nullptr;
    eng::Text* _points = nullptr;
    eng::Text* _limit = nullptr;
    eng::Text* _tokens = nullptr;
    eng::Button* _exit = nullptr;
};
