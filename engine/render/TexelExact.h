#pragma once
// A picture drawn unscaled and unturned, its texels on whole framebuffer pixels, samples every texel at
// its centre: filtering between texels then mixes in nothing, and the nearest texel gives the same
// pixels for less work than blending four. The software rasteriser's time goes by the pixels it fills,
// and most of that is sampling: sprites drawn at their own size on a screen of the design's size are
// drawn that way. Pure geometry, so that it can be tested without GL.
#include "engine/render/Renderer.h"

#include <cstddef>

namespace eng::renderdetail {

// Whether the quad (four vertices, bottom-left, bottom-right, top-left, top-right as drawQuad makes
// them, with texture coordinates in the picture's own 0..1 space) maps the picture's texels one to one
// onto framebuffer pixels, texel edges on pixel edges. `scaleX` and `scaleY` are framebuffer pixels per
// design point. A mirrored picture counts; one turned, stretched or between pixels does not.
bool texelExact(const Vertex* v, size_t count, int textureWidth, int textureHeight, float scaleX,
                float scaleY);

} // namespace eng::renderdetail
