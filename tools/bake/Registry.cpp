/*
 * Keeps the named things a bake can refer to (colours, styles, definitions, texts and output
 * files) and answers lookups by name. The add methods and claimOutput refuse a duplicate, report
 * where the first one was defined and keep that first one. Lookups change nothing and return
 * nullopt or null for an unknown name, leaving the report to the caller. Pictures become known
 * through claimOutput, so an output must be claimed before pictureSize or pictureExists can find
 * it.
 */
#include "Registry.h"

#include <cctype>

#include "cscommon/table/AssetFolders.h"

namespace bake {

const std::vector<std::string>& searchFolders() {
    return cscommon::assetFolders();
}

// T must have a where member, which supplies the place of the first definition. try_emplace leaves
// the stored entry untouched when the name is taken.
template <class T>
bool Registry::addNamed(std::map<std::string, T>& map, const char* what, const std::string& name, T value,
                        const Where& where) {
    if (name.empty()) {
        diag.error(where, std::string(what) + " without a name");
        return false;
    }
    auto [it, fresh] = map.try_emplace(name, std::move(value));
    if (!fresh) {
        diag.error(where, std::string(what) + " '" + name + "' is defined twice (first at " +
                              it->second.where.file + ":" + std::to_string(it->second.where.line) + ")");
        return false;
    }
    return true;
}

bool Registry::addColor(const std::string& name, const std::string& value, const Where& where) {
    if (value.size() != 7 || value[0] != '#') {
        diag.error(where, "colour '" + name + "' must be #rrggbb, not '" + value + "'");
        return false;
    }
    auto [it, fresh] = _palette.try_emplace(name, value, where);
    if (!fresh) {
        diag.error(where, "colour '" + name + "' is defined twice (first at " + it->second.second.file + ":" +
                              std::to_string(it->second.second.line) + ")");
        return false;
    }
    return true;
}

bool Registry::addStyle(const std::string& name, Style style) {
    // Copied out before the move, since where would otherwise refer into a style whose contents
    // have been moved away.
    Where where = style.where;
    return addNamed(_styles, "style", name, std::move(style), where);
}
bool Registry::addPiece(const std::string& name, Definition def) {
    return addNamed(_pieces, "piece", name, def, def.where);
}
bool Registry::addTemplate(const std::string& name, Definition def) {
    return addNamed(_templates, "template", name, def, def.where);
}
bool Registry::addPart(const std::string& name, Definition def) {
    return addNamed(_parts, "part", name, def, def.where);
}

// Tips and UI texts have separate keys and indices but share _texts, and the maps hold positions
// in it, which stay right as the vector grows. Both clash checks come before the first write, so a
// refused entry leaves no trace. An entry without a key or an index is simply not registered under
// it.
bool Registry::addText(TextEntry entry) {
    auto& keys = entry.tip ? _tipKeys : _uiKeys;
    auto& indices = entry.tip ? _tipIndex : _uiIndex;
    const char* table = entry.tip ? "tip" : "UI text";
    auto clash = [&](const char* what, const std::string& name, size_t other) {
        const Where& first = _texts[other].where;
        diag.error(entry.where, std::string(table) + " " + what + " '" + name + "' is used twice (first at " +
                                    first.file + ":" + std::to_string(first.line) + ")");
    };
    if (!entry.key.empty() && keys.count(entry.key)) {
        clash("key", entry.key, keys[entry.key]);
        return false;
    }
    if (entry.index && indices.count(std::to_string(*entry.index))) {
        clash("index", std::to_string(*entry.index), indices[std::to_string(*entry.index)]);
        return false;
    }
    // The current size is the position the entry gets from push_back below; moving the entry comes
    // last because its key and index are still read here.
    if (!entry.key.empty()) keys[entry.key] = _texts.size();
    if (entry.index) indices[std::to_string(*entry.index)] = _texts.size();
    _texts.push_back(std::move(entry));
    return true;
}

bool Registry::claimOutput(const std::string& path, const Where& where, bool picture, double w, double h) {
    // The test for two dots covers the whole path, so a name such as a..b.png is refused too.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos) {
        diag.error(where, "output name '" + path + "' must be a relative path inside the asset folder");
        return false;
    }
    auto [it, fresh] = _outputs.try_emplace(path, where);
    if (!fresh) {
        diag.error(where, "output '" + path + "' is defined twice (first at " + it->second.file + ":" +
                              std::to_string(it->second.line) + ")");
        return false;
    }
    // The game asks for files by names relative to its search folders, so two outputs that the same name
    // would find are as much a clash as one output made twice: the first folder would silently win.
    for (const auto& folder : searchFolders()) {
        // The slash is part of the comparison so that a folder ui doesn't match uix/a.png. For
        // ui/a.png it leaves a.png as the name asked for, while an empty folder entry leaves the
        // full path.
        if (!folder.empty() && path.rfind(folder + "/", 0) != 0) continue;
        std::string asked = folder.empty() ? path : path.substr(folder.size() + 1);
        auto [other, freshName] = _askedAs.try_emplace(asked, path);
        if (!freshName && other->second != path) {
            // at finds the entry because a path enters _askedAs only after _outputs has accepted
            // it. The clash is a warning: the output stays claimed and the method still returns
            // true.
            const Where& first = _outputs.at(other->second);
            diag.warning(where, "'" + path + "' and '" + other->second + "' (" + first.file + ":" +
                                    std::to_string(first.line) + ") are both found as '" + asked +
                                    "'; the game gets only one of them");
            break;
        }
    }
    if (picture) _pictures[path] = {w, h};
    return true;
}

