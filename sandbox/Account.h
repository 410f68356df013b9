#pragma once
// One player account of the sandbox, as it is kept on disk. The core fills the login and role
// fields; heroes and goods are kept as encoded HeroMsg / GoodsMsg so that every feature sees the
// whole schema; anything else a feature needs goes into its own key/value section.

#include <map>
#include <string>
#include <vector>

namespace sandbox {

struct RoleRecord {
    std::string name;
    int sex = 0; // as RoleMsg.sex: 0 man, 1 woman
    int level = 1;
    int exp = 0;
    int copper = 0;  // RoleMsg.gameMoney
    int ingots = 0;  // RoleMsg.realMoney
    int stamina = 0; // RoleMsg.tiLi
    int vip = 0;
    std::string headIcon;
    int tieXueLing = 0;
    int tiliInfo = 0;
    int packCapacity = 0;
    int pveChapter = 0;
    int pveMission = 0;
    // What the early battles count for their hints, and the card duels fought (RoleMsg.pveContactTime,
    // pveHitTime; PveMsg.cardPktime).
    int pveContacts = 0;
    int pveHits = 0;
    int cardDuels = 0;
};

struct Account {
    int id = 0;               // also the role id
    std::string user;         // account name
    std::string passwordHash; // libsodium password hash string; never the password
    // A hash of the sign the web login last handed out (AccountStore::signHash); empty until the first
    // login. The sign itself is never kept.
    std::string loginSignHash;

    bool hasRole = false;
    RoleRecord role;
    std::vector<int> guides;           // finished tutorial ids
    std::map<int, std::string> heroes; // uid -> encoded HeroMsg
    std::map<int, std::string> goods;  // uid -> encoded GoodsMsg (uid below 10000: backpack)
    int nextHeroUid = 1;
    int nextGoodsUid = 1;

    // feature name -> key -> value; written and read by that feature only.
    std::map<std::string, std::map<std::string, std::string>> features;

    int getInt(const std::string& feature, const std::string& key, int fallback = 0) const;
    void setInt(const std::string& feature, const std::string& key, int value);
    std::string getText(const std::string& feature, const std::string& key,
                        const std::string& fallback = {}) const;
    void setText(const std::string& feature, const std::string& key, const std::string& value);
};

} // namespace sandbox
