#pragma once
// The small tables of the login road, loaded by the configuration bootstrap:
// "config/serverConfig.xml" (the configured web-login address), "config/PlatformIdInfo.xml" (per
// account channel: role id prefix and whether its SDK shows its own exit dialog) and
// "announcementTip.xml" (the texts shown after the web login).

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace cscommon {
class ContentFiles;
}

class ServerCfgXML {
public:
    static ServerCfgXML* getInstance();
    bool initDataWithXml(const cscommon::ContentFiles& files, std::string_view path);
    const std::string& webLoginIp() const { return _webLoginIp; }

    // The account platform the configured web login belongs to, told by the address it names: 1, 2 or 3
    // for the first, second or third platform address found in it (in that order), 2 when none is.
    int getAimPlatformType() const;
    // The three platform addresses are settings of the host.
    using PlatformAddresses = std::array<std::string, 3>;
    static void setPlatformAddresses(PlatformAddresses addresses);
    static const PlatformAddresses& platformAddresses();

private:
    std::string _webLoginIp;
};

class PlatformIdPreFixCfg {
public:
    struct Entry {
        std::string platformId;
        std::string name;
        std::string roleIdPreFix;
        bool isShowLoginoutMessageBox = false;
    };

    static PlatformIdPreFixCfg* getInstance();
    bool loadXML(const cscommon::ContentFiles& files, std::string_view path = "config/PlatformIdInfo.xml");
    std::string getRolePlatformIdPreFix(const std::string& platformId) const;
    bool getPlatformIsShowLoginOutMsgBox(const std::string& platformId) const;
    bool checkPlatformId(const std::string& platformId) const;

private:
    std::map<std::string, Entry> _entries;
};

class AnnouncementTip {
public:
    static AnnouncementTip* getInstance();
    static void destroy();
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // The activity texts, a blank line, the update texts; each text's first "^~^" is a line break.
    std::string getShowStr() const;

private:
    std::map<int, std::string> _activity;
    std::map<int, std::string> _update;
};
