#pragma once
// The whole bake: read every source, check every name and reference, and make what is out of date.
#include "Diag.h"

#include <string>

namespace bake {

struct BakeOptions {
    bool force = false; // make every output again
    bool quiet = false; // say nothing when nothing had to be made
    int threads = 3;
};

// False when any source is faulty (nothing is written then) or an output could not be made.
bool bakeAll(const std::string& contentDir, const std::string& outDir, const BakeOptions& options,
             Diag& diag);

} // namespace bake
