/*
 * Builds the ordered list of loaders that fills the client's configuration tables, and the
 * teardown that goes with it. GoodsBaseData::init() walks the list from the top and hands each
 * loader the same ContentFiles; a loader parses its input into a singleton and reports true or
 * false. Rows pass nothing to each other except through those singletons, so order matters where a
 * loader uses what an earlier row filled. The card battle's loaders take no ContentFiles argument
 * and get their files through a shared reader that is set only around the call. Concubine item
 * texts are put together by a callback, from the UI texts and the concubine table.
 */
#include "data/BootSteps.h"

#include "battle/hud/barrage/BarrageMgr.h"
#include "battle/skills/SkillClientDef.h"
#include "cardbattle/buffshow/CardBuffUIDef.h"
#include "cardbattle/core/CardContent.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/view/CardSkillUIDef.h"
#include "core/ChineseCfg.h"
#include "core/login/LoginTables.h"

#include "cscommon/battle/SkillDefManager.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/GoodsBaseData.h"
#include "data/tables/BattleCfg.h"
#include "data/tables/CeShiCfg.h"
#include "data/tables/ChapterTables.h"
#include "data/tables/PveCaptureCfg.h"
#include "data/tables/SkillsCfg.h"
#include "data/tables/csTipsCfg.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/fief/FiefDataManager.h"
#include "features/explore/trip/LiLianCfg.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/HaremDataMgr.h"
#include "features/heroes/fetters/FettersCfg.h"
#include "features/home/BuildOpenTables.h"
#include "features/home/GuidesCfg.h"
#include "features/items/exchange/AcerExchangeCoppercfg.h"
#include "features/pve/ChapterOpenConditionCfg.h"
#include "features/rewards/LvupCfg.h"
#include "features/rewards/NewHandRewardCfg.h"
#include "features/rewards/welfare/LeiJiChongDataMgr.h"
#include "features/rewards/welfare/WelfareTables.h"
#include "features/social/guild/GuildCfg.h"

#include <optional>
#include <string>

using cscommon::ContentFiles;
using F = const ContentFiles&;

