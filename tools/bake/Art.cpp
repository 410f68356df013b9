/*
 * Turns <art> sources into picture jobs, in three passes. registerArtDefinitions collects
 * templates and parts; claimArtOutputs reads the remaining elements into PictureOrders and claims
 * their output paths; addArtJobs expands each order to finished SVG text and queues its rendering.
 * The first pass has to be complete for all sources before the second, which looks templates up by
 * name. Faults go to the registry's diagnostics, and the order concerned is dropped while the rest
 * carry on.
 */
#include "Art.h"

#include "Expr.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <map>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace bake {

namespace {

// Bumped whenever rendering changes in a way the sources cannot show, so every picture is made again.
constexpr const char* kRenderVersion = "art-1";

// Works character by character, so the & of an entity it has just written is not escaped again.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// UTF-8 characters of a string, one string each.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xE5, for example, starts a character of three bytes. At
        // the end of the string substr takes only what is left.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Null when the template has no <svg>. The element belongs to the source document, so callers
// clone it and leave the original alone.
const XMLElement* templateSvg(const Definition& def) {
    return def.element->FirstChildElement("svg");
}

// Replaces the value where the key stands or appends a new pair, so a key set through here stays
// unique and the later call wins.
void put(Attrs& attrs, const std::string& k, const std::string& v) {
    for (auto& [ak, av] : attrs)
        if (ak == k) {
            av = v;
            return;
        }
    attrs.emplace_back(k, v);
}

// Builds the SVG text for one order. It keeps references to the registry and the order, so both
// must outlive it.
class PictureMaker {
public:
    PictureMaker(const Registry& reg, const PictureOrder& order) : _reg(reg), _order(order) {
        const Definition* def = reg.templ(order.templ);
        // Values are layered from general to specific: a template's color="red" is the default,
        // and color="blue" in the order replaces it. The order's size goes in last and wins over
        // both.
        if (def)
            for (const auto* a = def->element->FirstAttribute(); a; a = a->Next())
                if (std::string(a->Name()) != "name") put(_params, a->Name(), a->Value());
        for (const auto& [k, v] : order.params)
            put(_params, k, v);
        put(_params, "w", formatNumber(order.w));
        put(_params, "h", formatNumber(order.h));
    }

    // The finished SVG text; empty after reporting a fault.
    std::string svg() {
        const Definition* def = _reg.templ(_order.templ);
        if (!def || !templateSvg(*def)) {
            _reg.diag.error(_order.where, "template '" + _order.templ + "' has no <svg>");
            return {};
        }
        XMLDocument doc;
        if (_order.chars.empty()) {
            // Several orders may share a template, so the work is done on a clone owned by doc.
            XMLElement* svg = templateSvg(*def)->DeepClone(&doc)->ToElement();
            doc.InsertEndChild(svg);
            // Parts go in before finish() substitutes, so placeholders inside a part are filled as
            // well.
            if (!expandParts(doc, svg, 0)) return {};
            // A template with a viewBox of its own is drawn in those units and scaled to the size
            // set below; without one, a unit is a pixel of the order.
            if (!svg->Attribute("viewBox"))
                svg->SetAttribute("viewBox",
                                  ("0 0 " + formatNumber(_order.w) + " " + formatNumber(_order.h)).c_str());
            svg->SetAttribute("width", formatNumber(_order.w).c_str());
            svg->SetAttribute("height", formatNumber(_order.h).c_str());
            if (!svg->Attribute("xmlns")) svg->SetAttribute("xmlns", "http://www.w3.org/2000/svg");
            return finish(doc, {});
        }
        // A strip of cells: one nested <svg> per character.
        auto chars = characters(_order.chars);
        // chars holds at least one entry here, because an empty order.chars took the branch above.
        double cw = _order.w / static_cast<double>(chars.size());
        XMLElement* outer = doc.NewElement("svg");
        outer->SetAttribute("xmlns", "http://www.w3.org/2000/svg");
        outer->SetAttribute("width", formatNumber(_order.w).c_str());
        outer->SetAttribute("height", formatNumber(_order.h).c_str());
        doc.InsertEndChild(outer);
        std::map<std::string, std::string> perCell;
        for (size_t i = 0; i < chars.size(); ++i) {
            XMLElement* cell = templateSvg(*def)->DeepClone(&doc)->ToElement();
            outer->InsertEndChild(cell);
            if (!expandParts(doc, cell, 0)) return {};
            if (!cell->Attribute("viewBox"))
                cell->SetAttribute("viewBox",
                                   ("0 0 " + formatNumber(cw) + " " + formatNumber(_order.h)).c_str());
            // Cells stand side by side: with cw 32 the third one starts at x 64.
            cell->SetAttribute("x", formatNumber(cw * static_cast<double>(i)).c_str());
            cell->SetAttribute("width", formatNumber(cw).c_str());
            cell->SetAttribute("height", formatNumber(_order.h).c_str());
            // Each cell sees its own character through a name of its own.
            std::string key = "cell" + std::to_string(i);
            perCell[key] = chars[i];
            // Must follow expandParts, so that a ${char} brought in by a part is renamed too.
            renameChar(cell, key);
        }
        return finish(doc, perCell);
    }

private:
    // Looks a name up among the parameters first and then among the registry's colours, so a
    // parameter can hide a colour. A parameter's value may itself hold placeholders, which are
    // resolved by calling back into here.
    std::optional<std::string> raw(const std::string& name, int depth) {
        for (const auto& [k, v] : _params)
            if (k == name) {
                // Ends circular references such as a="${b}" with b="${a}": past this depth the
                // value is returned unexpanded.
                if (depth > 8) return v;
                std::string error;
                auto value = substitute(
                    v, [&](const std::string& n) { return raw(n, depth + 1); }, error);
                if (!value) {
                    // Remembered because finish() prefers this message, which comes from the
                    // nested value, over that of the outer substitution.
                    _error = error;
                    return std::nullopt;
                }
                return value;
            }
        return _reg.color(name);
    }

