#pragma once
// The growth gift's packages as the game ships them: one a role level, with its title and goods. The
// server says which are claimable; this table lets a screen show a package before the server has.

#include <map>
#include <string>
#include <vector>

namespace cscommon {
class ContentFiles;
}

struct LvupCfgPackage {
    int level = 0;
    std::string title;
    std::vector<std::pair<std::string, int>> goods; // goods id -> count, in the file's order
};

class lvupCfg {
public:
    static lvupCfg* getInstance();
    static void destroy();

    bool initDataWithXml(const cscommon::ContentFiles& files, const char* path);
    const std::map<int, LvupCfgPackage>& packages() const { return m_packages; }
    const LvupCfgPackage* package(int level) const;

private:
    std::map<int, LvupCfgPackage> m_packages;
};
