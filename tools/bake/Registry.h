#pragma once
// Everything the sources define, by name: palette colours, styles, pieces, SVG templates and parts, texts,
// and every output file with the place that claimed it. Built in one pass over all sources before any
// output is made, so that references can be checked whatever order the files come in.
#include "Diag.h"

#include <tinyxml2.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bake {

using Attrs = std::vector<std::pair<std::string, std::string>>;

struct Style {
    Where where;
    std::string base;
    Attrs attrs;
};

// A named XML element kept inside its parsed source: a piece, a template or a template part.
struct Definition {
    Where where;
    const tinyxml2::XMLElement* element = nullptr;
};

struct TextEntry {
    Where where;
    bool tip = false;
    std::optional<int> index;
    std::string key;
    std::string value;
};

struct Source {
    std::string rel; // path below the content folder
    std::string suffix;
    std::unique_ptr<tinyxml2::XMLDocument> doc; // null for files copied as they stand
};

class Registry {
public:
    explicit Registry(Diag& diag) : diag(diag) {}

    Where at(const Source& src, const tinyxml2::XMLElement* e) const {
        return {src.rel, e ? e->GetLineNum() : 0};
    }

    // Each returns false (after reporting) when the name is taken already.
    bool addColor(const std::string& name, const std::string& value, const Where& where);
    bool addStyle(const std::string& name, Style style);
    bool addPiece(const std::string& name, Definition def);
    bool addTemplate(const std::string& name, Definition def);
    bool addPart(const std::string& name, Definition def);
    bool addText(TextEntry entry);
    bool claimOutput(const std::string& path, const Where& where, bool picture = false, double w = 0,
                     double h = 0);

    std::optional<std::string> color(const std::string& name) const;
    // A palette name or #rrggbb gives #rrggbb; anything else nullopt.
    std::optional<std::string> resolveColor(const std::string& value) const;
    // The style's attributes with its bases applied first; nullopt when it (or a base) is missing.
    std::optional<Attrs> styleAttrs(const std::string& name, std::string& error) const;
    bool hasStyle(const std::string& name) const { return _styles.count(name) > 0; }
    const Definition* piece(const std::string& name) const;
    const Definition* templ(const std::string& name) const;
    const Definition* part(const std::string& name) const;
    // "@ui:key", "@ui:61", "@tip:key", "@tip:4001"; nullopt when unknown.
    std::optional<std::string> text(const std::string& ref) const;
    const std::vector<TextEntry>& texts() const { return _texts; }

    // True when the game would find a picture of this name on its search paths.
    bool pictureExists(const std::string& name) const;
    // The picture's size in pixels as its template makes it; nullopt when unknown.
    std::optional<std::pair<double, double>> pictureSize(const std::string& name) const;
    // A digest of every palette colour, for outputs that depend on the theme.
    std::string paletteDigest() const;

    Diag& diag;

private:
    template <class T>
    bool addNamed(std::map<std::string, T>& map, const char* what, const std::string& name, T value,
                  const Where& where);

    std::map<std::string, std::pair<std::string, Where>> _palette;
    std::map<std::string, Style> _styles;
    std::map<std::string, Definition> _pieces, _templates, _parts;
    std::vector<TextEntry> _texts;
    std::map<std::string, size_t> _uiKeys, _tipKeys, _uiIndex, _tipIndex;
    std::map<std::string, Where> _outputs;
    std::map<std::string, std::string> _askedAs; // name relative to a search folder -> output path
    std::map<std::string, std::pair<double, double>> _pictures;
};

// The game's asset folders, in search order; the asset folder itself is searched first.
const std::vector<std::string>& searchFolders();

} // namespace bake
