/*
 * Turns numbers into sprites, using digit and sign frames that it holds itself. create() gives a
 * cache only when all twelve frames were found. After that an integer is formatted as text, the
 * text is split into characters, and each character becomes a sprite from its frame.
 */
#include "ui/widgets/NumberCache.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

std::unique_ptr<NumberCache> NumberCache::create(const std::string& plist, const std::string& prefix) {
    auto cache = std::make_unique<NumberCache>();
    if (!cache->initWithSpriteCache(plist, prefix)) return nullptr;
    return cache;
}

// The frames are kept here and the sheet leaves the shared cache again.
bool NumberCache::initWithSpriteCache(const std::string& plist, const std::string& prefix) {
    auto& frames = eng::SpriteFrameCache::get();
    frames.addSheet(plist);
    auto take = [&](const std::string& name) {
        // A missing frame is logged but does not end the loading, so one run reports all the
        // missing names and the sheet is still removed below.
        eng::SpriteFrame* frame = frames.getFrame(name);
        if (!frame) eng::log::error("ui", "{}: no frame {}", plist, name);
        return eng::Ptr<eng::SpriteFrame>(frame);
    };
    for (int d = 0; d < 10; ++d)
        _digits[d] = take(fmt::format("{}{}.png", prefix, d));
    _minus = take(prefix + "Minus.png");
    _plus = take(prefix + "Plus.png");
    // Has to come after the frames are taken, since they are looked up in the shared cache; the
    // pointers held here keep them alive.
    frames.removeSheet(plist);
    for (const auto& digit : _digits)
        if (!digit) return false;
    return _minus && _plus;
}

eng::Ptr<eng::Sprite> NumberCache::createSpriteWithChar(char c) const {
    // The distance from '0' is the index: '7' gives 7.
    if (c >= '0' && c <= '9') return eng::Sprite::createWithSpriteFrame(_digits[c - '0']);
    if (c == '-') return eng::Sprite::createWithSpriteFrame(_minus);
    if (c == '+') return eng::Sprite::createWithSpriteFrame(_plus);
    return nullptr;
}

// The first pass measures the total width and the greatest height, which the second pass needs to
// place the glyphs. One unknown character gives up the whole text; an empty text gives an empty
// container.
eng::Ptr<eng::Sprite> NumberCache::createSpriteWithString(const std::string& text) const {
    eng::Ptr<eng::Sprite> container = eng::Sprite::create();
    if (!container) return nullptr;
    std::vector<eng::Ptr<eng::Sprite>> glyphs;
    float width = 0, height = 0;
    for (char c : text) {
        eng::Ptr<eng::Sprite> glyph = createSpriteWithChar(c);
        if (!glyph) return nullptr;
        width += glyph->getContentSize().width;
        height = std::max(height, glyph->getContentSize().height);
        glyphs.push_back(glyph);
    }
    float x = -width / 2;
    for (const auto& glyph : glyphs) {
        glyph->setPosition(x, height / 2);
        x += glyph->getContentSize().width;
        container->addChild(glyph);
    }
    return container;
}

eng::Ptr<eng::Sprite> NumberCache::createSpriteWithInteger(int n) const {
    // The formatted number brings its own minus, so only the plus has to be added.
    return createSpriteWithString(n >= 1 ? fmt::format("+{}", n) : fmt::format("{}", n));
}
