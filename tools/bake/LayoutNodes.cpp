/*
 * Makes the nodes of the tree and works out their size and position. For a plain node, takeAttrs
 * checks and sorts the attributes and settles the size, place turns anchoring into x and y, and
 * only then are the children expanded, with that size as their parent. A container works the other
 * way round: its children are made first, since its size is computed from them or from its cells,
 * and then they are moved into position. Coordinates grow upwards from the lower left corner.
 */
#include "Expr.h"
#include "LayoutBaker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace bake {

namespace {

// Maps the source tag to the baked type. A tag added here also needs its type in kTypeAttrs,
// because takeAttrs looks it up with at(), which throws when the key is missing.
const std::map<std::string, std::string> kTypes = {
    {"node", "Node"},      {"sprite", "Sprite"}, {"panel", "Panel"},       {"image", "Image"},
    {"button", "Button"},  {"text", "Text"},     {"atlas", "TextAtlas"},   {"field", "TextField"},
    {"bar", "LoadingBar"}, {"list", "ListView"}, {"scroll", "ScrollView"}, {"layer", "Layer"},
};

const std::set<std::string> kCommonAttrs = {"name",    "tag",     "x",     "y",     "w",     "h",
                                            "ax",      "ay",      "sx",    "sy",    "rot",   "z",
                                            "visible", "opacity", "color", "touch", "flipx", "flipy"};

const std::map<std::string, std::set<std::string>> kTypeAttrs = {
    {"Node", {}},
    {"Layer", {}},
    {"Sprite", {"image", "scale9"}},
    {"Panel", {"image", "scale9", "clip"}},
    {"Image", {"image", "scale9", "adapt"}},
    {"Button", {"normal", "pressed", "disabled", "scale9", "text", "font", "size"}},
    {"Text", {"text", "font", "size", "align", "valign", "wrap", "shrink", "outline", "shadow"}},
    {"TextAtlas", {"text", "charmap", "itemw", "itemh", "start"}},
    {"TextField", {"text", "placeholder", "font", "size", "maxlen", "password"}},
    {"LoadingBar", {"image", "percent", "dir"}},
    {"ListView", {"dir", "margin", "bounce"}},
    {"ScrollView", {"dir", "innerw", "innerh"}},
};

// Values of these attributes must name a picture the registry knows; an empty value is let
// through.
const std::set<std::string> kPictureAttrs = {"image", "normal", "pressed", "disabled", "charmap"};

} // namespace

bool LayoutBaker::isNodeElement(const std::string& name) {
    return kTypes.count(name) > 0;
}

// Percentages are taken of the parent's measure: "50%" with a parent of 720 gives 360, while "50"
// gives 50 whatever the parent is.
std::optional<double> LayoutBaker::length(const std::string& value, double parent, const Where& at,
                                          const Ctx& ctx) {
    std::string v = value;
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.pop_back();
    auto n = parseNumber(v);
    if (!n) {
        fail(at, "'" + value + "' is not a number", ctx.via);
        return std::nullopt;
    }
    return percent ? *n * parent / 100.0 : *n;
}

