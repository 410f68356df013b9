#pragma once
// The popup that greets a hero the player has just received: full-body picture with glow and petals,
// grade title, name, description and stars, with a sound and a confirm button. The tutorial's first
// hero gets no popup: she goes straight into the card formation. NewHeroTipsCache holds popups back
// while a hero's advance is running, so that only the last hero received then is shown afterwards.

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng
class WuJiangInfo;

class NewHeroTipsCache {
public:
    static NewHeroTipsCache* getInstance();
    static void destroy();

    bool caching = false; // while set, a new hero is held instead of shown
    int heldUid = -1;     // the last hero held, -1 for none
};

class NewHeroTipsWnd : public WndBase {
public:
    static constexpr int kConfirmTag = 10800;
    static constexpr int kZAbove = 501001; // over the window counter
    static constexpr const char* kTutorialHero = "zhangChunHua";
    static constexpr int kTutorialHeroSlot = 2;

    // Announces the hero on `parent`, or on the running scene when it is null. Nothing for a null hero.
    // While a popup is open there, the hero waits and is announced when the ones before are confirmed.
    static void show(const WuJiangInfo* hero, eng::Node* parent = nullptr);
    // The stars shown for star `star` of a hero whose grade allows shapes up to `maxShape` within the
    // star range ending at `rangeTop`: the grade's shapes, or the star itself beyond them when in range.
    static int starsShown(int star, int maxShape, int rangeTop);

    static eng::Ptr<NewHeroTipsWnd> create() { return make<NewHeroTipsWnd>(); }
    NewHeroTipsWnd() : WndBase("ccsRes/ui_wuJiang_huoDe.csb", Placement::ByCreator) {}
    ~NewHeroTipsWnd() override;
    // However it closes (its confirm, the back key), the next waiting hero is announced.
    void close(bool remove = true) override;

    void loadHeroInfo(const WuJiangInfo& hero);
    void setLayerVisible(bool visible) { setVisible(visible); }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onBtnEnsure() { close(true); }

    bool _canConfirm = false;
    eng::Button* _confirm = nullptr;
    eng::ImageView* _picture = nullptr;
    eng::ImageView* _title = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _desc = nullptr;
    eng::ImageView* _stars[5] = {};
};
