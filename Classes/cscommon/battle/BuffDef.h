#pragma once
// The parts of a skill or buff definition that the rules of a hero agent read: identity, lifecycle, stacking,
// kind and the attribute effects.

#include <map>
#include <memory>
#include <string>

namespace cscommon {

struct EffectDef {
    int attrId = 0;
    int valueType = 0; // ValueType
    int value = 0;
    int delta = 0;
    int index = 0;
};

struct BuffDef {
    virtual ~BuffDef() = default;

    bool overlap = false;
    int overlapTimes = 1;
    int lifecycle = 0; // -1: without end
    int probability = 100;
    int buffType = 0; // BuffType
    int buffEffectType = 0;
    std::string id;
    // By their "index"; the records are shared with the buffs made from this definition.
    std::map<int, std::shared_ptr<EffectDef>> effects;
};

} // namespace cscommon