// Later steps win: x and y first, then fill, then at, and dx and dy are added to whatever came
// out. In a parent of 720 x 1280, at="topright" dx="-20" gives x 700 and y 1280 with the anchor at
// 1,1.
void LayoutBaker::place(OutNode& n, const std::map<std::string, std::string>& placing, double pw, double ph,
                        const Where& at, const Ctx& ctx) {
    double x = 0, y = 0, ax = 0.5, ay = 0.5;
    bool anchored = false;
    // Returns whether the key is present, even if its value was faulty; in that case the target
    // keeps its default.
    auto number = [&](const std::string& key, double parent, double& into) {
        auto it = placing.find(key);
        if (it == placing.end()) return false;
        if (auto v = length(it->second, parent, at, ctx)) into = *v;
        return true;
    };
    number("x", pw, x);
    number("y", ph, y);
    // The single | makes both calls run. With || a given ax would end the test and ay would not be
    // read.
    anchored = number("ax", 1, ax) | number("ay", 1, ay);
    // Any value but "0" turns fill on. It replaces a size given by w and h, so n.w and n.h are
    // final only after this point.
    if (placing.count("fill") && placing.at("fill") != "0") {
        n.w = pw;
        n.h = ph;
        n.sized = true;
        x = pw / 2;
        y = ph / 2;
        ax = ay = 0.5;
    }
    if (auto it = placing.find("at"); it != placing.end()) {
        // Each pair serves as a fraction of the parent and as the node's own anchor, so with
        // topleft the node's top left corner meets the parent's.
        static const std::map<std::string, std::pair<double, double>> points = {
            {"center", {0.5, 0.5}}, {"top", {0.5, 1}},      {"bottom", {0.5, 0}},
            {"left", {0, 0.5}},     {"right", {1, 0.5}},    {"topleft", {0, 1}},
            {"topright", {1, 1}},   {"bottomleft", {0, 0}}, {"bottomright", {1, 0}},
        };
        auto p = points.find(it->second);
        if (p == points.end()) {
            fail(at, "unknown at='" + it->second + "'", ctx.via);
        } else {
            ax = p->second.first;
            ay = p->second.second;
            x = pw * ax;
            y = ph * ay;
            anchored = true;
        }
    }
    double dx = 0, dy = 0;
    number("dx", pw, dx);
    number("dy", ph, dy);
    n.set("x", formatNumber(x + dx));
    n.set("y", formatNumber(y + dy));
    if (n.sized) {
        n.set("w", formatNumber(n.w));
        n.set("h", formatNumber(n.h));
    }
    // An anchor of 0.5,0.5 that nobody asked for is left out, which is why setPos below reads ax
    // and ay with 0.5 as the fallback.
    if (anchored || ax != 0.5 || ay != 0.5) {
        n.set("ax", formatNumber(ax));
        n.set("ay", formatNumber(ay));
    }
}

void LayoutBaker::takeAttrs(OutNode& n, const Attrs& attrs, std::map<std::string, std::string>& placing,
                            const Where& at, const Ctx& ctx, double pw, double ph) {
    static const std::set<std::string> geometry = {"x", "y", "w", "h", "ax", "ay", "at", "dx", "dy", "fill"};
    const auto& own = kTypeAttrs.at(n.type);
    for (const auto& [k, v] : attrs) {
        if (k == "name") {
            n.name = v;
        } else if (geometry.count(k)) {
            // Geometry is only collected here, since place needs the settled size and must apply
            // the keys in its own order, not in the order they were written.
            placing[k] = v;
        } else if (k == "scale") {
            // Sets both axes. An sx or sy later in the list replaces its half, and one earlier in
            // the list is replaced.
            n.set("sx", v);
            n.set("sy", v);
        } else if (k == "style") {
        } else if (!kCommonAttrs.count(k) && !own.count(k)) {
            fail(at, "<" + n.type + "> has no attribute '" + k + "'", ctx.via);
        } else if (k == "color" || k == "outline" || k == "shadow") {
            // Only the first part is a colour to resolve; the others follow it trimmed but
            // otherwise unchanged, so in "gold,2" the ",2" stays.
            auto parts = split(v, ',');
            std::string first = parts.empty() ? v : parts.front();
            auto c = _reg.resolveColor(first);
            if (!c) {
                fail(at, "unknown colour '" + first + "'", ctx.via);
                continue;
            }
            std::string value = *c;
            for (size_t i = 1; i < parts.size(); ++i)
                value += "," + parts[i];
            n.set(k, value);
        } else if ((k == "text" || k == "placeholder") && !v.empty() && v[0] == '@') {
            // A leading @ asks the registry for a text. Doubling it gives a literal one: "@@home"
            // is written as "@home".
            if (v.rfind("@@", 0) == 0) {
                n.set(k, v.substr(1));
            } else if (auto t = _reg.text(v)) {
                n.set(k, *t);
            } else {
                fail(at, "unknown text '" + v + "'", ctx.via);
            }
        } else if (kPictureAttrs.count(k) && !v.empty() && !_reg.pictureExists(v)) {
            fail(at, "unknown picture '" + v + "'", ctx.via);
        } else {
            n.set(k, v);
        }
    }
    if (placing.count("w"))
        if (auto w = length(placing["w"], pw, at, ctx)) n.w = *w;
    if (placing.count("h"))
        if (auto h = length(placing["h"], ph, at, ctx)) n.h = *h;
    // True only if both were given. With one of them, or neither, the picture may fill the gap
    // below.
    n.sized = placing.count("w") && placing.count("h");
    if (!n.sized) {
        // Pictures know their own size: a sprite or a button without w/h takes it.
        std::optional<std::string> picture = n.type == "Button" ? n.get("normal") : n.get("image");
        // Only the missing side comes from the picture: w="100" with a picture of 64 x 48 gives
        // 100 x 48. Without a known picture size the node stays unsized, which a row, column or
        // grid refuses.
        if (picture && !picture->empty())
            if (auto size = _reg.pictureSize(*picture)) {
                if (!placing.count("w")) n.w = size->first;
                if (!placing.count("h")) n.h = size->second;
                n.sized = true;
            }
    }
}

