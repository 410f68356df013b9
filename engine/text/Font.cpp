/*
 * Resolves font names to ids, opens those fonts with SDL_ttf per pixel size, and turns characters
 * into measurements and textures. A caller gets an id from resolve() and passes it to the
 * measuring and drawing methods, which reach the open font through Impl::font(); a null font there
 * yields zeros or an empty glyph. Font bytes, open fonts and glyphs are cached in the one FontSet
 * and stay until it is destroyed, with no locking around them. An outlined glyph is built from the
 * plain one by grownGlyph().
 */
#include "engine/text/Font.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace eng::text {
namespace {
constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf";
constexpr int kMaxPixelSize = 400;
constexpr int kProbeSize = 24; // any size answers whether a glyph is there

// A font file of the system, mapped rather than read: the game's font covers Chinese and weighs
// some 16 MB, of which a game in English touches a small part, and mapped pages that are not touched
// take no memory.
class MappedFile {
public:
    // Any failure leaves data() null and size() 0, which is how resolve() notices a missing file.
    explicit MappedFile(const char* path) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void* at = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                _data = static_cast<const uint8_t*>(at);
                _size = size_t(st.st_size);
            }
        }
        close(fd); // the mapping stays
    }
    ~MappedFile() {
        if (_data) munmap(const_cast<uint8_t*>(_data), _size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const uint8_t* data() const { return _data; }
    size_t size() const { return _size; }

private:
    const uint8_t* _data = nullptr;
    size_t _size = 0;
};

// Only s is folded to lower case, so the suffix must be given in lower case: "A.TTF" ends with
// ".ttf".
bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}
} // namespace

// A font's bytes: read from the content, or a system file mapped.
struct FontData {
    std::vector<uint8_t> bytes;
    std::unique_ptr<MappedFile> mapped;
    const uint8_t* begin() const { return mapped ? mapped->data() : bytes.data(); }
    size_t size() const { return mapped ? mapped->size() : bytes.size(); }
};

struct FontSet::Impl {
    // The open fonts read straight from these bytes, so an entry must outlive them. unique_ptr
    // keeps each FontData in place when the vector grows.
    std::vector<std::unique_ptr<FontData>> data; // by font id
    std::unordered_map<std::string, int> byName;
    std::unordered_map<std::string, int> byFile;
    std::map<std::pair<int, int>, TTF_Font*> open; // (font, size)
    // Keyed by font, size, outline and character. Map nodes do not move, so the references glyph()
    // returns survive later insertions.
    std::map<std::tuple<int, int, int, char32_t>, Glyph> glyphs;
    bool warned = false;

    int load(const std::string& key, std::unique_ptr<FontData> font) {
        auto it = byFile.find(key);
        if (it != byFile.end()) return it->second;
        data.push_back(std::move(font));
        int id = int(data.size() - 1);
        byFile[key] = id;
        return id;
    }

    TTF_Font* font(int id, int size) {
        // Covers id -1 and also a font that was registered without bytes because its file was
        // missing.
        if (id < 0 || size_t(id) >= data.size() || data[size_t(id)]->size() == 0) return nullptr;
        // Sizes above the limit share one font: 1000 and 400 both open at 400.
        size = std::clamp(size, 1, kMaxPixelSize);
        auto key = std::make_pair(id, size);
        auto it = open.find(key);
        if (it != open.end()) return it->second;
        const FontData& bytes = *data[size_t(id)];
        // SDL_RWFromConstMem copies nothing. The 1 below gives rw to the font, which closes it in
        // TTF_CloseFont.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.begin(), int(bytes.size()));
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // A null is stored too, so a size that failed to open is not tried again.
        open[key] = f;
        return f;
    }

