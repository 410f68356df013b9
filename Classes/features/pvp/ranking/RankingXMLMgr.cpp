/*
 * Keeps the weekly and monthly reward tiers in memory and mirrors each table to its own XML file.
 * init loads the files, updateDataInfo compares the fetch times with the server clock and sends
 * requests for stale tables, and getRewardInfos looks up the goods for a rank. A refill has to run
 * cleanAllDataInfos, then addRewardInfo for the tiers, then writeDataToXml, because adding never
 * replaces a tier and only the write stamps the new fetch time.
 */
#include "features/pvp/ranking/RankingXMLMgr.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "core/AtomicFile.h"
#include "core/GloableSchedule.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "features/pvp/ranking/QualifyingDataInteract.h"
#include "ui/GameTools.h"

namespace {

constexpr const char* kWeekFile = "rankingRewardWeekData.xml";
constexpr const char* kMonthFile = "rankingRewardMonData.xml";
// Two days of one week lie at most six apart. Seven days on the weekday is the same again, so the
// weekday test alone would take last week's table for a current one.
constexpr int kDaysInAWeekAfterTheFirst = 6;

// Clear comes first because the document may still hold what a failed load left in it.
void startDocument(tinyxml2::XMLDocument& doc) {
    doc.Clear();
    doc.InsertEndChild(doc.NewDeclaration());
    doc.InsertEndChild(doc.NewElement("Root"));
}

long long serverNow() {
    return GloableSchedule::getInstance()->serverTime;
}

} // namespace

RankingXMLMgr* RankingXMLMgr::getInstance() {
    return Singleton<RankingXMLMgr>::getInstance();
}

void RankingXMLMgr::destroy() {
    Singleton<RankingXMLMgr>::destroy();
}

// RewardBoth has no table of its own and gives null like an unknown type, so the methods that work
// on one table do nothing for it.
RankingXMLMgr::Table* RankingXMLMgr::table(int type) {
    return type == RewardWeek ? &m_week : type == RewardMonth ? &m_month : nullptr;
}

const RankingXMLMgr::Table* RankingXMLMgr::table(int type) const {
    return type == RewardWeek ? &m_week : type == RewardMonth ? &m_month : nullptr;
}

long long RankingXMLMgr::fetchTime(int type) const {
    const Table* t = table(type);
    return t ? t->fetchTime : 0;
}

const RankingXMLMgr::Tiers* RankingXMLMgr::tiers(int type) const {
    const Table* t = table(type);
    return t ? &t->tiers : nullptr;
}

const std::filesystem::path& RankingXMLMgr::filePath(int type) const {
    // The result is a reference, so the empty path has to outlive the call.
    static const std::filesystem::path none;
    const Table* t = table(type);
    return t ? t->path : none;
}

bool RankingXMLMgr::init() {
    // A fresh Table has fetch time 0 and no tiers, which counts as never fetched until a file
    // supplies a time.
    m_week = Table{core::writablePath() / kWeekFile};
    m_month = Table{core::writablePath() / kMonthFile};
    for (int type : {RewardWeek, RewardMonth}) {
        std::error_code error;
        // With the error code passed in, exists reports a failed check as false instead of
        // throwing, and the file is then created.
        if (std::filesystem::exists(table(type)->path, error)) {
            initDataWithXml(type);
        } else {
            createRankingDataXmlFile(type);
        }
    }
    return true;
}

// Example: fetched on a Tuesday, day 100 of the year. On Friday, day 103, the gap is 3 and weekday
// 5 is not below 2, so the table is current. On Monday, day 106, the gap of 6 still passes but
// weekday 1 is below 2, so it is stale.
bool RankingXMLMgr::isWeekCurrent(long long fetched, long long now) {
    if (fetched == 0) {
        return false;
    }
    const std::tm stored = GameTools::getCurrentTimeByTimeStamp(fetched);
    const std::tm current = GameTools::getCurrentTimeByTimeStamp(now);
    // Any day of the current Sunday-to-Saturday week counts; the turn of the year makes it stale.
    return stored.tm_year >= current.tm_year &&
           current.tm_yday - stored.tm_yday <= kDaysInAWeekAfterTheFirst && current.tm_wday >= stored.tm_wday;
}

bool RankingXMLMgr::isMonthCurrent(long long fetched, long long now) {
    if (fetched == 0) {
        return false;
    }
    const std::tm stored = GameTools::getCurrentTimeByTimeStamp(fetched);
    const std::tm current = GameTools::getCurrentTimeByTimeStamp(now);
    // The year test is needed at the turn of the year: a December table (month 11) would otherwise
    // still pass in January (month 0).
    return stored.tm_year >= current.tm_year && stored.tm_mon >= current.tm_mon;
}

bool RankingXMLMgr::updateDataInfo(int type) {
    if (type != RewardBoth && type != RewardWeek && type != RewardMonth) {
        return true;
    }
    const long long now = serverNow();
    bool current = true;
    // Excluding only the other type lets RewardBoth through both checks, so one call can send two
    // requests. False means that at least one was sent; the old tiers stay readable meanwhile.
    if (type != RewardMonth && !isWeekCurrent(m_week.fetchTime, now)) {
        QualifyingDataInteract::getInstance()->sendGetRewardInfosWeek();
        current = false;
    }
    if (type != RewardWeek && !isMonthCurrent(m_month.fetchTime, now)) {
        QualifyingDataInteract::getInstance()->sendGetRewardInfosMon();
        current = false;
    }
    return current;
}

