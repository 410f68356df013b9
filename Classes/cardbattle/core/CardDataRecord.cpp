/*
 * Holds one formation record, created on first use. After destroy, pointers from getInstance
 * dangle and the next call starts with an empty formation.
 */
#include "cardbattle/core/CardDataRecord.h"

#include <memory>

namespace {
std::unique_ptr<CardDataRecord>& instance() {
    static std::unique_ptr<CardDataRecord> record;
    return record;
}
} // namespace

CardDataRecord* CardDataRecord::getInstance() {
    if (!instance()) instance() = std::make_unique<CardDataRecord>();
    return instance().get();
}

void CardDataRecord::destroy() {
    instance().reset();
}

bool CardDataRecord::checkHeroIsFromat(const std::string& heroId) const {
    for (const auto& [position, id] : _formation)
        if (id == heroId) return true;
    return false;
}
