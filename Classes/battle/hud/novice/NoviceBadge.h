#pragma once
// A new player's first chapter battles count his hero's bumps into foes, then its hits on a head, body or
// horse, fifteen of each. The badge on the skill panel shows how many are still missing (a tap explains
// it), and a full-screen reward plays when a count is complete, pausing the battle until it is tapped
// away. The counts live in the role record, where the battle's effects layer adds to them; the badge
// follows them frame by frame.
#include "core/DataChangeNotification.h"
#include "engine/scene/Scene.h"

namespace eng {
class ImageView;
class Text;
class Widget;
} // namespace eng

enum class Contact_Hit_State : int {
    ContactFinished = 1,
    HitIntro = 2,
    HitFinished = 3,
};

// The reward overlay: a dark layer that pauses the battle while it is shown.
class Arm_TimesMeet : public eng::ColorLayer {
public:
    enum State : int {
        Playing = 0, // an animation's first part runs: taps wait
        ContactShown = 1,
        HitIntroShown = 2,
        HitShown = 3,
    };
    static constexpr int kSceneZ = 1111;
    static constexpr int kHitIntroGuide = 10000;

    static eng::Ptr<Arm_TimesMeet> create();
    ~Arm_TimesMeet() override;
    bool init() override;

    void playArm_contact_finish();
    void playArm_hit_begin();
    void playArm_hit_finish();
    void handleTouchEnd();
    int getState() const { return _state; }

private:
    eng::Ptr<eng::Node> play(const char* file, const char* first, const char* loop, State after);
    void resumeBattle(); // not Node::resume, which the engine calls on entering the scene

    int _state = Playing;
    bool _paused = false;
    eng::Ptr<eng::Node> _contact, _intro, _hit;
};

class NoviceBadge : public eng::Node {
public:
    static constexpr int kTotal = 15;
    static constexpr int kLastCount = 14;
    static constexpr int kContactLevel = 6;
    static constexpr int kHitLevel = 11;
    static constexpr int kTextContact = 10460;
    static constexpr int kTextHit = 10461;
    static constexpr float kBubbleSeconds = 2.0f;
    static constexpr const char* kBadgeLayout = "ccsRes/ui_zhanChang_XinShouHuiZhang.csb";

    // The badge on a skill panel's "Button_34"; null without one.
    static eng::Ptr<NoviceBadge> create(eng::Node* skillPanel);
    // Opens an overlay on the running scene.
    static void playArm_beginHit(Contact_Hit_State state);

    // Chooses the mode from the role record and shows the badge; false (badge hidden) past both counts.
    bool initContact_hitState();
    void updateTimes_HitOrContact(bool isHit, int remaining);
    void update(float dt) override;

    bool isHitMode() const { return _hitMode; }
    bool isShown() const;
    eng::Widget* getButton() const { return _button; }
    eng::Text* getCountText() const { return _count; }
    eng::Node* getBubble() const { return _bubble; }

    NoviceBadge() = default;

private:
    bool bind(eng::Node* skillPanel);
    void initUI_contact();
    void initUI_hit();
    void initArm();
    void showBubble();

    eng::Widget* _button = nullptr;
    eng::Text* _count = nullptr;
    eng::ImageView* _portrait = nullptr;
    eng::Node* _bubble = nullptr;
    eng::Text* _bubbleText = nullptr;
    eng::ImageView* _reward = nullptr;
    bool _active = false;
    bool _hitMode = false;
    int _seenContacts = 0;
    int _seenHits = 0;
};
