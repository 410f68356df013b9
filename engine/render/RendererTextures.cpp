// Getting pictures into GL: atlas pages for small ones, textures of their own for the rest.
#include "engine/render/RendererImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace renderdetail {
GLuint newTexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}
} // namespace renderdetail

using namespace renderdetail;

namespace {
constexpr int kMinSlotSide = 6;  // smaller leftovers hold nothing worth keeping track of
constexpr int kMinCoreSide = 24; // pixels: a thinner opaque core hides too little to be worth testing
constexpr size_t kMostCores = 4; // a picture's opaque parts are covered by this many rectangles at most
constexpr int kCoreMargin = 2;   // pixels kept off the core's edge, where filtering mixes in its border
} // namespace

bool Renderer::Impl::reuseSlot(int w, int h, int& page, int& x, int& y) {
    int bestPage = -1;
    size_t best = 0;
    long bestArea = 0;
    for (size_t p = 0; p < pages.size(); ++p)
        for (size_t i = 0; i < pages[p].freed.size(); ++i) {
            const Slot& s = pages[p].freed[i];
            const long area = long(s.w) * s.h;
            if (s.w >= w && s.h >= h && (bestPage < 0 || area < bestArea))
                bestPage = int(p), best = i, bestArea = area;
        }
    if (bestPage < 0) return false;
    std::vector<Slot>& freed = pages[size_t(bestPage)].freed;
    const Slot s = freed[best];
    freed.erase(freed.begin() + long(best));
    // The rest of the place becomes two, cut along the longer leftover.
    const bool wideRest = s.w - w > s.h - h;
    const Slot right{s.x + w, s.y, s.w - w, wideRest ? s.h : h};
    const Slot below{s.x, s.y + h, wideRest ? w : s.w, s.h - h};
    for (const Slot& rest : {right, below})
        if (rest.w >= kMinSlotSide && rest.h >= kMinSlotSide) freed.push_back(rest);
    page = bestPage, x = s.x, y = s.y;
    return true;
}

void Renderer::Impl::giveBackSlot(Texture& t) {
    const auto& pl = t.placement();
    const Slot slot{int(std::lround(pl.u0 * kAtlasSize)) - kAtlasPad,
                    int(std::lround(pl.v0 * kAtlasSize)) - kAtlasPad, t.getWidth() + 2 * kAtlasPad,
                    t.getHeight() + 2 * kAtlasPad};
    // Commands of the frame being queued may still show the picture there: reuse it only after.
    if (framing)
        freedSlots.push_back({pl.page, slot});
    else
        pages[size_t(pl.page)].freed.push_back(slot);
}

void Renderer::Impl::uploadAtlas(Texture* t) {
    const int w = t->getWidth(), h = t->getHeight();
    const int W = w + 2 * kAtlasPad, H = h + 2 * kAtlasPad;
    int pageIndex = -1, x = 0, y = 0;
    if (reuseSlot(W, H, pageIndex, x, y)) {
        ++pages[size_t(pageIndex)].live;
        placeInAtlas(t, pageIndex, x, y);
        return;
    }
    for (size_t i = 0; i < pages.size() && pageIndex < 0; ++i) {
        Page& p = pages[i];
        if (p.cursorX + W > kAtlasSize) {
            p.shelfY += p.shelfH;
            p.shelfH = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + H <= kAtlasSize) pageIndex = int(i);
    }
    if (pageIndex < 0) {
        Page p;
        p.texture = newTexture(kAtlasSize, kAtlasSize, nullptr);
        pages.push_back(p);
        pageIndex = int(pages.size() - 1);
    }
    Page& p = pages[size_t(pageIndex)];
    x = p.cursorX, y = p.shelfY;
    p.cursorX += W;
    p.shelfH = std::max(p.shelfH, H);
    ++p.live;
    placeInAtlas(t, pageIndex, x, y);
}

void Renderer::Impl::placeInAtlas(Texture* t, int pageIndex, int x, int y) {
    const int w = t->getWidth(), h = t->getHeight();
    const int W = w + 2 * kAtlasPad, H = h + 2 * kAtlasPad;
    Page& p = pages[size_t(pageIndex)];

    // The picture with its edge pixels repeated into the border, so that filtering never reads a
    // neighbour.
    std::vector<uint8_t> padded(size_t(W) * size_t(H) * 4);
    const auto& src = t->pixels();
    for (int yy = 0; yy < H; ++yy) {
        const int sy = std::clamp(yy - kAtlasPad, 0, h - 1);
        for (int xx = 0; xx < W; ++xx) {
            const int sx = std::clamp(xx - kAtlasPad, 0, w - 1);
            std::memcpy(&padded[(size_t(yy) * size_t(W) + size_t(xx)) * 4],
                        &src[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, W, H, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    auto& pl = t->placement();
    pl.handle = p.texture;
    pl.page = pageIndex;
    pl.u0 = float(x + kAtlasPad) / kAtlasSize;
    pl.v0 = float(y + kAtlasPad) / kAtlasSize;
    pl.u1 = float(x + kAtlasPad + w) / kAtlasSize;
    pl.v1 = float(y + kAtlasPad + h) / kAtlasSize;
}

GLuint Renderer::Impl::resident(Texture* t) {
    if (!t) t = white.get();
    auto& pl = t->placement();
    if (pl.handle && pl.generation == generation) return pl.handle;
    pl = {};
    pl.generation = generation;
    if (t->pixels().empty()) return resident(white.get());
    // Pictures that could hide a worthwhile part of what lies under them, and are not opaque all over.
    if (!t->isOpaque() && t->getWidth() >= kMinCoreSide && t->getHeight() >= kMinCoreSide) {
        std::vector<TexBox> found = opaqueCores(t->pixels().data(), t->getWidth(), t->getHeight(),
                                                kCoreMargin, kMinCoreSide, kMostCores);
        if (!found.empty()) cores[t] = std::move(found);
    }
    if (!t->isOpaque() && t->getWidth() * t->getHeight() >= kMinCellsArea) {
        ClearCells cells = renderdetail::clearCells(t->pixels().data(), t->getWidth(), t->getHeight());
        if (!cells.empty()) clearCells[t] = std::move(cells);
    }
    const int side = t->sharesAtlas() ? Texture::kSharedMaxSide : kAtlasMaxPicture;
    if (t->getWidth() <= side && t->getHeight() <= side) {
        uploadAtlas(t);
    } else {
        pl.handle = newTexture(t->getWidth(), t->getHeight(), t->pixels().data());
        pl.page = -1;
    }
    // The GL has its own copy now.
    t->releasePixels();
    return pl.handle;
}

GLuint Renderer::Impl::solo(Texture* t) {
    if (!t) t = white.get();
    resident(t);
    auto& pl = t->placement();
    if (pl.page < 0) return pl.handle;
    if (!pl.solo) {
        pl.solo = newTexture(t->getWidth(), t->getHeight(), t->pixels().data());
        t->releasePixels();
    }
    return pl.solo;
}

void Renderer::Impl::mapUv(Texture* t, float& u, float& v) const {
    if (!t) t = white.get();
    const auto& pl = t->placement();
    u = pl.u0 + (pl.u1 - pl.u0) * u;
    v = pl.v0 + (pl.v1 - pl.v0) * v;
}

} // namespace eng
