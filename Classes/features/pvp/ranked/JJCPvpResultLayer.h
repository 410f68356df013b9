#pragma once
// The end of a ranked-room battle for one who fought in it: the hero he fought with, his score and kills,
// the role and hero experience gained, and up to three players the room recommends, each chosen at first,
// whom the player follows in one step. Its confirm button goes back to the ranked rooms.

#include <vector>

#include "ui/WndBase.h"

namespace eng {
class ImageView;
class Node;
class Text;
class Widget;
} // namespace eng

class JJCPvpResultLayer : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_paiweisai_jiesuan.csb";
    static constexpr unsigned kFollowSeconds = 20;
    static constexpr const char* kNextKey = "followNext";

    // One follow card of the layout, in layout order.
    struct FollowCard {
        eng::Widget* card = nullptr;
        eng::ImageView* head = nullptr; // its user data: the player's role id
        eng::Widget* select = nullptr;
        eng::Node* mark = nullptr;
        eng::Text* name = nullptr;
        eng::Node* followed = nullptr;
    };

    static eng::Ptr<JJCPvpResultLayer> create() { return make<JJCPvpResultLayer>(); }
    JJCPvpResultLayer() : WndBase(kLayout) {}

    const std::vector<FollowCard>& cards() const { return _cards; }
    static int roleIdOf(const FollowCard& card);
    void btnSure();
    void btnFollow();
    // The card waiting for its follow answer, -1 while none is.
    int following() const { return _following; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void initGainInfo();
    void initFollowInfo();
    void followNext();
    void askNextLater();

    std::vector<FollowCard> _cards;
    std::vector<int> _toFollow; // card indices still to ask for, one at a time
    int _following = -1;
    eng::Widget* _sure = nullptr;
    eng::Widget* _follow = nullptr;
};