namespace {
cscommon::csGoodsCfg& goods() {
    return *cscommon::csGoodsCfg::getInstance();
}
// Shares hero/heroBase.xml with battleHeroes() and LevelAndExp.xml with roles(), but each side
// parses the file into a table of its own. A format change in either file therefore touches more
// than one loader.
cscommon::csHeroCfg& heroes() {
    return *cscommon::csHeroCfg::getInstance();
}
// The rows for configAttribute and physicAttribute call a loader that takes the target as its last
// argument, where the other rows call a method on the table itself. The anchors table is filled in
// two steps, heroAnchor.xml first and heroPhyScale.xml second.
cscommon::cHeroCfg& battleHeroes() {
    return *cscommon::cHeroCfg::getInstance();
}
cscommon::cAiHeroCfg& aiHeroes() {
    return *cscommon::cAiHeroCfg::getInstance();
}
// LevelAndExp.xml is opened for two tables here, levelExp and manual, and once more for
// heroes().levelExp. Each has its own row, so the step number in the log tells which of the three
// readings failed.
cscommon::csRoleCfg& roles() {
    return *cscommon::csRoleCfg::getInstance();
}
// The rows for these tables keep the default BootFailure::Stop, although their files lie in the
// same skill/ tree as the folder rows marked Ignored. A false from skillBaseCfg.xml ends the load,
// while a false from the skill/ folder scan does not.
SkillsCfg& skills() {
    return *SkillsCfg::getInstance();
}
// Filled by three separate rows, for online time, role level and guide rewards. They stop the load
// on failure, so a false from the first leaves the other two unread.
NewHandRewardCfg& newHand() {
    return *NewHandRewardCfg::getInstance();
}
// Its rows lie on both sides of the concubine table: the gear, mark and damping files are read
// before ConcubineCfg.xml, the question, answer, begin and prop dialogues after it. On a first
// load a behaviour loader therefore can't count on concubine data during its own step.
HaremDataMgr& harem() {
    return *HaremDataMgr::getInstance();
}
// Gives the object whose init() is running the steps, so these rows write back into their caller.
// They fill the announcement, training ground, merchant and arena data.
GoodsBaseData& own() {
    return *GoodsBaseData::getInstance();
}
constexpr BootLoader Open = nullptr;

// The card battle reads its files through a reader of its own; for the length of one step that reader is
// the bootstrap's files, which need not outlive the load.
template <class Load> bool withCardFiles(F f, Load load) {
    // The reader holds a reference to the caller's files, not a copy, so load must do all its
    // reading before it returns. A loader that kept a file name to open later would find no
    // reader.
    cardbattle::setContentReader([&f](const std::string& name, std::string& text) {
        std::optional<std::string> read = f.read(name);
        // Tests whether the file was found, not whether it has content: an existing empty file
        // still counts as read and gives an empty text. On a miss the caller's text is left
        // untouched.
        if (!read) return false;
        text = std::move(*read);
        return true;
    });
    // The result is held back so that the reader can be cleared before returning, whether the load
    // succeeded or failed.
    const bool ok = load();
    // Without this the shared reader would go on referring to files that may be gone by the next
    // card battle read.
    cardbattle::setContentReader({});
    return ok;
}

// Concubine items are named after their concubine, in the UI texts' words.
constexpr int ConcubineItemName = 10309;
// Both numbers are text ids for ChineseCfg. The texts are templates in which {name} and {n} are
// filled in by the callback below.
constexpr int ConcubineItemDesc = 10310;
// Installs the text callback first, so it is in place for any name asked for while the prop table
// is read. The callback depends on ChineseCfg.xml and ConcubineCfg.xml, whose rows both come
// earlier and stop the load on failure. The returned value is that of the prop table alone.
bool loadHaremProps(const ContentFiles& f) {
    // Captures nothing and looks the singletons up on each call, so it holds no pointer into a
    // concubine table that may be replaced by a later load.
    goods().setConcubineItemText([](std::string_view key, int number, bool description) -> std::string {
        const ConcubineBaseInfo* lady = ConcubineCfg::getInstance()->getConcubineBaseInfo(key);
        // An unknown concubine key gives an empty string, not a template with its tokens still
        // showing.
        if (!lady) return {};
        // A string of its own, so filling in the tokens changes this copy and not the stored UI
        // text.
        std::string text =
            ChineseCfg::getInstance()->getChinese(description ? ConcubineItemDesc : ConcubineItemName);
        // Replaces each token wherever it occurs, name first and number second. The search resumes
        // behind the inserted value, so a value that contained its own token could not loop
        // forever. With the template "{name} x{n}", name "Li" and number 3, the first pass gives
        // "Li x{n}" and the second "Li x3". The token {n} does not match inside {name}, because
        // the closing brace is part of it.
        for (auto [token, value] : {std::pair<std::string_view, std::string>{"{name}", lady->name},
                                    std::pair<std::string_view, std::string>{"{n}", std::to_string(number)}})
            for (size_t at = text.find(token); at != std::string::npos;
                 at = text.find(token, at + value.size()))
                text.replace(at, token.size(), value);
        return text;
    });
    return goods().haremProps().initWithXmlFile(f, "goods/haremPropBase.xml");
}
} // namespace

