#pragma once
// Pictures from SVG templates with parameters: single pictures, catalogues (one row, one or more
// pictures), digit sheets and character atlases. Rendering uses librsvg onto a cairo surface.
#include "Jobs.h"
#include "Registry.h"

#include <string>
#include <vector>

namespace bake {

struct PictureOrder {
    std::string out;
    Where where;
    std::string templ;
    Attrs params; // later entries win
    double w = 0, h = 0;
    std::string chars;  // digit sheets and atlases: one cell per character, left to right
    std::string prefix; // digit sheets: frame name prefix
    std::string plist;  // digit sheets: the sheet's own output, empty for a plain picture
};

// Templates and parts; run for every source before any output is claimed.
void registerArtDefinitions(Registry& reg, const Source& src);
// Claims every picture the file makes (with its size, so layouts can check names and use sizes).
void claimArtOutputs(Registry& reg, const Source& src, std::vector<PictureOrder>& orders);
// One job per picture (and per digit sheet's property list).
void addArtJobs(const Registry& reg, const std::vector<PictureOrder>& orders, std::vector<Job>& jobs);

} // namespace bake
