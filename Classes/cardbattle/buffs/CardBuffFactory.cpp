// The one table of buff id to class; ids are compared exactly, in this order.
#include "cardbattle/buffs/BuffControl.h"
#include "cardbattle/buffs/BuffCounters.h"
#include "cardbattle/buffs/BuffDamage.h"
#include "cardbattle/buffs/BuffHealing.h"
#include "cardbattle/buffs/BuffProtection.h"
#include "cardbattle/buffs/BuffTriggers.h"

#include <array>
#include <utility>

namespace {

using Maker = std::unique_ptr<CardBuff> (*)(const Card_BuffDef*);

// The length is written out, so a new row needs the 88 raised with it: a surplus row does not
// compile, while a length set too high fills the tail with null ids, which the comparison in
// createBuff cannot take. Only the row ties an id to its class, and the spellings may differ:
// cbuff_jianRen makes a CardBuffJianRen_ZB and cbuff_zJiFeng a CardBuffZJifeng.
constexpr std::array<std::pair<const char*, Maker>, 88> kBuffClasses = {{
    {"cbuff_xuRuo", &CardBuffXuRuo::create},
    {"cbuff_xuanYun", &CardBuffXuanYun::create},
    {"cbuff_shuiMian", &CardBuffShuiMian::create},
    {"cbuff_chenMo", &CardBuffChenMo::create},
    {"cbuff_jianSu", &CardBuffJianSu::create},
    {"cbuff_wuGongUp", &CardBuffWuGongUp::create},
    {"cbuff_poJia", &CardBuffPoJia::create},
    {"cbuff_zhongShang", &CardBuffZhongShang::create},
    {"cbuff_guDu", &CardBuffGuDu::create},
    {"cbuff_zuZhou", &CardBuffZuZhou::create},
    {"cbuff_chiChengJiaSu", &CardBuffChiChengJiaSu::create},
    {"cbuff_erCiXingDong", &CardBuffErCiXingDong::create},
    {"cbuff_xiShengJiaSu", &CardBuffXiShengJiaSu::create},
    {"cbuff_shouHu", &CardBuffShouHu::create},
    {"cbuff_tongYongHuiXue", &CardBuffTongYongHuiXue::create},
    {"cbuff_tiaoZhuHanYu", &CardBuffTiaoZhuHanYu::create},
    {"cbuff_ningShen", &CardBuffNingShen::create},
    {"cbuff_chunNiHuHua", &CardBuffChunNiHuHua::create},
    {"cbuff_shaChangDianBing", &CardBuffShaChangDianBing::create},
    {"cbuff_wuWei", &CardBuffWuWei::create},
    {"cbuff_shengMingGongXiang", &CardBuffShengMingGongXiang::create},
    {"cbuff_chaoFeng", &CardBuffChaoFeng::create},
    {"cbuff_poFuChenZhou", &CardBuffPoFuChenZhou::create},
    {"cbuff_dingJun", &CardBuffDingJun::create},
    {"cbuff_kuangQi", &CardBuffKuangQi::create},
    {"cbuff_kuangQi_zi", &CardBuffKuangQi_Zi::create},
    {"cbuff_longYa", &CardBuffLongYa::create},
    {"cbuff_fuChouNuHuo", &CardBuffFuChouNuHuo::create},
    {"cbuff_fuHuoXiangYi", &CardBuffFuHuoXiangYi::create},
    {"cbuff_fengYin", &CardBuffFengYin::create},
    {"cbuff_dianJiang", &CardBuffDianJiang::create},
    {"cbuff_yuanHu", &CardBuffYuanHu::create},
    {"cbuff_xianXueZhiNu", &CardBuffXianXueZhiNu::create},
    {"cbuff_juQi", &CardBuffJuQi::create},
    {"cbuff_juQi_zi", &CardBuffJuQi_Zi::create},
    {"cbuff_shengMingFuSu", &CardBuffShengMingFuSu::create},
    {"cbuff_buQi", &CardBuffBuQi::create},
    {"cbuff_jueQing", &CardBuffJueQing::create},
    {"cbuff_yuanQi", &CardBuffYuanQi::create},
    {"cbuff_yuanQi_zi", &CardBuffYuanQi_Zi::create},
    {"cbuff_shengHua", &CardBuffShengHua::create},
    {"cbuff_baoFu", &CardBuffBaoFu::create},
    {"cbuff_mie", &CardBuffMie::create},
    {"cbuff_xianXueZhiCi", &CardBuffXianXueZhiCi::create},
    {"cbuff_bJianJia", &CardBuffBJianJia::create},
    {"cbuff_jianJia", &CardBuffJianJia::create},
    {"cbuff_zhanZhiShang", &CardBuffZhanZhiShang::create},
    {"cbuff_fanJiShangHai", &CardBuffFanJiShangHai::create},
    {"cbuff_bZhiYuan", &CardBuffBZhiYuan::create},
    {"cbuff_bYunXuan", &CardBuffBYunXuan::create},
    {"cbuff_bJianShou", &CardBuffBJianShou::create},
    {"cbuff_bFanGong", &CardBuffBFanGong::create},
    {"cbuff_bZhuRi", &CardBuffBZhuRi::create},
    {"cbuff_bXinMo", &CardBuffBXinMo::create},
    {"cbuff_xinMo", &CardBuffXinMo::create},
    {"cbuff_bFanJiYinJi", &CardBuffBFanJiYinJi::create},
    {"cbuff_fanJiYinJi", &CardBuffFanJiYinJi::create},
    {"cbuff_bShenXian", &CardBuffBShenXian::create},
    {"cbuff_bLianZhan", &CardBuffBLianZhan::create},
    {"cbuff_bFengZhiWu", &CardBuffBFengZhiWu::create},
    {"cbuff_bQiDing", &CardBuffBQiDing::create},
    {"cbuff_bFengYu", &CardBuffBFengYu::create},
    {"cbuff_bShenSu", &CardBuffBShenSu::create},
    {"cbuff_bHuan", &CardBuffBHuan::create},
    {"cbuff_bFengXian", &CardBuffBFengXian::create},
    {"cbuff_bBeiMing", &CardBuffBBeiMing::create},
    {"cbuff_bPo", &CardBuffBPo::create},
    {"cbuff_bShuJinHuoLuo", &CardBuffBShuJinHuoLuo::create},
    {"cbuff_shuJinHuoLuo", &CardBuffShuJinHuoLuo::create},
    {"cbuff_jianRen", &CardBuffJianRen_ZB::create},
    {"cbuff_miaoShou", &CardBuffMiaoShou_ZB::create},
    {"cbuff_rongYao", &CardBuffRongYao_ZB::create},
    {"cbuff_tieQi", &CardBuffTieQi_ZB::create},
    {"cbuff_zPoJi", &CardBuffZPoJi::create},
    {"cbuff_zShaLu", &CardBuffZShaLu::create},
    {"cbuff_zYanLuo", &CardBuffZYanLuo::create},
    {"cbuff_zJiuYuan", &CardBuffZJiuYuan::create},
    {"cbuff_zJiFeng", &CardBuffZJifeng::create},
    {"cbuff_zXiXueZhiYi", &CardBuffZXiXueZhiYi::create},
    {"cbuff_zShouHu", &CardBuffZShouHu::create},
    {"cbuff_zShouHuHuDun", &CardBuffZShouHuHuDun::create},
    {"cbuff_zBingFeng", &CardBuffZBingFeng::create},
    {"cbuff_zBaWang", &CardBuffZBaWang::create},
    {"cbuff_zDianBing", &CardBuffZDianBing::create},
    {"cbuff_zBeiShui", &CardBuffZBeiShui::create},
    {"cbuff_zKuangZhan", &CardBuffZKuangZhan::create},
    {"cbuff_zPoJianZhen", &CardBuffZPoJianZhen::create},
    {"cbuff_zDunQiang", &CardBuffZDunQiang::create},
}};

} // namespace

