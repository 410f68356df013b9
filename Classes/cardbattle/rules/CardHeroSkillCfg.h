#pragma once

#include <map>
#include <string>
#include <utility>

// Which card skills each hero has: one active skill and the passive skills opened by star.
class CardHeroSkillCfg {
public:
    static CardHeroSkillCfg* getInstance();
    static void destroy();

    bool initWithXMLFile(const std::string& path);
    std::pair<std::string, int> getActiveSkillById(const std::string& heroId) const;
    std::map<std::string, std::pair<int, int>> getPassiveSkillsAll(const std::string& heroId) const;
    // skill id -> level of the passive skills whose star limit is at most the star.
    std::map<std::string, int> getPassiveSkill(const std::string& heroId, int star) const;

private:
    struct Record {
        std::string activeSkill;
        int activeLevel = 0;
        std::map<std::string, std::pair<int, int>> passives; // id -> (level, star limit)
    };
    std::map<std::string, Record> _heroes;
};