    // Replaces each <part use="..."> with a <g> holding copies of the part's children, and
    // descends into other elements to find more. It returns false once a fault has been reported,
    // and the caller then gives up the picture.
    bool expandParts(XMLDocument& doc, XMLElement* e, int depth) {
        for (XMLNode* child = e->FirstChild(); child;) {
            XMLElement* ce = child->ToElement();
            // Fetched now because child may be deleted below.
            XMLNode* next = child->NextSibling();
            if (ce && std::string(ce->Name()) == "part" && ce->Attribute("use")) {
                std::string error;
                // The name may hold placeholders, so a parameter can choose which part is drawn.
                auto name = substitute(
                    ce->Attribute("use"), [&](const std::string& n) { return raw(n, 0); }, error);
                if (!name) {
                    _reg.diag.error(_order.where, error);
                    return false;
                }
                const Definition* part = _reg.part(*name);
                if (!part) {
                    _reg.diag.error(_order.where,
                                    "unknown part '" + *name + "' (template '" + _order.templ + "')");
                    return false;
                }
                // depth grows only when a part is entered, not with ordinary nesting, so this
                // stops a part that uses itself without limiting deep drawings.
                if (depth > 16) {
                    _reg.diag.error(_order.where, "parts nested too deep");
                    return false;
                }
                XMLElement* g = doc.NewElement("g");
                // Attributes other than use move to the group, so a transform on the <part>
                // applies to everything in it.
                for (const auto* a = ce->FirstAttribute(); a; a = a->Next())
                    if (std::string(a->Name()) != "use") g->SetAttribute(a->Name(), a->Value());
                for (const XMLNode* p = part->element->FirstChild(); p; p = p->NextSibling())
                    g->InsertEndChild(p->DeepClone(&doc));
                // Inserted beside the old element before that one is deleted, which keeps its
                // place among the siblings and so the painting order.
                e->InsertAfterChild(child, g);
                e->DeleteChild(child);
                if (!expandParts(doc, g, depth + 1)) return false;
            } else if (ce) {
                if (!expandParts(doc, ce, depth)) return false;
            }
            child = next;
        }
        return true;
    }

    // `${char}` inside one cell becomes `${cellN}`, so one substitution pass serves every cell.
    void renameChar(XMLElement* e, const std::string& key) {
        for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
            std::string v = a->Value();
            // Only the value of an existing attribute changes, so the walk over the attribute list
            // stays valid.
            if (replaceAll(v, "${char}", "${" + key + "}")) e->SetAttribute(a->Name(), v.c_str());
        }
        for (XMLNode* c = e->FirstChild(); c; c = c->NextSibling()) {
            if (c->ToElement()) {
                renameChar(c->ToElement(), key);
            } else if (c->ToText()) {
                std::string v = c->Value();
                if (replaceAll(v, "${char}", "${" + key + "}")) c->SetValue(v.c_str());
            }
        }
    }

