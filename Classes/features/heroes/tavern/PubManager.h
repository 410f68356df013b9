#pragma once
// The last tavern draw: what came out, keyed 1.. in the order the server listed it, the bonus item of a
// ten draw, and whether a draw window is open (new heroes then wait for the reveal to end).

#include <map>
#include <string>

struct PubGainInfo {
    std::string goodsId;
    int amount = 0;
    int goodsUid = -1; // the backpack uid, for equipment
    bool isHero = false;
};

class PubManager {
public:
    using Gains = std::map<int, PubGainInfo>;

    static PubManager* getInstance();
    static void destroy();

    void updateGiveInfo(const PubGainInfo& give) { m_give = give; }
    PubGainInfo getGiveInfo() const { return m_give; }
    void updateGainInfo(Gains gains) { m_gains = std::move(gains); }
    Gains getGainInfo() const { return m_gains; }
    void setIsPubOpen(bool open) { m_open = open; }
    bool getIsPubOpen() const { return m_open; }

private:
    PubGainInfo m_give;
    Gains m_gains;
    bool m_open = false;
};
