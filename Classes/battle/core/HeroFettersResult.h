#pragma once
// A hero's fetters outcome for one battle: whether a bonded hero stands in when it falls, and a copy of
// that hero. Copies are deep, so a definition and the element on the field each keep their own.

#include "data/model/WuJiangInfo.h"

#include <memory>

enum class FettersResultType : int {
    None = 0,   // no bonded hero
    Change = 2, // the bonded hero takes the field (the same hero id revives the fallen one)
};

class HeroFettersResult {
public:
    HeroFettersResult() = default;
    HeroFettersResult(FettersResultType type, const WuJiangInfo& hero)
        : type(type), bonded(std::make_unique<WuJiangInfo>(hero)) {}
    HeroFettersResult(const HeroFettersResult& other) { *this = other; }
    HeroFettersResult& operator=(const HeroFettersResult& other) {
        if (this != &other) {
            type = other.type;
            bonded = other.bonded ? std::make_unique<WuJiangInfo>(*other.bonded) : nullptr;
        }
        return *this;
    }

    FettersResultType type = FettersResultType::None;
    std::unique_ptr<WuJiangInfo> bonded;
};
