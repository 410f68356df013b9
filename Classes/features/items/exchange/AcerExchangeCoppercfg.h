#pragma once

#include <string_view>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// The exchange rates: copper given per ingot, and the ingots one ration of stamina costs.
class AcerExchangeCoppercfg : public Singleton<AcerExchangeCoppercfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    int getRatioOfAcerToCopper() const { return _copperPerIngot; }
    int getRatioOfCopperToTiLi() const { return _rationPrice; }

private:
    int _copperPerIngot = 0;
    int _rationPrice = 0;
};
