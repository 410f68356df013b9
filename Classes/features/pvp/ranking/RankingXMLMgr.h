#pragma once
// The qualifying season's reward tiers, weekly and monthly, as the server last sent them. They are kept
// in two small files in the writable folder with the server time of the fetch, and asked for again only
// when the week or the month has turned.

#include <filesystem>
#include <map>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

enum RewardType : int {
    RewardBoth = 0,
    RewardWeek = 1,
    RewardMonth = 2,
};

class RankingXMLMgr {
public:
    // Goods key ("JB" copper, "zjmYB" ingots, "tx_<hero>", or a goods id) -> count.
    using Goods = std::map<std::string, int>;
    // A tier's first rank -> its goods; a tier reaches up to the next tier's first rank.
    using Tiers = std::map<int, Goods>;

    static RankingXMLMgr* getInstance();
    static void destroy();

    bool init();
    // True when the table (or both, for RewardBoth) is current; a stale one is asked for from the server.
    bool updateDataInfo(int type);
    void cleanAllDataInfos(int type);
    void addRewardInfo(int firstRank, const Goods& goods, int type);
    void writeDataToXml(int type);
    Goods getRewardInfos(int type, int rank) const;

    bool createRankingDataXmlFile(int type);
    bool initDataWithXml(int type);
    void deleteAllChildren(int type);

    long long fetchTime(int type) const;
    const Tiers* tiers(int type) const;
    const std::filesystem::path& filePath(int type) const;

private:
    struct Table {
        std::filesystem::path path;
        long long fetchTime = 0;
        Tiers tiers;
    };
    Table* table(int type);
    const Table* table(int type) const;
    static bool isWeekCurrent(long long fetched, long long now);
    static bool isMonthCurrent(long long fetched, long long now);

    static void createTimeNode(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root, long long time);
    static tinyxml2::XMLElement* createRewardRoot(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root,
                                                  int firstRank);
    static void createRewardNode(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& rewardRoot,
                                 const std::string& key, int amount);

    Table m_week;
    Table m_month;
};
