// The bootstrap over the baked starter content: it loads whole, every id one table gives for another exists,
// and every picture a table names is baked.
#include "battle/hud/barrage/BarrageMgr.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/view/CardSkillUIDef.h"
#include "cscommon/Log.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/role/csRoleCfg.h"
#include "cscommon/table/AssetFolders.h"
#include "cscommon/table/XmlTable.h"
#include "data/BootSteps.h"
#include "data/GoodsBaseData.h"
#include "data/tables/CeShiCfg.h"
#include "data/tables/ChapterTables.h"
#include "data/tables/PveCaptureCfg.h"
#include "data/tables/SkillsCfg.h"
#include "data/tables/csTipsCfg.h"
#include "features/home/GuidesCfg.h"
#include "support/SourceTree.h"
#include "ui/GameTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

using namespace cscommon;

namespace {

class StarterContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* dir = std::getenv("KV_ASSET_DIR");
        files = std::make_unique<FolderFiles>(dir && *dir ? dir : testsupport::assetDir(), assetFolders());
        destroyBootTables();
        setLogSink([](std::string_view line) { log.emplace_back(line); });
        loaded = GoodsBaseData::create(*files) != nullptr;
        setLogSink({});
    }
    static void TearDownTestSuite() {
        GoodsBaseData::destroy();
        destroyBootTables();
        files.reset();
    }

    // A hero id, or a sprite id that is a hero id followed by its shape digit.
    static bool isHero(std::string id) {
        const auto& heroes = csHeroCfg::getInstance()->heroBase;
        if (heroes.getHeroBaseInfo(id)) return true;
        if (!id.empty() && std::isdigit(static_cast<unsigned char>(id.back()))) id.pop_back();
        return heroes.getHeroBaseInfo(id) != nullptr;
    }
    static bool isGoods(std::string_view id) {
        return csGoodsCfg::getInstance()->getGoodsInfo(id) != nullptr;
    }
    static bool pictureBaked(std::string_view name) { return files->exists(name); }

    static inline std::unique_ptr<FolderFiles> files;
    static inline std::vector<std::string> log;
    static inline bool loaded = false;
};

} // namespace

TEST_F(StarterContent, TheWholeBootstrapLoads) {
    ASSERT_TRUE(loaded) << (log.empty() ? "" : log.back());
    for (const std::string& line : log)
        EXPECT_EQ(line.find("failed"), std::string::npos) << line;
    EXPECT_EQ(GoodsBaseData::getInstance()->lastRun().step, 0);
    // The tables of the card battle and of the bullet comments are the bootstrap's, not read on first use.
    EXPECT_NE(Card_SkillDefManager::getInstance()->getCardSkillDef("cjn_huXiao"), nullptr);
    EXPECT_NE(CardSkillUIDefMgr::getInstance()->getSkillDef("cjn_baTi_client"), nullptr);
    EXPECT_EQ(CardHeroSkillCfg::getInstance()->getActiveSkillById("guanYu").first, "cjn_tianXiangZhan");
    EXPECT_EQ(CardFormatPosCfg::getInstance()->getEnemyFormatPosInfo().size(), 6u);
    EXPECT_EQ(CardFormatPosCfg::getInstance()->getSelfFormatPosInfo().size(), 6u);
    EXPECT_FALSE(BarrageMgr::getInstance()->getColorModel().empty());
}

