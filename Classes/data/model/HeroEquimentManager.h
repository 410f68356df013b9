#pragma once
// The equipment one hero wears, by goods uid, with the summed effect.

#include "data/model/GoodsInfo.h"

#include <functional>
#include <map>
#include <memory>

class GoodsMsg;

class HeroEquimentManager {
public:
    // An equipment attribute at a strengthening level: (level, grade, attribute index) -> value.
    using EquipFormula = std::function<double(int level, int grade, int attribIdx)>;

    HeroEquimentManager() = default;
    HeroEquimentManager(const HeroEquimentManager& other);
    HeroEquimentManager& operator=(const HeroEquimentManager& other);

    // Refused (false, the item dropped) when the uid is already worn.
    bool addEquiment(std::unique_ptr<ZhuangBeiInfo> item);
    bool addEquiment(const GoodsMsg& msg);
    void modifyEquiment(const ZhuangBeiInfo& item);
    void modifyEquiment(const GoodsMsg& msg);
    void removeEquiment(int uid);
    void removeEquiment(const GoodsMsg& msg);

    ZhuangBeiInfo* getEquiment(int uid) const;
    ZhuangBeiInfo* getEquiment(cscommon::EquimentType slot) const;
    const std::map<int, std::unique_ptr<ZhuangBeiInfo>>& getEquimentInfos() const { return _equiments; }
    cscommon::EquimentEffect getEquimentsEffect() const { return _sumEffect; }
    void calculateEquimentEffect();
    void updateEquimentEffect() { calculateEquimentEffect(); }
    void cleanup() { _equiments.clear(); }

    // The main attributes of the item in `slot` at another strengthening level.
    cscommon::EquimentEffect getNextLevelEffect(cscommon::EquimentType slot, int level,
                                                const EquipFormula& formula) const;

private:
    static std::unique_ptr<ZhuangBeiInfo> fromMessage(const GoodsMsg& msg);
    cscommon::EquimentEffect _sumEffect;
    std::map<int, std::unique_ptr<ZhuangBeiInfo>> _equiments;
};
