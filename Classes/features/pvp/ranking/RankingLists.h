#pragma once
// The four ranking lists the ranking window reads: the arena list, the qualifying season's weekly and
// monthly lists, and the friends' qualifying list. Each list is keyed by place; all but the friends' list
// also hold the player's own place, score and the gift he may claim.

#include <map>
#include <memory>
#include <string>
#include <utility>

struct RankingListUserInfo {
    int ranking = -1;
    int winAmount = 0;          // arena wins; 0 in the other lists
    int score = 0;              // arena or qualifying score; 0 in the friends' list
    int qualifyingRanking = -1; // the friend's qualifying place (friends' list only)
    int roleLevel = 0;
    std::string roleHeader;
    std::string roleName;
    std::pair<int, int> stage{0, 0}; // arena (stage, level) of `score`
};

// Places and their entries. An entry written again under a known place is overwritten in place, so a
// window holding it sees the new values.
class RankingEntries {
public:
    using Entries = std::map<int, std::unique_ptr<RankingListUserInfo>>;

    void addUserRankingInfo(int score, int ranking, int winAmount, int roleLevel, const std::string& header,
                            const std::string& name);
    void cleanup() { m_entries.clear(); }
    const Entries& getRankingListInfo() const { return m_entries; }

protected:
    RankingListUserInfo& entryAt(int ranking, int score, int winAmount, int roleLevel,
                                 const std::string& header, const std::string& name);

private:
    Entries m_entries;
};

// A list with the player's own standing and his claimable gift; Key is the gift goods' key (backpack uid
// in the arena, "wj_<hero>" or the goods id in the qualifying season).
template <class Key> class RankingStandings : public RankingEntries {
public:
    using Gifts = std::map<Key, int>;

    void updateSelfRanking(int ranking) { m_selfRanking = ranking; }
    int getSelfRanking() const { return m_selfRanking; }
    void updateSelfScore(int score) { m_selfScore = score; }
    int getSelfScore() const { return m_selfScore; }
    void updateGiftState(bool canGet) { m_canGetGift = canGet; }
    bool isCanGetGift() const { return m_canGetGift; }
    void updateGifts(Gifts goods, int acer, int copper) {
        m_gifts = std::move(goods);
        m_acer = acer;
        m_copper = copper;
    }
    const Gifts& getGifts() const { return m_gifts; }
    int getAcerNum() const { return m_acer; }
    int getCopperNum() const { return m_copper; }
    // The arena (stage, level) of the own score.
    std::pair<int, int> getSelfRankingDan() const;

private:
    int m_selfRanking = 0;
    int m_selfScore = 0;
    bool m_canGetGift = false;
    Gifts m_gifts;
    int m_acer = 0;
    int m_copper = 0;
};

extern template class RankingStandings<int>;
extern template class RankingStandings<std::string>;

class RankingDataManager : public RankingStandings<int> {
public:
    static RankingDataManager* create();
    static RankingDataManager* getInstance();
    static void destroy();
};

class QualifyingWeekDataManager : public RankingStandings<std::string> {
public:
    static QualifyingWeekDataManager* getInstance();
    static void destroy();
};

class QualifyingMonDataManager : public RankingStandings<std::string> {
public:
    static QualifyingMonDataManager* getInstance();
    static void destroy();
};

class RankFriendDataManager : public RankingEntries {
public:
    static RankFriendDataManager* getInstance();
    static void destroy();

    void addUserRankingInfo(int score, int ranking, int winAmount, int roleLevel, const std::string& header,
                            const std::string& name, int qualifyingRanking);
};
