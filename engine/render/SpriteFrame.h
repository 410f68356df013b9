#pragma once
// A named rectangle of a texture (a frame of a sheet, or a whole picture), and the cache of frames
// loaded from sheets. A frame held by a sprite outlives its removal from the cache.
#include "engine/render/Texture.h"

#include <unordered_map>

namespace eng {

class SpriteFrame : public Ref {
public:
    // rect is in texture pixels, measured from the top-left corner of the picture.
    static Ptr<SpriteFrame> create(Ptr<Texture> texture, Rect rect);
    static Ptr<SpriteFrame> createWhole(Ptr<Texture> texture);
    Texture* getTexture() const { return _texture.get(); }
    const Ptr<Texture>& texture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    Size getOriginalSize() const { return _rect.size; }

private:
    SpriteFrame() = default;
    Ptr<Texture> _texture;
    Rect _rect;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& get();
    // Loads a sheet (a property list naming frames inside one picture); false when it cannot.
    bool addSheet(std::string_view plistFile);
    void addFrame(std::string name, Ptr<SpriteFrame> frame);
    // The frame, or null.
    SpriteFrame* getFrame(std::string_view name) const;
    void removeFrame(std::string_view name);
    void removeSheet(std::string_view plistFile);
    // Drops frames that nothing but the cache holds.
    void removeUnusedFrames();
    void clear();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, Ptr<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::vector<std::string>> _sheets;
};

} // namespace eng
