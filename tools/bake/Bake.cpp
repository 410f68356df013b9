/*
 * Turns the content folder into a list of jobs and runs them only if no source is faulty. The
 * sources are read once and walked three times: to register definitions, to claim outputs, and to
 * add the layout jobs. One registry and one Diag go through all the steps, so a fault found
 * anywhere stops the bake before the jobs run.
 */
#include "Bake.h"

#include "Art.h"
#include "Jobs.h"
#include "Registry.h"
#include "Sound.h"
#include "Sources.h"
#include "Table.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace bake {

// The Diag belongs to the caller and is never reset here, so errors it already holds also fail
// this bake.
bool bakeAll(const std::string& contentDir, const std::string& outDir, const BakeOptions& options,
             Diag& diag) {
    auto started = std::chrono::steady_clock::now();
    Registry reg(diag);
    std::vector<Source> sources = readSources(contentDir, diag);

    // Definitions first, then every output's claim, then the outputs themselves: references can point
    // anywhere in the content folder.
    for (const auto& s : sources) {
        if (s.suffix == ".styles")
            registerStyles(reg, s);
        else if (s.suffix == ".texts")
            registerTexts(reg, s);
        else if (s.suffix == ".art")
            registerArtDefinitions(reg, s);
    }
    // Filled while the .art sources are claimed, turned into jobs only after that loop.
    std::vector<PictureOrder> pictures;
    std::vector<Job> jobs;
    for (const auto& s : sources) {
        if (s.suffix == ".art")
            claimArtOutputs(reg, s, pictures);
        else if (s.suffix == ".layout" || s.suffix == ".fx")
            claimLayout(reg, s);
        else if (s.suffix == ".sounds")
            addSoundJobs(reg, s, jobs);
        else if (s.suffix == "file")
            addFileJob(reg, contentDir, s, jobs);
        else if (s.suffix == ".table")
            addTableJob(reg, contentDir, sources, s, jobs);
    }
    addTextJobs(reg, jobs);
    addArtJobs(reg, pictures, jobs);
    // Layouts need a loop of their own: they may use a picture from any .art file, and all of
    // those are claimed by now.
    for (const auto& s : sources)
        if (s.suffix == ".layout" || s.suffix == ".fx") addLayoutJob(reg, s, jobs);
    // Warnings do not count here. The output folder is created after this test, so a faulty source
    // does not even leave an empty folder.
    if (diag.failed()) {
        std::fprintf(stderr, "bake: %d fault(s); nothing was written\n", diag.count());
        return false;
    }
    std::filesystem::create_directories(outDir);
    RunStats stats = runJobs(jobs, outDir, options.force, options.threads, diag);
    // The count was zero before the jobs ran, so these faults all come from running them.
    if (diag.failed()) {
        std::fprintf(stderr, "bake: %d fault(s)\n", diag.count());
        return false;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!options.quiet || stats.made)
        std::printf("bake: %d made, %d up to date, %d removed in %.1f s\n", stats.made, stats.skipped,
                    stats.removed, seconds);
    return true;
}

} // namespace bake
