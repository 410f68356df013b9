// korvane-sandbox: the local stand-in servers alone, for several clients at once.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>

#include <cstdio>

#include "cscommon/Log.h"
#include "sandbox/Sandbox.h"

int main(int argc, char** argv) {
    CLI::App app{"Local stand-in for the account service and the game server"};
    sandbox::SandboxOptions options;
    options.dataDir = "sandbox-data";
    // KV_ASSET_DIR only replaces the default: --assets is parsed later and wins over it.
    if (const char* assets = std::getenv("KV_ASSET_DIR")) {
        options.assetDir = assets;
    } else {
        options.assetDir = "assets";
    }
    // These strings start with the defaults, so an option that is not given copies its default
    // back after the parse.
    std::string dataDir = options.dataDir.string();
    std::string assetDir = options.assetDir.string();
    app.add_option("--port", options.gamePort, "Game server port (0: a free one)");
    app.add_option("--web-port", options.webPort, "Web port (0: a free one)");
    app.add_option("--data-dir", dataDir, "Folder of the accounts");
    app.add_option("--assets", assetDir, "Folder of the baked assets");
    CLI11_PARSE(app, argc, argv);
    options.dataDir = dataDir;
    options.assetDir = assetDir;

    // Interrupt and terminate are taken by sigwait below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before start() creates its threads, which inherit the mask. A thread with these
    // signals open could take one, and the process would end without reaching stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sandbox::Sandbox server;
    if (!server.start(options)) {
        return 1;
    }
    std::printf("game port %d\nweb %s\n", server.gamePort(), server.webBase().c_str());
    // Output to a pipe is buffered and main is about to wait, so without the flush a launcher
    // would not see the ports.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
