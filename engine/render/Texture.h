#pragma once
// A picture in memory. Its pixels are on the CPU until the renderer uploads them, when it first draws the
// texture; a picture read from a file then gives its copy back (the GL holds one) and reads the file
// again when the pixels are asked for once more (a new GL context, a texture of its own for a custom
// program). Pictures made from pixels keep them.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture : public Ref {
public:
    // RGBA, 8 bits each, rows bottom-up or top-down as given by `topDown`; alpha not premultiplied.
    static Ptr<Texture> createFromPixels(int width, int height, std::vector<uint8_t> rgba,
                                         bool topDown = true);
    // Decodes a PNG (or any format the image loader reads) from memory; null when it cannot.
    static Ptr<Texture> createFromEncoded(const std::vector<uint8_t>& bytes);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Size getContentSize() const { return {float(_width), float(_height)}; }
    // Rows top-down, RGBA; read from the file again when they were given back (empty when that fails).
    const std::vector<uint8_t>& pixels() const;
    // Whether the pixels are in memory now.
    bool hasPixels() const { return !_pixels.empty(); }
    // Gives the CPU copy back when it can be read again from the file (renderer side, after an upload).
    void releasePixels();
    // Every pixel fully opaque: the renderer then draws it without blending, which is cheaper.
    bool isOpaque() const { return _opaque; }
    // The smallest rectangle of pixels holding every one that is not fully transparent, grown by one
    // pixel for filtering, in texture coordinates (0..1, v down); empty for an invisible picture.
    struct Box {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    const Box& visibleBox() const { return _visible; }
    // Unique to this picture for the life of the process (addresses are reused, serials are not).
    uint64_t serial() const { return _serial; }
    // The file name it was loaded from, if any.
    const std::string& getPath() const { return _path; }
    void setPath(std::string p) { _path = std::move(p); }
    // Set by the texture cache for pictures decoded from the file at getPath().
    void setReloadable(bool reloadable) { _reloadable = reloadable; }
    // A picture somewhat larger than the atlas pictures that is drawn often among them (a figure of the
    // field, say) may share an atlas page too, up to kSharedMaxSide pixels a side: its draws then batch
    // with theirs. Set before it is first drawn.
    static constexpr int kSharedMaxSide = 512;
    void setSharesAtlas(bool shares) { _sharesAtlas = shares; }
    bool sharesAtlas() const { return _sharesAtlas; }

    // ---- renderer side
    // Sub-rectangle in a shared atlas, when the texture lives in one (small pictures and glyphs).
    struct Placement {
        uint32_t handle = 0;     // GL name of the texture or atlas page; 0 = not uploaded
        uint32_t generation = 0; // which renderer uploaded it (a later one uploads again)
        int page = -1;           // atlas page, or -1 for a texture of its own
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        uint32_t solo = 0; // a texture of its own for custom programs, which need 0..1 coordinates
    };
    Placement& placement() { return _placement; }
    // Called by the renderer when a texture dies, to free its GL storage.
    static void setReleaseHook(std::function<void(Texture&)> hook);

protected:
    Texture();
    ~Texture() override;

private:
    uint64_t _serial = 0;
    int _width = 0, _height = 0;
    bool _opaque = false;
    Box _visible;
    mutable std::vector<uint8_t> _pixels;
    std::string _path;
    bool _reloadable = false;
    bool _sharesAtlas = false;
    Placement _placement;
};

// Textures by file name, resolved through the search paths. Missing or undecodable files give null
// (and no log: the callers test for null and fall back).
class TextureCache {
public:
    static TextureCache& get();
    Ptr<Texture> load(std::string_view file);
    // Loads on a worker thread; the callback runs on the main thread with the texture or null.
    void loadAsync(std::string file, std::function<void(Ptr<Texture>)> done);
    Texture* find(std::string_view file) const;
    void add(std::string file, Ptr<Texture> texture);
    void remove(std::string_view file);
    // Drops textures that only the cache holds.
    void removeUnused();
    // Called at every scene change: drops the textures that only the cache holds and that nobody has
    // asked for since the scene change before, then starts a new period. What the scene being
    // entered loaded while it was built (a battle's preloads, a loading screen's pictures) lives on
    // through this change; what the scene left behind goes and is read again when next asked for.
    void removeUnusedOfEarlierScenes();
    void clear();

private:
    TextureCache() = default;
    struct Impl;
    std::shared_ptr<Impl> impl() const;
    mutable std::shared_ptr<Impl> _impl;
};

} // namespace eng