    ~Impl() {
        // Fonts close first, while SDL_ttf still runs and the bytes they read from still exist.
        for (auto& [k, f] : open)
            if (f) TTF_CloseFont(f);
        glyphs.clear();
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontSet::FontSet() : _impl(std::make_unique<Impl>()) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        log::error("text", "font engine does not start: {}", TTF_GetError());
}

FontSet& FontSet::get() {
    static FontSet set;
    return set;
}

const char* FontSet::fallbackPath(bool bold) {
    return bold ? kFallbackBold : kFallbackRegular;
}

// Every name gets an id from 0 up, even with no font file at all; such an id has no bytes and
// font() returns null for it. "Arial" is tried as "Arial.ttf" in the content and otherwise shares
// the fallback's id. The answer is kept per name, so a file that appears later is not picked up.
int FontSet::resolve(const std::string& name) {
    auto it = _impl->byName.find(name);
    if (it != _impl->byName.end()) return it->second;
    int id = -1;
    // A font file of the content: the name itself, or the name with ".ttf".
    for (const std::string& candidate : {name, name + ".ttf"}) {
        if (candidate.empty() || !(endsWith(candidate, ".ttf") || endsWith(candidate, ".otf"))) continue;
        if (!assets::exists(candidate)) continue;
        auto font = std::make_unique<FontData>();
        font->bytes = assets::read(candidate);
        if (!font->bytes.empty()) {
            id = _impl->load("content:" + candidate, std::move(font));
            break;
        }
    }
    if (id < 0) {
        const bool bold = name.find("Bold") != std::string::npos || name.find("bold") != std::string::npos;
        const char* path = fallbackPath(bold);
        auto known = _impl->byFile.find(path);
        if (known != _impl->byFile.end()) {
            id = known->second;
        } else {
            auto font = std::make_unique<FontData>();
            font->mapped = std::make_unique<MappedFile>(path);
            // Without a bold file the regular one is mapped, yet filed under the bold path, so
            // later bold names find it there.
            if (!font->mapped->data() && bold)
                font->mapped = std::make_unique<MappedFile>(fallbackPath(false));
            if (!font->mapped->data() && !_impl->warned) {
                _impl->warned = true;
                log::error("text", "the game's font is missing ({})", path);
            }
            id = _impl->load(path, std::move(font));
        }
    }
    _impl->byName[name] = id;
    return id;
}

FontMetrics FontSet::metrics(int font, int size) {
    TTF_Font* f = _impl->font(font, size);
    if (!f) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned, so -7
    // becomes 7.
    return {float(TTF_FontAscent(f)), float(-TTF_FontDescent(f)), float(TTF_FontLineSkip(f)), true};
}

float FontSet::advance(int font, int size, char32_t ch) {
    TTF_Font* f = _impl->font(font, size);
    if (!f) return 0;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, Uint32(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return float(adv);
}

bool FontSet::provides(int font, char32_t ch) {
    TTF_Font* f = _impl->font(font, kProbeSize);
    return f && TTF_GlyphIsProvided32(f, Uint32(ch)) != 0;
}

float FontSet::kerning(int font, int size, char32_t previous, char32_t ch) {
    TTF_Font* f = _impl->font(font, size);
    if (!f) return 0;
    return float(TTF_GetFontKerningSizeGlyphs32(f, Uint32(previous), Uint32(ch)));
}

const Glyph& FontSet::glyph(int font, int size, int outline, char32_t ch) {
    auto key = std::make_tuple(font, size, outline, ch);
    auto it = _impl->glyphs.find(key);
    if (it != _impl->glyphs.end()) return it->second;
    Glyph g;
    if (outline > 0) {
        // The outline is the plain glyph grown by its width: stroking the font's curves costs five
        // times as much as drawing them, and text with an outline draws both.
        const Glyph& plain = glyph(font, size, 0, ch);
        // Copies the advance too, so outlined and plain text are spaced alike, and a blank
        // character stays without a texture. A 10 x 20 glyph with left 0, top 15 and outline 2
        // becomes 14 x 24 with left -2 and top 17.
        g = plain;
        if (plain.texture) {
            g.texture = grownGlyph(*plain.texture, outline);
            g.width = plain.width + float(2 * outline);
            g.height = plain.height + float(2 * outline);
            g.left = plain.left - float(outline);
            g.top = plain.top + float(outline);
        }
        return _impl->glyphs.emplace(key, std::move(g)).first->second;
    }
    TTF_Font* plain = _impl->font(font, size);
    if (plain) {
        int minx, maxx, miny, maxy, adv = 0;
        if (TTF_GlyphMetrics32(plain, Uint32(ch), &minx, &maxx, &miny, &maxy, &adv) == 0)
            g.advance = float(adv);
        if (ch > U' ') {
            SDL_Surface* s = TTF_RenderGlyph32_Blended(plain, Uint32(ch), SDL_Color{255, 255, 255, 255});
            SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (s) SDL_FreeSurface(s);
            if (rgba && rgba->w > 0 && rgba->h > 0) {
                // Rows are copied one at a time because a surface's pitch may exceed w * 4, while
                // px holds them without gaps.
                std::vector<uint8_t> px(size_t(rgba->w) * size_t(rgba->h) * 4);
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(px.data() + size_t(y) * size_t(rgba->w) * 4,
                                static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                                size_t(rgba->w) * 4);
                SDL_UnlockSurface(rgba);
                g.texture = Texture::createFromPixels(rgba->w, rgba->h, std::move(px));
                g.width = float(rgba->w);
                g.height = float(rgba->h);
                // The surface is a one-character line: its top is the ascent line.
                g.top = float(TTF_FontAscent(plain));
            }
            if (rgba) SDL_FreeSurface(rgba);
        }
    }
    // Failures are stored as well, as an empty glyph, so a key is rasterised at most once.
    return _impl->glyphs.emplace(key, std::move(g)).first->second;
}

// Stamps a precomputed brush on each pixel that has any alpha and keeps the strongest coverage at
// each target pixel.
Ptr<Texture> grownGlyph(const Texture& glyph, int by) {
    const int w = glyph.getWidth(), h = glyph.getHeight(), W = w + 2 * by, H = h + 2 * by;
    const std::vector<uint8_t>& src = glyph.pixels();
    if (by <= 0 || src.size() < size_t(w) * size_t(h) * 4) return nullptr;
    // A round brush of radius `by`. A pixel whose centre lies d from a covered pixel's centre is about
    // d - 0.5 from that pixel's edge: covered up to d = by, fading to nothing at d = by + 1.
    struct Tap {
        int offset;
        float weight;
    };
    std::vector<Tap> brush;
    for (int dy = -by; dy <= by; ++dy)
        for (int dx = -by; dx <= by; ++dx) {
            // For by = 2, distance 2 gives weight 1, the offset (2, 1) about 0.76 and the corner
            // (2, 2) about 0.17.
            const float weight =
                std::clamp(float(by) + 1.0f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0) brush.push_back({dy * W + dx, weight});
        }
    std::vector<float> alpha(size_t(W) * size_t(H), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = src[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3];
            if (a <= 0) continue;
            // Shifted by `by` in both directions, which keeps every brush offset inside the grown
            // picture.
            float* centre = &alpha[size_t(y + by) * size_t(W) + size_t(x + by)];
            // The maximum, not the sum: overlapping taps stay at or below 255, so the rounded
            // value fits a byte.
            for (const Tap& t : brush)
                centre[t.offset] = std::max(centre[t.offset], a * t.weight);
        }
    std::vector<uint8_t> out(size_t(W) * size_t(H) * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i)
        out[i * 4 + 3] = uint8_t(std::lround(alpha[i]));
    return Texture::createFromPixels(W, H, std::move(out));
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; 0 marks a stray continuation byte or a value
        // from F8 up.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped after an error, so good text right behind it survives: E2 82 41
        // gives U+FFFD, U+FFFD and A. Surrogates and values above U+10FFFF are refused here, such
        // as F4 90 80 80, which decodes to 0x110000.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// Tests Unicode ranges only: the first includes kana and CJK punctuation, the second holds the
// Hangul syllables, and FF00 to FFEF the full-width forms.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

} // namespace eng::text
