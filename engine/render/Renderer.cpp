// The frame: draws queued during the visit, then ordered, trimmed of what is hidden and batched into GL.
#include "engine/render/RendererImpl.h"

#include "engine/base/Log.h"
#include "engine/render/Coverage.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

namespace eng {
using namespace renderdetail;
namespace {
// Incremented before use, so the first renderer is generation 1. The release hook compares it with
// a picture's placement, so pages and handles noted under another renderer are left alone.
uint32_t g_generation = 0;
} // namespace

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<Renderer> Renderer::create() {
    // glGetString gives null when no context is current, which makes it the test before any GL
    // object is created.
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        log::error("render", "no GL context");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer);
    Impl& m = *r->_impl;
    m.generation = ++g_generation;
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    m.textured = Program::textured();
    m.alphaTest = Program::alphaTest();
    m.untinted = Program::untinted();
    m.white = Texture::createFromPixels(1, 1, {255, 255, 255, 255});
    Impl* raw = &m;
    // The hook keeps a bare pointer to Impl. That holds because Impl stays at one address when the
    // unique_ptr to the renderer moves, and the destructor removes the hook before Impl goes.
    Texture::setReleaseHook([raw](Texture& t) {
        auto& p = t.placement();
        if (p.generation != raw->generation) return;
        // Queued commands name GL textures, not pictures: while a frame is queued, what a released
        // picture used is given back only once the frame is drawn.
        if (p.page >= 0 && size_t(p.page) < raw->pages.size()) {
            raw->giveBackSlot(t);
            // The last live picture to leave a page lets the whole page start over. During a frame
            // the page is only noted, because queued commands may still sample it.
            if (--raw->pages[size_t(p.page)].live == 0) {
                if (raw->framing)
                    raw->emptiedPages.push_back(p.page);
                else
                    raw->pages[size_t(p.page)].restart();
            }
        } else if (p.handle) {
            raw->dropTexture(p.handle);
        }
        if (p.solo) raw->dropTexture(p.solo);
        // These tables are keyed by address, so an entry left behind could be found by a later
        // texture created at the same address.
        raw->cores.erase(&t);
        raw->clearCells.erase(&t);
    });
    Program::setReleaseHook([raw](const Program* p) {
        // A program that was never drawn has no entry here, so there is nothing to delete for it.
        auto it = raw->compiled.find(p);
        if (it == raw->compiled.end()) return;
        if (it->second.program) glDeleteProgram(it->second.program);
        raw->compiled.erase(it);
    });
    Director::get().setRenderer(r.get());
    log::debug("render", "GL {}", reinterpret_cast<const char*>(version));
    return r;
}

Renderer::~Renderer() {
    // The hooks go first: textures and programs may outlive the renderer, and their release must
    // not reach an Impl that is gone.
    Texture::setReleaseHook(nullptr);
    Program::setReleaseHook(nullptr);
    // Cleared only while the director still points here, so another renderer registered since then
    // stays in place.
    if (Director::get().getRenderer() == this) Director::get().setRenderer(nullptr);
    for (auto& p : _impl->pages)
        glDeleteTextures(1, &p.texture);
    for (auto& [p, c] : _impl->compiled)
        if (c.program) glDeleteProgram(c.program);
    glDeleteBuffers(1, &_impl->vbo);
    glDeleteBuffers(1, &_impl->ibo);
}

// Taken from the height alone, with the size given to the latest beginFrame: 1440 pixels over a
// design height of 720 gives 2.
float Renderer::pixelScale() const {
    return float(_impl->fbH) / Director::get().getWinSize().height;
}

void Renderer::beginFrame(int w, int h, Color4 clear) {
    Impl& m = *_impl;
    // At least one pixel each way, so the scales computed from these sizes never become zero.
    m.fbW = std::max(1, w);
    m.fbH = std::max(1, h);
    m.cur = {};
    // From here until endFrame has drawn the queue, released textures and page slots are set aside
    // instead of being reused, since queued commands refer to them by GL name.
    m.framing = true;
    m.currentZ = 0;
    m.clipZ.clear();
    m.clear = clear;
    m.clipKey = 0;
    m.clipKeys.clear();
    m.clipLimit = Impl::everywhere();
    m.clipLimits.clear();
    m.pieces.clear();
    glViewport(0, 0, m.fbW, m.fbH);
    // With no depth test, the order of the commands alone decides what lies on top; with no
    // culling, mirrored quads still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the colour mask, the stencil mask and the scissor, so all of them must be
    // fully open before the frame's clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glEnable(GL_BLEND);
    m.batchBlend = BlendMode::Normal;
    m.setBlend(BlendMode::Normal);
    m.stencilDepth = 0;
    m.stencilShaping = false;
}

