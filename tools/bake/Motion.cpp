/*
 * Turns motion elements from a layout source into timeline tracks, clips and events, and spawns
 * sprites for some presets. add takes one element at a time: it looks up the target with find,
 * works out keys from the node's resting attributes, and hands them to track, which merges them
 * into the document's timeline. finish must run once, after the last add, since it copies
 * completed tracks for trails and settles the length that clips are measured against. Both share
 * _ok: num clears it and nothing sets it again, so one bad number fails the whole builder.
 */
#include "Motion.h"

#include "Expr.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

using tinyxml2::XMLElement;

namespace bake {

namespace {

// Properties a raw <track> may name; presets call track directly and don't pass through this
// check.
const std::set<std::string> kProps = {"x",       "y",       "scale", "sx",    "sy",    "rot",
                                      "opacity", "visible", "color", "image", "skewx", "skewy"};
// Ease names accepted from <key> and <move>. The empty ease on some preset keys is not checked
// against this set.
const std::set<std::string> kEases = {"linear", "in", "out", "inout", "backin", "backout", "step"};

std::string fmt(double v) {
    return formatNumber(v);
}

} // namespace

MotionBuilder::MotionBuilder(const Registry& reg, LayoutDoc& doc, bool wrapped, std::string file,
                             AttrReader read)
    : _reg(reg), _doc(doc), _wrapped(wrapped), _file(std::move(file)), _read(std::move(read)) {}

// Walks down one child name per path part, dropping empty parts; where siblings share a name, the
// first is taken. In a wrapped document a leading root is optional, otherwise the first part must
// be the top node's own name. fullPath is left alone when nothing is found. The pointer leads into
// a children vector, so adding siblings can invalidate it.
OutNode* MotionBuilder::find(const std::string& path, std::string& fullPath) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string p; std::getline(in, p, '/');)
        if (!p.empty()) parts.push_back(p);
    if (parts.empty()) return nullptr;
    OutNode* node = nullptr;
    size_t i = 0;
    if (_wrapped) {
        node = &_doc.top;
        if (parts[0] == "root") i = 1;
    } else {
        if (parts[0] != _doc.top.name) return nullptr;
        node = &_doc.top;
        i = 1;
    }
    for (; i < parts.size(); ++i) {
        OutNode* next = nullptr;
        for (auto& c : node->children)
            if (c.name == parts[i]) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    // Wrapped, box/icon becomes root/box/icon. track compares node paths as plain strings, so both
    // ways of writing the path must end up the same or one property would get two tracks.
    fullPath = _wrapped && parts[0] != "root" ? "root/" + path : path;
    return node;
}

// A missing attribute gives the fallback, while text that isn't a number is reported and gives
// nullopt. Callers then substitute a value with value_or, so the rest of the element is still read
// and its other faults are reported in the same run.
std::optional<double> MotionBuilder::num(const XMLElement* e, const char* name, double fallback) {
    auto v = _read(e, name);
    if (!v) return fallback;
    auto n = parseNumber(*v);
    if (!n) {
        _reg.diag.error(at(e), std::string("'") + name + "' must be a number, not '" + *v + "'");
        _ok = false;
    }
    return n;
}

