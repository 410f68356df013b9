// The one table of skill id to class; ids are compared exactly, in this order.
#include "cardbattle/skills/SkillChains.h"
#include "cardbattle/skills/SkillDamage.h"
#include "cardbattle/skills/SkillHealing.h"
#include "cardbattle/skills/SkillSupport.h"
#include "cardbattle/skills/SkillTokens.h"

#include <array>
#include <utility>

namespace {

using Maker = std::unique_ptr<CardSkill> (*)(const std::string&);

// Pairs each id with the static create of its class, which CardSkillClass supplies. A listed class
// must have a create of its own: one that only inherited CardSkill::create would send the lookup
// back into this table without end. The 53 has to follow the number of rows, since a row too many
// doesn't compile and one too few leaves an entry with a null id for the comparisons below. Some
// ids and class names differ, as with cjn_yaoShuShuiMian and CardYaoShuHuiMeng, so search by id.
constexpr std::array<std::pair<const char*, Maker>, 53> kSkillClasses = {{
    {"cjn_yaoShuXuRuo", &CardYaoShuXuRuo::create},
    {"cjn_yaoShuXuanYun", &CardYaoShuXuanYun::create},
    {"cjn_yaoShuShuiMian", &CardYaoShuHuiMeng::create},
    {"cjn_huXiao", &CardHuXiao::create},
    {"cjn_resetTimeBar", &CardResetTimeBar::create},
    {"cjn_poBing", &CardPoBing::create},
    {"cjn_baoZou", &CardBaoZou::create},
    {"cjn_duoPo", &CardDuoPo::create},
    {"cjn_kuangBaoShaLu", &CardKuangBaoShaLu::create},
    {"cjn_zhuiJi", &CardZhuiJi::create},
    {"cjn_zhiSi", &CardZhiSi::create},
    {"cjn_yaoShuShenPan", &CardYaoShuZhenPan::create},
    {"cjn_yaoShuJianSu", &CardYaoShuJianSu::create},
    {"cjn_yaoShuFengYin", &CardYaoShuFengYin::create},
    {"cjn_kuangXiao", &CardKuangXiao::create},
    {"cjn_gongJian", &CardGongJian::create},
    {"cjn_longXiao", &CardLongXiao::create},
    {"cjn_tunShi", &CardTunShi::create},
    {"cjn_suiBoZhuLiu", &CardSuiBoZhuLiu::create},
    {"cjn_luanWu", &CardLuanWu::create},
    {"cjn_yaoShuZuZhou", &CardYaoShuZuZhou::create},
    {"cjn_gu", &CardGu::create},
    {"cjn_nuHuo", &CardNuHuo::create},
    {"cjn_tianXiangZhan", &CardTianXiangZhan::create},
    {"cjn_touXi", &CardTouXi::create},
    {"cjn_jiTui", &CardJiTui::create},
    {"cjn_cangYue", &CardCangYue::create},
    {"cjn_tuCi", &CardTuCi::create},
    {"cjn_renChiCheng", &CardRenChiCheng::create},
    {"cjn_xiSheng", &CardXiSheng::create},
    {"cjn_xsFuHuo", &CardXSFuHuo::create},
    {"cjn_kuangXiaoJianShe", &CardKuangXiaoJianShe::create},
    {"cjn_shouHuYinJi", &CardShouHuYinJi::create},
    {"cjn_tiaoZhuHanYu", &CardTiaoZhuHanYu::create},
    {"cjn_huoMai", &CardHuoMai::create},
    {"cjn_luoShenFu", &CardLuoShenFu::create},
    {"cjn_jingQi", &CardJingQi::create},
    {"cjn_ningShen", &CardNingShen::create},
    {"cjn_qingNangShu", &CardQingNangShu::create},
    {"cjn_chunNiHuHua", &CardChunNiHuHua::create},
    {"cjn_jiJiu", &CardJiJiu::create},
    {"cjn_shaChangDianBing", &CardShaChangDianBing::create},
    {"cjn_qingXin", &CardQingXin::create},
    {"cjn_baTi", &CardBaTi::create},
    {"cjn_yuYinRaoLiang", &CardYuYinRaoLiang::create},
    {"cjn_shengMingXiQu", &CardShengMingXiQu::create},
    {"cjn_laiDaWoA", &CardLaiDaWoA::create},
    {"cjn_shaChang", &CardShaChang::create},
    {"cjn_fanJiShangHai", &CardFanJiShanghai::create},
    {"cjn_dt_gong", &CardDTGong::create},
    {"cjn_dt_fang", &CardDTFang::create},
    {"cjn_dt_bao", &CardDTBao::create},
    {"cjn_dt_xue", &CardDTXue::create},
}};

} // namespace

std::unique_ptr<CardSkill> CardSkill::create(const std::string& skillId) {
    // Whole strings are compared, so cjn_shaChang doesn't pick up cjn_shaChangDianBing, whichever
    // row comes first. The first match decides: when its maker answers null because init failed,
    // the generic class isn't tried.
    for (const auto& [id, maker] : kSkillClasses)
        if (skillId == id) return maker(skillId);
    // An id outside the table still works as a plain CardSkill driven by its definition, or gives
    // null when there is no such definition.
    return createWithUniversal(skillId);
}

// Lists the table's ids only; skills that run on the generic class don't appear.
std::vector<std::string> CardSkillFactoryIds() {
    std::vector<std::string> ids;
    for (const auto& [id, maker] : kSkillClasses)
        ids.emplace_back(id);
    return ids;
}
