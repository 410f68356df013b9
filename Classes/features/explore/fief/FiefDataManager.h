#pragma once
// The fief: offices the player appoints heroes to, each earning copper by the hour into a coffer whose
// level caps what it holds. The tables come with the game; the holders and the money are the server's.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cscommon {
class ContentFiles;
}
class WuJiangInfo;

struct OfficeInfoOfXml {
    int index = 0;       // order within its grade; the title is UI text 10100 + index
    std::string office;  // the key
    int pinjie = 0;      // the least hero grade the office takes (2 to 6)
    int basemoney_h = 0; // copper an hour
};

// A hero who may take an office: free when he holds none yet.
struct FiefCandidate {
    WuJiangInfo* hero = nullptr;
    bool free = false;
};

class FiefDataManager {
public:
    using OfficeHolders = std::map<std::string, std::pair<std::string, int>>; // office -> (hero, money)

    static constexpr int kUnknown = -1;
    // The level meaning "the coffer's current level".
    static constexpr int kCurrentLevel = -1;

    static FiefDataManager* getInstance();
    static void destroy();

    bool initCofferMsgWithXml(const cscommon::ContentFiles& files, const char* path);
    bool initOfficeMsgWithXml(const cscommon::ContentFiles& files, const char* path);

    int getCofferLv() const { return m_cofferLv; }
    void setCofferLv(int level) { m_cofferLv = level; }
    int getMoneyAll() const { return m_moneyAll; }
    void setMoneyAll(int money) { m_moneyAll = money; }
    int getCofferMaxMoney(int level = kCurrentLevel) const;
    int getCofferUpgrade(int level = kCurrentLevel) const;
    bool isMaxCofferLv() const { return !m_cofferData.count(m_cofferLv + 1); }
    float getStarIncreases(int star) const;
    int getOfficePinjie(const std::string& office) const;
    int getOfficeBaseMoney(const std::string& office) const;
    int getOfficeIndexById(const std::string& office) const;
    // The copper an hour of an office held by a hero of that star.
    int hourlyIncome(const std::string& office, int star) const;

    std::map<std::string, OfficeInfoOfXml> getOfficeData() const { return m_officeData; }
    std::map<int, std::pair<int, int>> getCofferData() const { return m_cofferData; }
    std::map<int, float> getStarData() const { return m_starData; }
    OfficeHolders getOfficeMsg() const { return m_officeMsg; }
    std::map<std::string, std::string> getHeroOfficeMsg() const { return m_heroOfficeMsg; }
    void setOfficeMsg(OfficeHolders holders) { m_officeMsg = std::move(holders); }
    void setHeroOfficeMsg(std::map<std::string, std::string> offices) {
        m_heroOfficeMsg = std::move(offices);
    }

    // ("", -1) for a vacant office.
    std::pair<std::string, int> getHeroInfoByOfficeId(const std::string& office) const;
    // The offices of a grade by their index; grade 6 leaves out the three top offices, shown apart.
    std::map<int, OfficeInfoOfXml> getOfficeDataByPinjie(int grade) const;
    OfficeHolders getOfficeMsgByPinjie(int grade) const;
    // Owned heroes of at least that grade holding no office, by uid.
    std::vector<WuJiangInfo*> getNoneOfficeHeroByPinjie(int grade) const;
    // Who may take the office: the free heroes first, then those holding another office, each from grade 6
    // down; the holder himself is left out. Only grades 2 to 6 have candidates.
    std::vector<FiefCandidate> getHeroInfoByPinjie(int grade, const std::string& office) const;
    bool shouldShowRedPoint() const;

    static bool isTopOffice(const std::string& office);
    // Forgets the last lord's holders and coffer; the tables stay.
    void clearState();

private:
    int heroGrade(const WuJiangInfo& hero) const;

    std::map<std::string, OfficeInfoOfXml> m_officeData;
    std::map<int, std::pair<int, int>> m_cofferData; // level -> (maxsave, upgrade)
    std::map<int, float> m_starData;                 // star -> income factor
    OfficeHolders m_officeMsg;
    std::map<std::string, std::string> m_heroOfficeMsg; // hero -> office
    int m_cofferLv = 0;
    int m_moneyAll = 0;
};
