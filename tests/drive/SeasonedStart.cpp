/*
 * Rebuilds the data folder around one copied account file, starts the game on it, and plays a
 * login journey through a Runner before handing over the stage.
 */
#include "SeasonedStart.h"
#include "SourceTree.h"

#include "Gallery.h"
#include "Journey.h"
#include "Runner.h"
#include "desktop/Runtime.h"

#include <sstream>

namespace drive {

std::unique_ptr<EngineStage> startSeasoned(const std::filesystem::path& dataDir,
                                           const std::string& contentDir, std::string& error) {
    // The wipe comes first because copy_file refuses to overwrite an existing file. Trouble in
    // these filesystem calls throws instead of filling `error`.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir / "sandbox" / "accounts");
    const std::filesystem::path journeys = drive::sourceTree() / "tests/journeys";
    std::filesystem::copy_file(journeys / "accounts/veteran.json", dataDir / "sandbox/accounts/veteran.json");
    desktop::RuntimeOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir.string();
    options.account = "veteran";
    auto stage = EngineStage::start(options, error);
    if (!stage) return nullptr;
    std::ostringstream out;
    Gallery gallery("", "seasoned");
    Runner runner(*stage, gallery, out);
    Script login = readScript((journeys / "robust/monkey-start.journey").string(), journeys.string());
    // Exactly one step is dropped, so the journey must open with its account step.
    login.steps.erase(login.steps.begin()); // the account is chosen above
    if (!runner.play(login)) {
        // The runner was given `out`, so the error carries what it wrote there.
        error = "the login did not finish:\n" + out.str();
        return nullptr;
    }
    return stage;
}

} // namespace drive
