/*
 * Decodes pictures into top-down RGBA, measures their opacity and visible box once at creation,
 * and shares them by file name. Encoded bytes go through SDL into createFromPixels, where the
 * measuring is done; the CPU copy may later be dropped and decoded again on demand. The cache map
 * is guarded by a mutex, and a texture's destructor calls a process-wide hook when the renderer
 * has given it a handle. Removals from the cache therefore let their textures die only after the
 * mutex is free.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/base/Assets.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace eng {
namespace {
std::mutex g_hookMutex;
std::function<void(Texture&)> g_releaseHook;
std::atomic<uint64_t> g_serial{0}; // pictures may be decoded on a worker thread
} // namespace

// Counts from 1, so 0 is never the first serial handed out.
Texture::Texture() : _serial(++g_serial) {}

Ptr<Texture> Texture::createFromPixels(int width, int height, std::vector<uint8_t> rgba, bool topDown) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return nullptr;
    Ptr<Texture> t(new Texture);
    t->_width = width;
    t->_height = height;
    // Rows are swapped in place from the outside in; with an odd height the middle one stays: for
    // 5 rows, 0 with 4 and 1 with 3.
    if (!topDown) {
        const size_t row = size_t(width) * 4;
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(rgba.begin() + long(size_t(y) * row), rgba.begin() + long(size_t(y + 1) * row),
                             rgba.begin() + long(size_t(height - 1 - y) * row));
    }
    // Surplus bytes were accepted above; from here on the size is exactly width * height * 4.
    rgba.resize(size_t(width) * size_t(height) * 4);
    // The box starts inside out, so that the first visible pixel sets every side; maxX still at -1
    // after the scan means that nothing is visible.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &rgba[size_t(y) * size_t(width) * 4];
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
                opaque = opaque && row[x * 4 + 3] == 255;
            } else {
                opaque = false;
            }
        if (first < 0) continue;
        minX = std::min(minX, first), maxX = std::max(maxX, last);
        minY = std::min(minY, y), maxY = y;
    }
    t->_opaque = opaque;
    if (maxX < 0) {
        t->_visible = {0, 0, 0, 0};
    } else {
        const float w = float(width), h = float(height);
        // The far sides add 2: one because the edge lies after the last pixel, one for the
        // filtering margin. With width 100 and visible columns 10 to 19, u runs from 0.09 to 0.21.
        // The clamps keep the box inside the picture.
        t->_visible = {float(std::max(0, minX - 1)) / w, float(std::max(0, minY - 1)) / h,
                       float(std::min(width, maxX + 2)) / w, float(std::min(height, maxY + 2)) / h};
    }
    t->_pixels = std::move(rgba);
    return t;
}

Ptr<Texture> Texture::createFromEncoded(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes the loader close `rw`, on failure too, so it must not be freed here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    // RGBA32 means the bytes R, G, B, A in memory order whatever the machine's endianness, which
    // is what the alpha scan and the GL upload expect.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return createFromPixels(w, h, std::move(pixels));
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (_pixels.empty() && _reloadable) {
        // Only the same picture will do: the file may have been replaced since.
        Ptr<Texture> again = createFromEncoded(assets::read(_path));
        // `again` was never uploaded, so its destructor does not call the release hook.
        if (again && again->_width == _width && again->_height == _height)
            _pixels = std::move(again->_pixels);
    }
    return _pixels;
}

void Texture::releasePixels() {
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    // Pictures that cannot be read again keep their only copy.
    if (_reloadable) std::vector<uint8_t>().swap(_pixels);
}

Texture::~Texture() {
    std::function<void(Texture&)> hook;
    {
        // The hook is copied under the lock and called outside it, so it may itself reach code
        // that takes this mutex.
        std::lock_guard lock(g_hookMutex);
        hook = g_releaseHook;
    }
    if (hook && _placement.handle) hook(*this);
}

void Texture::setReleaseHook(std::function<void(Texture&)> hook) {
    std::lock_guard lock(g_hookMutex);
    g_releaseHook = std::move(hook);
}

// ---- cache

struct TextureCache::Impl {
    struct Entry {
        Ptr<Texture> texture;
        uint32_t askedIn = 0; // the period in which it was last loaded or looked up
    };
    mutable std::mutex mutex;
    std::unordered_map<std::string, Entry> byName;
    uint32_t period = 0; // scene changes so far
};

TextureCache& TextureCache::get() {
    static TextureCache* cache = new TextureCache; // outlives every texture user
    return *cache;
}

std::shared_ptr<TextureCache::Impl> TextureCache::impl() const {
    if (!_impl) _impl = std::make_shared<Impl>();
    return _impl;
}

Ptr<Texture> TextureCache::load(std::string_view file) {
    if (file.empty()) return nullptr;
    auto im = impl();
    std::string name(file);
    {
        std::lock_guard lock(im->mutex);
        auto it = im->byName.find(name);
        if (it != im->byName.end()) {
            it->second.askedIn = im->period;
            return it->second.texture;
        }
    }
    // Reading and decoding happen without the lock, so other lookups need not wait for them. A
    // failure is not remembered: the next call tries the file again.
    Ptr<Texture> t = Texture::createFromEncoded(assets::read(name));
    if (!t) return nullptr;
    t->setPath(name);
    t->setReloadable(true);
    std::lock_guard lock(im->mutex);
    im->byName[name] = {t, im->period};
    return t;
}

void TextureCache::loadAsync(std::string file, std::function<void(Ptr<Texture>)> done) {
    // Decoding is quick for our pictures; the answer still comes later, on the main thread.
    Ptr<Texture> t = load(file);
    // The queued callback holds its own reference, so a sweep of unused textures in between cannot
    // drop this one.
    Director::get().getScheduler().runOnMainThread([t, done = std::move(done)] {
        if (done) done(t);
    });
}

Texture* TextureCache::find(std::string_view file) const {
    auto im = impl();
    std::lock_guard lock(im->mutex);
    auto it = im->byName.find(std::string(file));
    return it == im->byName.end() ? nullptr : it->second.texture.get();
}

void TextureCache::add(std::string file, Ptr<Texture> texture) {
    if (!texture) return;
    auto im = impl();
    std::lock_guard lock(im->mutex);
    im->byName[std::move(file)] = {std::move(texture), im->period};
}

void TextureCache::remove(std::string_view file) {
    auto im = impl();
    // Declared before the lock and so destroyed after it: if this was the last reference, the
    // destructor and its hook run with the mutex free.
    Ptr<Texture> gone;
    std::lock_guard lock(im->mutex);
    auto it = im->byName.find(std::string(file));
    if (it != im->byName.end()) {
        gone = std::move(it->second.texture);
        im->byName.erase(it);
    }
}

void TextureCache::removeUnused() {
    auto im = impl();
    std::vector<Ptr<Texture>> gone; // released after the lock, last: their release reaches the renderer
    std::lock_guard lock(im->mutex);
    for (auto it = im->byName.begin(); it != im->byName.end();) {
        if (it->second.texture->referenceCount() == 1) {
            gone.push_back(std::move(it->second.texture));
            it = im->byName.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedOfEarlierScenes() {
    auto im = impl();
    std::vector<Ptr<Texture>> gone;
    std::lock_guard lock(im->mutex);
    for (auto it = im->byName.begin(); it != im->byName.end();) {
        // A texture last loaded in period 3 survives the change that ends period 3, since the two
        // numbers still match. The count then becomes 4, and the next change drops it unless it
        // was loaded again or is held elsewhere. Raising the period before the loop would make
        // every entry look old.
        if (it->second.texture->referenceCount() == 1 && it->second.askedIn != im->period) {
            gone.push_back(std::move(it->second.texture));
            it = im->byName.erase(it);
        } else {
            ++it;
        }
    }
    ++im->period;
}

void TextureCache::clear() {
    auto im = impl();
    std::unordered_map<std::string, Impl::Entry> gone;
    std::lock_guard lock(im->mutex);
    // Only the cache's references go; textures held elsewhere live on.
    gone.swap(im->byName);
}

} // namespace eng
