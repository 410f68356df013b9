/*
 * Scales attribute thresholds and keeps the shared hero source. heroSource lends a raw pointer,
 * null until one is set and valid while the source lives.
 */
#include "cardbattle/core/CardHeroRecord.h"

#include <algorithm>

namespace cardbattle {
namespace {
std::shared_ptr<CardHeroSource>& source() {
    static std::shared_ptr<CardHeroSource> current;
    return current;
}
} // namespace

void CardStat::scale(float factor) {
    max *= factor;
    min *= factor;
    // A negative factor swaps the bounds, while std::clamp needs them ordered.
    value = std::clamp(value * factor, std::min(min, max), std::max(min, max));
}

void setHeroSource(std::shared_ptr<CardHeroSource> newSource) {
    source() = std::move(newSource);
}
const CardHeroSource* heroSource() {
    return source().get();
}

} // namespace cardbattle
