#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// The buildings' own texts: what a closed building tells the player.
struct BuildMsg {
    std::string id;
    std::string openLv;
    std::string desc;
    std::string noOpenDesc;
};

class BuildOpenConfig : public Singleton<BuildOpenConfig> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // The not-open text of a building name; empty for an empty or unknown name.
    std::string getBuildFunction(const std::string& name) const;
    // The same for a building id (IsBuildOpen); empty for ids without a text.
    std::string getBuildFunction(int buildId) const;

private:
    std::map<std::string, BuildMsg> _builds;
};

// Level-up tips about buildings, by role level in decimal.
class BuildOpenTipCfg : public Singleton<BuildOpenTipCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    std::string getBuildTipDescByLev(const std::string& level) const;
    std::map<std::string, std::string> getBuildTipDesc() const { return _tips; }

private:
    std::map<std::string, std::string> _tips;
};

// The pictures of buildings before they open: (normal, grey) by building id.
class HomeBuildsImgOfNotOpenCfg : public Singleton<HomeBuildsImgOfNotOpenCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    std::map<std::string, std::pair<std::string, std::string>> getBuildImgsOfNotOpened() const {
        return _imgs;
    }

private:
    std::map<std::string, std::pair<std::string, std::string>> _imgs;
};
