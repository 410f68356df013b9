#pragma once
// Reading the content folder: every source by its suffix, parsed once, and the definitions and outputs
// of styles, texts, layouts, effects and plain files.
#include "Jobs.h"
#include "Registry.h"

#include <vector>

namespace bake {

// Parses every source below `contentDir`; a file that is not well-formed XML is reported with its line.
std::vector<Source> readSources(const std::string& contentDir, Diag& diag);

void registerStyles(Registry& reg, const Source& src);
void registerTexts(Registry& reg, const Source& src);
// Claims the output of a layout or effect (before any layout is resolved).
void claimLayout(Registry& reg, const Source& src);

void addLayoutJob(const Registry& reg, const Source& src, std::vector<Job>& jobs);
void addTextJobs(Registry& reg, std::vector<Job>& jobs);
void addFileJob(Registry& reg, const std::string& contentDir, const Source& src, std::vector<Job>& jobs);

} // namespace bake
