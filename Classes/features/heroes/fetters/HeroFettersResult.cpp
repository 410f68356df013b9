/*
 * Copying a result duplicates its hero as well, so two results never share one WuJiangInfo, and
 * set() fills a result from a source hero.
 */
#include "features/heroes/fetters/HeroFettersResult.h"

#include "data/model/WuJiangInfo.h"

namespace {
constexpr float kPercent = 100.0f;
}

HeroFettersResult::HeroFettersResult() = default;
HeroFettersResult::~HeroFettersResult() = default;

HeroFettersResult::HeroFettersResult(const HeroFettersResult& other) : type(other.type) {
    if (other.hero) hero = std::make_unique<WuJiangInfo>(*other.hero);
}

HeroFettersResult& HeroFettersResult::operator=(const HeroFettersResult& other) {
    if (this != &other) {
        type = other.type;
        hero = other.hero ? std::make_unique<WuJiangInfo>(*other.hero) : nullptr;
    }
    return *this;
}

void HeroFettersResult::set(int newType, const WuJiangInfo& source, int percent) {
    type = newType;
    // A hero stored by an earlier call stays in place here, so callers must check type before
    // using hero.
    if (newType != FettersHero && newType != FettersBloodShare) {
        return;
    }
    if (hero) {
        *hero = source;
    } else {
        hero = std::make_unique<WuJiangInfo>(source);
    }
    if (newType == FettersBloodShare) {
        auto& blood = hero->attribute.data.xue;
        // The maximum comes from the hero just copied: max 800 with percent 25 gives 200.
        blood.value = static_cast<float>(percent) * blood.max / kPercent;
    }
}
