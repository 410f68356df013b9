#pragma once
// A hero's fetters outcome for one battle: whether a bonded hero stands in when it falls, and a copy of
// that hero (whose blood may be set to a share of its maximum). Copies are deep, so a definition and the
// element on the field each keep their own.

#include "data/model/WuJiangInfo.h"

#include <memory>

enum class FettersResultType : int {
    None = 0,       // no bonded hero
    BloodShare = 1, // a bonded hero whose blood is set to a share of its maximum
    Change = 2,     // the bonded hero takes the field (the same hero id revives the fallen one)
};

class HeroFettersResult {
public:
    HeroFettersResult() = default;
    HeroFettersResult(FettersResultType type, const WuJiangInfo& hero)
        : type(type), bonded(std::make_unique<WuJiangInfo>(hero)) {}
    HeroFettersResult(const HeroFettersResult& other)
        : type(other.type), bonded(other.bonded ? std::make_unique<WuJiangInfo>(*other.bonded) : nullptr) {}
    HeroFettersResult& operator=(const HeroFettersResult& other) {
        if (this != &other) {
            type = other.type;
            bonded = other.bonded ? std::make_unique<WuJiangInfo>(*other.bonded) : nullptr;
        }
        return *this;
    }

    // Change copies the hero; BloodShare copies it and sets its blood to `percent` of its maximum; any other
    // type only changes the type.
    void set(FettersResultType newType, const WuJiangInfo& hero, int percent = 0) {
        type = newType;
        if (newType != FettersResultType::Change && newType != FettersResultType::BloodShare) return;
        if (bonded) {
            *bonded = hero;
        } else {
            bonded = std::make_unique<WuJiangInfo>(hero);
        }
        if (newType == FettersResultType::BloodShare) {
            constexpr float kPercent = 100.0f;
            auto& blood = bonded->attribute.data.xue;
            blood.value = static_cast<float>(percent) * blood.max / kPercent;
        }
    }

    FettersResultType type = FettersResultType::None;
    std::unique_ptr<WuJiangInfo> bonded;
};
