#pragma once

#include <map>
#include <memory>

#include "cscommon/goods/EquimentEffect.h"

// One owned horse. Its strength and steering bonuses (percentages, possibly negative) sit in the effect's
// strength and steering members; everything else of the effect is 0.
struct HorseInfo {
    int uid = -1;
    int star = 0;      // the horse goods' grade, also the key of the horse tables
    int riderUid = -1; // the hero riding it, decoded from the uid
    int refineCount = 0;
    cscommon::EquimentEffect effect;
};

// The player's horses by uid, and the bonus changes of the last refine.
class HorseManager {
public:
    static HorseManager* getInstance();
    static void destroy();

    void addHorse(const HorseInfo& horse);
    void initHorseInfo(const HorseInfo& horse) { addHorse(horse); }
    // Only a stored horse is updated.
    void modHorse(const HorseInfo& horse);
    void delHorse(int uid);
    HorseInfo* getHorseInfo(int uid) const;
    const std::map<int, std::unique_ptr<HorseInfo>>& horses() const { return m_horses; }

    void updateBonusDelta(float power, float steering) {
        m_powerDelta = power;
        m_steeringDelta = steering;
    }
    float powerDelta() const { return m_powerDelta; }
    float steeringDelta() const { return m_steeringDelta; }
    void cleanup() { m_horses.clear(); }

private:
    std::map<int, std::unique_ptr<HorseInfo>> m_horses;
    float m_powerDelta = 0;
    float m_steeringDelta = 0;
};
