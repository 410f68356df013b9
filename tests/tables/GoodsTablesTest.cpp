/*
 * Checks the tables behind goods, equipment, recipes and horses, each loaded from XML texts held
 * in memory. The first tests cover the catalogue, which picks a table by the id's prefix and
 * answers name, grade and price from it; the later ones load the equipment and horse tables on
 * their own. Many inputs leave out an attribute or repeat an id, because the loaders differ in
 * what they do then: drop the row, stop reading or fail. Lookups that return a pointer give null
 * for an unknown key, so callers must test it.
 */
#include "cscommon/goods/csGoodsCfg.h"
#include "support/MemoryFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace cscommon;
using testsupport::MemoryFiles;

TEST(GoodsTables, KindFromPrefix) {
    struct Case {
        const char* id;
        GoodsType type;
    };
    // The prefix is matched without regard to case and needs no underscore, but something must
    // follow it: "zb" alone has no kind.
    for (const Case& c :
         {Case{"ZBsword", GoodsEquipment}, Case{"zb", GoodsNone}, Case{"xs1", GoodsConcubineItem},
          Case{"hs_guanYu", GoodsSoulStone}, Case{"dj_x", GoodsProp}, Case{"cl_x", GoodsMaterial},
          Case{"js_x", GoodsSkillBook}, Case{"qq_x", GoodsNone}, Case{"", GoodsNone}})
        EXPECT_EQ(csGoodsCfg::getGoodsTypeByGoodsId(c.id), c.type) << c.id;
    // The type must match as a whole: "kuangshi" begins with the same letters and still gives 0.
    EXPECT_EQ(csGoodsCfg::getMaterialTypeByTypeId("KUANG"), 9);
    EXPECT_EQ(csGoodsCfg::getMaterialTypeByTypeId("kuangshi"), 0);
    EXPECT_EQ(csGoodsCfg::getBloodBagId(3), "");
    EXPECT_EQ(csGoodsCfg::getBloodBagId(10), "dj_xuePing");
}

TEST(GoodsTables, CatalogueByKindAndGeneralStones) {
    MemoryFiles files{
        {"goods/hunShiTongYong.xml", R"(<r><i id="hs_tongYong3" pinJie="3" name="Common Soul"/>
                                       <i id="hs_tongYong2" pinJie="2" name="Lesser Soul"/></r>)"},
        {"goods/daoJuBase.xml", R"(<r><i id="dj_a" name="A" pinJie="2" effectVal="40" useFor="1"/>
                                   <i id="dj_a" name="dup" pinJie="9"/></r>)"},
        {"goods/haremPropBase.xml", R"(<r><node id="xs_p1" price="5" isAcer="1"/>
              <node id="xs_p2" type="3" addH_bottom="1" addH_top="2" addM="3" addT="0.5"/></r>)"},
    };
    csGoodsCfg cfg;
    // The general stones are also entered in the soul-stone table passed here, which is how the
    // catalogue finds them by id. Their own table only maps a grade to an id.
    ASSERT_TRUE(cfg.generalSoulStones().initWithXMLFile(files, "goods/hunShiTongYong.xml", cfg.soulStones()));
    ASSERT_TRUE(cfg.props().initWithXMLFile(files, "goods/daoJuBase.xml"));
    ASSERT_TRUE(cfg.haremProps().initWithXmlFile(files, "goods/haremPropBase.xml"));
    EXPECT_EQ(cfg.getGoodsPinJie("hs_tongYong3"), 3); // found through the soul-stone table
    EXPECT_EQ(cfg.generalSoulStones().getGenHunShiId(3), "hs_tongYong3");
    EXPECT_EQ(cfg.generalSoulStones().getGenHunShiId(6), "");
    EXPECT_EQ(cfg.getGoodsName("dj_a"), "A"); // the first record of an id wins
    EXPECT_EQ(cfg.getGoodsEffect("dj_a"), 40);
    EXPECT_EQ(cfg.getGoodsPriceOfCopper("dj_unknown"), 0);
    EXPECT_EQ(cfg.getGoodsInfo("xs_p1"), nullptr); // harem props are not backpack goods
    // The two harem rows are of different sorts: xs_p1, with a price, has a simple record, while
    // xs_p2, with a type and bonuses, is found through getGoodsInfo.
    EXPECT_NE(cfg.haremProps().getSimplePropInfo("xs_p1"), nullptr);
    EXPECT_EQ(cfg.haremProps().getSimplePropInfo("xs_p2"), nullptr);
    EXPECT_FLOAT_EQ(cfg.haremProps().getGoodsInfo("xs_p2")->addT, 0.5f);
    EXPECT_FALSE(cfg.props().initWithXMLFile(files, "goods/missing.xml"));

    // Concubine items are named by the harem from the concubine key and the last digit.
    EXPECT_EQ(cfg.getGoodsName("xs_diaoChan_3"), ""); // no namer installed
    // For xs_diaoChan_3 the namer gets the key diaoChan and the number 3, and without a final
    // digit the number is 0. The id "xs_" has no key, so the namer is not called: it would have
    // returned ":0".
    cfg.setConcubineItemText([](std::string_view key, int n, bool desc) {
        return std::string(key) + ":" + std::to_string(n) + (desc ? "d" : "");
    });
    EXPECT_EQ(cfg.getGoodsName("xs_diaoChan_3"), "diaoChan:3");
    EXPECT_EQ(cfg.getGoodsDesc("xs_diaoChan"), "diaoChan:0d");
    EXPECT_EQ(cfg.getGoodsName("xs_"), "");
}

