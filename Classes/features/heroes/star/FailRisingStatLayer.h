#pragma once
// The popup shown when a star advance is asked for while a condition is unmet: the hero level, the soul
// stones and the copper the next star needs, each marked met or not, with a way to the place where an
// unmet one can be fulfilled (the campaign, the tavern's draws, the copper exchange). It redraws as the
// backpack and the role change under it.

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class UserInfo;
class WuJiangInfo;

class FailRisingStatLayer : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_shenXingTiaoJian.csb";
    static constexpr int kTextMet = 10012;
    static constexpr int kTextUnmet = 10013;
    static constexpr int kTipBase = 9000;
    static constexpr int kTipNoDrawForRed = 4; // tip 9000 + 4

    // What a condition row shows.
    struct Row {
        eng::ImageView* state = nullptr;
        eng::Text* text = nullptr;
        eng::Button* go = nullptr;
    };

    // Built for an owned hero, not placed: the caller adds it and opens it. Null for a hero not owned.
    static eng::Ptr<FailRisingStatLayer> create(int heroUid);
    explicit FailRisingStatLayer(int heroUid) : WndBase(kLayout, Placement::ByCreator), _heroUid(heroUid) {}

    // The three checks against the next star's row.
    bool levelMet() const;
    bool soulStonesMet() const;
    bool copperMet() const;
    int soulStonesNeeded() const { return _stonesNeeded; }
    const Row& levelRow() const { return _level; }
    const Row& stoneRow() const { return _stone; }
    const Row& copperRow() const { return _copper; }

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onShowCondition();
    void showRow(const Row& row, bool met);
    // The hero window group this popup stands in, hidden when the player goes elsewhere.
    void hideHeroWindows();

    int _heroUid = -1;
    int _stonesNeeded = 0;
    int _levelNeeded = 0;
    int _copperNeeded = 0;
    const WuJiangInfo* _hero = nullptr;
    const UserInfo* _userInfo = nullptr;

    eng::Widget* _background = nullptr;
    eng::Widget* _frame = nullptr;
    eng::Button* _closeInFrame = nullptr;
    eng::Button* _close = nullptr;
    eng::Text* _levelLabel = nullptr;
    eng::Text* _stoneLabel = nullptr;
    eng::Text* _copperLabel = nullptr;
    eng::ImageView* _stonePicture = nullptr;
    Row _level, _stone, _copper;
};
