#pragma once
// One output file of the bake and how to make it. A job whose digest matches the stamp left by the last
// bake, and whose file is still there, is skipped: that is what makes a bake with no changes cost nothing.
#include "Diag.h"

#include <functional>
#include <string>
#include <vector>

namespace bake {

struct Job {
    std::string out;    // path inside the asset folder
    std::string digest; // of everything the output depends on
    Where where;        // the source that asked for it
    // Writes the bytes of the output; false after reporting a fault.
    std::function<bool(std::string& bytes)> make;
};

struct RunStats {
    int made = 0, skipped = 0, removed = 0;
};

std::string digestOf(const std::string& text);

// Makes the outdated jobs on `threads` threads, removes outputs of earlier bakes that no source asks for
// any more, and writes the stamps. Nothing is written for a failed job.
RunStats runJobs(std::vector<Job>& jobs, const std::string& outDir, bool force, int threads, Diag& diag);

// Writes a file through a temporary name, so a reader never sees half of it.
bool writeFileAtomic(const std::string& path, const std::string& bytes);
bool readFile(const std::string& path, std::string& bytes);

} // namespace bake
