// The property-list reader over a hostile document: any text gives a value (None when it is no list),
// every read of every member answers, and what is written back reads as the same shape.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "engine/plist/PropertyList.h"

namespace {

constexpr int kMaxDepth = 64;

std::size_t walk(const eng::PlistValue& value, int depth) {
    (void)value.asInt64();
    (void)value.asDouble();
    (void)value.asBool();
    (void)value.asString();
    float x = 0, y = 0, w = 0, h = 0;
    (void)eng::parsePointText(value.asString(), x, y);
    (void)eng::parseRectText(value.asString(), x, y, w, h);
    std::size_t count = 1;
    if (depth > kMaxDepth) return count;
    for (const auto& item : value.asArray())
        count += walk(item, depth + 1);
    for (const auto& [key, item] : value.asDict()) {
        FUZZ_CHECK(&value[key] == &item);
        count += walk(item, depth + 1);
    }
    FUZZ_CHECK(value[value.asArray().size()].isNone());
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::PlistValue value = eng::PropertyList::parse(fuzz::text(data, size));
    const std::size_t values = walk(value, 0);
    if (value.isNone()) return 0;
    const std::string written = eng::PropertyList::write(value);
    const eng::PlistValue again = eng::PropertyList::parse(written);
    FUZZ_CHECK(again.kind() == value.kind());
    FUZZ_CHECK(walk(again, 0) == values);
    return 0;
}
