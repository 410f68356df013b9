#pragma once
// The player's fetters: which group each hero has chosen (group 1 until he chooses) and who sits in each
// seat of each group. The seats fill themselves as partner heroes join; the server's list and the
// player's confirmed changes overwrite single seats.

#include <map>
#include <string>

#include "battle/core/HeroFettersResult.h"
#include "cscommon/battle/AgentTypes.h"

namespace cscommon {
struct WuJiangAttribute;
}

class FettersMgr {
public:
    using Seats = std::map<int, std::string>; // seat -> seated hero id ("" is empty)
    using Groups = std::map<int, Seats>;      // group -> seats

    static constexpr int kSeats = 3;

    static FettersMgr* getInstance();
    static void destroy();

    int getSelectGroupIdx(const std::string& heroId) const;
    void updateSelectGroupIndex(const std::string& heroId, int group);

    const Seats* getHeroFettersGroupDetail(const std::string& heroId, int group) const;
    const Groups* getHeroGroupInfos(const std::string& heroId) const;
    std::string getHeroFettersHeroId(const std::string& heroId, int group, int seat) const;
    void updateHeroGroupInfos(const std::string& heroId, int group, int seat, const std::string& seated);
    void updateHeroGroupInfos(const std::string& heroId, int group, Seats seats);
    void updateHeroGroupInfos(const std::string& heroId, Groups groups);

    // Every partner of the group sits in one of its seats (in any seat).
    bool isFettersGroupAttrActive(const std::string& heroId, int group) const;
    void excuteFettersAttrEffect(const std::string& heroId, cscommon::WuJiangAttribute& attribute) const;
    static void setAttr(cscommon::WuJiangAttribute& attribute, cscommon::AttributeId id, int percent);

    // Seats the owned partners of every owned hero, of one hero, or of one group.
    void update();
    void updateHero(const std::string& heroId);
    void updateHeroGroup(const std::string& heroId, int group, const std::map<int, std::string>& relation);

    HeroFettersResult getHeroFettersResult(const std::string& heroId) const;
    // A seat drawn at random among the first n (1 to 3), each alike; -1 for any other n.
    static int getResultIdx(int partners);
    // The seat of a draw d in [1, 33 n].
    static int seatOfDraw(int draw);

private:
    std::map<std::string, int> m_selected;
    std::map<std::string, Groups> m_seats;
};