TEST_F(StarterContent, HeroesCoverEveryGradeAndEveryNamedId) {
    const auto& heroes = csHeroCfg::getInstance()->heroBase.all();
    EXPECT_GE(heroes.size(), 30u);
    std::set<int> grades;
    for (const auto& [id, hero] : heroes)
        grades.insert(hero.pinJie);
    EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5, 6}));
    for (const char* id : {"zhangChunHua", "daQiao", "sunCe", "liuBei", "zhangJiao", "huangJinXiaoZei",
                           "huangJinNvBingA", "chunYuQiong", "guanHai", "gaoShun", "diaoChan"})
        EXPECT_TRUE(heroes.contains(id)) << id;
    const auto& skills = SkillsCfg::getInstance()->base;
    for (const auto& [id, hero] : heroes) {
        EXPECT_NE(cHeroCfg::getInstance()->heroBase.getHeroName(id), "") << id;
        for (const std::string& skill : {hero.activeSkill, hero.passiveSkill})
            EXPECT_NE(skills.getSkillBaseInfo(skill), nullptr) << id << " names " << skill;
        EXPECT_NE(skills.getSkillType(hero.activeSkill), SkillPassive) << id;
        EXPECT_TRUE(isGoods("hs_" + id)) << "no soul stone for " << id;
        EXPECT_NE(cHeroCfg::getInstance()->powerExtra.getHeroPowerExtra(id + "1"),
                  cHeroPowerExtraCfg::UnknownPower);
    }
    EXPECT_FALSE(skills.getSkillDesc("jn_qingLongZhan", 10).empty());
    for (const auto& [id, skill] : skills.all())
        EXPECT_TRUE(isGoods("js_" + id.substr(3))) << "no book for " << id;
}

TEST_F(StarterContent, EveryGoodsIdOneTableGivesExists) {
    // The fixed ids the code asks for.
    for (int kind : {0, 1, 2, 3})
        EXPECT_TRUE(isGoods(csGoodsCfg::getJingYanDanId(kind))) << kind;
    for (int kind : {0, 1, 2, 10})
        EXPECT_TRUE(isGoods(csGoodsCfg::getBloodBagId(kind))) << kind;
    for (int kind : {0, 1, 2})
        EXPECT_TRUE(isGoods(csGoodsCfg::getTreasureMapId(kind))) << kind;
    for (const char* id :
         {"dj_qiangHuaL", "dj_qiangHuaM", "dj_qiangHuaS", "dj_qiangHuaB", "dj_saoDang", "hs_tongYong",
          "zb_cangYunXuanTieKui_JiuYuan", "zb_fuTuYeHuo_BeiShui", "zb_yaoWuZhongJia_BaWang"})
        EXPECT_TRUE(isGoods(id)) << id;

    for (const auto& [id, suit] : ZhuangBeiSuitInfo::getInstance()->all())
        for (const std::string& piece : suit.equipIds)
            EXPECT_TRUE(isGoods(piece)) << "suit " << id << ": " << piece;
    for (const auto& [id, recipe] : GoodsSynthesisCfg::getInstance()->getSynthesisBaseData()) {
        EXPECT_TRUE(isGoods(id)) << id;
        for (const auto& [material, count] : recipe.materials)
            EXPECT_TRUE(isGoods(material)) << id << ": " << material;
    }
    EXPECT_TRUE(isGoods("hs_maJu"));
    EXPECT_EQ(csGoodsCfg::getInstance()->generalSoulStones().getGoodsInfo("hs_maJu"), nullptr);
    for (const auto& [order, id] : GoodsBaseData::getInstance()->getLianGongDanIds()) {
        EXPECT_TRUE(isGoods(id)) << id;
        EXPECT_GT(GoodsBaseData::getInstance()->getLianGongDanExpById(id), 0) << id;
    }
    for (int grade = 1; grade <= 6; ++grade) {
        EXPECT_TRUE(isGoods(csGoodsCfg::getInstance()->horses().getHorseId(grade)))
            << "horse of grade " << grade;
        // Each grade's general stone is the one that stands in for a hero's; the stable's stone is none.
        EXPECT_EQ(csGoodsCfg::getInstance()->generalSoulStones().getGenHunShiId(grade),
                  grade == 1 ? "hs_tongYong" : "hs_tongYong" + std::to_string(grade));
        ASSERT_NE(GoodsStrengthenCfg::getInstance()->getNeed(grade, 1), nullptr) << grade;
        for (const std::string& stone : GoodsStrengthenCfg::getInstance()->getNeed(grade, 1)->stoneIds)
            EXPECT_TRUE(csGoodsCfg::isGoodsQiangHuaShi(stone)) << stone;
    }
    for (const auto& [key, amount] : CeShiCfg::getInstance()->getCeShiGoods()) {
        if (key == CeShiCfg::RealMoneyKey) continue;
        const bool hero = key.starts_with(CeShiCfg::HeroPrefix);
        EXPECT_TRUE(hero ? isHero(key.substr(CeShiCfg::HeroPrefix.size())) : isGoods(key)) << key;
    }
    for (const auto& [range, info] : XZTongGuanCfg::getInstance()->all())
        for (const auto& [id, drop] : info.drops)
            EXPECT_TRUE(isGoods(id)) << id;
    // Every slot has equipment.
    std::set<int> slots;
    for (const auto& [id, info] : csGoodsCfg::getInstance()->equipment().all())
        slots.insert(info.slot);
    EXPECT_EQ(slots, (std::set<int>{EquipWeapon, EquipClothes, EquipMount, EquipHelmet, EquipBelt}));
}

