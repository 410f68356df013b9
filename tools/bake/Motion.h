#pragma once
// Motion presets: each turns a few parameters into keyframe tracks (and, for burst, slash and trail, a few
// generated sprites). Raw tracks, clips and events are taken as written.
#include "LayoutModel.h"

#include <tinyxml2.h>

#include <functional>
#include <optional>
#include <string>

namespace bake {

// Reads one attribute with `${}` and palette names resolved; nullopt (after reporting) on a fault.
using AttrReader = std::function<std::optional<std::string>(const tinyxml2::XMLElement*, const char*)>;

class MotionBuilder {
public:
    // `wrapped`: the baked top node is a generated "root", so source paths get "root/" in front.
    MotionBuilder(const Registry& reg, LayoutDoc& doc, bool wrapped, std::string file, AttrReader read);

    // Adds one motion element; false after reporting a fault.
    bool add(const tinyxml2::XMLElement* e);
    // Applies trails, works out the length and the default clip, and checks frames.
    bool finish(const Where& where);

private:
    Where at(const tinyxml2::XMLElement* e) const { return {_file, e->GetLineNum()}; }
    OutNode* find(const std::string& path, std::string& fullPath);
    std::optional<double> num(const tinyxml2::XMLElement* e, const char* name, double fallback);
    void track(const std::string& node, const std::string& prop, std::vector<Key> keys);
    OutNode& spawn(const std::string& name, const std::string& image, double x, double y);

    const Registry& _reg;
    LayoutDoc& _doc;
    bool _wrapped;
    std::string _file;
    AttrReader _read;
    std::vector<const tinyxml2::XMLElement*> _trails;
    int _spawned = 0;
    bool _ok = true;
};

} // namespace bake
