// The server list ("ServerCfg.xml") damaged or written by hand: it reads into servers with their
// addresses, the default server is one of them or none, and what is saved over it reads back.
#include "FuzzTarget.h"
#include "SavedFiles.h"

#include "core/login/ServerConfig.h"
#include "cscommon/table/ContentFiles.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::putSavedFile("ServerCfg.xml", data, size);
    static const cscommon::FolderFiles content(fuzz::scratch() / "content", {""});
    {
        ServerConfig config(content);
        (void)config.webLoginUrl();
        (void)config.loginSign();
        (void)config.userIDName();
        for (const auto& [index, server] : config.getServerInfos()) {
            (void)index;
            (void)server.ip.size();
        }
        (void)config.getDefaultServer();
        std::vector<ServerInfo> servers(config.getServerInfos().size());
        std::size_t i = 0;
        for (const auto& [index, server] : config.getServerInfos())
            servers[i++] = server;
        ServerInfo one;
        one.index = 7;
        one.ip = "127.0.0.1";
        one.port = 7001;
        one.name = "Seven";
        servers.push_back(one);
        config.saveServerInfos(servers);
        config.saveDefaultServer(one);
        config.saveLoginSign("sign");
    }
    ServerConfig again(content);
    FUZZ_CHECK(again.loginSign() == "sign");
    const ServerInfo* chosen = again.getDefaultServer();
    FUZZ_CHECK(chosen && chosen->index == 7 && chosen->port == 7001);
    return 0;
}