// These go straight to diag as warnings and leave _ok alone, so a document with small text is
// still baked. A size that is not a number counts as 20 here and passes.
void LayoutBaker::checkReadable(const OutNode& n, const Ctx& ctx) {
    constexpr double kMinTextSize = 20, kMinButton = 64;
    if (auto size = n.get("size"); size && parseNumber(*size).value_or(kMinTextSize) < kMinTextSize)
        _reg.diag.warning(n.where,
                          "text of " + *size + " points is too small to read; use 20 or more" + ctx.via);
    if (n.type == "Button" && n.sized && (n.w < kMinButton || n.h < kMinButton))
        _reg.diag.warning(n.where, "a button of " + formatNumber(n.w) + " x " + formatNumber(n.h) +
                                       " is too small to touch; make it 64 or more each way" + ctx.via);
}

void LayoutBaker::expandNode(const XMLElement* e, const Ctx& ctx, double pw, double ph,
                             std::vector<OutNode>& out, const Attrs* overrides) {
    auto attrs = mergedAttrs(e, ctx, overrides);
    if (!attrs) return;
    OutNode n;
    n.type = kTypes.at(e->Name());
    n.where = where(e, ctx);
    std::map<std::string, std::string> placing;
    takeAttrs(n, *attrs, placing, n.where, ctx, pw, ph);
    // Geometry goes first in the baked attributes, then the rest as written.
    Attrs rest = std::move(n.attrs);
    // place has to start from an empty list for x, y and the other geometry to come first.
    n.attrs.clear();
    place(n, placing, pw, ph, n.where, ctx);
    // Appending without set makes no duplicates, because takeAttrs kept the geometry keys out of
    // this list.
    for (auto& kv : rest)
        n.attrs.push_back(std::move(kv));
    checkReadable(n, ctx);
    // Must come after place, as fill may have changed the size. Under an unsized node a missing
    // side is 0, so percentages of it come to 0.
    expandChildren(e, ctx, n.w, n.h, n.children);
    out.push_back(std::move(n));
}

