#pragma once

#include <array>
#include <map>

#include "features/social/friends/FriendsDataMgr.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

// The waiting room of a friend duel team: six places with each member's name and state, the ready
// toggle, the hero choice, and for the leader the button that begins the battle. The room counts the
// time it has been open.
class FriendsPkWaitWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_haoYou_DengDaiZhanDou.csb";
    static constexpr int kSlots = 6;
    static constexpr int kZOrder = 15000;

    static eng::Ptr<FriendsPkWaitWnd> create();
    // Opens the room over the running scene.
    static FriendsPkWaitWnd* openInRunningScene();
    FriendsPkWaitWnd() : WndBase(kLayout, Placement::ByCreator) {}

    bool isLeader() const { return _isLeader; }
    FriendPkWaitState ownState() const { return _ownState; }
    int slotOf(int roleId) const;
    // "hh:mm:ss" of whole seconds.
    static std::string elapsedText(int seconds);

private:
    struct Slot {
        eng::ImageView* picture = nullptr;
        eng::Text* name = nullptr;
        eng::ImageView* stateBg = nullptr;
        eng::Text* state = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void loadSlots();
    void drawState(const Slot& slot, FriendPkWaitState state);
    void drawButtonLabel();
    void onTeamUpdate();
    void onBtnReady();
    void onBtnBegin();
    void onBtnHero();
    void onBtnClose();

    bool _isLeader = false;
    FriendPkWaitState _ownState = FriendPkWaitState::Joined;
    float _elapsed = 0;
    std::map<int, int> _slotOf;
    std::array<Slot, kSlots> _slots{};
    eng::Widget* _panel = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _begin = nullptr;
    eng::Button* _ready = nullptr;
    eng::Text* _readyLabel = nullptr;
    eng::Button* _hero = nullptr;
    eng::Text* _title = nullptr;
};
