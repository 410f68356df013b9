#pragma once
// Homage: the hero the player pays homage to ("0" for none) and the seconds left until his soul stones
// can be collected.

#include <string>

class visitManager {
public:
    static visitManager* getInstance();
    static void destroy();

    bool init() { return true; }
    const std::string& getHeroId() const { return m_heroId; }
    // An empty id means no hero, as "0" does.
    void updateHeroId(const std::string& id) { m_heroId = id.empty() ? "0" : id; }
    bool hasHero() const { return m_heroId != "0"; }
    int getCurTime() const { return m_curTime; }
    void updateCurTime(int seconds) { m_curTime = seconds; }
    // The soul stones are ready.
    bool isRev() const { return m_curTime < 1; }

private:
    std::string m_heroId = "0";
    int m_curTime = 0;
};
