#include "Layout.h"

#include "Expr.h"
#include "Motion.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

using tinyxml2::XMLElement;

namespace bake {

namespace {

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

const std::set<std::string> kLayoutAttrs = {"style", "at", "dx", "dy", "fill", "scale"};
const std::set<std::string> kPictureAttrs = {"image", "normal", "pressed", "disabled", "charmap"};
const std::set<std::string> kPieceRootAttrs = {"name", "tag", "x", "y",       "at",      "dx",   "dy",
                                               "w",    "h",   "z", "visible", "opacity", "touch"};

struct Scope {
    std::map<std::string, std::string> vars;
    const Scope* parent = nullptr;
};

struct SlotContent;

struct Ctx {
    std::string file;
    const Scope* scope = nullptr;
    const SlotContent* slot = nullptr;
    std::string via; // " (in a piece used at file:line)" for faults inside pieces
};

struct SlotContent {
    const XMLElement* use = nullptr;
    Ctx ctx;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep)) {
        size_t b = item.find_first_not_of(" \t\n");
        if (b == std::string::npos) continue;
        parts.push_back(item.substr(b, item.find_last_not_of(" \t\n") - b + 1));
    }
    return parts;
}

class LayoutBaker {
public:
    LayoutBaker(const Registry& reg, const Source& src) : _reg(reg), _src(src) {}

    std::optional<LayoutDoc> run() {
        const XMLElement* root = _src.doc->RootElement();
        std::string rootName = root->Name();
        bool effect = _src.suffix == ".fx";
        if (rootName != (effect ? "effect" : "layout")) {
            fail({_src.rel, root->GetLineNum()},
                 std::string("the root element must be <") + (effect ? "effect" : "layout") + ">");
            return std::nullopt;
        }
        LayoutDoc doc;
        Ctx ctx{_src.rel, &_rootScope, nullptr, ""};
        auto num = [&](const char* name, double fallback) {
            auto v = attr(root, name, ctx);
            if (!v) return fallback;
            auto n = parseNumber(*v);
            if (!n) fail(where(root, ctx), std::string("'") + name + "' must be a number");
            return n ? *n : fallback;
        };
        doc.width = num("w", effect ? 200 : 720);
        doc.height = num("h", effect ? 200 : 1280);
        if (effect) {
            doc.kind = root->Attribute("kind") ? root->Attribute("kind") : "armature";
            if (doc.kind != "armature" && doc.kind != "timeline")
                fail(where(root, ctx), "kind must be armature or timeline");
        }
        if (auto frames = root->Attribute("frames")) doc.timeline.frames = std::atoi(frames);

        std::vector<OutNode> top;
        std::vector<const XMLElement*> motion;
        for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (isMotionElement(e->Name()))
                motion.push_back(e);
            else
                expand(e, ctx, doc.width, doc.height, top, nullptr);
        }
        bool wrapped = effect || top.size() != 1;
        if (wrapped) {
            doc.top.type = "Node";
            doc.top.name = "root";
            doc.top.attrs = {
                {"x", "0"},  {"y", "0"}, {"w", formatNumber(doc.width)}, {"h", formatNumber(doc.height)},
                {"ax", "0"}, {"ay", "0"}};
            doc.top.children = std::move(top);
        } else {
            doc.top = std::move(top.front());
        }
        MotionBuilder motionBuilder(_reg, doc, wrapped, _src.rel, [&](const XMLElement* e, const char* name) {
            return attr(e, name, ctx);
        });
        for (const XMLElement* e : motion)
            _ok = motionBuilder.add(e) && _ok;
        _ok = motionBuilder.finish({_src.rel, root->GetLineNum()}) && _ok;
        if (!_ok) return std::nullopt;
        return doc;
    }

