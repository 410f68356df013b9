#pragma once
// Generated tables: a `.table` source writes one XML table whose regular rows come from `<repeat>` (a level
// curve) or `<each>` (one row per row of another table, such as a soul stone per hero), with `${expr}` in
// attribute values and texts. See docs/content.md.
#include "Jobs.h"
#include "Registry.h"

#include <string>
#include <vector>

namespace bake {

void addTableJob(Registry& reg, const std::string& contentDir, const std::vector<Source>& sources,
                 const Source& src, std::vector<Job>& jobs);

} // namespace bake
