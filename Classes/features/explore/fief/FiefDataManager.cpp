/*
 * Keeps two kinds of fief data: tables read from XML (coffer levels, offices, star factors) and
 * the state set from outside (holders, coffer level, money). Lookups join the two, and the
 * candidate and red point queries also walk the player's heroes. The tables must be loaded before
 * the lookups mean anything, as a missing row yields kUnknown. Office to hero and hero to office
 * are separate maps that nothing here keeps in step, so whoever sets one must set the other.
 */
#include "features/explore/fief/FiefDataManager.h"

#include <algorithm>
#include <cmath>

#include "core/Singleton.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/table/XmlTable.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"

namespace {
constexpr int kLowestOfficeGrade = 2;
constexpr int kHighestOfficeGrade = 6;
constexpr const char* kTopOffices[] = {"wang", "chengxiang", "taiwei"};
} // namespace

FiefDataManager* FiefDataManager::getInstance() {
    return Singleton<FiefDataManager>::getInstance();
}

void FiefDataManager::destroy() {
    Singleton<FiefDataManager>::destroy();
}

bool FiefDataManager::isTopOffice(const std::string& office) {
    return std::find(std::begin(kTopOffices), std::end(kTopOffices), office) != std::end(kTopOffices);
}

// A table that can't be opened leaves the earlier rows in place. Once it is open they are cleared,
// so a false from finish comes with the new rows already stored. If a level appears twice, its
// first row counts.
bool FiefDataManager::initCofferMsgWithXml(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) {
        return false;
    }
    m_cofferData.clear();
    for (const auto group : table.rows("warehouse")) {
        for (const auto row : group.rows()) {
            m_cofferData.emplace(row.integer("level"),
                                 std::pair{row.integer("maxsave"), row.integer("upgrade")});
        }
    }
    return table.finish();
}

bool FiefDataManager::initOfficeMsgWithXml(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) {
        return false;
    }
    m_officeData.clear();
    m_starData.clear();
    for (const auto group : table.rows("herooffice")) {
        for (const auto row : group.rows()) {
            OfficeInfoOfXml office{row.integer("index"), row.text("office"), row.integer("pinjie"),
                                   row.integer("basemoney_h")};
            // The key is copied out before the office is moved, because a pair builds its first
            // member first.
            m_officeData.emplace(office.office, std::move(office));
        }
    }
    for (const auto group : table.rows("herostar")) {
        for (const auto row : group.rows()) {
            m_starData.emplace(row.integer("star"), row.real("moneyproportion"));
        }
    }
    return table.finish();
}

// With kCurrentLevel the coffer's own level is looked up, so level 0 after clearState gives
// kUnknown unless the table has a row 0.
int FiefDataManager::getCofferMaxMoney(int level) const {
    const auto found = m_cofferData.find(level == kCurrentLevel ? m_cofferLv : level);
    return found == m_cofferData.end() ? kUnknown : found->second.first;
}

int FiefDataManager::getCofferUpgrade(int level) const {
    const auto found = m_cofferData.find(level == kCurrentLevel ? m_cofferLv : level);
    return found == m_cofferData.end() ? kUnknown : found->second.second;
}

float FiefDataManager::getStarIncreases(int star) const {
    const auto found = m_starData.find(star);
    return found == m_starData.end() ? static_cast<float>(kUnknown) : found->second;
}

int FiefDataManager::getOfficePinjie(const std::string& office) const {
    const auto found = m_officeData.find(office);
    return found == m_officeData.end() ? kUnknown : found->second.pinjie;
}

int FiefDataManager::getOfficeBaseMoney(const std::string& office) const {
    const auto found = m_officeData.find(office);
    return found == m_officeData.end() ? kUnknown : found->second.basemoney_h;
}

int FiefDataManager::getOfficeIndexById(const std::string& office) const {
    const auto found = m_officeData.find(office);
    return found == m_officeData.end() ? kUnknown : found->second.index;
}

// The star factor includes the base itself, so only the part above 1 is added, cut to whole
// copper: base 150 with factor 1.25 gives 150 + trunc(37.5) = 187.
int FiefDataManager::hourlyIncome(const std::string& office, int star) const {
    const float base = static_cast<float>(getOfficeBaseMoney(office));
    return static_cast<int>(base + std::trunc(base * (getStarIncreases(star) - 1.0f)));
}

std::pair<std::string, int> FiefDataManager::getHeroInfoByOfficeId(const std::string& office) const {
    const auto found = m_officeMsg.find(office);
    return found == m_officeMsg.end() ? std::pair<std::string, int>{"", kUnknown} : found->second;
}

std::map<int, OfficeInfoOfXml> FiefDataManager::getOfficeDataByPinjie(int grade) const {
    std::map<int, OfficeInfoOfXml> offices;
    for (const auto& [id, office] : m_officeData) {
        if (office.pinjie == grade && !(grade == kHighestOfficeGrade && isTopOffice(id))) {
            offices.emplace(office.index, office);
        }
    }
    return offices;
}

// A held office missing from the table has grade kUnknown and so appears under none of the real
// grades.
FiefDataManager::OfficeHolders FiefDataManager::getOfficeMsgByPinjie(int grade) const {
    OfficeHolders held;
    for (const auto& [office, holder] : m_officeMsg) {
        if (getOfficePinjie(office) == grade) {
            held.emplace(office, holder);
        }
    }
    return held;
}

int FiefDataManager::heroGrade(const WuJiangInfo& hero) const {
    return cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(hero.id);
}

// The pointers are borrowed from the hero manager, so don't keep them past a change of its heroes.
std::vector<WuJiangInfo*> FiefDataManager::getNoneOfficeHeroByPinjie(int grade) const {
    std::vector<WuJiangInfo*> free; // the heroes map is ordered by uid
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos()) {
        if (heroGrade(*hero) >= grade && !m_heroOfficeMsg.count(hero->id)) {
            free.push_back(hero.get());
        }
    }
    return free;
}

// Two passes, free heroes and then office holders, each going down grade by grade, which gives the
// order without a sort. For grade 5 that is free 6, free 5, holding 6, holding 5; within a grade
// the heroes keep their uid order.
std::vector<FiefCandidate> FiefDataManager::getHeroInfoByPinjie(int grade, const std::string& office) const {
    std::vector<FiefCandidate> candidates;
    if (grade < kLowestOfficeGrade || grade > kHighestOfficeGrade) {
        return candidates;
    }
    const std::string holder = getHeroInfoByOfficeId(office).first;
    for (bool wantFree : {true, false}) {
        for (int g = kHighestOfficeGrade; g >= grade; --g) {
            for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos()) {
                const bool free = !m_heroOfficeMsg.count(hero->id);
                if (free == wantFree && heroGrade(*hero) == g && hero->id != holder) {
                    candidates.push_back({hero.get(), free});
                }
            }
        }
    }
    return candidates;
}

void FiefDataManager::clearState() {
    m_officeMsg.clear();
    m_heroOfficeMsg.clear();
    m_cofferLv = 0;
    m_moneyAll = 0;
}

// True when there is money to collect, or when a vacant office has a free hero of sufficient
// grade.
bool FiefDataManager::shouldShowRedPoint() const {
    if (m_moneyAll >= 1) {
        return true;
    }
    for (const auto& [id, office] : m_officeData) {
        // With as many entries as offices nothing counts as vacant, which spares the walk over the
        // heroes.
        if (m_officeMsg.size() >= m_officeData.size()) {
            return false;
        }
        if (!m_officeMsg.count(id) && !getNoneOfficeHeroByPinjie(office.pinjie).empty()) {
            return true;
        }
    }
    return false;
}