    static bool replaceAll(std::string& s, const std::string& from, const std::string& to) {
        bool any = false;
        // The search goes on behind the inserted text, so a replacement that contains the searched
        // text cannot loop forever.
        for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) {
            s.replace(p, from.size(), to);
            any = true;
        }
        return any;
    }

    // Prints the tree and substitutes in the printed text, which covers attributes and text nodes
    // in one go. The values arrive after the printer has done its own escaping, so they are
    // escaped here.
    std::string finish(XMLDocument& doc, const std::map<std::string, std::string>& perCell) {
        tinyxml2::XMLPrinter printer(nullptr, true);
        doc.Print(&printer);
        std::string error;
        auto text = substitute(
            printer.CStr(),
            [&](const std::string& n) -> std::optional<std::string> {
                // A cell's character is used as it stands; it does not pass through raw(), so it
                // is not expanded further.
                auto c = perCell.find(n);
                if (c != perCell.end()) return xmlEscape(c->second);
                auto v = raw(n, 0);
                if (v) return xmlEscape(*v);
                return v;
            },
            error);
        if (!text) {
            _reg.diag.error(_order.where,
                            (_error.empty() ? error : _error) + " (template '" + _order.templ + "')");
            return {};
        }
        return *text;
    }

    const Registry& _reg;
    const PictureOrder& _order;
    Attrs _params;
    std::string _error;
};

// Cairo calls this once for each chunk of the PNG; closure is the string that collects them.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Draws the SVG at w x h pixels and appends the PNG to png. On failure it returns false with the
// reason in error and leaves png untouched.
bool render(const std::string& svg, int w, int h, std::string& png, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        error = gerror ? gerror->message : "the SVG does not parse";
        if (gerror) g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The viewport equals the surface, so the document is fitted to the whole picture.
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        error = gerror ? gerror->message : "the SVG does not render";
        if (gerror) g_error_free(gerror);
    }
    cairo_destroy(cr);
    // The surface has to live until the PNG is written, so it is destroyed only afterwards.
    if (ok) cairo_surface_write_to_png_stream(surface, appendPng, &png);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

// Lists one frame for each character of the strip. The cell width is computed as in
// PictureMaker::svg(), so the frames match the drawn cells. With prefix "n_", the default digits
// and cells of 32 x 48, "-" is the eleventh character and becomes "n_Minus.png" at
// {{320,0},{32,48}}.
std::string plistOf(const PictureOrder& order) {
    auto chars = characters(order.chars);
    double cw = order.w / static_cast<double>(chars.size());
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
    std::string texture = order.out.substr(order.out.rfind('/') + 1);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                      "  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < chars.size(); ++i) {
        std::string name = chars[i] == "-" ? "Minus" : chars[i] == "+" ? "Plus" : chars[i];
        out += "    <key>" + xmlEscape(order.prefix + name) +
               ".png</key>\n    <dict><key>frame</key><string>{{" +
               formatNumber(cw * static_cast<double>(i)) + ",0},{" + formatNumber(cw) + "," +
               formatNumber(order.h) + "}}</string></dict>\n";
    }
    out += "  </dict>\n  <key>metadata</key>\n  <dict><key>textureFileName</key><string>" +
           xmlEscape(texture) + "</string></dict>\n</dict>\n</plist>\n";
    return out;
}

// Copies the attributes in document order, leaving out the names that steer the element itself, so
// that what remains can serve as template parameters.
Attrs attrsOf(const XMLElement* e, std::initializer_list<const char*> skip) {
    Attrs out;
    for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
        bool skipped = false;
        for (const char* s : skip)
            skipped = skipped || std::string(a->Name()) == s;
        if (!skipped) out.emplace_back(a->Name(), a->Value());
    }
    return out;
}

} // namespace

// The definitions point into src.doc, so the document must live as long as the registry is used.
// Other elements are passed over here; claimArtOutputs reports the unknown ones.
void registerArtDefinitions(Registry& reg, const Source& src) {
    const XMLElement* root = src.doc->RootElement();
    if (std::string(root->Name()) != "art") {
        reg.diag.error(reg.at(src, root), "the root element of an .art file must be <art>");
        return;
    }
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string tag = e->Name();
        const char* name = e->Attribute("name");
        if (tag == "template") {
            // The template is registered even so; svg() checks again and yields no picture for it.
            if (!e->FirstChildElement("svg")) reg.diag.error(reg.at(src, e), "a template needs one <svg>");
            reg.addTemplate(name ? name : "", {reg.at(src, e), e});
        } else if (tag == "part") {
            reg.addPart(name ? name : "", {reg.at(src, e), e});
        }
    }
}

