#pragma once
// Number sprites drawn from a sheet of digit pictures ("<prefix>0.png" .. "<prefix>9.png",
// "<prefix>Minus.png", "<prefix>Plus.png"): the damage numbers of both battles.

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <memory>
#include <string>

class NumberCache {
public:
    // Null when the sheet lacks a digit or a sign.
    static std::unique_ptr<NumberCache> create(const std::string& plist, const std::string& prefix);
    virtual ~NumberCache() = default;

    // A digit, "+" or "-"; null for any other character.
    eng::Ptr<eng::Sprite> createSpriteWithChar(char c) const;
    // The characters side by side, centred on the container; null when one has no picture.
    eng::Ptr<eng::Sprite> createSpriteWithString(const std::string& text) const;
    // "+7" for 7, "0" for 0, "-12" for -12.
    eng::Ptr<eng::Sprite> createSpriteWithInteger(int n) const;

protected:
    virtual bool initWithSpriteCache(const std::string& plist, const std::string& prefix);

private:
    std::array<eng::Ptr<eng::SpriteFrame>, 10> _digits;
    eng::Ptr<eng::SpriteFrame> _plus;
    eng::Ptr<eng::SpriteFrame> _minus;
};