void RankingXMLMgr::cleanAllDataInfos(int type) {
    Table* t = table(type);
    if (!t) {
        return;
    }
    t->fetchTime = 0;
    t->tiers.clear();
    // The file is emptied too, so a restart before the refill finds no time in it and the table
    // counts as stale.
    deleteAllChildren(type);
}

void RankingXMLMgr::addRewardInfo(int firstRank, const Goods& goods, int type) {
    if (Table* t = table(type)) {
        t->tiers.emplace(firstRank, goods); // a first rank already present keeps its goods
    }
}

void RankingXMLMgr::writeDataToXml(int type) {
    Table* t = table(type);
    if (!t) {
        return;
    }
    // The time is stamped in memory whatever becomes of the file, so the table is not asked for again
    // and again while the disk refuses it; a file that no longer loads is started afresh.
    t->fetchTime = serverNow();
    tinyxml2::XMLDocument doc;
    if (!core::loadXmlFile(t->path, doc) || !doc.FirstChildElement("Root")) {
        startDocument(doc);
    }
    tinyxml2::XMLElement* root = doc.FirstChildElement("Root");
    // The file is rewritten whole from memory; without this the old time and tiers would stay
    // beside the new ones.
    root->DeleteChildren();
    createTimeNode(doc, *root, t->fetchTime);
    for (const auto& [firstRank, goods] : t->tiers) {
        tinyxml2::XMLElement* tier = createRewardRoot(doc, *root, firstRank);
        for (const auto& [key, amount] : goods) {
            createRewardNode(doc, *tier, key, amount);
        }
    }
    core::saveXmlAtomically(doc, t->path);
}

// Example with tiers starting at 1, 4 and 11: rank 5 is at least 4 and below 11, so it gets the
// second tier's goods, and rank 50 gets the last tier's. The goods are returned as a copy, so they
// outlast a later clean. With no tiers loaded the result is empty.
RankingXMLMgr::Goods RankingXMLMgr::getRewardInfos(int type, int rank) const {
    const Table* t = table(type);
    if (!t || t->tiers.empty()) {
        return {};
    }
    for (auto it = t->tiers.begin(); it != t->tiers.end(); ++it) {
        const auto next = std::next(it);
        // The end test must stay first, as next may not be dereferenced there. It also makes the
        // last tier open-ended.
        if (next == t->tiers.end() || (rank >= it->first && rank < next->first)) {
            return it->second;
        }
    }
    return {};
}

bool RankingXMLMgr::createRankingDataXmlFile(int type) {
    const Table* t = table(type);
    if (!t) {
        return false;
    }
    tinyxml2::XMLDocument doc;
    startDocument(doc);
    return core::saveXmlAtomically(doc, t->path);
}

// A file holding just an empty Root, as createRankingDataXmlFile writes it, has no time node: the
// load returns false and the fetch time stays as it was.
bool RankingXMLMgr::initDataWithXml(int type) {
    Table* t = table(type);
    if (!t) {
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (!core::loadXmlFile(t->path, doc)) {
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("Root");
    const tinyxml2::XMLElement* time = root ? root->FirstChildElement("time") : nullptr;
    const char* value = time ? time->Attribute("value") : nullptr;
    if (!value) {
        return false;
    }
    // Text that is not a number gives 0, which the currency checks treat as never fetched.
    t->fetchTime = std::strtoll(value, nullptr, 10);
    for (const auto* tier = root->FirstChildElement("rewardRoot"); tier; tier = tier->NextSiblingElement()) {
        const char* index = tier->Attribute("index");
        if (!index) {
            continue;
        }
        Goods goods;
        for (const auto* item = tier->FirstChildElement("rewardInfo"); item;
             item = item->NextSiblingElement()) {
            const char* key = item->Attribute("idStr");
            const char* amount = item->Attribute("amount");
            // An item lacking either attribute is skipped and the rest of its tier is kept.
            if (key && amount) {
                goods.emplace(key, std::atoi(amount));
            }
        }
        // Tiers are added to those in memory, and a first rank already there wins over the one in
        // the file.
        t->tiers.emplace(std::atoi(index), std::move(goods));
    }
    return true;
}

void RankingXMLMgr::deleteAllChildren(int type) {
    const Table* t = table(type);
    if (!t) {
        return;
    }
    tinyxml2::XMLDocument doc;
    if (!core::loadXmlFile(t->path, doc) || !doc.FirstChildElement("Root")) {
        // Guarantees a Root element, which the next step dereferences unchecked.
        startDocument(doc);
    }
    doc.FirstChildElement("Root")->DeleteChildren();
    core::saveXmlAtomically(doc, t->path);
}

void RankingXMLMgr::createTimeNode(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root, long long time) {
    tinyxml2::XMLElement* node = doc.NewElement("time");
    // The time is stored as text and read back with strtoll, so its full 64-bit range survives.
    node->SetAttribute("value", std::to_string(time).c_str());
    root.InsertEndChild(node);
}

// Returns the new node so that the caller can hang the tier's goods under it.
tinyxml2::XMLElement* RankingXMLMgr::createRewardRoot(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root,
                                                      int firstRank) {
    tinyxml2::XMLElement* node = doc.NewElement("rewardRoot");
    node->SetAttribute("index", firstRank);
    root.InsertEndChild(node);
    return node;
}

void RankingXMLMgr::createRewardNode(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& rewardRoot,
                                     const std::string& key, int amount) {
    tinyxml2::XMLElement* node = doc.NewElement("rewardInfo");
    node->SetAttribute("idStr", key.c_str());
    node->SetAttribute("amount", amount);
    rewardRoot.InsertEndChild(node);
}