// Every order pushed here has a known template, a checked size and a claimed output path.
void claimArtOutputs(Registry& reg, const Source& src, std::vector<PictureOrder>& orders) {
    const XMLElement* root = src.doc->RootElement();
    if (std::string(root->Name()) != "art") return;
    // Starts from the template's w and h and lets the order's parameters override them; a value
    // that is not a number leaves the template's in place. Both limits are inclusive, so 4096
    // passes and 0.5 does not.
    auto sizeOf = [&](PictureOrder& order, const XMLElement* e) {
        const Definition* def = reg.templ(order.templ);
        if (!def) {
            reg.diag.error(reg.at(src, e), "unknown template '" + order.templ + "'");
            return false;
        }
        order.w = def->element->DoubleAttribute("w", 0);
        order.h = def->element->DoubleAttribute("h", 0);
        for (const auto& [k, v] : order.params) {
            if (k == "w") order.w = parseNumber(v).value_or(order.w);
            if (k == "h") order.h = parseNumber(v).value_or(order.h);
        }
        if (order.w < 1 || order.h < 1 || order.w > 4096 || order.h > 4096) {
            reg.diag.error(reg.at(src, e), "a picture needs a size of 1 to 4096 (w and h)");
            return false;
        }
        return true;
    };
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string tag = e->Name();
        Where where = reg.at(src, e);
        if (tag == "template" || tag == "part") continue;
        if (tag == "picture") {
            PictureOrder order{e->Attribute("out") ? e->Attribute("out") : "", where,
                               e->Attribute("template") ? e->Attribute("template") : "",
                               attrsOf(e, {"out", "template"})};
            if (order.out.empty()) {
                reg.diag.error(where, "<picture> needs out");
                continue;
            }
            // The size is checked first, so an order with a bad size does not claim its path.
            if (sizeOf(order, e) && reg.claimOutput(order.out, where, true, order.w, order.h))
                orders.push_back(std::move(order));
        } else if (tag == "catalogue") {
            // make is a list separated by white space, so neither a bracket list nor an output
            // pattern can contain a blank.
            std::string make = e->Attribute("make") ? e->Attribute("make") : "";
            std::vector<std::pair<std::string, std::string>> outputs;
            size_t pos = 0;
            while (pos < make.size()) {
                size_t b = make.find_first_not_of(" \t\n", pos);
                if (b == std::string::npos) break;
                size_t end = make.find_first_of(" \t\n", b);
                std::string item = make.substr(b, end == std::string::npos ? std::string::npos : end - b);
                pos = end == std::string::npos ? make.size() : end;
                // The first colon splits the pair; further ones belong to the output pattern.
                auto colon = item.find(':');
                if (colon == std::string::npos) {
                    reg.diag.error(where, "make needs template:output pairs, not '" + item + "'");
                    continue;
                }
                outputs.emplace_back(item.substr(0, colon), item.substr(colon + 1));
            }
            if (outputs.empty()) reg.diag.error(where, "<catalogue> needs make=\"template:output ...\"");
            // The catalogue's own attributes are defaults for every row, and a row's attributes
            // replace them by name.
            Attrs shared = attrsOf(e, {"make"});
            for (const XMLElement* row = e->FirstChildElement(); row; row = row->NextSiblingElement()) {
                Where rowWhere = reg.at(src, row);
                Attrs params = shared;
                for (const auto& kv : attrsOf(row, {}))
                    put(params, kv.first, kv.second);
                for (const auto& [templSpec, pattern] : outputs) {
                    // "name[k=v,k=v]" gives this output parameters of its own (a pressed state, say).
                    std::string templ = templSpec;
                    // A copy, so that bracket values reach this output only. With
                    // make="button[state=down]:ui/${id}_down.png" and a row with id="ok", the
                    // template is button, own gains state=down and the output is ui/ok_down.png.
                    Attrs own = params;
                    if (auto open = templSpec.find('[');
                        open != std::string::npos && templSpec.back() == ']') {
                        templ = templSpec.substr(0, open);
                        std::string list = templSpec.substr(open + 1, templSpec.size() - open - 2);
                        for (size_t start = 0; start <= list.size();) {
                            size_t comma = list.find(',', start);
                            std::string kv = list.substr(start, comma == std::string::npos ? std::string::npos
                                                                                           : comma - start);
                            auto eq = kv.find('=');
                            if (eq != std::string::npos) put(own, kv.substr(0, eq), kv.substr(eq + 1));
                            if (comma == std::string::npos) break;
                            start = comma + 1;
                        }
                    }
                    std::string error;
                    auto out = substitute(
                        pattern,
                        [&](const std::string& n) -> std::optional<std::string> {
                            // The pattern sees the row's and the catalogue's attributes, but
                            // neither the bracket values nor the colours. An unknown name is
                            // reported and skips this output only.
                            for (const auto& [k, v] : params)
                                if (k == n) return v;
                            return std::nullopt;
                        },
                        error);
                    if (!out) {
                        reg.diag.error(rowWhere, error);
                        continue;
                    }
                    PictureOrder order{*out, rowWhere, templ, own};
                    if (sizeOf(order, row) && reg.claimOutput(order.out, rowWhere, true, order.w, order.h))
                        orders.push_back(std::move(order));
                }
            }
        } else if (tag == "digits" || tag == "atlas") {
            std::string out = e->Attribute("out") ? e->Attribute("out") : "";
            PictureOrder order{out, where, e->Attribute("template") ? e->Attribute("template") : "digit",
                               attrsOf(e, {"out", "template", "chars", "prefix", "itemw", "itemh"})};
            // digits defaults to twelve characters, atlas to the ten figures alone.
            order.chars = e->Attribute("chars") ? e->Attribute("chars")
                                                : (tag == "digits" ? "0123456789-+" : "0123456789");
            const Definition* def = reg.templ(order.templ);
            if (!def) {
                reg.diag.error(where, "unknown template '" + order.templ + "'");
                continue;
            }
            double cw = e->DoubleAttribute("itemw", def->element->DoubleAttribute("w", 32));
            order.h = e->DoubleAttribute("itemh", def->element->DoubleAttribute("h", 48));
            // The picture is the whole strip: twelve cells of 32 make it 384 wide.
            order.w = cw * static_cast<double>(characters(order.chars).size());
            put(order.params, "w", formatNumber(cw));
            put(order.params, "h", formatNumber(order.h));
            if (tag == "digits") {
                order.prefix = e->Attribute("prefix") ? e->Attribute("prefix") : "";
                // For digits, out is a base name: "ui/num" gives ui/num.plist and ui/num.png. For
                // atlas it is the picture's full path.
                order.plist = out + ".plist";
                order.out = out + ".png";
                // Without its plist the strip is dropped as well.
                if (!reg.claimOutput(order.plist, where)) continue;
            }
            if (order.out.empty() || !reg.claimOutput(order.out, where, true, order.w, order.h)) continue;
            orders.push_back(std::move(order));
        } else {
            reg.diag.error(where, "unknown element <" + tag + "> in an .art file");
        }
    }
}

