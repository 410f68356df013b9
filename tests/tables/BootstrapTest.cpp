// A broken table stops the bootstrap at its own step and names file, line and reason; nothing crashes.
#include "cscommon/Log.h"
#include "cscommon/table/AssetFolders.h"
#include "data/BootSteps.h"
#include "data/GoodsBaseData.h"
#include "data/tables/CeShiCfg.h"
#include "data/tables/csTipsCfg.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// The baked starter content with some files replaced (or, with nullopt, removed).
class Overlay : public cscommon::ContentFiles {
public:
    // The base is held by reference, so it must outlive the overlay.
    Overlay(const cscommon::ContentFiles& base,
            std::map<std::string, std::optional<std::string>, std::less<>> files)
        : _base(base), _files(std::move(files)) {}
    // Goes through read, so a name mapped to nullopt counts as absent even when the base has the
    // file.
    bool exists(std::string_view name) const override { return read(name).has_value(); }
    // A name in the map is answered from the map alone; a nullopt there is returned as it is,
    // without falling back to the base.
    std::optional<std::string> read(std::string_view name) const override {
        auto it = _files.find(name);
        return it != _files.end() ? it->second : _base.read(name);
    }

private:
    const cscommon::ContentFiles& _base;
    std::map<std::string, std::optional<std::string>, std::less<>> _files;
};

cscommon::FolderFiles baked() {
    const char* dir = std::getenv("KV_ASSET_DIR");
    return cscommon::FolderFiles(dir && *dir ? dir : testsupport::assetDir(), cscommon::assetFolders());
}

struct BootRun {
    bool ok;
    // 0 after a full load, the number of the failing step after a failure, or -1 when no log line
    // named one.
    int step;
    std::vector<std::string> log;
};

// Clears the tables first, so nothing left by an earlier run can satisfy a check. After a success
// they stay loaded for the caller to query.
BootRun bootstrap(const cscommon::ContentFiles& files) {
    destroyBootTables();
    GoodsBaseData::destroy();
    BootRun run{};
    // The sink refers to the local run, so it is taken out before the function returns; a later
    // log line would otherwise write into a dead object.
    cscommon::setLogSink([&](std::string_view line) { run.log.emplace_back(line); });
    GoodsBaseData* data = GoodsBaseData::create(files);
    cscommon::setLogSink({});
    run.ok = data != nullptr;
    run.step = run.ok ? 0 : -1;
    // The marker "config step " is 12 characters long, so at + 12 is where the number starts, and
    // atoi stops after its digits. If several lines match, the last one counts.
    for (const std::string& line : run.log)
        if (auto at = line.find("config step ");
            at != std::string::npos && line.find("failed") != std::string::npos)
            run.step = std::atoi(line.c_str() + at + 12);
    return run;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// Must equal the number the log gives for the tips table, so renumbering the boot steps means
// changing it here.
constexpr int TipsStep = 64;

} // namespace

TEST(Bootstrap, ABrokenTipTableStopsAtItsStepAndNamesFileLineAndReason) {
    const cscommon::FolderFiles base = baked();
    struct Case {
        const char* what;
        std::optional<std::string> text;
        const char* expect;
    };
    for (const Case& c :
         {Case{"missing", std::nullopt, "tipsCfg.xml: the file is missing"},
          Case{"empty", std::string(""), "tipsCfg.xml: the file is empty"},
          Case{"cut", std::string("<tipsCfg>\n<tips begin=\"0\">\n<tip index=\"1\" va"), "tipsCfg.xml:3:"},
          Case{"wrongly typed", std::string("<tipsCfg>\n<tips begin=\"zero\"/>\n</tipsCfg>"),
               "tipsCfg.xml:2: attribute begin"}}) {
        Overlay files(base, {{"tipsCfg.xml", c.text}});
        BootRun run = bootstrap(files);
        EXPECT_FALSE(run.ok) << c.what;
        EXPECT_EQ(run.step, TipsStep) << c.what << "\n" << joined(run.log);
        EXPECT_NE(joined(run.log).find(c.expect), std::string::npos) << c.what << "\n" << joined(run.log);
        EXPECT_TRUE(CeShiCfg::getInstance()->getCeShiGoods().empty())
            << "a table after the failing step was read";
        EXPECT_EQ(GoodsBaseData::peekInstance(), nullptr);
    }
}

