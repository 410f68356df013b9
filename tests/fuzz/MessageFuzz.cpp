// The game server's messages from a hostile server, each through the handler of its type: a logged-in
// client (the journeys' seasoned account on the sandbox in the process) takes any payload of any type,
// then goes on drawing frames. The first byte of an input picks the type, the rest is the payload.
#include "FuzzTarget.h"

#include "SeasonedStart.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/MessageType.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

drive::EngineStage* startLoggedIn() {
    const auto data =
        std::filesystem::temp_directory_path() / ("kv-fuzz-messages-" + std::to_string(::getpid()));
    const char* assets = std::getenv("KV_ASSET_DIR");
    std::string error;
    auto stage = drive::startSeasoned(data, assets ? assets : KV_FUZZ_ASSET_DIR, error);
    if (!stage) {
        std::fprintf(stderr, "the fuzz target has no game: %s\n", error.c_str());
        std::abort();
    }
    return stage.release();
}

drive::EngineStage* g_stage = nullptr;

// The game ends as a game does, before static destruction. Exit handlers run latest first, and a
// function's static made by an input (a battle's event bus, say) is destroyed by one registered when it
// was made: so the end is registered again after every input, and the last registration, which runs
// first, comes after everything the game made. Only the first call ends anything.
void endGame() {
    delete g_stage;
    g_stage = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static drive::EngineStage* stage = startLoggedIn(); // one game for the whole run
    g_stage = stage;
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
    std::atexit(endGame);
    return 0;
}