// The SVG is built at once, while rasterising waits until a job runs. The jobs copy what they need
// from an order but hold reg by reference, so the registry must outlive them.
void addArtJobs(const Registry& reg, const std::vector<PictureOrder>& orders, std::vector<Job>& jobs) {
    for (const auto& order : orders) {
        std::string svg = PictureMaker(reg, order).svg();
        // svg() has already reported the reason.
        if (svg.empty()) continue;
        // Rounds to whole pixels, so a width of 32.5 becomes 33; sizes are at least 1 by now.
        int w = static_cast<int>(order.w + 0.5), h = static_cast<int>(order.h + 0.5);
        // The digest covers the finished text, so a change to a template, part, parameter or
        // colour that alters the SVG changes it too. The size is added because it is what the
        // surface is made from.
        std::string digest = digestOf(std::string(kRenderVersion) + "|" + std::to_string(w) + "x" +
                                      std::to_string(h) + "|" + svg);
        Where where = order.where;
        jobs.push_back({order.out, digest, where, [svg, w, h, where, &reg](std::string& bytes) {
                            std::string error;
                            if (render(svg, w, h, bytes, error)) return true;
                            reg.diag.error(where, "picture does not render: " + error);
                            return false;
                        }});
        if (!order.plist.empty()) {
            std::string plist = plistOf(order);
            // The text is ready, so this job only hands it over, and its digest is that of the
            // plist alone.
            jobs.push_back({order.plist, digestOf(plist), where, [plist](std::string& bytes) {
                                bytes = plist;
                                return true;
                            }});
        }
    }
}

} // namespace bake