void LayoutBaker::expandContainer(const XMLElement* e, const Ctx& ctx, double pw, double ph,
                                  std::vector<OutNode>& out, const Attrs* overrides) {
    auto attrs = mergedAttrs(e, ctx, overrides);
    if (!attrs) return;
    std::map<std::string, std::string> a(attrs->begin(), attrs->end());
    std::string tag = e->Name();
    OutNode box;
    box.type = "Node";
    box.where = where(e, ctx);
    if (a.count("name")) box.name = a["name"];
    std::vector<OutNode> kids;
    // The box has no size yet, so percentages in the children refer to the container's parent. A
    // w="50%" in a row is half of what surrounds the row.
    expandChildren(e, ctx, pw, ph, kids);
    for (const auto& k : kids)
        if (!k.sized) fail(k.where, "a child of <" + tag + "> needs a size (w and h, or a picture)", ctx.via);
    auto num = [&](const std::string& key, double fallback) {
        if (!a.count(key)) return fallback;
        auto v = parseNumber(a[key]);
        if (!v) fail(box.where, "'" + key + "' must be a number", ctx.via);
        return v ? *v : fallback;
    };
    // One number serves for both axes: "10" gives 10 and 10, "10,4" gives 10 across and 4 down.
    auto pair = [&](const std::string& key, double fallback) {
        std::pair<double, double> r{fallback, fallback};
        if (!a.count(key)) return r;
        auto parts = split(a[key], ',');
        auto x = parts.size() > 0 ? parseNumber(parts[0]) : std::nullopt;
        auto y = parts.size() > 1 ? parseNumber(parts[1]) : x;
        if (!x || !y)
            fail(box.where, "'" + key + "' must be one or two numbers", ctx.via);
        else
            r = {*x, *y};
        return r;
    };
    // Takes the lower left corner a child should get and stores its anchor point instead: left
    // 100, width 60 and ax 0.5 give x 130. This overwrites the position the child got from its own
    // place call, but its anchor stays.
    auto setPos = [](OutNode& k, double left, double bottom) {
        k.set("x", formatNumber(left + k.number("ax", 0.5) * k.w));
        k.set("y", formatNumber(bottom + k.number("ay", 0.5) * k.h));
    };
    double gap = num("gap", 0);
    if (tag == "row") {
        for (const auto& k : kids) {
            box.w += k.w;
            box.h = std::max(box.h, k.h);
        }
        // The gap stands between children only: widths 50 and 70 with gap 10 make a box of 130,
        // with left edges at 0 and 60.
        if (!kids.empty()) box.w += gap * static_cast<double>(kids.size() - 1);
        std::string valign = a.count("valign") ? a["valign"] : "center";
        double left = 0;
        for (auto& k : kids) {
            // Any valign other than top or bottom centres the child.
            double bottom = valign == "top" ? box.h - k.h : valign == "bottom" ? 0 : (box.h - k.h) / 2;
            setPos(k, left, bottom);
            left += k.w + gap;
        }
    } else if (tag == "column") {
        for (const auto& k : kids) {
            box.h += k.h;
            box.w = std::max(box.w, k.w);
        }
        if (!kids.empty()) box.h += gap * static_cast<double>(kids.size() - 1);
        std::string align = a.count("align") ? a["align"] : "center";
        // Works downwards from the top edge, as y grows upwards. Heights 40 and 60 with gap 10
        // make a box of 110; the first child's bottom is at 70 and the second's at 0.
        double top = box.h;
        for (auto& k : kids) {
            double left = align == "left" ? 0 : align == "right" ? box.w - k.w : (box.w - k.w) / 2;
            setPos(k, left, top - k.h);
            top -= k.h + gap;
        }
    } else {
        int cols = static_cast<int>(num("cols", 1));
        // Keeps the divisions by cols below from dividing by zero.
        if (cols < 1) cols = 1;
        auto [cw, ch] = pair("cell", 100);
        auto [gx, gy] = pair("gap", 0);
        int n = static_cast<int>(kids.size());
        // Rounds up, so 7 children in 3 columns take 3 rows.
        int rows = (n + cols - 1) / cols;
        // Columns that stay empty add no width: 2 children with cols="5" make a box two cells
        // wide. An empty grid is one cell wide and has no height.
        int usedCols = std::min(cols, std::max(n, 1));
        box.w = usedCols * cw + (usedCols - 1) * gx;
        box.h = rows * ch + std::max(rows - 1, 0) * gy;
        for (int i = 0; i < n; ++i) {
            OutNode& k = kids[static_cast<size_t>(i)];
            // Fills from left to right and from the top row down. With 6 children, 3 columns,
            // cells of 100 and a gap of 10 the box is 210 high, and child 4 gets its cell at left
            // 110, bottom 0. A child is centred in its cell and is not scaled to fit.
            double cellLeft = (i % cols) * (cw + gx);
            double cellBottom = box.h - (i / cols + 1) * ch - (i / cols) * gy;
            setPos(k, cellLeft + (cw - k.w) / 2, cellBottom + (ch - k.h) / 2);
        }
    }
    // Makes place write w and h, and lets this box stand as a child in another row, column or
    // grid.
    box.sized = true;
    std::map<std::string, std::string> placing;
    // Only keys for position are passed on; w, h and fill are left out because the size was
    // computed above.
    for (const char* key : {"x", "y", "at", "dx", "dy", "ax", "ay"})
        if (a.count(key)) placing[key] = a[key];
    place(box, placing, pw, ph, box.where, ctx);
    // Set after place so that these follow the geometry in the baked order.
    for (const char* key : {"z", "visible", "opacity", "tag"})
        if (a.count(key)) box.set(key, a[key]);
    box.children = std::move(kids);
    out.push_back(std::move(box));
}

} // namespace bake