TEST(Bootstrap, AMissingSkillFolderDoesNotStopTheLoad) {
    const cscommon::FolderFiles base = baked();
    Overlay files(base, {{"skill/skills.xml", std::nullopt}});
    BootRun run = bootstrap(files);
    EXPECT_TRUE(run.ok) << joined(run.log);
    EXPECT_FALSE(CeShiCfg::getInstance()->getCeShiGoods().empty()) << "the tables after the skills were read";
    GoodsBaseData::destroy();
    destroyBootTables();
}

TEST(Bootstrap, EveryOwnTableMayBreakWithoutACrash) {
    const cscommon::FolderFiles base = baked();
    const char* broken[] = {"", "<x", "<r><q begin=\"1\" value=\"x\" max=\"y\" index=\"z\"/></r>"};
    for (const BootStep& step : bootSteps()) {
        if (!step.load) continue;
        std::string name = step.files;
        // files may list several names separated by commas, and only the first is broken. Without
        // a comma, find gives npos and substr keeps the whole name.
        name = name.substr(0, name.find(','));
        for (const char* text : broken) {
            Overlay files(base, {{name, std::string(text)}});
            BootRun run = bootstrap(files); // must not crash; some tables accept a root without rows
            // A failure must come from a numbered step: the -1 of an unnamed failure does not
            // pass.
            EXPECT_TRUE(run.ok || run.step > 0) << name;
        }
    }
    destroyBootTables();
}

TEST(Bootstrap, OwnTablesAnswerTheirLookups) {
    const cscommon::FolderFiles base = baked();
    Overlay files(base, {{"shop/shop.xml", std::string(R"(<shop><times><t value="1" money="5" yuanBao="7"/>
        <t value="3" money="9"/></times><viptimes/></shop>)")},
                         {"jjc/jjc.xml", std::string(R"(<jjc><TestLimit pinJie="1" star="2" level="3"/>
        <JJCLimit pinJie="4" star="5" level="6"/><JJCOpenTime><w beginTime="10:00" endTime="12:00"/></JJCOpenTime>
        <JJCStage><s value="1" levels="2"><l value="1" min="0" max="9"/></s></JJCStage></jjc>)")},
                         {"fastfighting/fastfighting.xml", std::string(R"(<f><maxHeroCount>
        <p posIdx="1" needLevel="1" needMoney="0"/><p posIdx="1" needLevel="9" needMoney="9"/></maxHeroCount>
        <exp timeUnit="2"/><expByJYDType timeUnit="60"/></f>)")}});
    BootRun run = bootstrap(files);
    ASSERT_TRUE(run.ok) << joined(run.log);
    // This reference is good only until the next bootstrap call, which destroys the instance
    // before loading again.
    GoodsBaseData& data = *GoodsBaseData::getInstance();
    EXPECT_TRUE(data.getMZSRRefreshCost(1)->isYuanBao);
    EXPECT_EQ(data.getMZSRRLostRefreshCost()->value, 3);
    // Two rows share posIdx 1: they count as one position, and the first row's needLevel is kept.
    EXPECT_EQ(data.getLianGongMaxHeroNum(), 1);
    EXPECT_EQ(data.getLianGongChangPosInfo(1)->needLevel, 1);
    EXPECT_EQ(data.getJJCScoreRangeOfStage({1, 1}), (std::pair<int, int>{0, 9}));
    EXPECT_EQ(data.getJJCScoreRangeOfStage({9, 9}), GoodsBaseData::UnknownScoreRange);
    EXPECT_EQ(data.getPWSStarLimit(), 2);
    EXPECT_EQ(data.getJJCLevelLimit(), 6);
    // Midnight of day 100, in seconds. Both ends of the opening time are exclusive: 10:00:00 is
    // closed, 10:00:01 open and 12:00:00 closed again.
    const std::int64_t day = 86400 * 100;
    for (auto [at, open] :
         {std::pair{10 * 3600 + 1, true}, std::pair{10 * 3600, false}, std::pair{12 * 3600, false}}) {
        data.timeJJC(day + at, day);
        EXPECT_EQ(data.isJJCOpen(), open) << at;
    }
    Overlay noPills(base, {{"fastfighting/fastfighting.xml", std::string("<f><maxHeroCount/><exp/></f>")}});
    EXPECT_FALSE(bootstrap(noPills).ok);
    GoodsBaseData::destroy();
    destroyBootTables();
}
