#pragma once
// The fixed showcase list of heroes, goods and an ingot amount shown by the home screen's goods show window.

#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <string>
#include <string_view>

class CeShiCfg : public Singleton<CeShiCfg> {
public:
    static constexpr std::string_view HeroPrefix = "wj_";
    static constexpr std::string_view RealMoneyKey = "realMoney";

    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    std::map<std::string, int> getCeShiGoods() const { return _goods; }

private:
    std::map<std::string, int> _goods;
};