namespace {
// A frame that changed over more than this share of the screen is drawn whole: going over the queue
// once per rectangle then costs more than the pixels it saves.
constexpr float kWholeShare = 0.7f;
// Upper limit handed to joinAreas: each remaining rectangle costs one more walk over the whole
// queue.
constexpr size_t kMostAreas = 16;

// The part of `r` on the screen (empty when none).
Rect onScreen(const Rect& r, const Size& screen) {
    // Example: a rectangle from x = -50 to 30 becomes 0 to 30. One that only touches the screen's
    // edge has no width left and comes back empty.
    const float x0 = std::max(r.minX(), 0.0f), y0 = std::max(r.minY(), 0.0f);
    const float x1 = std::min(r.maxX(), screen.width), y1 = std::min(r.maxY(), screen.height);
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}
} // namespace

int64_t Renderer::Impl::threadMicros() {
    // Processor time of this thread only, so time spent waiting or used by other threads does not
    // count. Only the difference of two readings means anything.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void Renderer::setCounting(bool on) {
    _impl->counting = on;
}

FrameDrawn Renderer::endFrame(bool onlyChanges) {
    Impl& m = *_impl;
    const int64_t started = m.counting ? Impl::threadMicros() : 0;
    m.glMicros = 0;
    // While this is set, addCustomCommand runs its routine at once, because the queue is being
    // walked and must not grow.
    m.rasterising = true;
    // The stable sort keeps tree order among equal z. It is skipped when every command has z 0,
    // since the queue is then in order already.
    if (m.reordered)
        std::stable_sort(m.commands.begin(), m.commands.end(),
                         [](const Command& a, const Command& b) { return a.z < b.z; });
    // What lies under an opaque picture that fills the screen is never seen: start there.
    const size_t first = m.firstVisibleCommand();
    // And what lies under smaller opaque rectangles drawn later loses the part they cover.
    const Size design = Director::get().getWinSize();
    if (!m.quads.empty()) {
        // Quads name their command by seq, its number when queued, so rank gives the place after
        // sorting. Example: z values 5, 0, 0 sort to seq 1, 2, 0, and rank becomes 2, 0, 1.
        std::vector<uint32_t> rank(m.commands.size());
        for (size_t i = 0; i < m.commands.size(); ++i)
            rank[m.commands[i].seq] = uint32_t(i);
        std::vector<ExtraPiece> extras;
        trimHiddenQuads(m.queuedVerts, m.quads, rank, Rect({0, 0}, design), &extras);
        if (!extras.empty()) m.insertPieces(extras);
    }
    // Comparing pieces works only if the framebuffer still shows the last frame at the same size
    // and clear colour. Custom routines leave no pieces, so a frame with one is drawn whole, and
    // so is the next, which has to remove what the routine drew.
    bool whole = !onlyChanges || !m.keepsImage || !m.lastValid || m.fbW != m.lastW || m.fbH != m.lastH ||
                 !(m.clear == m.lastClear) || m.customDrawn || m.lastCustom;
    std::vector<Rect> areas;
    if (!whole) {
        // Only what lies on screen needs drawing: a town wider than the screen changes off it too.
        std::vector<Rect> found = changedAreas(m.lastPieces, m.pieces);
        for (Rect& a : found)
            a = onScreen(a, design);
        areas = joinAreas(std::move(found), kMostAreas);
        float changed = 0;
        for (const Rect& a : areas)
            changed += a.size.width * a.size.height;
        // Example: on a 1280 x 720 design, changed rectangles adding up to more than about 645,000
        // square points mean a whole redraw.
        whole = changed > kWholeShare * design.width * design.height;
    }
    FrameDrawn drawn = FrameDrawn::Nothing;
    if (whole) {
        m.rasteriseWhole(*this, first);
        drawn = FrameDrawn::Whole;
    } else if (!areas.empty()) {
        m.rasteriseAreas(*this, first, areas);
        drawn = FrameDrawn::Part;
    }
    m.rasterising = false;
    // Must be set before cur is copied to last, or lastFrameStats would miss it.
    if (m.counting) m.cur.ownMicros = double(Impl::threadMicros() - started - m.glMicros);
    m.last = m.cur;
    // This frame's pieces become the reference for the next comparison, also when nothing was
    // drawn, since the picture on screen is then the same.
    m.lastPieces.swap(m.pieces);
    m.pieces.clear();
    m.lastValid = true;
    m.lastW = m.fbW;
    m.lastH = m.fbH;
    m.lastClear = m.clear;
    m.lastCustom = m.customDrawn;
    m.customDrawn = false;
    m.commands.clear();
    m.queuedVerts.clear();
    m.queuedIdx.clear();
    m.customQuads.clear();
    // Destroying a routine may release textures it captured. framing is still true here, so they
    // join the set-aside lists that releaseAfterFrame empties below.
    m.routines.clear();
    m.quads.clear();
    m.queueShaping = false;
    m.clipZ.clear();
    m.reordered = false;
    m.framing = false;
    m.releaseAfterFrame();
    return drawn;
}