TEST_F(StarterContent, EveryHeroIdOneTableGivesExists) {
    for (const auto& [index, id] : csRoleCfg::getInstance()->base.formation)
        EXPECT_TRUE(isHero(id)) << id;
    for (const auto& [id, info] : PveCaptureNormalCfg::getInstance()->heroes())
        EXPECT_TRUE(isHero(id)) << id;
    for (const auto& [id, info] : PveCaptureEliteCfg::getInstance()->heroes())
        EXPECT_TRUE(isHero(id)) << id;
    for (const ChapterMap* chapters :
         {&ChapterCfg::getInstance()->chapters(), &XZChapterCfg::getInstance()->chapters()})
        for (const auto& [seq, chapter] : *chapters)
            if (!chapter.boss.empty()) {
                EXPECT_TRUE(isHero(chapter.boss)) << "chapter " << seq << ": " << chapter.boss;
            }
    // The sandbox's new role and the stages' drops and enemies name goods and heroes too.
    XmlTable newRole = XmlTable::open(*files, "config/newRole.xml");
    for (const XmlRow row : newRole.rows("hero"))
        EXPECT_TRUE(isHero(row.text("id"))) << row.text("id");
    for (const XmlRow row : newRole.rows("goods"))
        EXPECT_TRUE(isGoods(row.view("id"))) << row.text("id");
    for (const auto& [seq, chapter] : ChapterCfg::getInstance()->chapters()) {
        for (const auto& [m, mission] : chapter.missions) {
            XmlTable stage = XmlTable::open(*files, "chapter/" + mission.xml);
            ASSERT_TRUE(stage.ok()) << stage.error()->text();
            for (const char* gains : {"diaoluo", "firstPass"})
                for (const XmlRow g : stage.child(gains).rows())
                    EXPECT_TRUE(isGoods(g.view("id"))) << mission.xml;
            for (const XmlRow scene : stage.child("scenes").rows())
                for (const XmlRow enemy : scene.child("enemys").rows())
                    EXPECT_TRUE(isHero(enemy.text("id"))) << mission.xml << ": " << enemy.text("id");
        }
    }
}

