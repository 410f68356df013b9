#pragma once

#include <map>
#include <string>

// The player's card formation: which owned hero stands in which of the six slots (1-3 front, 4-6 back).
class CardDataRecord {
public:
    using Formation = std::map<int, std::string>; // position -> hero id

    static CardDataRecord* getInstance();
    static void destroy();

    void setFromatInfo(const Formation& formation) { _formation = formation; }
    Formation getFromatInfo() const { return _formation; }
    bool checkHeroIsFromat(const std::string& heroId) const;

private:
    Formation _formation;
};
