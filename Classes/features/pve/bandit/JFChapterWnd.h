#pragma once
// The bandit-suppression window: the line of today, its difficulty, its tries left and its three camps
// with the level each needs. A camp is attacked on its line's open days, with a try left, at its level.

#include <map>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class HeroSelectWnd;

class JFChapterWnd : public WndBase {
public:
    static constexpr int kCamps = 3;
    static constexpr int kDifficulties = 3;
    static constexpr int kZAbove = 100;

    static eng::Ptr<JFChapterWnd> create() { return make<JFChapterWnd>(); }
    JFChapterWnd();

    // Week day 0 (Sunday) to 6; the window reads today's from the game's clock unless told.
    void setWeekDay(int day);
    int selectedLine() const { return _line; }
    void loadModelDetail();
    // What a touch on the camp with that user data (1-3 first line, 4-6 second) leads to: a tip number,
    // or 0 when the hero picker opens.
    int onMissionTouch(int userData);
    // The hero picker over the window, with every owned hero, the highest star first.
    void onGotoSelectHero();
    // A hero the player still owns goes to battle; a lost one asks to choose again.
    void onHeroSelected(int uid);

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onBtnClose();
    void onBtnSwitchModel();
    void onBtnSwitchDifficultLv();
    void onBtnSwitchDifficultLvNext();
    void onBtnSwitchDifficultLvPre();
    void onGotoBattle(int uid, int line, int difficulty, int mission);
    void onBeginSucc(int uid, int line, int difficulty, int mission);
    void onBeginFail();

    bool _open[2] = {false, false};
    int _line = 1;
    int _mission = 0;
    int _difficulty = 0;
    eng::Button* _close = nullptr;
    eng::Button* _switch = nullptr;
    eng::Button* _difficultyButton = nullptr;
    eng::Button* _next = nullptr;
    eng::Button* _previous = nullptr;
    std::map<int, eng::Button*> _camps; // user data -> camp button
    std::map<int, eng::Text*> _locks;   // user data -> level needed
    eng::WeakPtr<HeroSelectWnd> _picker;
};
