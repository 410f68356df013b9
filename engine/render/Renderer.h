#pragma once
// Draws the scene with OpenGL ES 2 (the GL calls live in the .cpp). Nodes hand it quads and
// triangles in design coordinates during the visit; they are queued as commands, each under the
// global z of the node that drew it, and at endFrame the queue is ordered by that z (equal z keeps
// tree order) and rasterised: consecutive draws that share texture, program and blend go out as one
// draw call. Pictures up to 256 x 256 pixels and every glyph share atlas pages, so most of a window is
// a handful of calls. Needs a current GL context; one renderer per context.
#include "engine/base/Geometry.h"
#include "engine/render/Blend.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Vertex {
    float x, y;         // design coordinates (after the node's transform)
    uint8_t r, g, b, a; // straight alpha
    float u, v;         // in the texture's own 0..1 space (the renderer maps atlas placements)
};

struct FrameStats {
    int drawCalls = 0;
    int vertices = 0;
    // Framebuffer pixels the frame's triangles covered, each as often as it was drawn over (the
    // stencil's shapes included): what the software rasteriser's time goes by. A screen's worth is
    // the framebuffer's width times height.
    double pixels = 0;
    // Processor time of the calling thread in endFrame outside the GL's calls: ordering, trimming,
    // comparing with the frame before and batching, in microseconds.
    double ownMicros = 0;
    // Rectangles drawn again over the kept picture of the frame before; 0 when the frame was drawn
    // whole or not at all.
    int changedAreas = 0;
};

// What a frame drew into the framebuffer.
enum class FrameDrawn : uint8_t {
    Nothing, // the same as the frame before: the framebuffer still shows it, there is nothing to present
    Part,    // only the rectangles that changed, over the frame before
    Whole,
};

class Renderer {
public:
    // Null (with a log line) when the context lacks what drawing needs.
    static std::unique_ptr<Renderer> create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A frame into the bound framebuffer of the given pixel size; the design area fills it.
    void beginFrame(int pixelWidth, int pixelHeight, Color4 clear);
    // Orders the queued commands by global z and rasterises them. With `onlyChanges`, and when the
    // framebuffer keeps its picture between frames, it compares the frame with the one drawn before and
    // draws only where they differ (each such rectangle cleared and drawn again under a scissor, with
    // only the triangles that reach it), or
    // nothing at all when they are the same. Custom routines, a new size or clear colour, or changes
    // over much of the screen draw the whole frame.
    FrameDrawn endFrame(bool onlyChanges = false);
    // Whether the framebuffer still holds the last frame's pixels when the next one starts (a surface
    // whose swap preserves them, or one that is never swapped). Without it every frame that changed
    // is drawn whole.
    void setKeepsImage(bool keeps);
    bool keepsImage() const;
    // The framebuffer's picture was lost or spoilt (the window was uncovered or resized): the next
    // frame is drawn whole.
    void forgetImage();

    // The global z under which the following draws are queued; a node sets its own before it draws.
    // Inside a clip every command keeps the z of the outermost clip, so clipped content never leaves
    // its mask.
    void setGlobalZ(float z);
    float globalZ() const;
    // Framebuffer pixels per design point, for text rasterised sharp at any window size.
    float pixelScale() const;

    // A textured quad: the local rectangle `local` under `t`, with texture coordinates from the
    // top-left of the texture (uv0) to the bottom-right (uv1). Null texture = solid colour.
    void drawQuad(Texture* texture, const Affine& t, const Rect& local, Vec2 uv0, Vec2 uv1, Color4 color,
                  Program* program = nullptr, BlendMode blend = BlendMode::Normal);
    // Triangles with their own vertices (already in design coordinates).
    void drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const uint16_t* indices,
                       size_t indexCount, Program* program = nullptr, BlendMode blend = BlendMode::Normal);

    // A quad drawn alone with a custom program: four corners (design coordinates, in the order
    // bottom-left, bottom-right, top-left, top-right) as a triangle strip, texture coordinates and
    // per-corner colours optional. Counts one draw call and four vertices.
    void drawCustomQuad(Program* program, Texture* texture, const Vec2 corners[4], const Vec2* uvs = nullptr,
                        const Color4f* colors = nullptr);
    // A drawing routine of the caller's own, queued at the current global z and run in its place when
    // the frame is rasterised (its draws then go out at once). What it captures lives until then.
    void addCustomCommand(std::function<void(Renderer&)> routine);

    // Stencil clipping. Between beginStencil and beginClippedContent the draws only shape the mask
    // (pixels whose alpha is not above `alphaThreshold` do not count when it is below 1); afterwards
    // draws show inside the mask (outside it when inverted) until endStencil. Nests.
    void beginStencil(bool inverted, float alphaThreshold);
    void beginClippedContent();
    void endStencil();

    // Whether a node's content rectangle under `t` reaches the screen.
    bool isOnScreen(const Affine& t, Size size) const;

    // The pixel and time counts of FrameStats cost time of their own: they are kept only while asked
    // for (a benchmark, a test), never in the game's own frames.
    void setCounting(bool on);
    // Counters of the frame in progress and of the last finished frame.
    FrameStats currentStats() const;
    FrameStats lastFrameStats() const;
    void addStats(int drawCalls, int vertices);

    // RGBA rows top-down of the bound framebuffer (call after endFrame, before presenting).
    std::vector<uint8_t> readPixels(int& width, int& height);
    static bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
