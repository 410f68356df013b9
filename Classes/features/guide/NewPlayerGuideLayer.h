#pragma once
// The reward terms of a guided battle, one page at a time over a dimmed field that takes every touch
// while a page shows: the three goals (bump, hit, defeat) with their chests; the gold chest of a battle
// won with every goal; and a chest to open or the battle to try again. Opening a chest asks the server
// for its goods; trying again puts every hero back at his start. The field battle asks for it, but no
// battle shows it.

#include "ui/WndBase.h"

#include <array>

namespace eng {
class Button;
class ImageView;
class TouchListener;
class Timeline;
class Widget;
} // namespace eng

class NewPlayerGuideLayer : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_jianglitiaojian.csb";
    static constexpr const char* kChests = "tx_kaiBaoXiangDongHuaXinShou.csb";
    static constexpr int kPages = 3;
    enum Page : int {
        Goals = 0,
        GoldChest = 1,
        Chest = 2
    };
    enum Gift : int {
        Bronze = 1,
        Silver = 2,
        Gold = 3
    };
    static constexpr float kGoalChestScale = 0.65f, kGoalWordScale = 0.55f;
    static constexpr unsigned kOpenWaitSeconds = 20;
    // Where trying again puts the heroes: the enemies of the stage, and the lord's side.
    static constexpr float kStartX = 593, kEnemyStartY = 900, kOwnStartY = 262;

    static eng::Ptr<NewPlayerGuideLayer> create() { return make<NewPlayerGuideLayer>(); }
    NewPlayerGuideLayer() : WndBase(kLayout, Placement::ByCreator) {}

    // Opens that page alone, pauses the battle and remembers the gift its chest holds.
    void showLayerByType(int page, int gift);
    bool shown() const { return _shown; }
    int page() const { return _page; }
    bool ticked() const;

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;

    eng::Ptr<eng::Node> addEffect(eng::Node* holder, const char* file, const char* clip, bool loop,
                                  float scale);
    void showPage(int page);
    void pass(eng::Button* button);
    void openChest();
    void again();
    void closePage(bool remove);

    std::array<eng::Widget*, kPages> _pageViews{};
    eng::Button* _goalsDone = nullptr;
    eng::Button* _goldPass = nullptr;
    eng::Button* _chestPass = nullptr;
    eng::Button* _again = nullptr;
    eng::Button* _check = nullptr;
    eng::ImageView* _tick = nullptr;
    eng::Node* _goldHolder = nullptr;
    eng::Node* _chestHolder = nullptr;
    eng::WeakPtr<eng::Node> _chest;
    eng::TouchListener* _touches = nullptr;
    int _page = -1;
    int _gift = 0;
    bool _shown = false;
    bool _opening = false;
};