private:
    Where where(const XMLElement* e, const Ctx& ctx) const { return {ctx.file, e->GetLineNum()}; }

    void fail(const Where& at, const std::string& message, const std::string& via = "") {
        _ok = false;
        _reg.diag.error(at, message + via);
    }

    std::optional<std::string> lookup(const Ctx& ctx, const std::string& name) const {
        for (const Scope* s = ctx.scope; s; s = s->parent) {
            auto it = s->vars.find(name);
            if (it != s->vars.end()) return it->second;
        }
        return _reg.color(name);
    }

    std::optional<std::string> eval(const std::string& value, const Ctx& ctx, const Where& at) {
        std::string error;
        auto result = substitute(
            value, [&](const std::string& n) { return lookup(ctx, n); }, error);
        if (!result) fail(at, error, ctx.via);
        return result;
    }

    std::optional<std::string> attr(const XMLElement* e, const char* name, const Ctx& ctx) {
        const char* v = e->Attribute(name);
        if (!v) return std::nullopt;
        return eval(v, ctx, where(e, ctx));
    }

    void expandChildren(const XMLElement* parent, const Ctx& ctx, double pw, double ph,
                        std::vector<OutNode>& out) {
        for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
            expand(e, ctx, pw, ph, out, nullptr);
    }

    void expand(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                const Attrs* overrides) {
        std::string tag = e->Name();
        if (tag == "repeat")
            expandRepeat(e, ctx, pw, ph, out);
        else if (tag == "use")
            expandUse(e, ctx, pw, ph, out, overrides);
        else if (tag == "slot")
            expandSlot(e, ctx, pw, ph, out);
        else if (tag == "row" || tag == "column" || tag == "grid")
            expandContainer(e, ctx, pw, ph, out, overrides);
        else if (kTypes.count(tag))
            expandNode(e, ctx, pw, ph, out, overrides);
        else if (isMotionElement(tag))
            fail(where(e, ctx), "<" + tag + "> belongs directly inside <layout> or <effect>", ctx.via);
        else
            fail(where(e, ctx), "unknown element <" + tag + ">", ctx.via);
    }

    void expandRepeat(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out) {
        std::string var = e->Attribute("var") ? e->Attribute("var") : "i";
        std::vector<std::string> values;
        if (auto list = attr(e, "list", ctx)) {
            values = split(*list, ',');
        } else if (auto count = attr(e, "count", ctx)) {
            auto n = parseNumber(*count);
            if (!n || *n < 0 || *n > 1000) return fail(where(e, ctx), "count must be 0 to 1000", ctx.via);
            for (int i = 0; i < static_cast<int>(*n); ++i)
                values.push_back(std::to_string(i));
        } else if (auto from = attr(e, "from", ctx)) {
            auto to = attr(e, "to", ctx);
            auto a = parseNumber(*from);
            auto b = to ? parseNumber(*to) : std::nullopt;
            if (!a || !b || *b - *a > 1000)
                return fail(where(e, ctx), "from and to must be numbers", ctx.via);
            for (int i = static_cast<int>(*a); i <= static_cast<int>(*b); ++i)
                values.push_back(std::to_string(i));
        } else {
            return fail(where(e, ctx), "<repeat> needs count, from and to, or list", ctx.via);
        }
        for (size_t k = 0; k < values.size(); ++k) {
            Scope scope{{{var, values[k]}, {var + "_index", std::to_string(k)}}, ctx.scope};
            Ctx inner = ctx;
            inner.scope = &scope;
            expandChildren(e, inner, pw, ph, out);
        }
    }

    void expandUse(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                   const Attrs* outerOverrides) {
        auto name = attr(e, "piece", ctx);
        if (!name) return fail(where(e, ctx), "<use> needs a piece", ctx.via);
        const Definition* def = _reg.piece(*name);
        if (!def) return fail(where(e, ctx), "unknown piece '" + *name + "'", ctx.via);
        if (++_depth > 32) {
            --_depth;
            return fail(where(e, ctx), "pieces nested too deep (a piece uses itself?)", ctx.via);
        }
        Scope params;
        Ctx defaults{def->where.file, &_rootScope, nullptr, ""};
        for (const auto* a = def->element->FirstAttribute(); a; a = a->Next()) {
            if (std::string(a->Name()) == "name") continue;
            if (auto v = eval(a->Value(), defaults, def->where)) params.vars[a->Name()] = *v;
        }
        Attrs overrides;
        for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
            std::string key = a->Name();
            if (key == "piece") continue;
            auto v = eval(a->Value(), ctx, where(e, ctx));
            if (!v) continue;
            params.vars[key] = *v;
            if (kPieceRootAttrs.count(key)) overrides.emplace_back(key, *v);
        }
        if (outerOverrides)
            for (const auto& kv : *outerOverrides)
                overrides.push_back(kv);
        const XMLElement* body = def->element->FirstChildElement();
        if (!body || body->NextSiblingElement()) {
            --_depth;
            return fail(def->where, "piece '" + *name + "' must hold exactly one element");
        }
        SlotContent slot{e, ctx};
        Ctx inner{def->where.file, &params, &slot,
                  " (in piece '" + *name + "' used at " + ctx.file + ":" + std::to_string(e->GetLineNum()) +
                      ")"};
        expand(body, inner, pw, ph, out, &overrides);
        --_depth;
    }

    void expandSlot(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out) {
        if (!ctx.slot) return fail(where(e, ctx), "<slot/> outside a piece", ctx.via);
        expandChildren(ctx.slot->use, ctx.slot->ctx, pw, ph, out);
    }

    // Merges type style, named styles, own attributes and piece overrides, resolving `${}` in each.
    std::optional<Attrs> mergedAttrs(const XMLElement* e, const Ctx& ctx, const Attrs* overrides) {
        Attrs merged;
        auto put = [&](const std::string& k, const std::string& v) {
            for (auto& [mk, mv] : merged)
                if (mk == k) {
                    mv = v;
                    return;
                }
            merged.emplace_back(k, v);
        };
        auto applyStyle = [&](const std::string& styleName) {
            std::string error;
            auto attrs = _reg.styleAttrs(styleName, error);
            if (!attrs) return fail(where(e, ctx), error, ctx.via);
            for (const auto& [k, v] : *attrs)
                put(k, v);
        };
        if (_reg.hasStyle(e->Name())) applyStyle(e->Name());
        if (const char* styles = e->Attribute("style"))
            if (auto list = eval(styles, ctx, where(e, ctx)))
                for (const auto& s : split(*list, ' '))
                    applyStyle(s);
        for (const auto* a = e->FirstAttribute(); a; a = a->Next())
            if (std::string(a->Name()) != "style") put(a->Name(), a->Value());
        if (overrides)
            for (const auto& [k, v] : *overrides)
                put(k, v);
        Attrs resolved;
        for (const auto& [k, v] : merged) {
            auto value = eval(v, ctx, where(e, ctx));
            if (!value) return std::nullopt;
            resolved.emplace_back(k, *value);
        }
        return resolved;
    }

    std::optional<double> length(const std::string& value, double parent, const Where& at, const Ctx& ctx) {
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

    // Sets x, y, ax, ay from x/y, at, dx, dy and fill, for a node of size w x h in a parent pw x ph.
    void place(OutNode& n, const std::map<std::string, std::string>& placing, double pw, double ph,
               const Where& at, const Ctx& ctx) {
        double x = 0, y = 0, ax = 0.5, ay = 0.5;
        bool anchored = false;
        auto number = [&](const std::string& key, double parent, double& into) {
            auto it = placing.find(key);
            if (it == placing.end()) return false;
            if (auto v = length(it->second, parent, at, ctx)) into = *v;
            return true;
        };
        number("x", pw, x);
        number("y", ph, y);
        anchored = number("ax", 1, ax) | number("ay", 1, ay);
        if (placing.count("fill") && placing.at("fill") != "0") {
            n.w = pw;
            n.h = ph;
            n.sized = true;
            x = pw / 2;
            y = ph / 2;
            ax = ay = 0.5;
        }
        if (auto it = placing.find("at"); it != placing.end()) {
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
        if (anchored || ax != 0.5 || ay != 0.5) {
            n.set("ax", formatNumber(ax));
            n.set("ay", formatNumber(ay));
        }
    }

    // Splits merged attributes into geometry placing and the node's own baked attributes, checking each.
    void takeAttrs(OutNode& n, const Attrs& attrs, std::map<std::string, std::string>& placing,
                   const Where& at, const Ctx& ctx, double pw, double ph) {
        static const std::set<std::string> geometry = {"x",  "y",  "w",  "h",  "ax",
                                                       "ay", "at", "dx", "dy", "fill"};
        const auto& own = kTypeAttrs.at(n.type);
        for (const auto& [k, v] : attrs) {
            if (k == "name") {
                n.name = v;
            } else if (geometry.count(k)) {
                placing[k] = v;
            } else if (k == "scale") {
                n.set("sx", v);
                n.set("sy", v);
            } else if (k == "style") {
            } else if (!kCommonAttrs.count(k) && !own.count(k)) {
                fail(at, "<" + n.type + "> has no attribute '" + k + "'", ctx.via);
            } else if (k == "color" || k == "outline" || k == "shadow") {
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
        n.sized = placing.count("w") && placing.count("h");
        if (!n.sized) {
            // Pictures know their own size: a sprite or a button without w/h takes it.
            std::optional<std::string> picture = n.type == "Button" ? n.get("normal") : n.get("image");
            if (picture && !picture->empty())
                if (auto size = _reg.pictureSize(*picture)) {
                    if (!placing.count("w")) n.w = size->first;
                    if (!placing.count("h")) n.h = size->second;
                    n.sized = true;
                }
        }
    }

    // The theme's floor for a phone held at arm's length: text of 20 points, buttons of 64 each way.
    void checkReadable(const OutNode& n, const Ctx& ctx) {
        constexpr double kMinTextSize = 20, kMinButton = 64;
        if (auto size = n.get("size"); size && parseNumber(*size).value_or(kMinTextSize) < kMinTextSize)
            _reg.diag.warning(n.where,
                              "text of " + *size + " points is too small to read; use 20 or more" + ctx.via);
        if (n.type == "Button" && n.sized && (n.w < kMinButton || n.h < kMinButton))
            _reg.diag.warning(n.where, "a button of " + formatNumber(n.w) + " x " + formatNumber(n.h) +
                                           " is too small to touch; make it 64 or more each way" + ctx.via);
    }

    void expandNode(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                    const Attrs* overrides) {
        auto attrs = mergedAttrs(e, ctx, overrides);
        if (!attrs) return;
        OutNode n;
        n.type = kTypes.at(e->Name());
        n.where = where(e, ctx);
        std::map<std::string, std::string> placing;
        takeAttrs(n, *attrs, placing, n.where, ctx, pw, ph);
        // Geometry goes first in the baked attributes, then the rest as written.
        Attrs rest = std::move(n.attrs);
        n.attrs.clear();
        place(n, placing, pw, ph, n.where, ctx);
        for (auto& kv : rest)
            n.attrs.push_back(std::move(kv));
        checkReadable(n, ctx);
        expandChildren(e, ctx, n.w, n.h, n.children);
        out.push_back(std::move(n));
    }

    void expandContainer(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                         const Attrs* overrides) {
        auto attrs = mergedAttrs(e, ctx, overrides);
        if (!attrs) return;
        std::map<std::string, std::string> a(attrs->begin(), attrs->end());
        std::string tag = e->Name();
        OutNode box;
        box.type = "Node";
        box.where = where(e, ctx);
        if (a.count("name")) box.name = a["name"];
        std::vector<OutNode> kids;
        expandChildren(e, ctx, pw, ph, kids);
        for (const auto& k : kids)
            if (!k.sized)
                fail(k.where, "a child of <" + tag + "> needs a size (w and h, or a picture)", ctx.via);
        auto num = [&](const std::string& key, double fallback) {
            if (!a.count(key)) return fallback;
            auto v = parseNumber(a[key]);
            if (!v) fail(box.where, "'" + key + "' must be a number", ctx.via);
            return v ? *v : fallback;
        };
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
            if (!kids.empty()) box.w += gap * static_cast<double>(kids.size() - 1);
            std::string valign = a.count("valign") ? a["valign"] : "center";
            double left = 0;
            for (auto& k : kids) {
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
            double top = box.h;
            for (auto& k : kids) {
                double left = align == "left" ? 0 : align == "right" ? box.w - k.w : (box.w - k.w) / 2;
                setPos(k, left, top - k.h);
                top -= k.h + gap;
            }
        } else {
            int cols = static_cast<int>(num("cols", 1));
            if (cols < 1) cols = 1;
            auto [cw, ch] = pair("cell", 100);
            auto [gx, gy] = pair("gap", 0);
            int n = static_cast<int>(kids.size());
            int rows = (n + cols - 1) / cols;
            int usedCols = std::min(cols, std::max(n, 1));
            box.w = usedCols * cw + (usedCols - 1) * gx;
            box.h = rows * ch + std::max(rows - 1, 0) * gy;
            for (int i = 0; i < n; ++i) {
                OutNode& k = kids[static_cast<size_t>(i)];
                double cellLeft = (i % cols) * (cw + gx);
                double cellBottom = box.h - (i / cols + 1) * ch - (i / cols) * gy;
                setPos(k, cellLeft + (cw - k.w) / 2, cellBottom + (ch - k.h) / 2);
            }
        }
        box.sized = true;
        std::map<std::string, std::string> placing;
        for (const char* key : {"x", "y", "at", "dx", "dy", "ax", "ay"})
            if (a.count(key)) placing[key] = a[key];
        place(box, placing, pw, ph, box.where, ctx);
        for (const char* key : {"z", "visible", "opacity", "tag"})
            if (a.count(key)) box.set(key, a[key]);
        box.children = std::move(kids);
        out.push_back(std::move(box));
    }

    const Registry& _reg;
    const Source& _src;
    Scope _rootScope;
    int _depth = 0;
    bool _ok = true;
};

} // namespace

bool isMotionElement(const std::string& name) {
    static const std::set<std::string> names = {"track",  "clip",  "event", "fade", "pop",   "flash",
                                                "spin",   "float", "shake", "glow", "slash", "burst",
                                                "banner", "stamp", "trail", "move", "blink"};
    return names.count(name) > 0;
}

std::optional<LayoutDoc> bakeLayout(const Registry& reg, const Source& src) {
    return LayoutBaker(reg, src).run();
}

} // namespace bake