TEST_F(StarterContent, EveryPictureATableNamesIsBaked) {
    // Every hero has its head, card, soul-stone and bead pictures, and a figure (with its shadow) for
    // every shape his grade allows: the hero lists, the blood battle, the tollgates and the victory
    // page name them by GameTools, with the shape the server gives (a hero's first shape is 1).
    const auto& heroTables = *csHeroCfg::getInstance();
    for (const auto& [id, hero] : heroTables.heroBase.all()) {
        for (const std::string& picture : {GameTools::getHeroHeaderName(id, 1), "card_" + id + ".png",
                                           GameTools::getSoulStoneSpriteName(id), "tb_" + id + ".png"})
            EXPECT_TRUE(pictureBaked(picture)) << picture;
        const int shapes = std::max(1, heroTables.advance.getMaxShape(heroTables.heroBase.getHeroPinJie(id)));
        for (int shape = 1; shape <= shapes; ++shape)
            for (const std::string& picture :
                 {GameTools::getHeroShapeSpriteName(id, shape), GameTools::getHeroBlackSpriteName(id, shape)})
                EXPECT_TRUE(pictureBaked(picture))
                    << picture << " (grade " << heroTables.heroBase.getHeroPinJie(id) << ")";
    }
    // Every goods item has its icon under its id.
    const auto& goods = *csGoodsCfg::getInstance();
    for (const auto* kind : {&goods.props().all(), &goods.materials().all(), &goods.soulStones().all(),
                             &goods.skillBooks().all(), &goods.equipment().all()})
        for (const auto& [id, item] : *kind)
            EXPECT_TRUE(pictureBaked(id + ".png")) << "goods " << id;
    // Every scene of every stage, campaign and bandit camps, is fought on its own backdrop ("<bgImage>.jpg",
    // for the card battle and the field alike).
    for (const ChapterMap* chapters :
         {&ChapterCfg::getInstance()->chapters(), &XZChapterCfg::getInstance()->chapters()})
        for (const auto& [seq, chapter] : *chapters)
            for (const auto& [m, mission] : chapter.missions) {
                XmlTable stage = XmlTable::open(*files, "chapter/" + mission.xml);
                if (!stage.ok()) continue; // the stage files' own test names it
                for (const XmlRow scene : stage.child("scenes").rows()) {
                    const std::string backdrop = scene.text("bgImage");
                    if (!backdrop.empty()) {
                        EXPECT_TRUE(pictureBaked(backdrop + ".jpg")) << mission.xml << ": " << backdrop;
                    }
                }
            }
    for (const auto& [id, picture] : SkillsCfg::getInstance()->statePics.all())
        EXPECT_TRUE(pictureBaked(picture)) << id << ": " << picture;
    for (int stage = 1; GoodsBaseData::getInstance()->getJJCStageLevel(stage) > 0; ++stage) {
        EXPECT_TRUE(pictureBaked(GoodsBaseData::getInstance()->getJJCStagePic(stage))) << stage;
        EXPECT_TRUE(pictureBaked(GoodsBaseData::getInstance()->getJJCStageNamePic(stage))) << stage;
    }
    // A new role starts with a head of its own, for either sex: the town's header and the battle
    // dialogues show it.
    XmlTable newRole = XmlTable::open(*files, "config/newRole.xml");
    for (const char* attr : {"headIcon", "headIconMan"}) {
        const std::string head(newRole.root().text(attr));
        EXPECT_TRUE(!head.empty() && pictureBaked(head)) << attr << " '" << head << "'";
    }
}

TEST_F(StarterContent, LevelsRunToSixty) {
    const auto& levels = csRoleCfg::getInstance()->levelExp.levels;
    ASSERT_EQ(levels.size(), 60u);
    // Each level starts at a total experience above the last one's; level 1 starts at 0.
    int previous = -1;
    for (const auto& [level, exp] : levels) {
        EXPECT_GT(exp, previous) << level;
        previous = exp;
        EXPECT_GE(csHeroCfg::getInstance()->levelExp.getHeroExp(level), 0) << level;
        EXPECT_GT(csRoleCfg::getInstance()->manual.getMaxManual(level), 0) << level;
        EXPECT_NE(cAiHeroCfg::getInstance()->aiBase.getAiBaseAttrib(level).data.gong.value, 0.f) << level;
    }
    EXPECT_FALSE(csTipsCfg::getInstance()->all().empty());
}

// A guide over the town gives the town its taps back through the window's callback, and 108, 170 and 174
// lead on through theirs: a delayed step drops that callback, and a step without a target never runs it.
TEST_F(StarterContent, GuidesThatLeadOnThroughTheirWindowNeitherWaitNorEndWithoutATarget) {
    for (int id : {111, 112, 113, 116, 123, 500, 520, 540, 560, 580, 600, 620, 640, 108, 170, 174}) {
        const std::vector<GInfo> steps = GuidesCfg::getInstance()->getGuideInfoByIndex(id);
        ASSERT_FALSE(steps.empty()) << id;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_NE(steps[i].nodeTag, -1) << id << " step " << i;
            if (i + 1 < steps.size()) {
                EXPECT_LT(steps[i].delayTime, 0) << id << " step " << i;
            }
        }
    }
}
