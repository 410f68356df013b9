#pragma once
// The layout baker: one run turns a layout or effect source into its baked document. Its work is in two
// halves: expanding styles, pieces, slots and repetition (Layout.cpp), and making each node, with its checked
// attributes, its place in the parent, and the rows, columns and grids that place their children
// (LayoutNodes.cpp).
#include "LayoutModel.h"
#include "Registry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bake {

using tinyxml2::XMLElement;

class LayoutBaker {
public:
    LayoutBaker(const Registry& reg, const Source& src) : _reg(reg), _src(src) {}

    std::optional<LayoutDoc> run();

    // The parts of a comma- or blank-separated list, each trimmed; empty parts are dropped.
    static std::vector<std::string> split(const std::string& s, char sep);
    // True for the names of node elements (sprite, button, text ...).
    static bool isNodeElement(const std::string& name);

private:
    // The values of `${name}` in force: a repetition's variable, a piece's parameters, then the file's.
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

    // What a <slot/> inside a piece stands for: the children of the <use> that called it.
    struct SlotContent {
        const XMLElement* use = nullptr;
        Ctx ctx;
    };

    Where where(const XMLElement* e, const Ctx& ctx) const { return {ctx.file, e->GetLineNum()}; }

    void fail(const Where& at, const std::string& message, const std::string& via = "") {
        _ok = false;
        _reg.diag.error(at, message + via);
    }

    std::optional<std::string> lookup(const Ctx& ctx, const std::string& name) const;
    std::optional<std::string> eval(const std::string& value, const Ctx& ctx, const Where& at);
    std::optional<std::string> attr(const XMLElement* e, const char* name, const Ctx& ctx);
    void expandChildren(const XMLElement* parent, const Ctx& ctx, double pw, double ph,
                        std::vector<OutNode>& out);
    void expand(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                const Attrs* overrides);
    void expandRepeat(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out);
    void expandUse(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                   const Attrs* outerOverrides);
    void expandSlot(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out);
    // Merges type style, named styles, own attributes and piece overrides, resolving `${}` in each.
    std::optional<Attrs> mergedAttrs(const XMLElement* e, const Ctx& ctx, const Attrs* overrides);

    std::optional<double> length(const std::string& value, double parent, const Where& at, const Ctx& ctx);
    // Sets x, y, ax, ay from x/y, at, dx, dy and fill, for a node of size w x h in a parent pw x ph.
    void place(OutNode& n, const std::map<std::string, std::string>& placing, double pw, double ph,
               const Where& at, const Ctx& ctx);
    // Splits merged attributes into geometry placing and the node's own baked attributes, checking each.
    void takeAttrs(OutNode& n, const Attrs& attrs, std::map<std::string, std::string>& placing,
                   const Where& at, const Ctx& ctx, double pw, double ph);
    // The theme's floor for a phone held at arm's length: text of 20 points, buttons of 64 each way.
    void checkReadable(const OutNode& n, const Ctx& ctx);
    void expandNode(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                    const Attrs* overrides);
    void expandContainer(const XMLElement* e, const Ctx& ctx, double pw, double ph, std::vector<OutNode>& out,
                         const Attrs* overrides);

    const Registry& _reg;
    const Source& _src;
    Scope _rootScope;
    int _depth = 0;
    bool _ok = true;
};

} // namespace bake
