/*
 * Expands a parsed source into a tree of resolved nodes and then adds its motion. run sends the
 * children of the root through expand, which picks a handler by tag; the handlers for repetition,
 * pieces and slots come back to expand with a changed Ctx that carries scope, slot content and the
 * text for faults. Scopes and slots live on the stack of those handlers, so a Ctx must not be kept
 * after the call. A fault clears _ok but the walk mostly goes on, so one run can report several,
 * and run drops the document at the end.
 */
#include "Layout.h"

#include "Expr.h"
#include "LayoutBaker.h"
#include "Motion.h"

#include <set>
#include <sstream>

namespace bake {

namespace {

// Attributes of a <use> that also go onto the piece's own element. For example w="200" sets both
// ${w} and the width of that element, while label="Go" only sets ${label}.
const std::set<std::string> kPieceRootAttrs = {"name", "tag", "x", "y",       "at",      "dx",   "dy",
                                               "w",    "h",   "z", "visible", "opacity", "touch"};

} // namespace

// Runs of separators make empty parts, which are dropped: "big  red" split at blanks gives "big"
// and "red".
std::vector<std::string> LayoutBaker::split(const std::string& s, char sep) {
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

// Needs a document that has a root element. The suffix of the source, not the root's name, decides
// whether an effect is expected.
std::optional<LayoutDoc> LayoutBaker::run() {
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
    // Motion elements wait until the node tree is complete, because tracks name nodes by their
    // path in it. A source may therefore put a track before the node it moves.
    std::vector<const XMLElement*> motion;
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (isMotionElement(e->Name()))
            motion.push_back(e);
        else
            expand(e, ctx, doc.width, doc.height, top, nullptr);
    }
    // A layout with exactly one top node uses that node as the top. Effects, and layouts with none
    // or several, get a root node of the document's size, with its anchor at 0,0. MotionBuilder is
    // told which case holds.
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
    MotionBuilder motionBuilder(_reg, doc, wrapped, _src.rel,
                                [&](const XMLElement* e, const char* name) { return attr(e, name, ctx); });
    // add stands before _ok so that it still runs after an earlier fault; the other way round, &&
    // would skip it and its messages would be lost.
    for (const XMLElement* e : motion)
        _ok = motionBuilder.add(e) && _ok;
    _ok = motionBuilder.finish({_src.rel, root->GetLineNum()}) && _ok;
    if (!_ok) return std::nullopt;
    return doc;
}

// The innermost scope wins and the registry's colours come last, so a variable hides a colour of
// the same name.
std::optional<std::string> LayoutBaker::lookup(const Ctx& ctx, const std::string& name) const {
    for (const Scope* s = ctx.scope; s; s = s->parent) {
        auto it = s->vars.find(name);
        if (it != s->vars.end()) return it->second;
    }
    return _reg.color(name);
}

std::optional<std::string> LayoutBaker::eval(const std::string& value, const Ctx& ctx, const Where& at) {
    std::string error;
    auto result = substitute(
        value, [&](const std::string& n) { return lookup(ctx, n); }, error);
    if (!result) fail(at, error, ctx.via);
    return result;
}

// Gives nullopt both for a missing attribute and for one whose expression failed. In the second
// case eval has already reported it and cleared _ok, so a caller may carry on with its default.
std::optional<std::string> LayoutBaker::attr(const XMLElement* e, const char* name, const Ctx& ctx) {
    const char* v = e->Attribute(name);
    if (!v) return std::nullopt;
    return eval(v, ctx, where(e, ctx));
}

void LayoutBaker::expandChildren(const XMLElement* parent, const Ctx& ctx, double pw, double ph,
                                 std::vector<OutNode>& out) {
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
        expand(e, ctx, pw, ph, out, nullptr);
}

// pw and ph are the size of the surrounding parent, against which percentages and anchoring are
// worked out. Handlers append to out, so one source element can yield no node, one or many.
void LayoutBaker::expand(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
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
    else if (isNodeElement(tag))
        expandNode(e, ctx, pw, ph, out, overrides);
    else if (isMotionElement(tag))
        fail(where(e, ctx), "<" + tag + "> belongs directly inside <layout> or <effect>", ctx.via);
    else
        fail(where(e, ctx), "unknown element <" + tag + ">", ctx.via);
}

// The first of list, count and from that is present decides. count="3" gives 0, 1, 2, while
// from="2" to="4" includes both ends and gives 2, 3, 4.
void LayoutBaker::expandRepeat(const XMLElement* e, const Ctx& ctx, double pw, double ph,
                               std::vector<OutNode>& out) {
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
        // A span with to below from passes this test and gives no rounds at all.
        if (!a || !b || *b - *a > 1000) return fail(where(e, ctx), "from and to must be numbers", ctx.via);
        for (int i = static_cast<int>(*a); i <= static_cast<int>(*b); ++i)
            values.push_back(std::to_string(i));
    } else {
        return fail(where(e, ctx), "<repeat> needs count, from and to, or list", ctx.via);
    }
    for (size_t k = 0; k < values.size(); ++k) {
        // With var="c" and list="red,blue" the second round sees c as blue and c_index as 1. The
        // outer scope stays reachable as parent, so nested repeats can use both variables.
        Scope scope{{{var, values[k]}, {var + "_index", std::to_string(k)}}, ctx.scope};
        Ctx inner = ctx;
        inner.scope = &scope;
        expandChildren(e, inner, pw, ph, out);
    }
}

