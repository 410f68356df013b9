#pragma once
// The battle-side hero tables: names, expressions, configuration and physics defaults, power extras, sprite
// anchors and scales and soul-stone synthesis for the player's heroes (cHeroCfg), and the base attributes and
// defaults of computer-controlled heroes (cAiHeroCfg).

#include "cscommon/hero/WuJiangAttribute.h"
#include "cscommon/table/ContentFiles.h"
#include "cscommon/table/TableSingleton.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace cscommon {

class csSoulStoneCfg;

struct cHeroBaseInfo {
    std::string id, name, desc, sex;
};

class cHeroBaseCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    std::string getHeroName(std::string_view id) const;
    std::string getHeroDesc(std::string_view id) const;
    std::string getHeroSex(std::string_view id) const;
    const std::map<std::string, cHeroBaseInfo, std::less<>>& all() const { return _heroes; }

private:
    const cHeroBaseInfo* find(std::string_view id) const;
    std::map<std::string, cHeroBaseInfo, std::less<>> _heroes;
};

struct HeroExpressInfo {
    std::string filename;
    std::string framename;
    int beginIndex = 0;
    int endIndex = 0;
};

// Keys are the hero id followed by its star ("guanYu3").
class cHeroExpressCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    HeroExpressInfo getHeroExpressId(std::string_view key) const;
    HeroExpressInfo getHeroExpressId(std::string_view id, int star) const;
    HeroExpressInfo getBodeyHurtExpressId(std::string_view key) const;
    HeroExpressInfo getHeaderHurtExpressId(std::string_view key) const;
    HeroExpressInfo getHorseHurtExpressId(std::string_view key) const;
    const std::map<std::string, HeroExpressInfo, std::less<>>& all() const { return _express; }

private:
    std::map<std::string, HeroExpressInfo, std::less<>> _express, _body, _head, _horse;
};

class cHeroPowerExtraCfg {
public:
    static constexpr int UnknownPower = 900;
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int getHeroPowerExtra(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> _power;
    float _powerXiShu = 1.0f;
};

class cHeroAnchorCfg {
public:
    static constexpr int DefaultScale = 100;
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    bool initPhyScaleWithXMLFile(const ContentFiles& files, std::string_view path);
    std::pair<float, float> getHeroAnchor(std::string_view key) const;
    std::pair<float, float> getHeroAnchor(std::string_view id, int star) const;
    int getHeroScale(std::string_view id, int star) const;
    int getHeroPhyScale(std::string_view id, int star) const;

private:
    std::map<std::string, std::pair<float, float>, std::less<>> _anchors;
    std::map<std::string, int, std::less<>> _scales, _phyScales;
};

class cHeroSynthesis {
public:
    static constexpr int DefaultNeed = 150;
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int getHSNeedNumByPinJie(int pinJie) const;
    int getHSNeedNumById(std::string_view goodsId, const csSoulStoneCfg& stones) const;
    int getHSNeedNumById(std::string_view goodsId) const; // through the client's goods catalogue

private:
    std::map<int, int> _needNum;
};

// The loaders of the configuration and physics records: each named root child's "value", "max" and "min"
// (each only when present) go into the threshold it names. The player's heroes and the computer's heroes read
// files of the same shape into records of their own.
class cHeroConfigAttribCfg {
public:
    static bool initWithXMLFile(const ContentFiles& files, std::string_view path, WuJiangAttribute& record);
};
class cHeroPhysicAttribCfg {
public:
    static bool initWithXMLFile(const ContentFiles& files, std::string_view path, WuJiangAttribute& record);
};
class cAiConfigAttribCfg : public cHeroConfigAttribCfg {};
class cAiPhysicAttribCfg : public cHeroPhysicAttribCfg {};

class cHeroCfg : public TableSingleton<cHeroCfg> {
public:
    cHeroBaseCfg heroBase;
    cHeroExpressCfg expressions;
    WuJiangAttribute configAttribute; // filled by cHeroConfigAttribCfg
    WuJiangAttribute physicAttribute; // filled by cHeroPhysicAttribCfg
    cHeroPowerExtraCfg powerExtra;
    cHeroAnchorCfg anchors;
    cHeroSynthesis synthesis;
};

// Base attributes by level: a level's gong, fang, bao and xue, an absent column repeating the last value read
// before it in the same row (-1 before any).
class LevelAttributeCfg {
public:
    // `withBao`: the elite table has no crit column.
    bool initWithXMLFile(const ContentFiles& files, std::string_view path, bool withBao = true);
    // The record of exactly that level; all zero when it is not listed.
    WuJiangAttribute getAttrib(int level) const;

private:
    std::map<int, WuJiangAttribute> _levels;
};

// The computer's heroes by level.
class cAiBaseAttribCfg : public LevelAttributeCfg {
public:
    WuJiangAttribute getAiBaseAttrib(int level) const { return getAttrib(level); }
};
// The elite computer heroes: the same table without a crit column.
class cEliteAiBaseAttribCfg : public LevelAttributeCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path) {
        return LevelAttributeCfg::initWithXMLFile(files, path, false);
    }
    WuJiangAttribute getEliteAiBaseAttrib(int level) const { return getAttrib(level); }
};
// The standard hero's base attributes.
class cHeroBaseAttribCfg : public LevelAttributeCfg {
public:
    WuJiangAttribute getHeroBaseAttrib(int level) const { return getAttrib(level); }
};

class cAiHeroCfg : public TableSingleton<cAiHeroCfg> {
public:
    cAiBaseAttribCfg aiBase;
    cEliteAiBaseAttribCfg eliteAiBase;
    WuJiangAttribute configAttribute; // filled by cAiConfigAttribCfg
    WuJiangAttribute physicAttribute; // filled by cAiPhysicAttribCfg
    cHeroBaseAttribCfg heroBase;      // the standard hero
};

} // namespace cscommon