// Merges keys into the track for one node and property. With a fade over frames 0 to 10 and then
// another over 10 to 20, the second fade's key at 10 replaces the first one's, ease included,
// leaving keys at 0, 10 and 20.
void MotionBuilder::track(const std::string& node, const std::string& prop, std::vector<Key> keys) {
    Track* target = nullptr;
    for (auto& t : _doc.timeline.tracks)
        if (t.node == node && t.prop == prop) target = &t;
    // The pointer to a new track is taken after push_back, because growing the vector can move its
    // elements.
    if (!target) {
        _doc.timeline.tracks.push_back({node, prop, {}});
        target = &_doc.timeline.tracks.back();
    }
    // A later preset on the same property continues the track; a later key on the same frame wins.
    for (auto& k : keys) {
        auto& held = target->keys;
        held.erase(
            std::remove_if(held.begin(), held.end(), [&](const Key& old) { return old.frame == k.frame; }),
            held.end());
        held.push_back(k);
    }
    // Presets may be given in any time order, so the keys are put back in frame order after each
    // merge.
    std::stable_sort(target->keys.begin(), target->keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
}

// Adds a sprite under the top node with opacity 0, so that its opacity track decides when it
// shows. The returned reference, like any pointer to a child of the top node, can go stale at the
// next spawn.
OutNode& MotionBuilder::spawn(const std::string& name, const std::string& image, double x, double y) {
    OutNode n;
    n.type = "Sprite";
    n.name = name;
    n.attrs = {{"x", fmt(x)}, {"y", fmt(y)}, {"opacity", "0"}, {"image", image}};
    if (auto size = _reg.pictureSize(image)) {
        n.w = size->first;
        n.h = size->second;
        n.sized = true;
        // Index 2 is just after x and y, and h then goes in at 3, giving the order x, y, w, h,
        // opacity, image.
        n.attrs.insert(n.attrs.begin() + 2, {"w", fmt(n.w)});
        n.attrs.insert(n.attrs.begin() + 3, {"h", fmt(n.h)});
    }
    _doc.top.children.push_back(std::move(n));
    return _doc.top.children.back();
}

// Clips, events and trails are stored, burst and slash animate sprites they spawn, and the
// remaining presets animate a node that exists already. The spawning presets return before the
// node lookup, so no pointer from find is held while spawn grows the children.
bool MotionBuilder::add(const XMLElement* e) {
    const std::string kind = e->Name();
    bool ok = true;
    auto fault = [&](const std::string& why) {
        _reg.diag.error(at(e), why);
        ok = false;
        return false;
    };
    if (kind == "clip") {
        auto name = _read(e, "name");
        if (!name || name->empty()) return fault("<clip> needs a name");
        // A to of -1 means the last frame, which is known only in finish. Casting cuts off
        // fractions, so a from of 2.9 becomes 2.
        Clip c{*name, static_cast<int>(num(e, "from", 0).value_or(0)),
               static_cast<int>(num(e, "to", -1).value_or(-1)), num(e, "loop", 0).value_or(0) != 0};
        _doc.timeline.clips.push_back(c);
        return _ok && ok;
    }
    if (kind == "event") {
        auto name = _read(e, "name");
        if (!name || name->empty()) return fault("<event> needs a name");
        _doc.timeline.events.push_back({static_cast<int>(num(e, "f", 0).value_or(0)), *name});
        return _ok && ok;
    }
    if (kind == "trail") {
        // Trails copy the tracks of their node, so they wait until all elements have been added.
        // Only the pointer is kept: the XML document must stay alive until finish has run.
        _trails.push_back(e);
        return true;
    }

    const int from = static_cast<int>(num(e, "from", 0).value_or(0));
    // At least one frame, since with a length of 0 the closing key would land on the opening key's
    // frame and replace it.
    auto lenOf = [&](double fallback) {
        return std::max(1, static_cast<int>(num(e, "len", fallback).value_or(1)));
    };
    // Runs before any spawn, so an unknown picture leaves the document without half-made sprites.
    auto image = [&](const char* fallback) -> std::optional<std::string> {
        std::string name = _read(e, "image").value_or(fallback);
        if (!_reg.pictureExists(name)) {
            fault("unknown picture '" + name + "'");
            return std::nullopt;
        }
        return name;
    };
    const double cx = _doc.width / 2, cy = _doc.height / 2;

    if (kind == "burst") {
        auto img = image("fx/mote.png");
        if (!img) return false;
        int len = lenOf(16), count = static_cast<int>(num(e, "count", 8).value_or(8));
        double radius = num(e, "radius", 100).value_or(100), size = num(e, "size", 1).value_or(1);
        double x0 = num(e, "x", cx).value_or(cx), y0 = num(e, "y", cy).value_or(cy);
        // The counter is shared with slash, which keeps generated names distinct, as in burst1_0
        // and slash2. It also feeds the sines below, so two bursts in one document scatter
        // differently.
        int id = ++_spawned;
        for (int i = 0; i < count; ++i) {
            // Even spread with a fixed wobble, so the burst looks natural but bakes the same every time.
            double angle = (i + 0.37 * std::sin(i * 12.9898 + id)) * 2 * M_PI / count;
            // The factor stays between 0.75 and 1, so a radius of 100 gives reaches from 75 to
            // 100.
            double reach = radius * (0.75 + 0.25 * std::fabs(std::sin(i * 78.233 + id)));
            std::string name = "burst" + std::to_string(id) + "_" + std::to_string(i);
            spawn(name, *img, x0, y0);
            std::string path = "root/" + name;
            if (!_wrapped) path = _doc.top.name + "/" + name;
            track(path, "x", {{from, fmt(x0), "out"}, {from + len, fmt(x0 + reach * std::cos(angle)), ""}});
            track(path, "y", {{from, fmt(y0), "out"}, {from + len, fmt(y0 + reach * std::sin(angle)), ""}});
            // The key at frame 0 keeps the sprite hidden until the burst starts. When from is 0,
            // the 255 key falls on the same frame and replaces it. With a length of 16 the 230 key
            // comes at from + 10.
            track(path, "opacity",
                  {{0, "0", "step"},
                   {from, "255", ""},
                   {from + len * 2 / 3, "230", ""},
                   {from + len, "0", ""}});
            track(path, "scale", {{from, fmt(size), ""}, {from + len, fmt(size * 0.4), ""}});
        }
        return _ok && ok;
    }
    if (kind == "slash") {
        auto img = image("fx/slash.png");
        if (!img) return false;
        int len = lenOf(10);
        double angle = num(e, "angle", -30).value_or(-30), size = num(e, "size", 1).value_or(1);
        double x0 = num(e, "x", cx).value_or(cx), y0 = num(e, "y", cy).value_or(cy);
        std::string name = "slash" + std::to_string(++_spawned);
        OutNode& n = spawn(name, *img, x0, y0);
        n.set("rot", fmt(angle));
        std::string path = (_wrapped ? std::string("root") : _doc.top.name) + "/" + name;
        // The sprite slides along its own angle, from shift before its centre to shift past it. At
        // -30 degrees and size 1, rad is +30 degrees, so x runs from about x0 - 34.6 to x0 + 34.6
        // and y from y0 - 20 to y0 + 20.
        double rad = -angle * M_PI / 180, shift = 40 * size;
        track(path, "sx",
              {{from, fmt(0.2 * size), "out"},
               {from + len / 2, fmt(1.1 * size), ""},
               {from + len, fmt(1.25 * size), ""}});
        track(path, "sy", {{from, fmt(size), ""}, {from + len, fmt(0.6 * size), ""}});
        track(path, "opacity",
              {{from, "0", ""}, {from + 2, "255", ""}, {from + len / 2, "255", ""}, {from + len, "0", ""}});
        track(path, "x",
              {{from, fmt(x0 - shift * std::cos(rad)), "out"},
               {from + len, fmt(x0 + shift * std::cos(rad)), ""}});
        track(path, "y",
              {{from, fmt(y0 - shift * std::sin(rad)), "out"},
               {from + len, fmt(y0 + shift * std::sin(rad)), ""}});
        return _ok && ok;
    }

    auto nodePath = _read(e, "node");
    if (!nodePath) return fault("<" + kind + "> needs a node");
    std::string path;
    OutNode* node = find(*nodePath, path);
    if (!node) return fault("no node '" + *nodePath + "' in this file");
    // These come from the node's attributes and not from tracks added earlier, so two moves in a
    // row both start at the same resting place.
    const double x0 = node->number("x", 0), y0 = node->number("y", 0);
    const double opacity = node->number("opacity", 255);
    const double s0 = node->number("sx", 1);

    if (kind == "track") {
        auto prop = _read(e, "prop");
        if (!prop || !kProps.count(*prop))
            return fault("<track> needs a prop: x, y, scale, sx, sy, rot, opacity, ...");
        // Keys are collected first and merged only after the loop, so a bad key leaves the
        // timeline as it was.
        std::vector<Key> keys;
        for (const XMLElement* k = e->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            auto v = _read(k, "v");
            if (!v) return fault("<key> needs v");
            std::string value = *v;
            if (*prop == "color") {
                auto c = _reg.resolveColor(value);
                if (!c) return fault("unknown colour '" + value + "'");
                // Stores the resolved #rrggbb value, so the track holds no palette names.
                value = *c;
            }
            if (*prop == "image" && !_reg.pictureExists(value))
                return fault("unknown picture '" + value + "'");
            std::string ease = _read(k, "ease").value_or("linear");
            if (!kEases.count(ease)) return fault("unknown ease '" + ease + "'");
            keys.push_back({static_cast<int>(num(k, "f", 0).value_or(0)), value, ease});
        }
        if (keys.empty()) return fault("<track> needs at least one <key>");
        track(path, *prop, keys);
    } else if (kind == "fade") {
        int len = lenOf(10);
        track(path, "opacity",
              {{from, fmt(num(e, "start", opacity).value_or(255)), ""},
               {from + len, fmt(num(e, "to", 0).value_or(0)), ""}});
    } else if (kind == "pop") {
        int len = lenOf(10);
        // over is a multiple of the final scale: with scale 2 and the default 1.2 the peak is 2.4,
        // reached at 7 of 10 frames.
        double scale = num(e, "scale", s0).value_or(1), over = num(e, "over", 1.2).value_or(1.2) * scale;
        track(path, "scale",
              {{from, "0", "out"}, {from + len * 7 / 10, fmt(over), "inout"}, {from + len, fmt(scale), ""}});
    } else if (kind == "flash") {
        int len = lenOf(8);
        // The peak comes after a third of the length, on from + 2 for 8 frames. The lower limit of
        // 1 keeps it from replacing the opening key when the length is below 3.
        track(path, "opacity",
              {{from, "0", "out"},
               {from + std::max(1, len / 3), fmt(num(e, "peak", 255).value_or(255)), "in"},
               {from + len, "0", ""}});
    } else if (kind == "spin") {
        int len = lenOf(40);
        double r0 = node->number("rot", 0);
        // Turns are added to the resting angle, so a whole number of turns ends in the pose it
        // began with.
        track(path, "rot",
              {{from, fmt(r0), ""}, {from + len, fmt(r0 + 360 * num(e, "turns", 1).value_or(1)), ""}});
    } else if (kind == "float") {
        int len = lenOf(30);
        track(path, "y",
              {{from, fmt(y0), "out"}, {from + len, fmt(y0 + num(e, "rise", 80).value_or(80)), ""}});
        // Opacity holds its resting value for the first half, so the node stays readable before it
        // fades while still moving.
        track(path, "opacity",
              {{from, fmt(opacity), ""}, {from + len / 2, fmt(opacity), "in"}, {from + len, "0", ""}});
    } else if (kind == "shake") {
        int len = lenOf(12), times = std::max(1, static_cast<int>(num(e, "times", 4).value_or(4)));
        double amp = num(e, "amp", 10).value_or(10);
        // Both axes start and end exactly on the resting position, so a shake leaves no lasting
        // offset.
        std::vector<Key> xs{{from, fmt(x0), ""}}, ys{{from, fmt(y0), ""}};
        int steps = times * 2;
        for (int i = 1; i < steps; ++i) {
            int f = from + len * i / steps;
            // The swing shrinks evenly: with amp 10 and 4 times there are 8 steps, so x goes
            // +8.75, -7.5, +6.25 and on down to +1.25.
            double a = amp * (1.0 - static_cast<double>(i) / steps);
            xs.push_back({f, fmt(x0 + (i % 2 ? a : -a)), "inout"});
            // y moves half as far and changes sign every second step, so the path isn't a straight
            // diagonal line.
            ys.push_back({f, fmt(y0 + (i % 4 < 2 ? a : -a) * 0.5), "inout"});
        }
        xs.push_back({from + len, fmt(x0), ""});
        ys.push_back({from + len, fmt(y0), ""});
        track(path, "x", xs);
        track(path, "y", ys);
    } else if (kind == "glow") {
        int len = lenOf(40);
        double low = num(e, "low", 120).value_or(120), high = num(e, "high", 255).value_or(255);
        double grow = num(e, "grow", 1.08).value_or(1.08);
        // The first and last keys of both tracks are equal, so the glow can loop without a jump.
        track(path, "opacity",
              {{from, fmt(low), "inout"}, {from + len / 2, fmt(high), "inout"}, {from + len, fmt(low), ""}});
        track(
            path, "scale",
            {{from, fmt(s0), "inout"}, {from + len / 2, fmt(s0 * grow), "inout"}, {from + len, fmt(s0), ""}});
    } else if (kind == "banner") {
        int len = lenOf(12);
        track(path, "sx", {{from, "0", "backout"}, {from + len, fmt(s0), ""}});
        track(path, "opacity", {{from, "0", ""}, {from + len / 2, fmt(opacity), ""}});
    } else if (kind == "stamp") {
        int len = lenOf(10);
        double big = num(e, "big", 2.5).value_or(2.5);
        track(path, "scale",
              {{from, fmt(s0 * big), "in"},
               {from + len * 6 / 10, fmt(s0 * 0.92), "out"},
               {from + len, fmt(s0), ""}});
        track(path, "opacity", {{from, "0", ""}, {from + 2, fmt(opacity), ""}});
        // The same frame as the 0.92 squash key above, so the sideways jolt starts on impact. It
        // takes three frames whatever the length.
        int land = from + len * 6 / 10;
        track(path, "x",
              {{land, fmt(x0), ""},
               {land + 1, fmt(x0 + 4), ""},
               {land + 2, fmt(x0 - 3), ""},
               {land + 3, fmt(x0), ""}});
    } else if (kind == "move") {
        int len = lenOf(10);
        std::string ease = _read(e, "ease").value_or("out");
        if (!kEases.count(ease)) return fault("unknown ease '" + ease + "'");
        // dx and dy are offsets from the resting position; a missing one keeps that axis still.
        track(path, "x", {{from, fmt(x0), ease}, {from + len, fmt(x0 + num(e, "dx", 0).value_or(0)), ""}});
        track(path, "y", {{from, fmt(y0), ease}, {from + len, fmt(y0 + num(e, "dy", 0).value_or(0)), ""}});
    } else if (kind == "blink") {
        int len = lenOf(20), times = std::max(1, static_cast<int>(num(e, "times", 3).value_or(3)));
        std::vector<Key> keys;
        // With 20 frames and 3 times the keys fall on 0, 3, 6, 10, 13 and 16, starting hidden. If
        // the length is shorter than the number of keys, some share a frame and the last one wins.
        for (int i = 0; i < times * 2; ++i)
            keys.push_back({from + len * i / (times * 2), i % 2 ? "1" : "0", "step"});
        // Makes sure the node ends visible.
        keys.push_back({from + len, "1", "step"});
        track(path, "visible", keys);
    } else {
        return fault("unknown preset <" + kind + ">");
    }
    return _ok && ok;
}

// The steps depend on their order: trails add later keys, the length is taken from the keys, and
// open clips are closed against that length. Faults don't stop the run, so one call reports as
// many as it can.
bool MotionBuilder::finish(const Where& where) {
    for (const XMLElement* e : _trails) {
        auto nodePath = _read(e, "node");
        std::string path;
        OutNode* node = nodePath ? find(*nodePath, path) : nullptr;
        if (!node) {
            _reg.diag.error(at(e), "<trail> needs a node of this file");
            _ok = false;
            continue;
        }
        int count = std::max(1, static_cast<int>(num(e, "count", 3).value_or(3)));
        int delay = std::max(1, static_cast<int>(num(e, "delay", 2).value_or(2)));
        // A separate copy, because the loop below pushes into the same tracks vector. Only tracks
        // on exactly this node match, not those of its children.
        std::vector<Track> own;
        for (const auto& t : _doc.timeline.tracks)
            if (t.node == path) own.push_back(t);
        std::string parentPath = path.substr(0, path.rfind('/'));
        std::string dummy;
        // The top node's path has no slash and so no parent to hold the copies.
        OutNode* parent = path.find('/') == std::string::npos ? nullptr : find(parentPath, dummy);
        if (!parent) {
            _reg.diag.error(at(e), "<trail> needs a node below the top node");
            _ok = false;
            continue;
        }
        OutNode copy = *node;
        copy.children.clear();
        std::vector<OutNode> copies;
        // Counts down so that the faintest, most delayed copy comes first and is drawn lowest.
        // With count 3 and opacity 255, copies 3, 2 and 1 get 64, 128 and 191.
        for (int k = count; k >= 1; --k) {
            OutNode c = copy;
            c.name = node->name + "_trail" + std::to_string(k);
            c.set("opacity", fmt(std::round(node->number("opacity", 255) * (1.0 - k / (count + 1.0)))));
            copies.push_back(c);
            for (auto t : own) {
                t.node = parentPath + "/" + c.name;
                for (auto& key : t.keys) {
                    key.frame += delay * k;
                    // Opacity keys are dimmed by the same share as the attribute, so an animated
                    // copy stays fainter than its node.
                    if (t.prop == "opacity")
                        key.value =
                            fmt(std::round(parseNumber(key.value).value_or(255) * (1.0 - k / (count + 1.0))));
                }
                _doc.timeline.tracks.push_back(t);
            }
        }
        // Copies draw below the node they follow.
        auto it = std::find_if(parent->children.begin(), parent->children.end(),
                               [&](const OutNode& n) { return n.name == node->name; });
        // Inserting may move the siblings, so node must not be used after this.
        parent->children.insert(it, copies.begin(), copies.end());
    }

    int last = 0;
    for (const auto& t : _doc.timeline.tracks)
        for (const auto& k : t.keys) {
            if (k.frame < 0) {
                _reg.diag.error(where, "track '" + t.node + "' has a key before frame 0");
                _ok = false;
            }
            // A clip still holding -1 can't raise this maximum, so open clips don't affect the
            // length.
            last = std::max(last, k.frame);
        }
    for (const auto& ev : _doc.timeline.events)
        last = std::max(last, ev.frame);
    for (const auto& c : _doc.timeline.clips)
        last = std::max(last, c.to);
    // Frames count from 0, so a last key on 30 gives 31 frames. A length that is already set is
    // kept.
    if (_doc.timeline.frames <= 0) _doc.timeline.frames = last + 1;
    if (!_doc.kind.empty() && _doc.timeline.clips.empty())
        _doc.timeline.clips.push_back({"play", 0, _doc.timeline.frames - 1, false});
    for (auto& c : _doc.timeline.clips) {
        if (c.to < 0) c.to = _doc.timeline.frames - 1;
        // The upper limit matters when the length was set beforehand, as a computed one already
        // covers each clip's end.
        if (c.from < 0 || c.from > c.to || c.to >= _doc.timeline.frames) {
            _reg.diag.error(where, "clip '" + c.name + "' runs outside the effect's frames");
            _ok = false;
        }
    }
    std::set<std::string> clipNames;
    for (const auto& c : _doc.timeline.clips)
        if (!clipNames.insert(c.name).second) {
            _reg.diag.error(where, "clip '" + c.name + "' is defined twice");
            _ok = false;
        }
    return _ok;
}

} // namespace bake
