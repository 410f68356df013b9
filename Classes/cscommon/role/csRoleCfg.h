#pragma once
// The role tables shared with the server's rules: caps of provisions and blood-battle tokens with their
// recovery schedule, the default card formation, experience per role level, and stamina and endurance caps
// per level.

#include "cscommon/table/ContentFiles.h"
#include "cscommon/table/TableSingleton.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cscommon {

struct RoleCostRecoverInfo {
    int value = 0;
    std::string timeLowerLimit;
    std::string timeUperLimit;
};

class RoleBaseCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);

    int liangCaoMax = 0;
    int tieXueLingMax = 0;
    std::map<int, std::string> formation; // index -> hero id
    std::string recoverDesc;
    std::vector<RoleCostRecoverInfo> recoverInfos;
};

class RoleLvAndExpCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int getRoleExp(int level) const;
    std::map<int, int> levels; // level -> roleExp
};

class RoleManualAndEndulance {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int getMaxManual(int level) const;
    int getMaxRecoverEndulace(int level) const;

private:
    std::map<int, int> _tiLiMax;
    std::map<int, int> _naiLiMax;
};

class csRoleCfg : public TableSingleton<csRoleCfg> {
public:
    RoleBaseCfg base;
    RoleLvAndExpCfg levelExp;
    RoleManualAndEndulance manual;
};

} // namespace cscommon
