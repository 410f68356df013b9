#pragma once
// The layer on which the real-time battle is played: the field picture and its animations, the walls, the
// ranked-room circle, the spikes of a shrinking battle range, and the heroes, items and units the battle
// adds to it. Its per-frame step drives the whole battle (controllers, physics, HUD, units, camera); it
// also converts between field and screen points and tells which heroes stand outside the battle range.
//
// One at a time; BattleGroundView::current() reaches it. Event 36912 pauses and resumes it.
#include "battle/core/BattleParts.h"
#include "core/DataChangeNotification.h"
#include "engine/scene/Scene.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Label;
class Sprite;
} // namespace eng
struct BattleBackGroundDef;
class RigidBody;

class BattleGround : public eng::Layer, public BattleGroundView {
public:
    using DangerMap = std::map<int, std::pair<bool, eng::Vec2>>; // element id -> (taken, field point)

    static constexpr int kCellSize = 40;  // the spike grid
    static constexpr int kGridCells = 32; // 32 x 32 cells of a 1280-point field
    static constexpr int kGlowMarks = 10;
    static constexpr float kWallMargin = 10;
    static constexpr int kSpikeFloorTag = 1038;
    static constexpr int kOverlayZ = 101;
    static constexpr int kGlowZ = 102;
    static constexpr int kCircleZ = 900;
    static constexpr int kBloodZ = 10000;
    static constexpr int kSpikeZ = 10001;
    static constexpr int kAnimTopZ = 10002;
    static constexpr int kAnimBottomZ = 2;
    static constexpr int kDebugZ = 500000;
    static constexpr unsigned kWallCategory = 0x8000;
    // Box2D bounces by the larger of two restitutions: fully elastic walls would hand a hero all its speed
    // back at every wall, so that it never came to rest and the turn never ended.
    static constexpr float kWallRestitution = 0.6f;

    // Null for a missing picture (logged). A battle range is laid when asked (ranked rooms).
    static eng::Ptr<BattleGround> createWithBgDef(const BattleBackGroundDef* def, bool withBattleRange,
                                                  BattleType type);
    static BattleGround* getInstance();
    ~BattleGround() override;

    virtual bool initWithBgDef(const BattleBackGroundDef* def);
    void update(float dt) override;

    // BattleGroundView
    eng::Node* groundNode() override { return this; }
    eng::Vec2 convertToViewPort(const eng::Vec2& point) const override;
    eng::Vec2 convertToGroundSpace(const eng::Vec2& point) const;

    // Frames the current hero with the other side at once (fieldview::framePoint), as far as the field's
    // edges allow.
    void movePos();
    // The ground's position, clamped so that the field at that scale covers the whole screen.
    static eng::Vec2 clampPosition(eng::Vec2 position, eng::Size field, eng::Size screen, float scale = 1);

    void setBattleRange(const eng::Rect& range);
    void setRangeXYDelta(float x, float y);
    const eng::Rect& getBattleRange() const { return _battleRange; }
    DangerMap checkPlayersState();
    void playAnimate(const DangerMap& entries);
    void playDiciAnimate(const eng::Vec2& point);
    // The spike points around a hit point: the nine cells about the nearest grid corner.
    static std::vector<eng::Vec2> spikePoints(const eng::Vec2& point);
    // A spike position for ring n: in the outer n rows of the grid, or anywhere in a column beyond them.
    static eng::Vec2 spikePosition(int ring, int column, int rowDraw);

    eng::Label* getTestLabel() const { return _debugLabel.get(); }
    void setTestText(const std::string& text);
    bool isActive() const { return _active; }
    eng::Size getFieldSize() const { return _fieldSize; }

    void registerFunc();
    void unregisterFunc();
    void step(float) {}

    BattleGround() = default;

private:
    bool initWithoutBattleRange(const BattleBackGroundDef& def);
    bool initWithBattleRange(const BattleBackGroundDef& def);
    bool initBgSprite(const BattleBackGroundDef& def, bool secondPicture);
    void initBgAnimate(const BattleBackGroundDef& def);
    bool initBattleFrame();
    void initArmCricle_PWS();
    void addArmDiCi();
    // One spike position of the current ring, drawn as spikePosition tells.
    void getArmSingleDiCiPos(eng::Vec2& point);
    void getArmDiCiPos();
    void showArmSingleDiCi();

    BattleType _type = BattleType::Pve;
    bool _withRange = false;
    eng::Size _fieldSize;
    eng::Ptr<RigidBody> _boundary;
    eng::Ptr<eng::Sprite> _picture;
    eng::Rect _battleRange;
    eng::Ptr<eng::Node> _content;
    DangerMap _danger;
    std::set<std::pair<float, float>> _spikePositions;
    std::vector<eng::Ptr<eng::Node>> _glowPool;
    std::vector<eng::Vec2> _circlePoints;
    std::vector<std::string> _lavaNames;
    eng::Ptr<eng::Label> _debugLabel;
    bool _active = true;
    int _ringCount = 0;
    bool _glowShown = false;
    DataChangeListener _events;
};

// The plain backdrop behind everything: one full picture.
class BattleBackgroudLayer : public eng::Layer {
public:
    static constexpr const char* kPicture = "page/battle/general/bg.jpg";
    static eng::Ptr<BattleBackgroudLayer> create();
    bool init() override;
};
