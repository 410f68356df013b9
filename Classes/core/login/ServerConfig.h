#pragma once
// What the login road knows about the game servers: the web-login URL, the login sign, the
// remembered account name, the servers of the last web login, the default server (entered last)
// and the current one (being entered). Kept in "ServerCfg.xml" in the writable folder, the signs
// protected (SignProtector). A file that does not parse or has no root is replaced by a new empty
// one, so the login road never stops at a damaged file.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/login/ServerInfo.h"

namespace cscommon {
class ContentFiles;
}

class ServerConfig {
public:
    // Never null.
    static ServerConfig* getInstance();
    static void destroy();

    // The login-road hosts. The web-login and account-check URLs come from the host's settings when
    // it gives them (the local stand-in by default), else from "config/serverConfig.xml".
    static void setWebLoginUrlOverride(std::string url);
    static void setAccountCheckUrl(std::string url);
    static const std::string& accountCheckUrl();

    explicit ServerConfig(const cscommon::ContentFiles& content);

    const std::string& webLoginUrl() const { return _webLoginUrl; }
    const std::string& loginSign() const { return _loginSign; }
    const std::string& userIDName() const { return _userIDName; }
    const std::map<int, ServerInfo>& getServerInfos() const { return serverInfos; }
    ServerInfo* getDefaultServer();
    bool hasStoredDefault() const { return defaultServer.has_value(); }
    // The file did not read at start and was set aside: what it knew (the default server) is unknown,
    // which says nothing of the other saved files.
    bool wasSetAside() const { return _setAside; }
    ServerInfo& current() { return _current; }

    void saveLoginSign(const std::string& sign);
    void saveUserIDName(const std::string& name);
    void saveDefaultServer(const ServerInfo& server);
    // Sorts the list (state, then login time) and replaces the servers; an empty list changes nothing.
    void saveServerInfos(std::vector<ServerInfo>& servers);
    static void sortServer(std::vector<ServerInfo>& servers);

    const std::filesystem::path& getFilePath() const { return _filePath; }

private:
    void readFile();
    // Applies change to the parsed file and saves it; a file that cannot be read is made anew.
    template <class Change> void editFile(Change change);

    std::filesystem::path _filePath;
    std::string _webLoginUrl;
    std::string _loginSign;
    std::string _userIDName;
    std::optional<ServerInfo> defaultServer;
    bool _setAside = false;
    ServerInfo _current;
    std::map<int, ServerInfo> serverInfos;
};
