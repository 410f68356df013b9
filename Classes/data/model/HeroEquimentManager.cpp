/*
 * Keeps one hero's worn equipment in a map that owns each item by uid, next to a cached sum of
 * their effects. Adding, modifying and removing an item each end in calculateEquimentEffect, so
 * the sum follows the map. The message overloads turn the message into an item or uid and hand
 * over to the plain ones. getNextLevelEffect changes nothing: it projects a worn item's attributes
 * to another level through a formula the caller supplies.
 */
#include "data/model/HeroEquimentManager.h"

#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"

#include <cmath>

HeroEquimentManager::HeroEquimentManager(const HeroEquimentManager& other) {
    *this = other;
}

// Copies each item into a new object, so the two managers never share equipment. Pointers taken
// earlier from this manager's getEquiment dangle afterwards.
HeroEquimentManager& HeroEquimentManager::operator=(const HeroEquimentManager& other) {
    if (this == &other) return *this;
    _sumEffect = other._sumEffect;
    _equiments.clear();
    for (const auto& [uid, item] : other._equiments)
        _equiments.emplace(uid, std::make_unique<ZhuangBeiInfo>(*item));
    return *this;
}

std::unique_ptr<ZhuangBeiInfo> HeroEquimentManager::fromMessage(const GoodsMsg& msg) {
    auto item = std::make_unique<ZhuangBeiInfo>();
    *item << msg;
    int heroUid = 0, pos = 0;
    // The slot comes from the uid, not from a message field; when the uid gives no hero position,
    // the slot stays as the load left it.
    if (cscommon::getGoodsPosInHero(static_cast<unsigned>(item->uid), heroUid, pos)) item->slot = pos;
    return item;
}

bool HeroEquimentManager::addEquiment(std::unique_ptr<ZhuangBeiInfo> item) {
    if (!item || _equiments.contains(item->uid)) return false;
    const int uid = item->uid;
    _equiments.emplace(uid, std::move(item));
    calculateEquimentEffect();
    return true;
}

bool HeroEquimentManager::addEquiment(const GoodsMsg& msg) {
    return addEquiment(fromMessage(msg));
}

void HeroEquimentManager::modifyEquiment(const ZhuangBeiInfo& item) {
    auto it = _equiments.find(item.uid);
    // Overwrites the held object in place, so pointers from getEquiment stay valid. An unknown uid
    // adds nothing.
    if (it != _equiments.end()) *it->second = item;
    calculateEquimentEffect();
}

void HeroEquimentManager::modifyEquiment(const GoodsMsg& msg) {
    modifyEquiment(*fromMessage(msg));
}

void HeroEquimentManager::removeEquiment(int uid) {
    _equiments.erase(uid);
    calculateEquimentEffect();
}

void HeroEquimentManager::removeEquiment(const GoodsMsg& msg) {
    removeEquiment(msg.uid());
}

ZhuangBeiInfo* HeroEquimentManager::getEquiment(int uid) const {
    auto it = _equiments.find(uid);
    return it == _equiments.end() ? nullptr : it->second.get();
}

ZhuangBeiInfo* HeroEquimentManager::getEquiment(cscommon::EquimentType slot) const {
    for (const auto& [uid, item] : _equiments)
        if (item->slot == slot) return item.get();
    return nullptr;
}

// Sums again from zero. Code that changes an effect through a pointer from getEquiment must call
// this itself, or the cached sum stays old.
void HeroEquimentManager::calculateEquimentEffect() {
    _sumEffect = cscommon::EquimentEffect{};
    for (const auto& [uid, item] : _equiments)
        _sumEffect += item->effect;
}

cscommon::EquimentEffect HeroEquimentManager::getNextLevelEffect(cscommon::EquimentType slot, int level,
                                                                 const EquipFormula& formula) const {
    cscommon::EquimentEffect result;
    const ZhuangBeiInfo* item = getEquiment(slot);
    if (!item || !formula) return result;
    constexpr float Tiny = 0.000001f;
    // The item's present level for the formula is power plus needLevel, whereas the level argument
    // goes in unchanged, so it has to be on that same scale.
    const int baseLevel = item->power + item->needLevel;
    const int grade = item->grade;
    // Whole-number attributes scale by the truncated formula; a zero base gives nothing rather than a
    // division.
    auto scaled = [&](float current, int idx) -> float {
        // Keeps the item's ratio to its formula value. With a current value of 240 and formula
        // values of 120.7 now and 150.9 at the new level, the result is 150 * (240 / 120) = 300.
        if (current <= Tiny) return 0.f;
        const double base = std::trunc(formula(baseLevel, grade, idx));
        return base == 0 ? 0.f
                         : static_cast<float>(std::trunc(formula(level, grade, idx)) * (current / base));
    };
    result.gong = scaled(item->effect.gong, cscommon::AttribGong);
    result.fang = scaled(item->effect.fang, cscommon::AttribFang);
    result.xue = scaled(item->effect.xue, cscommon::AttribXue);
    // This attribute can be fractional, so its formula values are not truncated as the others are.
    if (item->effect.minjie > Tiny) {
        const double base = formula(baseLevel, grade, cscommon::AttribCrit);
        if (base != 0)
            result.minjie = static_cast<float>(formula(level, grade, cscommon::AttribCrit) *
                                               (item->effect.minjie / base));
    }
    return result;
}