// Adds the extra rectangles left over from trimming, four vertices and six indices each. Both
// arrays are rebuilt in command order, and each piece's indices go directly behind its quad's, so
// the paint order within a command stays the same.
void Renderer::Impl::insertPieces(const std::vector<ExtraPiece>& extras) {
    // The pieces by command, in the order of their quads (extras come in that order).
    std::unordered_map<uint32_t, std::vector<const ExtraPiece*>> byCommand;
    for (const ExtraPiece& e : extras)
        byCommand[quads[e.quad].command].push_back(&e);
    std::vector<Vertex> nv;
    std::vector<uint16_t> ni;
    nv.reserve(queuedVerts.size() + extras.size() * 4);
    ni.reserve(queuedIdx.size() + extras.size() * 6);
    for (Command& c : commands) {
        if (c.kind != CommandKind::Triangles) continue;
        const uint32_t firstVertex = uint32_t(nv.size()), firstIndex = uint32_t(ni.size());
        nv.insert(nv.end(), queuedVerts.begin() + c.firstVertex,
                  queuedVerts.begin() + c.firstVertex + c.vertexCount);
        auto found = byCommand.find(c.seq);
        if (found == byCommand.end()) {
            ni.insert(ni.end(), queuedIdx.begin() + c.firstIndex,
                      queuedIdx.begin() + c.firstIndex + c.indexCount);
        } else {
            const std::vector<const ExtraPiece*>& mine = found->second;
            // One cursor is enough because the pieces come in quad order. A quad whose indices
            // start at 12 ends at 17, so its pieces follow once i is 17.
            size_t next = 0;
            uint32_t added = 0;
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                ni.push_back(queuedIdx[i]);
                // After the quad's last index, its pieces.
                while (next < mine.size() && quads[mine[next]->quad].index + 5 == i) {
                    // Indices count from the command's own first vertex, and new vertices go
                    // behind its old ones. With 8 vertices, the first piece uses 8 9 10 10 9 11
                    // and the second starts at 12.
                    const auto base = uint16_t(c.vertexCount + added);
                    nv.insert(nv.end(), mine[next]->v, mine[next]->v + 4);
                    for (uint16_t k : {0, 1, 2, 2, 1, 3})
                        ni.push_back(uint16_t(base + k));
                    added += 4;
                    ++next;
                }
            }
            // Raised only after the loop: base adds `added` to the original count, so raising it
            // earlier would count pieces twice.
            c.vertexCount += added;
        }
        c.firstVertex = firstVertex;
        c.firstIndex = firstIndex;
        c.indexCount = uint32_t(ni.size()) - firstIndex;
    }
    // After the swap the index positions stored in quads no longer match the arrays; endFrame only
    // clears quads from here on.
    queuedVerts.swap(nv);
    queuedIdx.swap(ni);
}

void Renderer::setKeepsImage(bool keeps) {
    // Frames are summed up for the comparison only while the picture is kept.
    if (keeps != _impl->keepsImage) _impl->lastValid = false;
    _impl->keepsImage = keeps;
}
bool Renderer::keepsImage() const {
    return _impl->keepsImage;
}
void Renderer::forgetImage() {
    _impl->lastValid = false;
}