TEST(GoodsTables, TheSoulStonesBuyPriceFileIsOptional) {
    const char* stones = R"(<r><i id="hs_guanYu" pinJie="4"/></r>)";
    struct Case {
        const char* what;
        std::optional<std::string> buySoul;
        int price;
    };
    // The price file only adds a price. Whether it is absent, broken or without a buy row, the
    // price is 0, the load succeeds and the stones are kept.
    for (const Case& c : {Case{"absent", std::nullopt, 0}, Case{"given", R"(<r><buy value="35"/></r>)", 35},
                          Case{"broken", "<r><buy value=", 0}, Case{"no buy row", "<r/>", 0}}) {
        MemoryFiles files{{"goods/hunShiBase.xml", stones}};
        // The loader looks for this name by itself; leaving it out of the map is what makes the
        // file absent.
        if (c.buySoul) files.files["hero/buySoul.xml"] = *c.buySoul;
        csSoulStoneCfg cfg;
        EXPECT_TRUE(cfg.initWithXMLFile(files, "goods/hunShiBase.xml")) << c.what;
        EXPECT_EQ(cfg.buyPrice(), c.price) << c.what;
        EXPECT_NE(cfg.getGoodsInfo("hs_guanYu"), nullptr) << c.what;
    }
}

TEST(EquipmentTables, SlotsSuitsStrengthAndRecipes) {
    MemoryFiles files{
        {"eq.xml", R"(<r><e id="zb_a" xingJi="2" dengJi="10" weiZhi="5" zhiYe="2" fang="4.5" zhuanMin="0.2"/>
                     <e id="zb_b" xingJi="2" weiZhi="7" zhiYe="1"/><e id="zb_c" xingJi="2" zhiYe="1"/></r>)"},
        {"suit.xml", R"(<r><skip suitid="1"/><head suitid="301" equipid_1_str="zb_a" equipid_2_str="">
                         <type desc="Two pieces"/><x desc="Four pieces"/></head><s suitid="302"/></r>)"},
        {"power.xml", R"(<r><equipMaxUpPowerTime time="40"/>
            <equipQuality quality="1"><info prowerTime="1" upLevelExp="10" gameMoney="100"/></equipQuality>
            <equipQuality quality="2"><info prowerTime="1" upLevelExp="20" gameMoney="200"/></equipQuality>
            <other/><equipQuality quality="3"><info prowerTime="1" upLevelExp="30" gameMoney="300"/></equipQuality>
            <equipExp equipLevel="10"><node quality="1" exp="5"/></equipExp></r>)"},
        {"base.xml",
         R"(<r><equipPower maxPowerTime="9"/><equip id="zb_a" mainprotype="1" mainupgrudstage="1.5"
            equipPowerMoney="7" standardVal="10" quality_1_Down="0.5" quality_5_Up="2"/></r>)"},
        {"badbase.xml", R"(<r><equipPower maxPowerTime="9"/><equip id="zb_a"/></r>)"},
        {"stone.xml", R"(<r><zhuangBeiJie2QiangHuaShi><l level="1"><s id="dj_qiangHuaS"/></l><l level="9"/>
            </zhuangBeiJie2QiangHuaShi><qiangHuaOdds><o value="1"><qiangHuaLevel stoneCount="2" lostOdds="0.1"/>
            <qiangHuaLevel stoneCount="3"/></o></qiangHuaOdds></r>)"},
        {"heCheng.xml",
         R"(<r><heCheng id="zb_a" price="50"><m id="cl_x" Count="3"/><m id="cl_y"/></heCheng></r>)"},
    };
    csEquipmentCfg eq;
    ASSERT_TRUE(eq.initWithXMLFile(files, "eq.xml"));
    EXPECT_EQ(eq.getEquipType("zb_a"), EquipMount);
    // weiZhi 5 is the mount slot; 7 is no known slot and gives EquipNone.
    EXPECT_EQ(eq.getEquipType("zb_b"), EquipNone);
    EXPECT_EQ(eq.getGoodsInfo("zb_c"), nullptr); // no weiZhi
    EXPECT_EQ(eq.getEquipHeroType("zb_a"), AttribFang);
    EXPECT_FLOAT_EQ(eq.getEquipEffect("zb_a")[csEquimentEffect::Zhuan], 0.2f);
    // The search goes by slot, main attribute and star: zhiYe 2 stands for AttribFang, and the
    // last argument is xingJi, not the dengJi of 10.
    EXPECT_EQ(eq.getEquipment(EquipMount, AttribFang, 2), eq.getGoodsInfo("zb_a"));

    ZhuangBeiSuitInfo suits;
    ASSERT_TRUE(suits.initWithXMLFile(files, "suit.xml"));
    EXPECT_EQ(suits.getSuitInfoById(1).suitid, 0); // before "head"
    // Reading starts at the head element and then takes the siblings whatever their tag, so s is
    // read as suit 302 while skip is not. An unknown id gives a record with suitid 0.
    EXPECT_EQ(suits.getSuitInfoByEquipId("zb_a").suitid, 301);
    // The empty second equipment id is left out. The descriptions go by position, so the x element
    // supplies desc2.
    EXPECT_EQ(suits.getSuitInfoById(301).equipIds.size(), 1u);
    EXPECT_EQ(suits.getSuitInfoById(301).desc2, "Four pieces");
    // Level 37 brings back both suits, 301 and 302.
    auto band = suits.getSuitInfoByEquipLevel(37);
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(band[1].suitid, 302);

    EquipStrengthenCfgNew power;
    ASSERT_TRUE(power.initWithXMLFile(files, "power.xml"));
    EXPECT_EQ(power.getCostExp(2, 1), 20);
    EXPECT_EQ(power.getCostMoney(3, 1), -1); // the run stopped at <other>
    // The stop ends only the run of equipQuality rows; equipExp, further down, is still read.
    EXPECT_EQ(power.getRestExp(10, 1), 5);

    GoodsStrengthenCfg stones;
    // An equipment row with nothing but its id fails this load, unlike the equipment table, which
    // skips an incomplete row.
    EXPECT_FALSE(GoodsStrengthenCfg().load(files, "badbase.xml", "stone.xml"));
    ASSERT_TRUE(stones.load(files, "base.xml", "stone.xml"));
    // The range is standardVal times the lowest and the highest quality factor: 10 * 0.5 = 5 and
    // 10 * 2 = 20. An unknown id gives -1 for both, which no caller should take for a range.
    EXPECT_EQ(stones.getEquipAttrRundomByStrId("zb_a"), (std::pair<float, float>{5, 20}));
    EXPECT_EQ(stones.getEquipAttrRundomByStrId("zb_x"), (std::pair<float, float>{-1, -1}));
    ASSERT_NE(stones.getNeed(1, 2), nullptr);
    // The strength level is the row's position, counted from 1, so 2 is the row with three stones;
    // its missing lostOdds does not drop it. The stone ids come from the other section, by
    // equipment level.
    EXPECT_EQ(stones.getNeed(1, 2)->stoneCount, 3);
    EXPECT_EQ(stones.getNeed(1, 2)->stoneIds, std::vector<std::string>{"dj_qiangHuaS"});
    EXPECT_EQ(stones.getNeed(0, 1), nullptr);
    EXPECT_EQ(stones.getNeed(7, 1), nullptr);
    EXPECT_EQ(stones.getNeed(1, 3), nullptr);

    GoodsSynthesisCfg recipes;
    ASSERT_TRUE(recipes.initWithXMLFile(files, "heCheng.xml"));
    // cl_y has no Count, so it does not become part of the recipe.
    EXPECT_EQ(recipes.getSynthesisInfo("zb_a")->materials, (std::map<std::string, int>{{"cl_x", 3}}));
}