void LayoutBaker::expandUse(const XMLElement* e, const Ctx& ctx, double pw, double ph,
                            std::vector<OutNode>& out, const Attrs* outerOverrides) {
    auto name = attr(e, "piece", ctx);
    if (!name) return fail(where(e, ctx), "<use> needs a piece", ctx.via);
    const Definition* def = _reg.piece(*name);
    if (!def) return fail(where(e, ctx), "unknown piece '" + *name + "'", ctx.via);
    // Stops a piece that uses itself, directly or through others, when the 33rd level is entered.
    // The ways out below must lower _depth again, or later uses side by side would count as
    // nested.
    if (++_depth > 32) {
        --_depth;
        return fail(where(e, ctx), "pieces nested too deep (a piece uses itself?)", ctx.via);
    }
    // This scope has no parent: inside a piece, names mean its parameters or registry colours,
    // never the caller's variables. Whatever the piece needs must be passed as an attribute.
    Scope params;
    // Defaults are evaluated in the root scope, so one default cannot refer to another parameter.
    Ctx defaults{def->where.file, &_rootScope, nullptr, ""};
    for (const auto* a = def->element->FirstAttribute(); a; a = a->Next()) {
        if (std::string(a->Name()) == "name") continue;
        if (auto v = eval(a->Value(), defaults, def->where)) params.vars[a->Name()] = *v;
    }
    Attrs overrides;
    // The caller's values are resolved in the caller's context, and each replaces the default of
    // the same name.
    for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
        std::string key = a->Name();
        if (key == "piece") continue;
        auto v = eval(a->Value(), ctx, where(e, ctx));
        if (!v) continue;
        params.vars[key] = *v;
        if (kPieceRootAttrs.count(key)) overrides.emplace_back(key, *v);
    }
    // If the body of a piece is itself a <use>, the outer call's attributes arrive here. They are
    // put last because mergedAttrs lets a later entry replace an earlier one.
    if (outerOverrides)
        for (const auto& kv : *outerOverrides)
            overrides.push_back(kv);
    const XMLElement* body = def->element->FirstChildElement();
    if (!body || body->NextSiblingElement()) {
        --_depth;
        return fail(def->where, "piece '" + *name + "' must hold exactly one element");
    }
    // The slot keeps the caller's context beside the <use>, so slot children see the caller's
    // variables. A <slot/> among them then means the caller's own slot and does not loop back to
    // this one.
    SlotContent slot{e, ctx};
    Ctx inner{def->where.file, &params, &slot,
              " (in piece '" + *name + "' used at " + ctx.file + ":" + std::to_string(e->GetLineNum()) + ")"};
    expand(body, inner, pw, ph, out, &overrides);
    --_depth;
}

void LayoutBaker::expandSlot(const XMLElement* e, const Ctx& ctx, double pw, double ph,
                             std::vector<OutNode>& out) {
    if (!ctx.slot) return fail(where(e, ctx), "<slot/> outside a piece", ctx.via);
    // The children come from the <use>, but their parent size is that of the place where <slot/>
    // stands in the piece.
    expandChildren(ctx.slot->use, ctx.slot->ctx, pw, ph, out);
}

// Later sources win: the style named like the tag, then named styles from left to right, own
// attributes, and overrides. A replaced value keeps its first position in the list. Expressions
// are resolved after the merge, so one that was replaced is never evaluated and cannot fail.
std::optional<Attrs> LayoutBaker::mergedAttrs(const XMLElement* e, const Ctx& ctx, const Attrs* overrides) {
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

// run and expand both rely on this list: a name in it is kept out of the node tree and goes to
// MotionBuilder.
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
