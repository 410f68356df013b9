/*
 * Loads slot coordinates for both sides and the skill descriptions from XML, then derives
 * animation anchors from them. getFormatPosOfType answers the fixed anchors first, then picks a
 * side's map by team and combines one or two of its slots. Positions it cannot resolve come back
 * as (0, 0), which callers cannot tell from a real point there.
 */
#include "cardbattle/core/CardFormatPosCfg.h"

#include "cardbattle/core/CardBattleTypes.h"

#include <memory>
#include <tinyxml2.h>

using cardbattle::CardPoint;

namespace {
std::unique_ptr<CardFormatPosCfg>& instance() {
    static std::unique_ptr<CardFormatPosCfg> cfg;
    return cfg;
}

void readSection(const tinyxml2::XMLElement* section, CardFormatPosCfg::PosMap& out) {
    if (!section) return;
    for (auto* child = section->FirstChildElement(); child; child = child->NextSiblingElement()) {
        int index = 0;
        float x = 0, y = 0;
        // An element lacking a readable index, posX or posY is skipped, and the rest of the
        // section still loads.
        if (child->QueryIntAttribute("index", &index) != tinyxml2::XML_SUCCESS ||
            child->QueryFloatAttribute("posX", &x) != tinyxml2::XML_SUCCESS ||
            child->QueryFloatAttribute("posY", &y) != tinyxml2::XML_SUCCESS)
            continue;
        // The first entry for an index wins. This also holds across calls, because initWithXMLFile
        // does not clear the maps.
        out.try_emplace(index, CardPoint{x, y});
    }
}

CardPoint midpoint(const CardPoint& a, const CardPoint& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}
} // namespace

CardFormatPosCfg* CardFormatPosCfg::getInstance() {
    if (!instance()) instance() = std::make_unique<CardFormatPosCfg>();
    return instance().get();
}

void CardFormatPosCfg::destroy() {
    instance().reset();
}

bool CardFormatPosCfg::initWithXMLFile(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (!cardbattle::loadXmlContent(path, document)) return false;
    const auto* root = document.RootElement();
    readSection(root->FirstChildElement("self"), _self);
    readSection(root->FirstChildElement("enemy"), _enemy);
    readSection(root->FirstChildElement("skillDesc"), _skillDesc);
    return true;
}

CardPoint CardFormatPosCfg::getFormatPosOfType(int team, int kind, int index) const {
    if (kind == kPosCenter) return {kDesignWidth * 0.5f, kDesignHeight * 0.5f};
    if (kind == kPosJiangJunLing) return {100.0f, 39.37f};
    const PosMap* side = team == cardbattle::kTeamSelf    ? &_self
                         : team == cardbattle::kTeamEnemy ? &_enemy
                                                          : nullptr;
    if (!side) return {};
    auto slot = [side](int n, CardPoint& out) {
        auto it = side->find(n);
        if (it == side->end()) return false;
        out = it->second;
        return true;
    };
    CardPoint a, b;
    switch (kind) {
    case kPosSlot:
        return slot(index, a) ? a : CardPoint{};
    case kPosLine:
        // A line is anchored at its middle slot: 2 for indexes up to 3, otherwise 5.
        return slot(index <= 3 ? 2 : 5, a) ? a : CardPoint{};
    case kPosColumn: {
        // Slot n and the slot behind or in front of it; slot 3 pairs with slot 6.
        const int partner = index > 3 ? index - 3 : index + 3;
        // For index 2 the partner is 5; with the slots at y 400 and 200 the anchor lies at y 300.
        // Both slots must exist.
        return slot(index, a) && slot(partner, b) ? midpoint(a, b) : CardPoint{};
    }
    case kPosAll:
        return slot(2, a) && slot(5, b) ? midpoint(a, b) : CardPoint{};
    default:
        return {};
    }
}
