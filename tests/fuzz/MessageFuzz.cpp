// The game server's messages from a hostile server, each through the handler of its type: a logged-in
// client (the journeys' seasoned account on the sandbox in the process) takes any payload of any type,
// then goes on drawing frames. The first byte of an input picks the type, the rest is the payload.
#include "FuzzTarget.h"

#include "EngineStage.h"
#include "Gallery.h"
#include "Journey.h"
#include "Runner.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/MessageType.h"
#include "desktop/Runtime.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

std::unique_ptr<drive::EngineStage> startLoggedIn() {
    const auto data =
        std::filesystem::temp_directory_path() / ("kv-fuzz-messages-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "sandbox" / "accounts");
    const std::filesystem::path journeys = std::filesystem::path(KV_SOURCE_DIR) / "tests/journeys";
    std::filesystem::copy_file(journeys / "accounts/veteran.json", data / "sandbox/accounts/veteran.json");
    desktop::RuntimeOptions options;
    const char* assets = std::getenv("KV_ASSET_DIR");
    options.contentDir = assets ? assets : KV_FUZZ_ASSET_DIR;
    options.dataDir = data.string();
    options.account = "veteran";
    std::string error;
    auto stage = drive::EngineStage::start(options, error);
    if (!stage) {
        std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
        std::abort();
    }
    std::ostringstream out;
    drive::Gallery gallery("", "fuzz");
    drive::Runner runner(*stage, gallery, out);
    drive::Script login =
        drive::readScript((journeys / "robust/monkey-start.journey").string(), journeys.string());
    login.steps.erase(login.steps.begin()); // the account is chosen above
    if (!runner.play(login)) {
        std::fprintf(stderr, "the login did not finish:\n%s\n", out.str().c_str());
        std::abort();
    }
    return stage;
}

drive::EngineStage* g_stage = nullptr;

// The game ends as a game does, before static destruction; registered once it has started, so that what
// it made on the way is still there when it ends.
void endGame() {
    delete g_stage;
    g_stage = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static drive::EngineStage* stage = [] {
        g_stage = startLoggedIn().release();
        std::atexit(endGame);
        return g_stage;
    }(); // one game for the whole run
    if (size == 0) return 0;
    const auto type = static_cast<cscommon::MessageType>(data[0] % cscommon::kMessageTypeCount);
    NetworkMgr::getInstance()->deliver(type, reinterpret_cast<const char*>(data + 1),
                                       static_cast<int>(size - 1));
    stage->frame();
    (void)stage->takeFaults(); // wild values are meant to be refused, with a log line
    if (stage->ended()) {
        std::string error;
        FUZZ_CHECK(stage->restart(error));
    }
    return 0;
}
