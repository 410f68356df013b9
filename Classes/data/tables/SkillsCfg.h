/*
 * Groups four independent lookup tables under one singleton, SkillsCfg, through whose public
 * members they are loaded and read. Each table has its own initWithXMLFile, and until that has run
 * its lookups give their defaults. The maps keyed by text use std::less<>, so a string_view is
 * looked up without building a string.
 */
#pragma once
// The hero-skill tables of the hero screens and the player model: names, grades, kinds and per-level texts,
// upgrade limits and chances, state pictures and refresh costs. The battle's own skill definitions are apart.

#include "core/Singleton.h"
#include "cscommon/GameTypes.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

struct SkillBaseInfo {
    int pinJie = 0;
    cscommon::HeroSkillType type = cscommon::SkillTypeNone;
    std::string id;
    std::string name;
    // Filled from the nested rows of the skill; a level absent there has no entry.
    std::map<int, std::string> descriptions; // level -> text

    std::string getDesc(int level) const;
};

class SkillBaseCfg {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    const SkillBaseInfo* getSkillBaseInfo(std::string_view id) const;
    int getSkillPinJie(std::string_view id) const;
    cscommon::HeroSkillType getSkillType(std::string_view id) const;
    std::string getSkillName(std::string_view id) const;
    std::string getSkillDesc(std::string_view id, int level) const;
    // Refers to the live map, not a copy, so a later load shows through it.
    const std::map<std::string, SkillBaseInfo, std::less<>>& all() const { return _skills; }

private:
    std::map<std::string, SkillBaseInfo, std::less<>> _skills;
};

class SkillUpgradeCfg {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    int getMaxNum(int level) const;
    // Zero both for an unknown level and for a grade the level doesn't list.
    int getProbability(int level, int pinJie) const;

private:
    std::map<int, int> _maxNum;
    // Level -> pinJie -> chance.
    std::map<int, std::map<int, int>> _probability;
};

class SkillStatePicCfg {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // Ids are stored lower-cased; callers pass them lower-cased.
    std::string getStatePic(std::string_view id) const;
    const std::map<std::string, std::string, std::less<>>& all() const { return _pictures; }

private:
    std::map<std::string, std::string, std::less<>> _pictures;
};

class SkillRefreshCfg {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // n counts from 1; zero, negative numbers and those past the last row give (MoneyNone, 0).
    std::pair<cscommon::MoneyType, int> getRefreshCost(int n) const;
    // The size equals the highest valid n because the loader numbers its rows without gaps.
    int getMaxRefreshTimes() const { return static_cast<int>(_costs.size()); }

private:
    std::map<int, std::pair<cscommon::MoneyType, int>> _costs;
};

class SkillsCfg : public Singleton<SkillsCfg> {
public:
    SkillBaseCfg base;
    SkillUpgradeCfg upgrade;
    SkillStatePicCfg statePics;
    SkillRefreshCfg refresh;
};
