/*
 * Keeps tips under a single number, which callers give whole or as two parts to be added.
 */
#pragma once
// The numbered tip texts that message boxes show.

#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <string>
#include <string_view>

class csTipsCfg : public Singleton<csTipsCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    std::string getTips(int n) const;
    // Mirrors the loader's sum: getTips(100, 3) finds the tip with index 3 in the block beginning
    // at 100.
    std::string getTips(int a, int b) const { return getTips(a + b); }
    const std::map<int, std::string>& all() const { return _tips; }

private:
    std::map<int, std::string> _tips;
};
