// The sprite-sheet reader over a hostile sheet: a sheet loads or is refused, every frame it names lies
// inside its picture, and removing the sheet takes its frames away.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "FuzzEngine.h"
#include "engine/plist/PropertyList.h"
#include "engine/render/SpriteFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startEngine();
    const std::string text = fuzz::text(data, size);
    fuzz::Files::get().put("fx/sheet.plist", text);
    auto& cache = eng::SpriteFrameCache::get();
    if (!cache.addSheet("fx/sheet.plist")) return 0;
    const eng::PlistValue sheet = eng::PropertyList::parse(text);
    for (const auto& [name, frame] : sheet["frames"].asDict()) {
        (void)frame;
        const eng::SpriteFrame* found = cache.getFrame(name);
        if (!found) continue;
        const eng::Rect& r = found->getRect();
        FUZZ_CHECK(r.minX() >= 0 && r.minY() >= 0);
        FUZZ_CHECK(r.maxX() <= float(found->getTexture()->getWidth()));
        FUZZ_CHECK(r.maxY() <= float(found->getTexture()->getHeight()));
    }
    cache.removeSheet("fx/sheet.plist");
    for (const auto& [name, frame] : sheet["frames"].asDict()) {
        (void)frame;
        FUZZ_CHECK(!cache.getFrame(name));
    }
    return 0;
}