// Searches the table from the top and returns what the first matching row makes, so a second row
// with the same id would never be reached. The shared create goes through make, which answers null
// when the buff's init fails; that null goes straight to the caller and does not fall back to the
// plain buff. A caller must therefore be ready for null even with a valid definition.
std::unique_ptr<CardBuff> CardBuff::createBuff(const Card_BuffDef* def) {
    if (!def) return nullptr;
    // The whole id has to match, not its start: cbuff_kuangQi_zi passes the row of cbuff_kuangQi
    // and stops at its own row right after it. An id without a row costs 88 comparisons before the
    // loop gives up.
    for (const auto& [id, maker] : kBuffClasses)
        if (def->id == id) return maker(def);
    // An id without a row is not an error. It gets the plain buff with the default hooks, so a
    // misspelt id shows up as a buff that lacks its special behaviour rather than as a null.
    return createWithUniversal(def);
}

// Returns fresh strings in table order, from cbuff_xuRuo at position 0 to cbuff_zDunQiang at
// position 87. Ids served by the plain buff are not listed, so an id absent here can still be
// created.
std::vector<std::string> CardBuffFactoryIds() {
    std::vector<std::string> ids;
    // Walks the same table that createBuff searches, so a new row appears here without a second
    // list to maintain.
    for (const auto& [id, maker] : kBuffClasses)
        ids.emplace_back(id);
    return ids;
}