// Built on the first call and shared from then on. The loaders are plain function pointers, so a
// row's lambda can't capture anything: it spells out its path again and reaches its table through
// a singleton. The text in the first column serves only the log, so a changed path has to be
// changed in both places. A row's position is its step number, counted from 1: ChineseCfg.xml is
// step 1 and announcement.xml step 2, and a row inserted between them would move all later numbers
// up by one.
const std::vector<BootStep>& bootSteps() {
    // clang-format off
    static const std::vector<BootStep> steps = {
        {"ChineseCfg.xml", [](F f) { return ChineseCfg::getInstance()->initWithXMLFile(f, "ChineseCfg.xml"); }},
        {"announcement.xml", [](F f) { return own().initAnnouncementInfos(f, "announcement.xml"); }},
        {"skill/, skill/buffs/", [](F f) { return cscommon::SkillDefManager::getInstance()->initSkillConfigs(f, "skill/", "skill/buffs/"); }, BootFailure::Ignored},
        {"skill/client_config/", [](F f) { return SkillClientDefMgr::getInstance()->initSkillClientConfigs(f, "skill/client_config/"); }, BootFailure::Ignored},
        {"skill/skillsOpenWithChapter.xml", [](F f) { return SkillClientDefMgr::getInstance()->initGenSkillsOpenWithChapter(f, "skill/skillsOpenWithChapter.xml"); }, BootFailure::Ignored},
        {"skillCard/, skillCard/CardBuff/", [](F f) { return withCardFiles(f, [] { return Card_SkillDefManager::getInstance()->initSkillConfigs("skillCard/", "skillCard/CardBuff/"); }); }, BootFailure::Ignored},
        {"skillCard/cardClient_config/", [](F f) { return withCardFiles(f, [] { return CardSkillUIDefMgr::getInstance()->initSkillClientConfigs("skillCard/cardClient_config/"); }); }, BootFailure::Ignored},
        {"skillCard/buffCard/", [](F f) { return withCardFiles(f, [] { return CardBuffUIDefMgr::getInstance()->initBuffClientConfigs("skillCard/buffCard/"); }); }, BootFailure::Ignored},
        {"skill/skillBaseCfg.xml", [](F f) { return skills().base.initWithXMLFile(f, "skill/skillBaseCfg.xml"); }},
        {"skill/skillUpgradeCfg.xml", [](F f) { return skills().upgrade.initWithXMLFile(f, "skill/skillUpgradeCfg.xml"); }},
        {"skill/statePic.xml", [](F f) { return skills().statePics.initWithXMLFile(f, "skill/statePic.xml"); }},
        {"skill/refresh_times.xml", [](F f) { return skills().refresh.initWithXMLFile(f, "skill/refresh_times.xml"); }},
        {"role/roleCfg.xml", [](F f) { return roles().base.initWithXMLFile(f, "role/roleCfg.xml"); }},
        {"LevelAndExp.xml", [](F f) { return roles().levelExp.initWithXMLFile(f, "LevelAndExp.xml"); }},
        {"LevelAndExp.xml", [](F f) { return roles().manual.initWithXMLFile(f, "LevelAndExp.xml"); }},
        {"hero/heroBase.xml", [](F f) { return heroes().heroBase.initWithXMLFile(f, "hero/heroBase.xml"); }},
        {"LevelAndExp.xml", [](F f) { return heroes().levelExp.initWithXMLFile(f, "LevelAndExp.xml"); }},
        {"hero/heroAdvanceCfg.xml", [](F f) { return heroes().advance.initWithXMLFile(f, "hero/heroAdvanceCfg.xml"); }},
        {"hero/heroLevelParam.xml", [](F f) { return heroes().levelCoefficients.initWithXMLFile(f, "hero/heroLevelParam.xml"); }},
        {"hero/heroStarParam.xml", [](F f) { return heroes().starCoefficients.initWithXMLFile(f, "hero/heroStarParam.xml"); }},
        {"hero/heroAttributeXishu.xml", [](F f) { return heroes().xishuGrades.initWithXMLFile(f, "hero/heroAttributeXishu.xml"); }},
        {"hero/heroBase.xml", [](F f) { return battleHeroes().heroBase.initWithXMLFile(f, "hero/heroBase.xml"); }},
        {"hero/HSSynthesis.xml", [](F f) { return battleHeroes().synthesis.initWithXMLFile(f, "hero/HSSynthesis.xml"); }},
        {"hero/heroPowerExtra.xml", [](F f) { return battleHeroes().powerExtra.initWithXMLFile(f, "hero/heroPowerExtra.xml"); }},
        {"hero/heroExpression.xml", [](F f) { return battleHeroes().expressions.initWithXMLFile(f, "hero/heroExpression.xml"); }},
        {"hero/heroConfigAttr.xml", [](F f) { return cscommon::cHeroConfigAttribCfg::initWithXMLFile(f, "hero/heroConfigAttr.xml", battleHeroes().configAttribute); }},
        {"hero/heroPhysic.xml", [](F f) { return cscommon::cHeroPhysicAttribCfg::initWithXMLFile(f, "hero/heroPhysic.xml", battleHeroes().physicAttribute); }},
        {"hero/heroAnchor.xml", [](F f) { return battleHeroes().anchors.initWithXMLFile(f, "hero/heroAnchor.xml"); }},
        {"hero/heroPhyScale.xml", [](F f) { return battleHeroes().anchors.initPhyScaleWithXMLFile(f, "hero/heroPhyScale.xml"); }},
        {"hero/aiHeroAttr.xml", [](F f) { return aiHeroes().aiBase.initWithXMLFile(f, "hero/aiHeroAttr.xml"); }},
        {"hero/heroStandardBaseCfg.xml", [](F f) { return aiHeroes().heroBase.initWithXMLFile(f, "hero/heroStandardBaseCfg.xml"); }},
        {"hero/aiHeroAttrElite.xml", [](F f) { return aiHeroes().eliteAiBase.initWithXMLFile(f, "hero/aiHeroAttrElite.xml"); }},
        {"hero/aiHeroConfigAttr.xml", [](F f) { return cscommon::cAiConfigAttribCfg::initWithXMLFile(f, "hero/aiHeroConfigAttr.xml", aiHeroes().configAttribute); }},
        {"hero/aiHeroPhysic.xml", [](F f) { return cscommon::cAiPhysicAttribCfg::initWithXMLFile(f, "hero/aiHeroPhysic.xml", aiHeroes().physicAttribute); }},
        {"goods/zhuangBeiBase.xml", [](F f) { return goods().equipment().initWithXMLFile(f, "goods/zhuangBeiBase.xml"); }},
        {"goods/ZhuangBeiSuitInfo.xml", [](F f) { return cscommon::ZhuangBeiSuitInfo::getInstance()->initWithXMLFile(f, "goods/ZhuangBeiSuitInfo.xml"); }},
        {"goods/hunShiBase.xml", [](F f) { return goods().soulStones().initWithXMLFile(f, "goods/hunShiBase.xml"); }},
        {"goods/hunShiTongYong.xml", [](F f) { return goods().generalSoulStones().initWithXMLFile(f, "goods/hunShiTongYong.xml", goods().soulStones()); }},
        {"goods/daoJuBase.xml", [](F f) { return goods().props().initWithXMLFile(f, "goods/daoJuBase.xml"); }},
        {"goods/caiLiaoBase.xml", [](F f) { return goods().materials().initWithXMLFile(f, "goods/caiLiaoBase.xml"); }},
        {"goods/skillBookCfg.xml", [](F f) { return goods().skillBooks().initWithXMLFile(f, "goods/skillBookCfg.xml"); }},
        {"goods/EquipPowerCfgInfo.xml", [](F f) { return goods().strengthen().initWithXMLFile(f, "goods/EquipPowerCfgInfo.xml"); }},
        {"goods/priceCfg.xml", [](F f) { return goods().salePrices().initWithXMLFile(f, "goods/priceCfg.xml"); }},
        {"goods/zhuangBeiBase.xml", [](F f) { return goods().horses().initBaseWithXMLFile(f, "goods/zhuangBeiBase.xml"); }},
        {"majiu/horseCfg.xml", [](F f) { return goods().horses().initAttrWithXMLFile(f, "majiu/horseCfg.xml"); }},
        {"majiu/majiu_wash.xml", [](F f) { return goods().horses().initRefineWithXMLFile(f, "majiu/majiu_wash.xml"); }},
        {"goods/heCheng.xml", [](F f) { return cscommon::GoodsSynthesisCfg::getInstance()->initWithXMLFile(f, "goods/heCheng.xml"); }},
        {"goods/zhuangBeiDataBaseCfg.xml, goods/qiangHuaShi.xml", [](F f) { return cscommon::GoodsStrengthenCfg::getInstance()->load(f, "goods/zhuangBeiDataBaseCfg.xml", "goods/qiangHuaShi.xml"); }},
        {"fastfighting/fastfighting.xml", [](F f) { return own().initLianGongBaseData(f, "fastfighting/fastfighting.xml"); }},
        {"goods/lianGongDanId.xml", [](F f) { return own().initLianGongDanIds(f, "goods/lianGongDanId.xml"); }},
        {"shop/shop.xml", [](F f) { return own().initMZSRBaseData(f, "shop/shop.xml"); }},
        {"jjc/jjc.xml", [](F f) { return own().initJJCStageScoreInfo(f, "jjc/jjc.xml"); }},
        {"jjc/jjcClient.xml", [](F f) { return own().initJJCStageNameAndPic(f, "jjc/jjcClient.xml"); }},
        {"battle/battleGroundConfig.xml", [](F f) { return BattleCfg::getInstance()->backgrounds.initWithXMLFile(f, "battle/battleGroundConfig.xml"); }},
        {"battle/PendulumCfg.xml", [](F f) { return BattleCfg::getInstance()->pendulum.initWithXMLFile(f, "battle/PendulumCfg.xml"); }},
        {"pve/ChapterImgCfg.xml", [](F f) { return ChapterImgCfg::getInstance()->initWithXMLFile(f, "pve/ChapterImgCfg.xml"); }},
        {"chapter/chapters.xml", [](F f) { return ChapterCfg::getInstance()->initWithXMLFile(f, "chapter/chapters.xml"); }},
        {"chapter/ResetCost.xml", [](F f) { return ResetAndCostCfg::getInstance()->initWithXMLFile(f, "chapter/ResetCost.xml"); }},
        {"chapter/chapters.xml", [](F f) { return XZChapterCfg::getInstance()->initWithXMLFile(f, "chapter/chapters.xml"); }},
        {"chapter/xz/huarongdao.xml", [](F f) { return XZTongGuanCfg::getInstance()->initWithXMLFile(f, "chapter/xz/huarongdao.xml"); }},
        {"chapter/chapters.xml", [](F f) { return CardJFChapterCfg::getInstance()->initWithXMLFile(f, "chapter/chapters.xml"); }},
        {"jiaofei/Card_JiaoFeiCfg.xml", [](F f) { return CardJFChapterCfg::getInstance()->initSuitInfoWithXMLFile(f, "jiaofei/Card_JiaoFeiCfg.xml"); }},
        {"chapter/chapters.xml", [](F f) { return GuildCopyCfg::getInstance()->initWithXMLFile(f, "chapter/chapters.xml"); }},
        {"tipsCfg.xml", [](F f) { return csTipsCfg::getInstance()->initWithXMLFile(f, "tipsCfg.xml"); }},
        {"jiban/jibanRelation.xml, jiban/jibanAdd.xml", [](F f) {
            // One loader takes both files, so they share a row and a step number; a false here
            // does not tell which of the two was at fault.
            return FettersCfg::getInstance()->initWithXMLFile(f, "jiban/jibanRelation.xml", "jiban/jibanAdd.xml");
        }},
        {"explore/exploreParam.xml", [](F f) { return DiscoveryCfg::getInstance()->initWithXMLFile(f, "explore/exploreParam.xml"); }},
        {"explore/buildInfo.xml", [](F f) { return DisBuildCfg::getInstance()->initBuildInfoWithXMLFile(f, "explore/buildInfo.xml"); }},
        {"explore/buildImgCfg.xml", [](F f) { return DisBuildCfg::getInstance()->initBuildImgWithXMLFile(f, "explore/buildImgCfg.xml"); }},
        {"explore/dropGoods.xml", [](F f) { return DisBuildCfg::getInstance()->initDropGoodsOfLevelWithXMLFile(f, "explore/dropGoods.xml"); }},
        {"explore/stageSoulStone.xml", [](F f) { return DisBuildCfg::getInstance()->initDropGoodsOfMissionWithXMLFile(f, "explore/stageSoulStone.xml"); }},
        {"buildOpenLv.xml", [](F f) { return BuildOpenConfig::getInstance()->initWithXMLFile(f, "buildOpenLv.xml"); }},
        {"buildOpenTip.xml", [](F f) { return BuildOpenTipCfg::getInstance()->initWithXMLFile(f, "buildOpenTip.xml"); }},
        {"role/exchangeCfg.xml", [](F f) { return AcerExchangeCoppercfg::getInstance()->initWithXMLFile(f, "role/exchangeCfg.xml"); }},
        {"buildImgsOfNotOpened.xml", [](F f) { return HomeBuildsImgOfNotOpenCfg::getInstance()->initWithXMLFile(f, "buildImgsOfNotOpened.xml"); }},
        {"guides.xml", [](F f) { return GuidesCfg::getInstance()->initWithXMLFile(f, "guides.xml"); }},
        {"colorModel.xml", [](F f) { return BarrageMgr::getInstance()->initColorWithXMLFile(f, BarrageMgr::kColorFile); }},
        {"captureHeroElite.xml", [](F f) { return PveCaptureEliteCfg::getInstance()->initWithXMLFile(f, "captureHeroElite.xml"); }},
        {"captureHeroNormal.xml", [](F f) { return PveCaptureNormalCfg::getInstance()->initWithXmlFile(f, "captureHeroNormal.xml"); }},
        {"fief/moneyWareHouse.xml",
         [](F f) { return FiefDataManager::getInstance()->initCofferMsgWithXml(f, "fief/moneyWareHouse.xml"); }},
        {"fief/herooffice.xml",
         [](F f) { return FiefDataManager::getInstance()->initOfficeMsgWithXml(f, "fief/herooffice.xml"); }},
        {"battle/heroFormatPos.xml", [](F f) { return withCardFiles(f, [] { return CardFormatPosCfg::getInstance()->initWithXMLFile("battle/heroFormatPos.xml"); }); }},
        {"hero/cardHeroSkillInfo.xml", [](F f) { return withCardFiles(f, [] { return CardHeroSkillCfg::getInstance()->initWithXMLFile("hero/cardHeroSkillInfo.xml"); }); }},
        {"concubine/haremBehaviorsGear.xml", [](F f) { return harem().initBehaviorsGearWithXml(f, "concubine/haremBehaviorsGear.xml"); }},
        {"concubine/haremBehaviorsMark.xml", [](F f) { return harem().initBehaviorsMarkWithXml(f, "concubine/haremBehaviorsMark.xml"); }},
        {"concubine/behaviorDamping.xml", [](F f) { return harem().initBehaviorDampingWithXml(f, "concubine/behaviorDamping.xml"); }},
        {"Harem/ConcubineCfg.xml", [](F f) { return ConcubineCfg::getInstance()->initBaseInfoWithXml(f, "Harem/ConcubineCfg.xml"); }},
        {"goods/haremPropBase.xml", [](F f) { return loadHaremProps(f); }},
        {"concubine/concubineQuestion.xml", [](F f) { return harem().initConductDialog_questionWithXml(f, "concubine/concubineQuestion.xml"); }},
        {"concubine/concubineAnswer.xml", [](F f) { return harem().initConduceDialog_answerWithXml(f, "concubine/concubineAnswer.xml"); }},
        {"concubine/concubineBegin.xml", [](F f) { return harem().initConduceDialog_beginWithXMl(f, "concubine/concubineBegin.xml"); }},
        {"concubine/concubineAnserOfProp.xml", [](F f) { return harem().initConduceDialog_usePropWithXml(f, "concubine/concubineAnserOfProp.xml"); }},
        {"CeShi_NB_Goods.xml", [](F f) { return CeShiCfg::getInstance()->initWithXMLFile(f, "CeShi_NB_Goods.xml"); }},
        {"guild/GuildCfgInfo.xml", [](F f) { return GuildCfg::getInstance()->initWithXMLFile(f, "guild/GuildCfgInfo.xml"); }},
        {"OnlineTimeRewardCfgInfo.xml", [](F f) { return newHand().initRewardInfoWithXml(f, "OnlineTimeRewardCfgInfo.xml"); }},
        {"role/RoleUpLevelCfgInfo.xml", [](F f) { return newHand().initRoleUpRewardWithXml(f, "role/RoleUpLevelCfgInfo.xml"); }},
        {"Guides_RoleRewardInfo.xml", [](F f) { return newHand().initGuidesExpInfoWithXml(f, "Guides_RoleRewardInfo.xml"); }},
        {"liLian/liLian.xml", [](F f) { return LiLianCfg::getInstance()->initDataWithXML(f, "liLian/liLian.xml"); }},
        {"role/payRewardCfginfo.xml", [](F f) { return ShouChongDataMgr::getInstance()->initDataWithXml(f, "role/payRewardCfginfo.xml"); }},
        {"role/payRewardCfginfo.xml", [](F f) { return LeiJiChongDataMgr::getInstance()->initDataWithXml(f, "role/payRewardCfginfo.xml"); }},
        {"role/payRewardCfginfo.xml", [](F f) { return DingChongDataMgr::getInstance()->initDataWithXml(f, "role/payRewardCfginfo.xml"); }},
        {"role/RMBEverdayBuyCfginfo.xml", [](F f) { return RiChongDataMgr::getInstance()->initDataWithXml(f, "role/RMBEverdayBuyCfginfo.xml"); }},
        {"config/serverConfig.xml", [](F f) { return ServerCfgXML::getInstance()->initDataWithXml(f, "config/serverConfig.xml"); }},
        {"chapter/chapterOpenCondition.xml", [](F f) {
            // The chapter table asks the campaign's open conditions whether a chapter's stars are reached.
            ChapterCfg::getInstance()->setStarCondition(
                [](int chapter) { return ChapterOpenConditionCfg::getInstance()->isStarOK_chapter(chapter); });
            // The condition is attached before this table is read, which works because the lambda
            // asks for the instance only when a chapter is checked. It belongs to ChapterCfg,
            // whose own row ran much earlier, so star checks made between the two rows can't rely
            // on it.
            return ChapterOpenConditionCfg::getInstance()->initDataWithXml(f, "chapter/chapterOpenCondition.xml");
        }},
        {"groupGift/groupGift.xml", [](F f) { return lvupCfg::getInstance()->initDataWithXml(f, "groupGift/groupGift.xml"); }},
        {"config/PlatformIdInfo.xml", [](F f) { return PlatformIdPreFixCfg::getInstance()->loadXML(f); }},
        {"announcementTip.xml", [](F f) { return AnnouncementTip::getInstance()->initWithXMLFile(f, "announcementTip.xml"); }},
    };
    // clang-format on
    return steps;
}

