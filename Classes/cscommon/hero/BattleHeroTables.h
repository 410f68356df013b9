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

// Records of the configuration tables: named root children (value, max, min) into the thresholds they name.
bool loadConfigAttributes(const ContentFiles& files, std::string_view path, WuJiangAttribute& record);
bool loadPhysicAttributes(const ContentFiles& files, std::string_view path, WuJiangAttribute& record);

class cHeroCfg : public TableSingleton<cHeroCfg> {
public:
    cHeroBaseCfg heroBase;
    cHeroExpressCfg expressions;
    WuJiangAttribute configAttribute;
    WuJiangAttribute physicAttribute;
    cHeroPowerExtraCfg powerExtra;
    cHeroAnchorCfg anchors;
    cHeroSynthesis synthesis;
};

// Base attributes by level.
class LevelAttributeCfg {
public:
    // `withBao`: the elite table has no crit column.
    bool initWithXMLFile(const ContentFiles& files, std::string_view path, bool withBao = true);
    WuJiangAttribute getAttrib(int level) const;

private:
    std::map<int, WuJiangAttribute> _levels;
};

class cAiHeroCfg : public TableSingleton<cAiHeroCfg> {
public:
    LevelAttributeCfg aiBase;      // cAiBaseAttribCfg
    LevelAttributeCfg eliteAiBase; // cEliteAiBaseAttribCfg
    WuJiangAttribute configAttribute;
    WuJiangAttribute physicAttribute;
    LevelAttributeCfg heroBase; // cHeroBaseAttribCfg: the standard hero
};

} // namespace cscommon
