/*
 * Keeps a node's attributes as an ordered list and turns a finished document into XML text.
 * writeLayout writes the header, walks the tree through writeNode and adds the timeline last.
 * Attribute values, node names and key values pass through escape, whereas types, attribute keys,
 * kind, track properties and eases are written as they stand and must already be fit for XML.
 */
#include "LayoutModel.h"

#include "Expr.h"

#include <algorithm>

namespace bake {

std::optional<std::string> OutNode::get(const std::string& key) const {
    for (const auto& [k, v] : attrs)
        if (k == key) return v;
    return std::nullopt;
}

// Text that is not a number gives the fallback just as a missing key does, without a report.
double OutNode::number(const std::string& key, double fallback) const {
    auto v = get(key);
    if (!v) return fallback;
    auto n = parseNumber(*v);
    return n ? *n : fallback;
}

// An existing key keeps its place in the writing order; only a new one goes to the end.
void OutNode::set(const std::string& key, const std::string& value) {
    for (auto& [k, v] : attrs)
        if (k == key) {
            v = value;
            return;
        }
    attrs.emplace_back(key, value);
}

namespace {

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // An XML reader turns a raw line break inside an attribute into a blank, so it is written
        // as a character reference to survive.
        case '\n':
            out += "&#10;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Indents by two blanks for each level; the top node is written at depth 1, inside <layout>.
void writeNode(const OutNode& n, int depth, std::string& out) {
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    out += pad + "<node type=\"" + n.type + "\"";
    if (!n.name.empty()) out += " name=\"" + escape(n.name) + "\"";
    for (const auto& [k, v] : n.attrs)
        out += " " + k + "=\"" + escape(v) + "\"";
    if (n.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const auto& c : n.children)
        writeNode(c, depth + 1, out);
    out += pad + "</node>\n";
}

} // namespace

std::string writeLayout(const LayoutDoc& doc) {
    std::string out = "<layout version=\"1\"";
    if (!doc.kind.empty()) out += " kind=\"" + doc.kind + "\"";
    out += " width=\"" + formatNumber(doc.width) + "\" height=\"" + formatNumber(doc.height) + "\">\n";
    writeNode(doc.top, 1, out);
    const Timeline& t = doc.timeline;
    // A frame count alone does not bring out a timeline; it takes at least one track, clip or
    // event.
    if (!t.tracks.empty() || !t.clips.empty() || !t.events.empty()) {
        out += "  <timeline fps=\"40\" frames=\"" + std::to_string(t.frames) + "\">\n";
        for (const auto& c : t.clips)
            out += "    <anim name=\"" + escape(c.name) + "\" from=\"" + std::to_string(c.from) + "\" to=\"" +
                   std::to_string(c.to) + "\" loop=\"" + (c.loop ? "1" : "0") + "\"/>\n";
        for (const auto& tr : t.tracks) {
            out += "    <track node=\"" + escape(tr.node) + "\" prop=\"" + tr.prop + "\">";
            for (const auto& k : tr.keys) {
                out += "<key f=\"" + std::to_string(k.frame) + "\" v=\"" + escape(k.value) + "\"";
                // An empty ease and "linear" come out the same, with no attribute.
                if (!k.ease.empty() && k.ease != "linear") out += " ease=\"" + k.ease + "\"";
                out += "/>";
            }
            out += "</track>\n";
        }
        for (const auto& e : t.events)
            out += "    <event f=\"" + std::to_string(e.frame) + "\" name=\"" + escape(e.name) + "\"/>\n";
        out += "  </timeline>\n";
    }
    out += "</layout>\n";
    return out;
}

} // namespace bake