// The calls are listed by hand and nothing ties them to the rows of bootSteps(). A singleton used
// by a new row gets its call here as a separate edit.
void destroyBootTables() {
    // One call covers the tables reached through goods(). The concubine text callback needs no
    // extra care, because the harem prop step installs it again on each load.
    cscommon::csGoodsCfg::destroy();
    cscommon::csHeroCfg::destroy();
    // Separate from csHeroCfg, with its own table made from heroBase.xml, so destroying one does
    // not empty the other.
    cscommon::cHeroCfg::destroy();
    cscommon::cAiHeroCfg::destroy();
    cscommon::csRoleCfg::destroy();
    // The suit, synthesis and strengthen tables are singletons beside csGoodsCfg, not members of
    // it, and so need their own calls.
    cscommon::ZhuangBeiSuitInfo::destroy();
    cscommon::GoodsSynthesisCfg::destroy();
    cscommon::GoodsStrengthenCfg::destroy();
    SkillsCfg::destroy();
    // Two steps fill this one, the client_config folder and skillsOpenWithChapter.xml. Both are
    // marked Ignored, so it may be only partly filled after a load that succeeded.
    SkillClientDefMgr::destroy();
    BattleCfg::destroy();
    ChapterImgCfg::destroy();
    // The star condition is set on this instance by the chapterOpenCondition.xml step, so a reload
    // has to run that step again and not just chapters.xml.
    ChapterCfg::destroy();
    ResetAndCostCfg::destroy();
    // chapters.xml is parsed separately by ChapterCfg, XZChapterCfg, CardJFChapterCfg and
    // GuildCopyCfg, and each of the four keeps its own result.
    XZChapterCfg::destroy();
    XZTongGuanCfg::destroy();
    // Holds data from two steps, its chapters from chapters.xml and its suit information from
    // Card_JiaoFeiCfg.xml.
    CardJFChapterCfg::destroy();
    GuildCopyCfg::destroy();
    csTipsCfg::destroy();
    PveCaptureEliteCfg::destroy();
    PveCaptureNormalCfg::destroy();
    CeShiCfg::destroy();
    // This one, LeiJiChongDataMgr and DingChongDataMgr each read payRewardCfginfo.xml for
    // themselves; RiChongDataMgr has a file of its own.
    ShouChongDataMgr::destroy();
    LeiJiChongDataMgr::destroy();
    DingChongDataMgr::destroy();
    RiChongDataMgr::destroy();
    GuildCfg::destroy();
    // Covers both fief steps, the coffer table and the hero office table.
    FiefDataManager::destroy();
    FettersCfg::destroy();
    // Gathers four explore/ files: building data, building images, and the goods dropped by level
    // and by mission.
    DisBuildCfg::destroy();
    DiscoveryCfg::destroy();
    LiLianCfg::destroy();
    lvupCfg::destroy();
    BarrageMgr::destroy();
    // The five card battle singletons from here on are the ones loaded through withCardFiles().
    // The reader needs no reset at this point, since it is cleared after each of those steps.
    Card_SkillDefManager::destroy();
    CardSkillUIDefMgr::destroy();
    CardBuffUIDefMgr::destroy();
    CardFormatPosCfg::destroy();
    CardHeroSkillCfg::destroy();
}
