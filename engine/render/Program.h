#pragma once
// A shader program: GLSL ES 1.0 vertex and fragment text, compiled when first drawn. Attributes are
// bound at fixed locations: 0 a_position, 1 a_color, 2 a_texCoord. The engine's built-in vertex
// programs feed u_mvp (with projection) or expect positions already in clip space.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Program : public Ref {
public:
    enum Attribute : int {
        kPosition = 0,
        kColor = 1,
        kTexCoord = 2,
    };
    static Ptr<Program> create(std::string vertexSource, std::string fragmentSource);
    // Sources read through the search paths; null when either file is missing.
    static Ptr<Program> createFromFiles(std::string_view vertexFile, std::string_view fragmentFile);

    // The stock programs.
    static Ptr<Program> textured();  // position, colour, texture: texture colour x vertex colour
    static Ptr<Program> grey();      // the texture's BT.709 luma (.2126 .7152 .0722), alpha kept
    static Ptr<Program> solid();     // position and colour only
    static Ptr<Program> alphaTest(); // textured, discards texels whose alpha is not above u_alphaValue
    // Textured without the vertex colour, which a batch of opaque white vertices does not need: the
    // renderer draws such batches with it, the same pixels for less of the rasteriser's work.
    static Ptr<Program> untinted();
    static const char* stockVertexSource();             // with u_mvp
    static const char* stockVertexSourceNoProjection(); // positions already in clip space

    // Uniform values applied each time the program is used.
    void setUniform(std::string name, float v);
    void setUniform(std::string name, Vec2 v);
    void setUniform(std::string name, float x, float y, float z);
    void setUniform(std::string name, Color4f v);

    const std::string& vertexSource() const { return _vertex; }
    const std::string& fragmentSource() const { return _fragment; }
    struct Uniform {
        int count;
        float v[4];
    };
    const std::map<std::string, Uniform>& uniforms() const { return _uniforms; }
    // Unique to this program for the life of the process (addresses are reused, serials are not).
    uint64_t serial() const { return _serial; }
    // Renderer side: told when a program dies, to free what it compiled.
    static void setReleaseHook(std::function<void(const Program*)> hook);

private:
    Program();
    ~Program() override;
    std::string _vertex, _fragment;
    std::map<std::string, Uniform> _uniforms;
    uint64_t _serial = 0;
};

} // namespace eng
