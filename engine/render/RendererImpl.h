#pragma once
// Private to the renderer's source files: never include it elsewhere (it brings in GL).
#include "engine/render/ClearCells.h"
#include "engine/render/Damage.h"
#include "engine/render/Occlusion.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <functional>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng::renderdetail {
constexpr int kAtlasSize = 2048;
constexpr int kAtlasMaxPicture = 256; // pictures up to this size (both sides) share atlas pages
constexpr int kAtlasPad = 2;          // border pixels, copied from the picture's edge
constexpr size_t kMaxBatchVertices = 60000;
constexpr int kMaxStencilDepth = 8;

struct Compiled {
    GLuint program = 0; // 0: compiling failed, do not try again
    GLint mvp = -1, texture = -1, alphaValue = -1;
    std::unordered_map<std::string, GLint> locations;
};

GLuint newTexture(int w, int h, const void* pixels);

// One entry of the frame's queue. Triangles hold a range of the frame's vertex and index arrays,
// already mapped into their GL texture (indices count from the command's first vertex).
enum class CommandKind : uint8_t {
    Triangles,
    CustomQuad,
    Custom,
    BeginStencil,
    ClippedContent,
    EndStencil
};
struct Command {
    float z = 0;
    CommandKind kind = CommandKind::Triangles;
    BlendMode blend = BlendMode::Normal;
    bool nearest = false; // sampled from the nearest texel (its draws are texel-exact, see TexelExact.h)
    bool inverted = false;
    float threshold = 1;
    GLuint texture = 0;
    Ptr<Program> program; // kept: a program dropped during the visit must still draw
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    uint32_t extra = 0; // index into the custom quads or routines
    uint32_t seq = 0;   // its place in the queue as filled, before ordering by z
};
struct CustomQuad {
    GLuint texture = 0;
    Vec2 corners[4];
    Vec2 uvs[4];
    Color4f colors[4];
};
} // namespace eng::renderdetail

namespace eng {
using renderdetail::Command;
using renderdetail::CommandKind;
using renderdetail::Compiled;
using renderdetail::CustomQuad;

struct Renderer::Impl {
    uint32_t generation = 0;
    GLuint vbo = 0, ibo = 0;
    std::vector<Vertex> verts;
    std::vector<uint16_t> idx;
    GLuint batchTexture = 0;
    Program* batchProgram = nullptr;
    BlendMode batchBlend = BlendMode::Normal;
    bool batchNearest = false;
    bool batchWhite = false; // every vertex of the batch opaque white: the picture needs no tint
    // GL textures set to sample the nearest texel; the others filter (as made).
    std::unordered_set<GLuint> nearestTextures;
    int fbW = 1, fbH = 1;
    FrameStats cur, last;

    // A rectangle of an atlas page, border included, in pixels.
    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        int live = 0;
        // Places given back by pictures that died, for the next ones that fit: pictures come and go
        // with the scenes, and a page is only emptied when every one of its pictures has gone.
        std::vector<Slot> freed;
        // An empty page starts over; its pixels are simply overwritten.
        void restart() {
            shelfY = shelfH = cursorX = 0;
            freed.clear();
        }
    };
    std::vector<Page> pages;
    std::unordered_map<const Program*, Compiled> compiled;
    Ptr<Texture> white;
    Ptr<Program> textured, alphaTest, untinted;

    // The frame's queue, filled during the visit and emptied by endFrame.
    std::vector<Command> commands;
    std::vector<Vertex> queuedVerts;
    std::vector<uint16_t> queuedIdx;
    std::vector<CustomQuad> customQuads;
    std::vector<std::function<void(Renderer&)>> routines;
    std::vector<renderdetail::QuadRef> quads; // the frame's plain quads, for hidden-surface trimming
    // The opaque core of large pictures that are not opaque all over, found when they are uploaded.
    std::unordered_map<const Texture*, std::vector<renderdetail::TexBox>> cores;
    // The clear cells of large pictures that are transparent in places, found when they are uploaded.
    std::unordered_map<const Texture*, renderdetail::ClearCells> clearCells;
    std::vector<renderdetail::TexRect> cellRects; // scratch for drawQuad
    bool queueShaping = false;                    // queuing a stencil's shape
    float currentZ = 0;
    std::vector<float> clipZ; // z of the open clips while queuing
    bool reordered = false;   // some command is not at z 0: the queue needs sorting
    bool rasterising = false; // inside endFrame: draws go out at once
    bool framing = false;     // between beginFrame and the end of endFrame
    // Texture storage released while commands still name it is freed after the frame.
    std::vector<GLuint> doomedTextures;
    std::vector<int> emptiedPages;
    std::vector<std::pair<int, Slot>> freedSlots; // given back during a frame: reused after it