void Renderer::Impl::rasteriseQueue(Renderer& r, size_t first, const std::vector<Rect>* bounds,
                                    const Rect* area) {
    for (size_t i = first; i < commands.size(); ++i) {
        const Command& c = commands[i];
        // Stencil markers and custom routines run whatever the area, so that each clip's begin,
        // content and end stay together. Without bounds or an area everything is drawn.
        if (!bounds || !area || (c.kind != CommandKind::Triangles && c.kind != CommandKind::CustomQuad)) {
            rasterise(r, c);
            continue;
        }
        const Rect& b = (*bounds)[i];
        if (!b.intersects(*area)) continue;
        // A command wholly inside goes out as it is, sparing the search through its triangles.
        // Custom quads are never split; the scissor cuts them.
        const bool inside = b.minX() >= area->minX() && b.maxX() <= area->maxX() &&
                            b.minY() >= area->minY() && b.maxY() <= area->maxY();
        if (c.kind == CommandKind::Triangles && !inside)
            rasteriseWithin(c, *area);
        else
            rasterise(r, c);
    }
    // Sends the last batch, then closes clips the queue left open, so that the next area's pass
    // starts at stencil depth 0.
    flush();
    while (stencilDepth > 0)
        stencilEnd();
}

void Renderer::Impl::rasteriseWhole(Renderer& r, size_t first) {
    {
        // The braces end this span before the queue is walked, because flush opens spans of its
        // own.
        GlSpan gl(*this);
        const Color4f c(clear);
        glClearColor(c.r, c.g, c.b, c.a);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    countBox = Rect({0, 0}, Director::get().getWinSize());
    rasteriseQueue(r, first);
}

void Renderer::Impl::rasteriseWithin(const Command& c, const Rect& area) {
    // A command batches the draws of many nodes (the pictures of an atlas page all over the screen):
    // only its triangles that reach the area go out, with the vertices they use.
    const Vertex* v = &queuedVerts[c.firstVertex];
    const uint16_t* index = &queuedIdx[c.firstIndex];
    // Working buffers kept between calls, so that drawing many commands over many areas does not
    // allocate each time.
    std::vector<int>& placed = withinPlaced;
    std::vector<Vertex>& kept = withinKept;
    std::vector<uint16_t>& keptIndices = withinIndices;
    // Maps each of the command's vertices to its place in kept, with -1 for not copied yet, so a
    // vertex shared by two triangles goes out once.
    placed.assign(c.vertexCount, -1);
    kept.clear();
    keptIndices.clear();
    for (uint32_t t = 0; t + 3 <= c.indexCount; t += 3) {
        const Vertex &a = v[index[t]], &b = v[index[t + 1]], &d = v[index[t + 2]];
        const float x0 = std::min({a.x, b.x, d.x}), x1 = std::max({a.x, b.x, d.x});
        const float y0 = std::min({a.y, b.y, d.y}), y1 = std::max({a.y, b.y, d.y});
        // The test uses the triangle's bounding box, so a slanted triangle may pass without
        // touching the area; the scissor cuts off whatever falls outside.
        if (x1 < area.minX() || x0 > area.maxX() || y1 < area.minY() || y0 > area.maxY()) continue;
        // Example: of triangles 0 1 2 and 2 1 3 only the second reaches the area. Vertices 2, 1
        // and 3 are kept as 0, 1 and 2, and the new indices are 0 1 2.
        for (uint32_t k = t; k < t + 3; ++k) {
            int& at = placed[index[k]];
            if (at < 0) {
                at = int(kept.size());
                kept.push_back(v[index[k]]);
            }
            keptIndices.push_back(uint16_t(at));
        }
    }
    batch(c.texture, effective(c.program.get()), c.blend, kept.data(), kept.size(), keptIndices.data(),
          keptIndices.size(), c.nearest);
}

// Rectangles match commands by position, so this must run after sorting and trimming. Markers and
// custom routines keep an empty one, which rasteriseQueue does not look at.
std::vector<Rect> Renderer::Impl::commandBounds() const {
    std::vector<Rect> out(commands.size());
    // Reads p[0] first, so it needs at least one point; the vertexCount test below sees to that.
    auto cover = [](const Vec2* p, size_t n) {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (size_t i = 1; i < n; ++i) {
            x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
            y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
        }
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        if (c.kind == CommandKind::CustomQuad) {
            out[i] = cover(customQuads[c.extra].corners, 4);
        } else if (c.kind == CommandKind::Triangles && c.vertexCount > 0) {
            std::vector<Vec2> points(c.vertexCount);
            for (uint32_t k = 0; k < c.vertexCount; ++k)
                points[k] = {queuedVerts[c.firstVertex + k].x, queuedVerts[c.firstVertex + k].y};
            out[i] = cover(points.data(), points.size());
        }
    }
    return out;
}

void Renderer::Impl::rasteriseAreas(Renderer& r, size_t first, const std::vector<Rect>& areas) {
    const Size design = Director::get().getWinSize();
    // Example: a 640 x 360 design in 1280 x 720 pixels has scale 2. An area from x = 10.25 to
    // 20.25 covers pixels 20.5 to 40.5, which widens to 19 and 42.
    const float sx = float(fbW) / design.width, sy = float(fbH) / design.height;
    const Color4f c(clear);
    const std::vector<Rect> bounds = commandBounds();
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& a : areas) {
        // Whole pixels around the rectangle, one more on each side for what filtering spreads.
        const int x0 = std::clamp(int(std::floor(a.minX() * sx)) - 1, 0, fbW);
        const int y0 = std::clamp(int(std::floor(a.minY() * sy)) - 1, 0, fbH);
        const int x1 = std::clamp(int(std::ceil(a.maxX() * sx)) + 1, 0, fbW);
        const int y1 = std::clamp(int(std::ceil(a.maxY() * sy)) + 1, 0, fbH);
        if (x1 <= x0 || y1 <= y0) continue;
        {
            GlSpan gl(*this);
            // Set before the clear, which would otherwise wipe the kept picture outside this
            // rectangle.
            glScissor(x0, y0, x1 - x0, y1 - y0);
            glClearColor(c.r, c.g, c.b, c.a);
            glClearStencil(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        // The widened pixel rectangle turned back into design units. The clear wiped its border
        // too, so triangles that reach only the border must be drawn again as well.
        countBox = Rect{float(x0) / sx, float(y0) / sy, float(x1 - x0) / sx, float(y1 - y0) / sy};
        rasteriseQueue(r, first, &bounds, &countBox);
        ++cur.changedAreas;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Adds what decides a program's output: its serial and its uniforms as they are now. The map is
// sorted by name, so equal sets of uniforms hash alike in whatever order they were set.
void Renderer::Impl::addProgram(PieceHash& h, const Program* p) {
    if (!p) return h.add(uint64_t(0));
    h.add(p->serial());
    for (const auto& [name, u] : p->uniforms()) {
        h.add(name.data(), name.size());
        h.add(u.count);
        h.add(u.v, sizeof u.v);
    }
}

void Renderer::Impl::notePiece(Texture* texture, GLuint tex, Program* program, BlendMode blend,
                               const Vertex* v, size_t count, const uint16_t* indices, size_t indexCount) {
    PieceHash h;
    h.add(CommandKind::Triangles);
    h.add(tex);
    // Pictures on one atlas page share a GL name, so the texture's serial is what tells them
    // apart.
    h.add(texture ? texture->serial() : uint64_t(0));
    addProgram(h, program);
    h.add(blend);
    h.add(queueZ());
    h.add(queueShaping);
    // The same draw under a different clip gets a different key, although its own vertices did not
    // change.
    h.add(clipKey);
    // Hashing raw bytes works because Vertex has no padding: four floats and four bytes make 20.
    // At least one vertex is required, as v[0] is read below.
    h.add(v, count * sizeof(Vertex));
    h.add(indices, indexCount * sizeof(uint16_t));
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    addPiece(h.value, Rect{x0, y0, x1 - x0, y1 - y0});
}

// Records a piece for the comparison with the next frame. Pieces that shape a clip widen
// shapeBounds and keep their full rectangle; others are cut to the current clip's limit. Under a
// limit of 0 to 100, a piece from x = 50 to 150 keeps 50 to 100.
void Renderer::Impl::addPiece(uint64_t key, Rect bounds) {
    const float x0 = bounds.minX(), y0 = bounds.minY(), x1 = bounds.maxX(), y1 = bounds.maxY();
    if (queueShaping) {
        // The clip's shape so far.
        if (shapeBounds.size.width <= 0) {
            shapeBounds = bounds;
        } else {
            const float sx0 = std::min(shapeBounds.minX(), x0), sy0 = std::min(shapeBounds.minY(), y0);
            const float sx1 = std::max(shapeBounds.maxX(), x1), sy1 = std::max(shapeBounds.maxY(), y1);
            shapeBounds = Rect{sx0, sy0, sx1 - sx0, sy1 - sy0};
        }
    } else {
        const float cx0 = std::max(x0, clipLimit.minX()), cy0 = std::max(y0, clipLimit.minY());
        const float cx1 = std::min(x1, clipLimit.maxX()), cy1 = std::min(y1, clipLimit.maxY());
        bounds = cx1 > cx0 && cy1 > cy0 ? Rect{cx0, cy0, cx1 - cx0, cy1 - cy0} : Rect{};
    }
    // A piece clipped away entirely is still added, with an empty rectangle.
    pieces.push_back({key, bounds});
}

void Renderer::Impl::noteMarker(CommandKind kind, bool inverted, float threshold) {
    PieceHash h;
    h.add(kind);
    h.add(inverted);
    h.add(threshold);
    h.add(queueZ());
    h.add(clipKey);
    // A marker puts down no pixels of its own, hence the empty rectangle; its key still records
    // the kind of clip, its threshold and its z.
    pieces.push_back({h.value, Rect{}});
}

void Renderer::setGlobalZ(float z) {
    _impl->currentZ = z;
}
float Renderer::globalZ() const {
    return _impl->currentZ;
}

bool Renderer::Impl::coversScreen(const Command& c) const {
    // Only opaque pictures are drawn without blending (see drawTriangles).
    if (c.kind != CommandKind::Triangles || c.blend != BlendMode::None || c.program) return false;
    const Size d = Director::get().getWinSize();
    // A command with its own program was turned down above, since that program may discard pixels.
    // The corners are compared exactly, so a rotated quad fails, while min and max let a mirrored
    // one pass.
    for (uint32_t q = 0; q + 4 <= c.vertexCount; q += 4) {
        const Vertex* v = &queuedVerts[c.firstVertex + q];
        // An upright quad (bottom-left, bottom-right, top-left, top-right) reaching past every edge.
        if (v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x &&
            std::min(v[0].x, v[1].x) <= 0 && std::max(v[0].x, v[1].x) >= d.width &&
            std::min(v[0].y, v[2].y) <= 0 && std::max(v[0].y, v[2].y) >= d.height)
            return true;
    }
    return false;
}

// The last covering command wins, and 0 is returned when there is none. Covers inside a clip do
// not count: they fill only the mask, and starting there would skip the clip's begin. Custom
// routines queued before the result are not run.
size_t Renderer::Impl::firstVisibleCommand() const {
    size_t first = 0;
    int clips = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        if (c.kind == CommandKind::BeginStencil) ++clips;
        if (c.kind == CommandKind::EndStencil) --clips;
        if (clips == 0 && coversScreen(c)) first = i;
    }
    return first;
}

Command& Renderer::Impl::queue(CommandKind kind) {
    Command& c = commands.emplace_back();
    // The number at queueing time stays with the command through sorting; quads and extra pieces
    // find their command by it.
    c.seq = uint32_t(commands.size() - 1);
    c.kind = kind;
    c.z = queueZ();
    if (c.z != 0) reordered = true;
    return c;
}

void Renderer::Impl::rasterise(Renderer& r, const Command& c) {
    switch (c.kind) {
    case CommandKind::Triangles:
        batch(c.texture, effective(c.program.get()), c.blend, &queuedVerts[c.firstVertex], c.vertexCount,
              &queuedIdx[c.firstIndex], c.indexCount, c.nearest);
        break;
    case CommandKind::CustomQuad:
        customQuad(c.program.get(), customQuads[c.extra]);
        break;
    case CommandKind::Custom:
        // Triangles queued earlier may still wait in the batch; without the flush they would be
        // drawn over the routine's output.
        flush();
        routines[c.extra](r);
        break;
    case CommandKind::BeginStencil:
        stencilBegin(c.inverted, c.threshold);
        break;
    case CommandKind::ClippedContent:
        stencilContent();
        break;
    case CommandKind::EndStencil:
        stencilEnd();
        break;
    }
}

void Renderer::Impl::sampleNearest(GLuint tex, bool nearest) {
    // count is 0 or 1, so this asks whether the texture already has the wanted filter; one not in
    // the set is taken as linear. The texture must be bound, because glTexParameteri changes the
    // bound one.
    if (nearestTextures.count(tex) == size_t(nearest)) return;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (nearest)
        nearestTextures.insert(tex);
    else
        nearestTextures.erase(tex);
}

void Renderer::Impl::dropTexture(GLuint handle) {
    if (framing)
        doomedTextures.push_back(handle);
    else
        glDeleteTextures(1, &handle);
    // GL may hand the same name out again, and the new texture must not be taken for one already
    // set to nearest.
    nearestTextures.erase(handle);
}

void Renderer::Impl::releaseAfterFrame() {
    for (auto& [page, slot] : freedSlots)
        if (size_t(page) < pages.size()) pages[size_t(page)].freed.push_back(slot);
    freedSlots.clear();
    for (int page : emptiedPages)
        if (size_t(page) < pages.size() && pages[size_t(page)].live == 0) pages[size_t(page)].restart();
    emptiedPages.clear();
    if (!doomedTextures.empty()) glDeleteTextures(GLsizei(doomedTextures.size()), doomedTextures.data());
    doomedTextures.clear();
}

void Renderer::addCustomCommand(std::function<void(Renderer&)> routine) {
    Impl& m = *_impl;
    if (!routine) return;
    // Reached when a routine adds another during rasterising. Flushing first keeps the draws in
    // order.
    if (m.rasterising) {
        m.flush();
        routine(*this);
        return;
    }
    m.customDrawn = true;
    Command& c = m.queue(CommandKind::Custom);
    // The routine's index, taken before it is pushed, so the first gets 0.
    c.extra = uint32_t(m.routines.size());
    m.routines.push_back(std::move(routine));
}

FrameStats Renderer::currentStats() const {
    return _impl->cur;
}
FrameStats Renderer::lastFrameStats() const {
    return _impl->last;
}
void Renderer::addStats(int calls, int vertices) {
    _impl->cur.drawCalls += calls;
    _impl->cur.vertices += vertices;
}

// Adds the area inside countBox, converted from design units to pixels. Example: a 10 x 10 quad on
// a 640 x 360 design shown at 1280 x 720 counts 100 x 2 x 2 = 400 pixels.
void Renderer::Impl::countPixels(const Vertex* v, const uint16_t* indices, size_t count) {
    const Size design = Director::get().getWinSize();
    float area = 0;
    for (size_t i = 0; i + 3 <= count; i += 3) {
        const Vertex &a = v[indices[i]], &b = v[indices[i + 1]], &c = v[indices[i + 2]];
        area += clippedTriangleArea({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, countBox);
    }
    cur.pixels += double(area) * (double(fbW) / design.width) * (double(fbH) / design.height);
}

void Renderer::Impl::flush() {
    if (idx.empty()) return;
    // A null batchProgram stands for the stock textured program, and only that one is exchanged
    // for untinted. A caller's own program is kept even when every vertex is white.
    Program* p = batchProgram ? batchProgram : textured.get();
    if (p == textured.get() && batchWhite) p = untinted.get();
    if (counting) countPixels(verts.data(), idx.data(), idx.size());
    GlSpan gl(*this);
    Compiled* c = use(p);
    // If the program cannot be used, the batch is dropped without being counted, but still cleared
    // below so that its triangles do not run into the next one.
    if (c) {
        applyUniforms(p, *c);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        // Must follow the bind, since the filter is set on whichever texture is bound.
        sampleNearest(batchTexture, batchNearest);
        setBlend(batchBlend);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(Program::kPosition);
        glEnableVertexAttribArray(Program::kColor);
        glEnableVertexAttribArray(Program::kTexCoord);
        glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, x)));
        // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, u)));
        // With an element buffer bound, the null pointer means offset 0 in that buffer.
        glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_SHORT, nullptr);
        ++cur.drawCalls;
        cur.vertices += int(verts.size());
    }
    verts.clear();
    idx.clear();
}

} // namespace eng
