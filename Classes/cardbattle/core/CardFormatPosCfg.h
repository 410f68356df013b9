#pragma once

#include "cardbattle/core/CardContent.h"

#include <map>
#include <string>

// Screen positions of the formation slots of both sides and of the skill descriptions, and the anchor
// points of skill and buff animations computed from them.
class CardFormatPosCfg {
public:
    using PosMap = std::map<int, cardbattle::CardPoint>;

    // Where an animation is anchored (the animation definitions' position kinds).
    enum PosKind : int {
        kPosSlot = 1,
        kPosLine = 2,
        kPosColumn = 3,
        kPosAll = 4,
        kPosCenter = 5,
        kPosJiangJunLing = 6,
    };

    static CardFormatPosCfg* getInstance();
    static void destroy();

    bool initWithXMLFile(const std::string& path);
    PosMap getSelfFormatPosInfo() const { return _self; }
    PosMap getEnemyFormatPosInfo() const { return _enemy; }
    PosMap getSkillDescPosInfo() const { return _skillDesc; }
    cardbattle::CardPoint getFormatPosOfType(int team, int kind, int index) const;

    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;

private:
    PosMap _self;
    PosMap _enemy;
    PosMap _skillDesc;
};
