#pragma once
// A hero on the field: its battle attributes (HeroBodyData) and its picture, animations and physics body
// (HeroRigidBody). The body's fixtures come from the hero's shape file ("<shape>.plist"): the outline (512)
// is solid and bounces with the hero's restitution, head, body, horse and weapon are sensors; the weapon
// reaches beyond the outline so that a hit lands while the outlines touch.

#include "battle/core/HeroFettersResult.h"
#include "battle/elements/BattleElement.h"
#include "data/model/WuJiangInfo.h"

#include <optional>
#include <string>

namespace eng {
class Sprite;
}

class HeroBodyData : public BodyData {
public:
    static eng::Ptr<HeroBodyData> createWithHeroIfo(const WuJiangInfo* hero);
    bool initWithHeroInfo(const WuJiangInfo* hero);

    bool heroFlag = false; // attribute 1
    float value55 = 0;     // attributes 55 and 56: plain numbers of the hero's body data
    float value56 = 0;
    std::string heroId;
};

class HeroRigidBody : public DynamicRigidBody {
public:
    static constexpr float kHeroStopSpeed = 1.0f; // metres and radians per second, both ways
    static constexpr int kPictureZ = 11;
    static constexpr int kGhostZ = 11111;
    static constexpr int kHitWordZ = 100;
    static constexpr int kAimRingZ = 10;
    static constexpr int kAimZ = 12;
    static constexpr int kFieldMargin = 10;

    // Null when the picture or the shape file cannot be made.
    static eng::Ptr<HeroRigidBody> create(const WuJiangInfo* hero, const eng::Vec2& pos, float angle,
                                          bool isCaptureHero, bool ownSide);

    virtual bool initWithHeroInfo(const WuJiangInfo* hero, const eng::Vec2& pos, float angle,
                                  bool isCaptureHero, bool ownSide);
    virtual bool initRigid(const WuJiangInfo* hero, const std::string& shape, const eng::Vec2& pos,
                           float angle);
    virtual bool initSprite(const std::string& shape, const std::string& heroId, int shapeNumber);
    // Rebuilds the hero as another one in place: position, angle and uid stay; so do the aiming aids (when
    // the hero had them) and the bullet flag.
    virtual bool changeRigid(const WuJiangInfo* hero);
    virtual void crashWithBgFrame() {}
    virtual void crashWithAll();
    virtual void setIsCanCapture(bool can) { _isCanCapture = can; }
    virtual bool getIsCanCapture() const { return _isCanCapture; }
    void update(float dt) override;
    void setContentAngle(float degrees) override;

    float getCircleRadius() const;
    void addArmToBody(eng::Ptr<eng::Node> node, int z, bool visible);
    void addCircleArmToBody();
    bool hasAimingAids() const { return _aimRing != nullptr; }
    // Plays the hit word of the category (head, body, horse) once, unless suppressed.
    void playHurtedWordArm(bool suppressed, int category);
    // Shows a position correction: the ghost slides from one point (metres) to the other in 0.5 s.
    void runAction_Move(float dt, const b2Vec2& from, const b2Vec2& to);

    cscommon::HeroRigidAttribute& rigidAttribute() { return _rigidAttr; }
    const std::string& getHeroId() const { return _heroId; }
    int getShapeNumber() const { return _shapeNumber; }
    eng::Node* getContainer() const { return _container.get(); }
    eng::Sprite* getHeroSprite() const { return _picture.get(); }
    // Stops the position-correction ghost and takes it off the field (the hero leaves the battle).
    void removeGhost();
    eng::Node* getAimRing() const { return _aimRing.get(); }
    eng::Node* getAimDisc() const { return _aimDisc.get(); }
    eng::Node* getAimArrow() const { return _aimArrow.get(); }

protected:
    ~HeroRigidBody() override;

private:
    cscommon::HeroRigidAttribute _rigidAttr;
    bool _isCanCapture = false;
    bool _ownSide = false;
    std::string _heroId;
    int _shapeNumber = 0;
    eng::Ptr<eng::Node> _container;
    eng::Ptr<eng::Sprite> _picture;
    eng::Ptr<eng::Sprite> _ghost;
    eng::Ptr<eng::Node> _hitWord;
    eng::Ptr<eng::Node> _aimRing, _aimDisc, _aimArrow;
    eng::Vec2 _circleCentre; // metres, local
    float _circleRadius = 0; // metres
};

// The hero element: body data, body, and what its controller copies (sex, AI flags).
class Hero : public BattleElement {
public:
    static eng::Ptr<Hero> create(HeroBodyData* data, HeroRigidBody* body);
    HeroRigidBody* getHeroRigid() const { return static_cast<HeroRigidBody*>(getRigidBody()); }

    int sex = 0;
    bool isAi = false;
    bool isAuto_Pws = false;
    std::optional<HeroFettersResult> fetters;
    void setFettersResult(const HeroFettersResult* result) {
        fetters = result ? std::optional<HeroFettersResult>(*result) : std::nullopt;
    }
};

// Names from outside (the server's hero ids) become file names only when they stay inside the search
// paths: an absolute name or one holding ".." counts as missing.
bool isSafeAssetName(const std::string& name);
