#pragma once
// The arena's lobby: the player's arena stage and the next one with the score between them, the hero
// he fights with at full height with its stars, and the match buttons for two, four or six players. In
// the ranked rooms' mode it shows the ranked hero and opens the room list at once.

#include <array>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class LoadingBar;
class Text;
} // namespace eng
class WuJiangInfo;

class JJCMatchWnd : public WndBase {
public:
    static constexpr int kNoHero = -1;
    static constexpr int kStars = 5;
    static constexpr int kLevelMarks = 3;
    static constexpr int kPracticeTag = 54100;
    static constexpr int kTopStage = 4, kTopLevel = 3;
    static constexpr float kReconnectDelay = 0.5f;
    static constexpr const char* kLayout = "ccsRes/ui_pvp_YiJiJieMian.csb";

    static eng::Ptr<JJCMatchWnd> create() { return make<JJCMatchWnd>(); }
    JJCMatchWnd();
    ~JJCMatchWnd() override;

    void setVisible(bool visible) override;
    bool isOpened() const override { return isRunning() && isVisible(); }
    void showBtnsAs(int mode);
    void loadUserInfo();
    void loadCurHeroInfo();
    void enableBattleBtns(bool on);

    // Match requests: two, four, six players, practice. False when the conditions stopped it.
    bool onGotoBattle(int size);
    void onBtnSelectHero();
    void onBtnShenXing();
    int curHeroUid() const { return _curHeroUid; }
    int matchSize() const { return _matchSize; }

    // The heroes the picker offers: grade and star at least the mode's limits, highest star first.
    static std::vector<WuJiangInfo*> getHeroInfosInOrder(int mode);

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    bool judgeCondition();
    void onHandleConditionSucc();
    void onHandleConditionError();
    void onHeroChosen(int uid);
    void showMarks(std::array<eng::ImageView*, kLevelMarks>& marks, int level);

    int _curHeroUid = kNoHero;
    int _matchSize = 0;
    int _mode = 0;
    bool _heroPlaced = false;
    eng::Vec2 _heroAt;

    eng::Button* _rules = nullptr;
    eng::Button* _switchHero = nullptr;
    std::array<eng::Button*, 4> _match{}; // 2, 4, 6 players, practice
    eng::Button* _star = nullptr;
    eng::Node* _stagePanel = nullptr;
    eng::Node* _nextPanel = nullptr;
    eng::ImageView* _stage = nullptr;
    eng::ImageView* _next = nullptr;
    std::array<eng::ImageView*, kLevelMarks> _levelMarks{};
    std::array<eng::ImageView*, kLevelMarks> _nextMarks{};
    eng::Node* _progressPanel = nullptr;
    eng::LoadingBar* _progress = nullptr;
    eng::Text* _reached = nullptr;
    eng::Text* _needed = nullptr;
    eng::Node* _nextLabel = nullptr;
    eng::Text* _heroName = nullptr;
    eng::Text* _heroLevel = nullptr;
    eng::ImageView* _hero = nullptr;
    std::array<eng::ImageView*, kStars> _stars{};
};