TEST(HorseTables, RefinesCountOnlyCompleteEntries) {
    MemoryFiles files{
        {"wash.xml", R"(<r><wash><g pinjie="3"><c type="0" value="10"/><c type="1"/>
        <c type="1" value="20"/><c type="2" value="30"/></g></wash></r>)"},
        {"horse.xml", R"(<r><h pinJie="4" liMax="9" liMin="1" zhuanMax="5" zhuanMin="2"/></r>)"}};
    csHorseCfg horses;
    ASSERT_TRUE(horses.initRefineWithXMLFile(files, "wash.xml"));
    ASSERT_TRUE(horses.initAttrWithXMLFile(files, "horse.xml"));
    // The second row has no value and takes no number, so three refines remain and the second
    // costs 20.
    EXPECT_EQ(horses.getMaxRefineTimes(3), 3);
    EXPECT_EQ(horses.getHorseRefineCost(3, 2)->value, 20);
    EXPECT_EQ(horses.getHorseRefineCost(3, 1)->type, MoneyCopper);
    // Past the last row the cost stays at the last one, so refine 7 still costs 30. Counting
    // starts at 1, and 0 gives null.
    EXPECT_EQ(horses.getHorseRefineCost(3, 7)->value, 30);
    EXPECT_EQ(horses.getHorseRefineCost(3, 0), nullptr);
    // A horse without a name keeps its record and reads as an empty name.
    EXPECT_EQ(horses.getHorseName(4), "");
    EXPECT_EQ(horses.getHorseBaseInfo(4)->liMax, 9);
    EXPECT_FALSE(csHorseCfg().initRefineWithXMLFile(files, "horse.xml")); // no <wash>
}
