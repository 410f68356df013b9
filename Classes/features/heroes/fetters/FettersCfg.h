#pragma once
// Fetters bind a hero to partner heroes: each hero has numbered groups, a group names up to three
// partners (one per seat) and the attribute bonuses, in percent, that it gives once every partner is
// seated with it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "cscommon/battle/AgentTypes.h"

namespace cscommon {
class ContentFiles;
}

class FettersGroupDetail {
public:
    int index = 0;
    std::string desc;
    std::map<int, std::string> relation;              // seat (from 1) -> partner hero id
    std::map<cscommon::AttributeId, int> attrEffects; // attribute -> percent

    std::string getHeroId(int seat) const;
    int getAttrEffect(cscommon::AttributeId id) const;
    // "gong" offence, "fang" defence, "xue" blood, "bao" crit, in any case; anything else has no effect.
    static cscommon::AttributeId getAttrIdFromString(std::string_view text);
};

class HeroFetters {
public:
    std::string heroId;
    std::map<int, std::unique_ptr<FettersGroupDetail>> groups;

    const FettersGroupDetail* getFettersDetail(int group) const;
};

class FettersCfg {
public:
    static FettersCfg* getInstance();
    static void destroy();

    // The seat table first; the relations only when it has loaded. The result is that of the last file.
    bool initWithXMLFile(const cscommon::ContentFiles& files, const char* relationPath, const char* addPath);

    int openLevel() const { return m_openLevel; }
    const HeroFetters* getHeroFetters(std::string_view heroId) const;
    int getBloodResume(int seat) const;
    int getProbability(int seat) const;

private:
    bool initAdd(const cscommon::ContentFiles& files, const char* path);
    bool initRelation(const cscommon::ContentFiles& files, const char* path);

    int m_openLevel = 0;
    std::map<int, int> m_bloodResume;
    std::map<int, int> m_probability;
    std::map<std::string, std::unique_ptr<HeroFetters>, std::less<>> m_heroes;
};
