#pragma once
// The presentation of one use of a skill by one hero in the real-time battle: the full-screen show, the
// effects on the user and on the heroes it reaches, the sounds, and for a few skills a change to the hero's
// body. The battle rules decide what the skill does to the numbers; this only shows it.
//
// Objects are shared: the hero's skill control holds one per client id and drops it when the skill's buff
// goes, while effect callbacks hold only weak references, so a callback that outlives its object stops
// quietly. The nodes an object adds belong to the scene graph and stay until they remove themselves.

#include "battle/control/Controller.h"
#include "battle/skills/SkillClientDef.h"
#include "engine/anim/Armature.h"
#include "engine/base/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class HeroRigidBody;
namespace eng {
class Node;
}

class SkillClient : public SkillPresentation, public std::enable_shared_from_this<SkillClient> {
public:
    static constexpr int kEffectZ = 10051; // on the hero sprite
    static constexpr int kShowZ = 998;     // on the HUD
    static constexpr const char* kClientSuffix = "_client";

    // The object for a client id, or null when the id builds none or has no definition. Exact ids only.
    static std::shared_ptr<SkillClient> build(int uid, const std::string& clientId);
    template <class T> static std::shared_ptr<T> create(int uid, const std::string& clientId) {
        auto object = std::make_shared<T>();
        if (!object->init(uid, clientId)) return nullptr;
        return object;
    }

    ~SkillClient() override = default;
    virtual bool init(int uid, const std::string& clientId);
    std::string getId() const override { return _clientId; }
    int getUid() const { return _uid; }
    const SkillClientDef* getDef() const { return _def; }

    // One playable effect node and the clip to play on it (an animationInfo of the show).
    struct AnimationInfo {
        eng::Ptr<eng::Node> node;
        std::string name;
        bool loop = false;
    };
    using AnimMap = std::map<int, AnimationInfo>;
    using ArmatureMap = std::map<int, eng::Ptr<eng::Armature>>;

    // The most telling category of one contact: head, else body, else horse, else weapon.
    static int mostTelling(const std::set<int>& categories);

protected:
    // The body of a battle element, or null.
    static HeroRigidBody* heroBody(int uid);
    static RigidBody* anyBody(int uid);
    // An effect node built from one animation for a carrier hero: hidden, at the carrier's hero anchor on
    // its sprite (plus an offset), turned by `rotation`, its timeline tagged and running. Null when the file
    // cannot be loaded.
    static bool buildAnchored(const AnimateDef& def, HeroRigidBody& carrier, float rotation, eng::Vec2 offset,
                              int index, AnimMap& into);
    static void addToSprite(const AnimMap& map, HeroRigidBody& carrier);
    static eng::Ptr<eng::Armature> buildArmature(const AnimateDef& def);
    static void playSound(const SkillClientDef* def);
    // The hero sprite's picture name (its file name cut at the first ".png").
    static std::string pictureName(HeroRigidBody& body);

    // The full-screen show. The HUD takes no touches while it plays, and gets them back at its end, or at
    // once when the definition names no show; `done` then runs if this object still lives.
    void playQuanpShow(std::function<void()> done);
    // Plays the map's entries one after another from index i, each removing itself when its clip ends; a
    // looping entry ends the chain and stays.
    static void playSkillArmOnUser(AnimMap map, int i);
    // The same over a map of the caller's, read afresh at every step through `source` (null once the owner
    // is gone): clearing the map stops the chain.
    static void playSkillArmOnUserTemp(std::function<AnimMap*()> source, int i);
    // Armature i rises 100 points, i + 1 starts in its place, i rises on and fades; then the plain sequence.
    static void onUseSkillPlayAnimateWithSequence(ArmatureMap map, int i, bool remove);
    static void onPlayAnimateWithSequence(ArmatureMap map, int j, bool remove);
    // All at once instead of one after another: no skill of this game plays its armatures so.
    static void onPlayAnimateWithSpawn(const ArmatureMap&, int, bool) {}
    static void onUseSkillPlayAnimateWithSpawn(const ArmatureMap&, int, bool) {}

    // Opponents of the user by its team: the enemies for the own side, the friends for the other.
    std::vector<Controller*> opponents() const;
    Controller* nearestOpponent() const;

    template <class T> std::weak_ptr<T> weakSelf() { return std::static_pointer_cast<T>(shared_from_this()); }

    int _uid = -1;
    std::string _clientId;
    const SkillClientDef* _def = nullptr;
};
