#pragma once

#include <map>
#include <string>
#include <vector>

// One reward of a growth package: a goods or hero id, or "realMoney", "gameMoney", "tiLi", "naiLi".
struct giftInfo {
    std::string goodsId;
    int num = 0;
    bool isHero = false;
};

// One growth package, unlocked by a role level and claimed once.
struct lvupTaskInfo {
    static constexpr int kBelowLevel = 0;
    static constexpr int kClaimable = 1;
    static constexpr int kClaimed = 2;

    int level = 0;
    std::string title;
    int state = kBelowLevel;
    std::vector<giftInfo> goods;
};

// The growth packages by their position in the server's last list.
class lvupManager {
public:
    static lvupManager* create();
    static lvupManager* getInstance();
    static void destroy();
    bool init() { return true; }

    std::map<int, lvupTaskInfo>& packages() { return _packages; }
    bool isAllGroupGiftRev() const { return _allReceived; }
    void setIsAllGroupGiftRev(bool all) { _allReceived = all; }
    bool hasClaimable() const;
    bool allClaimed() const;

private:
    std::map<int, lvupTaskInfo> _packages;
    bool _allReceived = false;
};
