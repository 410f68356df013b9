/*
 * Fills goods and equipment records from server messages, completes them from the goods
 * configuration, and turns equipment effects into (type, value) pairs for display. The slot, which
 * comes from the configuration and not from the message, decides which attributes are shown as
 * main and which may appear as the extra one, so a record must be read in before it is asked for
 * its attributes.
 */
#include "data/model/GoodsInfo.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"

using cscommon::csGoodsCfg;

GoodsInfo& GoodsInfo::operator<<(const GoodsMsg& msg) {
    isLock = msg.islock();
    uid = msg.uid();
    id = msg.id();
    count = msg.num();
    gdsType = msg.gdstype();
    grade = csGoodsCfg::getInstance()->getGoodsPinJie(id);
    // The lookup uses the id just read from the message. For an id without configuration, useFor
    // keeps its earlier value.
    if (const cscommon::csGoodsInfo* info = csGoodsCfg::getInstance()->getGoodsInfo(id))
        useFor = info->useFor;
    return *this;
}

ZhuangBeiInfo& ZhuangBeiInfo::operator<<(const GoodsMsg& msg) {
    // The base part must run first, because it sets the id that the equipment lookup below depends
    // on.
    GoodsInfo::operator<<(msg);
    const GoodsMsg_EquipInfoMsg& e = msg.equipinfo(); // all zero when absent
    power = e.power();
    curPowerExp = e.curpowerexp();
    effect.gong = static_cast<float>(e.gong());
    effect.fang = static_cast<float>(e.fang());
    effect.minjie = static_cast<float>(e.minjie());
    effect.xue = static_cast<float>(e.xue());
    effect.li = e.li();
    // Percentages arrive as whole numbers and are kept as fractions, 25 becoming 0.25;
    // getEquipAttrInfos multiplies them back.
    effect.liPercent = e.lipercent() / 100.f;
    effect.zhuanPercent = e.zhuanpercent() / 100.f;
    effect.equipType = e._equiptype();
    effect.mainPro = e._mainpro();
    effect.mainValue = e._mainvalues();
    effect.upGrade = e._upgrade();
    effect.atn = e._pro_atn();
    effect.apn = e._pro_apn();
    effect.adDef = e._pro_addef();
    effect.apDef = e._pro_apdef();
    effect.speed = e._pro_speed();
    effect.parry = e._pro_parry();
    effect.dodge = e._pro_dodge();
    effect.bodynum = e._pro_bodynum();
    // Without a configuration entry the level, slot and hero type are left as they were.
    if (const cscommon::csGoodsInfo* cfg = csGoodsCfg::getInstance()->equipment().getGoodsInfo(id)) {
        needLevel = cfg->level;
        slot = cfg->slot;
        heroType = cfg->mainAttribute;
    }
    return *this;
}

namespace {
// An extra attribute at or below this value counts as absent.
constexpr float Tiny = 0.000001f;

// The extra attributes each slot can carry, in the order they are shown.
std::vector<std::pair<int, float>> extrasOf(const ZhuangBeiInfo& item) {
    const cscommon::EquimentEffect& e = item.effect;
    switch (item.slot) {
    case cscommon::EquipWeapon:
        return {{ShowFang, e.fang}, {ShowMinjie, e.minjie}, {ShowXue, e.xue}};
    case cscommon::EquipClothes:
        return {{ShowGong, e.gong}, {ShowMinjie, e.minjie}, {ShowXue, e.xue}};
    case cscommon::EquipHelmet:
        return {{ShowGong, e.gong}, {ShowFang, e.fang}, {ShowMinjie, e.minjie}};
    case cscommon::EquipBelt:
        return {{ShowGong, e.gong}, {ShowFang, e.fang}, {ShowXue, e.xue}};
    default:
        return {};
    }
}
} // namespace

bool ZhuangBeiInfo::isEquipWithExtraAttr() const {
    return getExtraAttrInfo().first != 0;
}

std::pair<int, float> ZhuangBeiInfo::getExtraAttrInfo() const {
    // The first extra above the threshold wins and later ones are not reported: a helmet with gong
    // 0, fang 12 and minjie 0.05 gives fang 12. Type 0 stands for no extra, which
    // isEquipWithExtraAttr and getEquipAttrInfos test for.
    for (const auto& extra : extrasOf(*this))
        if (extra.second > Tiny) return extra;
    return {0, 0.f};
}

std::vector<std::pair<int, float>> ZhuangBeiInfo::getEquipAttrInfos() const {
    std::vector<std::pair<int, float>> shown;
    // The main attribute goes in first and is added even when its value is 0; the extra one
    // follows only if present. A mount has two main entries and no extras.
    switch (slot) {
    case cscommon::EquipWeapon:
        shown.emplace_back(ShowGong, effect.gong);
        break;
    case cscommon::EquipClothes:
        shown.emplace_back(ShowFang, effect.fang);
        break;
    case cscommon::EquipMount:
        shown.emplace_back(ShowZhuanPercent, effect.zhuanPercent * 100);
        shown.emplace_back(ShowLiPercent, effect.liPercent * 100);
        break;
    case cscommon::EquipHelmet:
        shown.emplace_back(ShowXue, effect.xue);
        break;
    case cscommon::EquipBelt:
        shown.emplace_back(ShowMinjie, effect.minjie * 100);
        break;
    default:
        break;
    }
    auto [type, value] = getExtraAttrInfo();
    // As on the belt above, minjie is scaled for display, so a stored 0.05 is shown as 5, while
    // gong, fang and xue pass unchanged.
    if (type != 0)
        shown.emplace_back(type, type == ShowMinjie || type == ShowZhuanPercent ? value * 100 : value);
    return shown;
}