std::optional<std::string> Registry::color(const std::string& name) const {
    auto it = _palette.find(name);
    if (it == _palette.end()) return std::nullopt;
    return it->second.first;
}

// Seven characters starting with # are taken as a literal and never looked up, so #12345g gives
// nullopt. Anything else is treated as a palette name.
std::optional<std::string> Registry::resolveColor(const std::string& value) const {
    if (value.size() == 7 && value[0] == '#') {
        for (size_t i = 1; i < 7; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(value[i]))) return std::nullopt;
        return value;
    }
    return color(value);
}

// Collects the chain from the style up to its root, then applies it in reverse so that derived
// values win. A base with size 1 and colour red under a style with size 2 gives size 2 and colour
// red, in the base's order. An empty name gives an empty list, not an error.
std::optional<Attrs> Registry::styleAttrs(const std::string& name, std::string& error) const {
    Attrs result;
    std::vector<const Style*> chain;
    std::string current = name;
    while (!current.empty()) {
        auto it = _styles.find(current);
        if (it == _styles.end()) {
            error = "unknown style '" + current + "'";
            return std::nullopt;
        }
        // Bounds the walk when styles refer to each other in a circle. Up to 17 styles pass; a
        // longer chain gets this error even without a circle.
        if (chain.size() > 16) {
            error = "style '" + name + "' inherits from itself";
            return std::nullopt;
        }
        chain.push_back(&it->second);
        current = it->second.base;
    }
    for (auto s = chain.rbegin(); s != chain.rend(); ++s)
        for (const auto& [k, v] : (*s)->attrs) {
            bool replaced = false;
            for (auto& [rk, rv] : result)
                if (rk == k) {
                    rv = v;
                    replaced = true;
                }
            if (!replaced) result.emplace_back(k, v);
        }
    return result;
}

// The pointer leads into the map and stays valid while further pieces are added.
const Definition* Registry::piece(const std::string& name) const {
    auto it = _pieces.find(name);
    return it == _pieces.end() ? nullptr : &it->second;
}
const Definition* Registry::templ(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : &it->second;
}
const Definition* Registry::part(const std::string& name) const {
    auto it = _parts.find(name);
    return it == _parts.end() ? nullptr : &it->second;
}

// Takes @tip:name or @ui:name, where name is a key or a decimal index. Keys are tried first, so a
// key spelled 12 hides the entry with index 12.
std::optional<std::string> Registry::text(const std::string& ref) const {
    bool tip = ref.rfind("@tip:", 0) == 0;
    if (!tip && ref.rfind("@ui:", 0) != 0) return std::nullopt;
    std::string name = ref.substr(tip ? 5 : 4);
    const auto& keys = tip ? _tipKeys : _uiKeys;
    const auto& indices = tip ? _tipIndex : _uiIndex;
    auto k = keys.find(name);
    if (k != keys.end()) return _texts[k->second].value;
    auto i = indices.find(name);
    if (i != indices.end()) return _texts[i->second].value;
    return std::nullopt;
}

bool Registry::pictureExists(const std::string& name) const {
    return pictureSize(name).has_value();
}

std::optional<std::pair<double, double>> Registry::pictureSize(const std::string& name) const {
    // The first folder that has the picture wins, so the order of the search folders decides
    // between equal names.
    for (const auto& folder : searchFolders()) {
        auto it = _pictures.find(folder.empty() ? name : folder + "/" + name);
        if (it != _pictures.end()) return it->second;
    }
    return std::nullopt;
}

// Joins names and values into text such as gold=#ffcc00; so that a changed colour changes the
// result. Where a colour was defined is left out.
std::string Registry::paletteDigest() const {
    std::string d;
    for (const auto& [name, value] : _palette)
        d += name + "=" + value.first + ";";
    return d;
}

} // namespace bake
