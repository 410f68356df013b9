#pragma once
// The launch lesson of the first card battle's duel: a field of its own, pushed over the card battle,
// where the player drags from his hero toward the enemy and lets go. A release in the aiming zone sends
// the hero dashing at the enemy; when the hit is over the scene pops and the card battle goes on.
// Nothing goes to the server.

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

#include <string>

namespace eng {
class NineSlice;
class Sprite;
class Timeline;
} // namespace eng

// The fixed geometry of the aiming test.
struct PveGuideAim {
    static constexpr eng::Vec2 kHero{332, 546};
    static constexpr eng::Vec2 kEnemy{388, 982};
    static constexpr eng::Vec2 kHeroTouchCentre{330, 538};
    static constexpr float kHeroTouchSide = 180;
    static eng::Vec2 target() { return {kEnemy.x + 30, kEnemy.y}; }
    static eng::Vec2 middle() { return (kHero + target()) * 0.5f; }
    static eng::Vec2 corner() { return middle() - eng::Vec2{290, 452}; }
    static eng::Rect aimRect() { return {middle() - eng::Vec2{100, 50}, {100, 100}}; }
    static eng::Rect hintRect() { return {middle() - eng::Vec2{125, 75}, {150, 150}}; }
    // Between the two slopes from the corner through the rectangle's edges, and past its low corner.
    static bool inZone(eng::Vec2 t, const eng::Rect& r);
    static bool onHero(eng::Vec2 t);
};

// One guide dialog: its box (lower-left corner and size) and the tip it shows.
struct PveGuideDialog {
    float x = 0, y = 0, width = 0, height = 0;
    int tip = 0;
};

class PveGuideWnd : public eng::Layer {
public:
    static constexpr int kStep = 5;
    static constexpr int kFingerTag = 10007;
    static constexpr int kDialogTag = 10010;
    static constexpr const char* kDialogName = "tanChuKuang";
    static constexpr int kTipAim = 17003, kTipRelease = 17004;

    static eng::Ptr<PveGuideWnd> create();
    ~PveGuideWnd() override;
    bool init() override;

    // The layer's touches (public for the scene's tests): a drag from the hero aims, a release in the zone
    // dashes.
    bool onTouchBegan(eng::Vec2 at);
    void onTouchMoved(eng::Vec2 at);
    void onTouchEnded(eng::Vec2 at);

    bool arrowShown() const;
    bool dashed() const { return _dashes > 0; }
    eng::Sprite* hero() const { return _hero; }

private:
    void registeFunc();
    void guide02();
    void guide03();
    void guide04();
    void guide10();
    void guideDialog(const PveGuideDialog& dialog);
    void guideDialogClose();
    void showArrow();
    void showDianShouZhiAnimation(const std::string& clip);
    void hideDianShouZhiAnimation();

    int _step = 0;
    int _dashes = 0;
    eng::Vec2 _touchStart;
    eng::Sprite* _hero = nullptr;
    eng::Sprite* _enemy = nullptr;
    eng::Node* _ring = nullptr;
    eng::NineSlice* _arrow = nullptr;
    eng::Size _arrowSize;
    eng::Node* _finger = nullptr;
    eng::Timeline* _fingerTimeline = nullptr;
};

class PveGuideScene : public eng::Scene {
public:
    // The one scene, built on first use; a scene the engine released is built anew.
    static PveGuideScene* getInstance();
    static PveGuideScene* peek();
    ~PveGuideScene() override;
    bool init() override;

    PveGuideWnd* window() const { return _window; }

private:
    PveGuideWnd* _window = nullptr;
};