    // Comparing a frame with the one before (see Damage.h).
    Color4 clear;
    std::vector<renderdetail::Piece> pieces, lastPieces;
    bool lastValid = false, lastCustom = false;
    int lastW = 0, lastH = 0;
    Color4 lastClear;
    bool customDrawn = false; // a routine of the caller's own ran: its pixels cannot be compared
    bool keepsImage = false;
    uint64_t clipKey = 0; // the open clips, part of every piece drawn inside them
    std::vector<uint64_t> clipKeys;
    // Where what is drawn inside the open clips can show: a piece's rectangle stops there, so that a long
    // text scrolling through a narrow strip changes only the strip.
    Rect clipLimit, shapeBounds;
    bool shapeInverted = false;
    std::vector<Rect> clipLimits;
    static Rect everywhere() { return Rect{-1e9f, -1e9f, 2e9f, 2e9f}; }
    Rect countBox; // where the pass being rasterised fills pixels (design space)
    bool counting = false;
    int64_t glMicros = 0; // thread processor time inside GL calls this frame, while counting
    // Adds the calling thread's processor time from its making to its end to glMicros, while counting.
    struct GlSpan {
        Impl& m;
        int64_t start;
        explicit GlSpan(Impl& impl) : m(impl), start(impl.counting ? threadMicros() : 0) {}
        ~GlSpan() {
            if (m.counting) m.glMicros += threadMicros() - start;
        }
    };
    static int64_t threadMicros();

    int stencilDepth = 0;
    bool stencilShaping = false;
    float alphaThreshold = 1;

    Compiled* use(Program* p);
    GLuint resident(Texture* t);
    GLuint solo(Texture* t);
    void mapUv(Texture* t, float& u, float& v) const;
    void flush();
    // Notes a plain quad being queued, for hidden-surface trimming.
    void noteQuad(Texture* texture, const Vertex* v, size_t count, const uint16_t* indices, size_t indexCount,
                  Program* program, BlendMode blend);
    // Adds the screen pixels of the indexed triangles to the frame's count.
    void countPixels(const Vertex* v, const uint16_t* indices, size_t count);
    float queueZ() const { return clipZ.empty() ? currentZ : clipZ.front(); }
    // Sums up a queued draw for the comparison with the frame before.
    void notePiece(Texture* texture, GLuint tex, Program* program, BlendMode blend, const Vertex* v,
                   size_t count, const uint16_t* indices, size_t indexCount);
    void noteMarker(CommandKind kind, bool inverted, float threshold);
    // A piece's rectangle grows the clip being shaped, or stops where the open clips end.
    void addPiece(uint64_t key, Rect bounds);
    static void addProgram(renderdetail::PieceHash& h, const Program* p);
    // Rasterises the sorted queue from `first` on: whole, or in the given design rectangles.
    void rasteriseWhole(Renderer& r, size_t first);
    void rasteriseAreas(Renderer& r, size_t first, const std::vector<Rect>& areas);
    // With `bounds` (a design rectangle per command) and `area`, the draws that lie wholly outside the
    // area are left out: under the area's scissor they would fill nothing.
    void rasteriseQueue(Renderer& r, size_t first, const std::vector<Rect>* bounds = nullptr,
                        const Rect* area = nullptr);
    // A command of triangles drawn for one area: only the triangles that reach it.
    void rasteriseWithin(const Command& c, const Rect& area);
    std::vector<int> withinPlaced; // scratch of rasteriseWithin, kept between calls
    std::vector<Vertex> withinKept;
    std::vector<uint16_t> withinIndices;
    // The design rectangle each command's vertices cover (empty for the markers and routines).
    std::vector<Rect> commandBounds() const;
    Command& queue(CommandKind kind);
    void rasterise(Renderer& r, const Command& c);
    void batch(GLuint tex, Program* p, BlendMode blend, const Vertex* v, size_t count,
               const uint16_t* indices, size_t indexCount, bool nearest = false);
    // Sets the bound texture `tex` to sample the nearest texel or to filter.
    void sampleNearest(GLuint tex, bool nearest);
    void customQuad(Program* p, const CustomQuad& q);
    void stencilBegin(bool inverted, float threshold);
    void stencilContent();
    void stencilEnd();
    void releaseAfterFrame();
    // Puts the extra pieces of trimmed quads into their commands, each right after its quad.
    void insertPieces(const std::vector<renderdetail::ExtraPiece>& extras);
    bool coversScreen(const Command& c) const;
    size_t firstVisibleCommand() const;
    void dropTexture(GLuint handle);
    void setBlend(BlendMode b);
    void uploadAtlas(Texture* t);
    // A freed place of some page that fits w x h (border included), taken and split; false if none.
    bool reuseSlot(int w, int h, int& page, int& x, int& y);
    void giveBackSlot(Texture& t);
    // Copies the picture, its edge repeated into the border, to (x, y) of the page.
    void placeInAtlas(Texture* t, int page, int x, int y);
    void applyUniforms(Program* p, Compiled& c);
    Program* effective(Program* p) {
        if (stencilShaping && alphaThreshold < 1) return alphaTest.get();
        return p ? p : textured.get();
    }
};

} // namespace eng
