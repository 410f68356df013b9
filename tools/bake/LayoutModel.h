#pragma once
// The resolved form of a layout or effect, as the bake writes it: plain nodes with final attribute values,
// and a timeline of tracks, clips and events.
#include "Diag.h"
#include "Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace bake {

struct OutNode {
    std::string type; // baked node type: Node, Sprite, Panel ...
    std::string name;
    Attrs attrs; // baked attributes other than type and name, in writing order
    std::vector<OutNode> children;
    Where where;
    double w = 0, h = 0;
    bool sized = false;

    std::optional<std::string> get(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    void set(const std::string& key, const std::string& value);
};

struct Key {
    int frame = 0;
    std::string value;
    std::string ease;
};

struct Track {
    std::string node; // path from the baked top node, its own name included
    std::string prop;
    std::vector<Key> keys;
};

struct Clip {
    std::string name;
    int from = 0, to = 0;
    bool loop = false;
};

struct Event {
    int frame = 0;
    std::string name;
};

struct Timeline {
    std::vector<Track> tracks;
    std::vector<Clip> clips;
    std::vector<Event> events;
    int frames = 0; // 0: worked out from the keys
};

struct LayoutDoc {
    std::string kind; // empty for a window layout, "timeline" or "armature" for an effect
    double width = 720, height = 1280;
    OutNode top;
    Timeline timeline;
};

// Writes the baked XML of docs/baked-formats.md.
std::string writeLayout(const LayoutDoc& doc);

} // namespace bake
