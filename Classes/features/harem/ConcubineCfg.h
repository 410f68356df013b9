#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// One lady of the court. Picture names are built from strId: "pz_" + strId + ".png" for her portrait.
struct ConcubineBaseInfo {
    int uid = 0; // also the uid on the wire and in the player's records
    std::string strId;
    std::string name;
    std::string desc;
    int type = 0;          // personality, 1 to 14
    float intimacyMax = 0; // top of the intimacy scale
    float score = 0;       // the favour a favour game must reach
};

// The table of the court's ladies, read once at start.
class ConcubineCfg : public Singleton<ConcubineCfg> {
public:
    bool initBaseInfoWithXml(const cscommon::ContentFiles& files, std::string_view path);
    const ConcubineBaseInfo* getConcubineBaseInfo(int uid) const;
    // The lowest uid with exactly this text id.
    const ConcubineBaseInfo* getConcubineBaseInfo(std::string_view strId) const;
    const std::map<int, ConcubineBaseInfo>& all() const { return _ladies; }

private:
    std::map<int, ConcubineBaseInfo> _ladies;
};
