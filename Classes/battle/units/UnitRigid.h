#pragma once
// The body of a field unit: its node on the field, with a touch area that takes the player's swipes, the
// flash that marks a unit open to a swipe, and the stroke of a successful swipe. Each kind builds its own
// pictures, animations and physics body on top; the bomb bird and the rolling stone have no physics body.

#include "battle/elements/RigidBody.h"
#include "battle/units/UnitDef.h"

#include <string>

namespace eng {
class Armature;
class ImageView;
class Sprite;
} // namespace eng

// Loading and playing the units' effects.
namespace unitfx {
// The armature of `name` (file `name`.csb); null, with one log line, when it cannot be made.
eng::Ptr<eng::Armature> armature(const std::string& name);
void playFirst(eng::Armature* a, int loop = -1);
// Removes the armature from its parent at its first complete or loop-complete event.
void removeWhenDone(eng::Armature* a);
// Plays `name` once at `pos` in `parent` at `z`, removed at its end.
void playOnce(eng::Node* parent, const std::string& name, eng::Vec2 pos, int z, float scale = 1);
// The battlefield's layer, or null outside a battle scene.
eng::Node* ground();
} // namespace unitfx

class UnitRigid : public DynamicRigidBody {
public:
    static constexpr int kOverlayZ = 10;
    static constexpr float kSlideStretch = 1.3f;

    // The body of the definition's kind; null for a kind without body, or when it cannot be built.
    static eng::Ptr<UnitRigid> buildWithDef(const UnitDef& def, int index);

    bool init() override;
    void update(float dt) override;
    virtual bool initSprites() { return true; }
    eng::ImageView* getTouchArea() const { return _touchArea; }
    eng::Armature* getTouchSym() const { return _touchSym; }
    eng::Sprite* getSlideSp() const { return _slideSp; }

protected:
    // The touch area of `picture` scaled 3.5, holding the given animations centred at natural size.
    bool buildTouchArea(const std::string& picture, std::initializer_list<eng::Armature*> animations);
    // The flash and the stroke, children of the unit.
    bool buildSwipeMarks(float slideScaleX = kSlideStretch);
    void centreInTouchArea(eng::Node* node);

    eng::ImageView* _touchArea = nullptr; // children of this node
    eng::Armature* _touchSym = nullptr;
    eng::Sprite* _slideSp = nullptr;
};
