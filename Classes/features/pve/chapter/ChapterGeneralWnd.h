#pragma once
// The campaign's top bar over the chapter scene: back, the stamina with its maximum, copper and ingots
// with their exchanges, and the page buttons of the features the town has opened.

#include <functional>
#include <map>

#include "ui/WndBase.h"

namespace eng {
class Button;
class Text;
} // namespace eng

class ChapterGeneralWnd : public WndBase {
public:
    // A page of the chapter scene: shown and hidden in place, so it is open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    // The page buttons: home, heroes, backpack, tasks, relations.
    enum ChapterGenMenuPageType : int {
        PageHome = 1,
        PageHeroes = 2,
        PageBackpack = 3,
        PageTasks = 4,
        PageRelations = 5,
    };
    static constexpr const char* kNodeName = "chapterGeneralWnd";

    static eng::Ptr<ChapterGeneralWnd> create() { return make<ChapterGeneralWnd>(); }
    ChapterGeneralWnd();

    void setQuitCallBack(std::function<void()> callback) { _quit = std::move(callback); }
    eng::Button* getBtn(ChapterGenMenuPageType page) const;
    void loadUserInfo();

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    std::function<void()> _quit;
    eng::Button* _back = nullptr;
    eng::Button* _buyStamina = nullptr;
    eng::Button* _buyCopper = nullptr;
    std::map<int, eng::Button*> _pages;
};
