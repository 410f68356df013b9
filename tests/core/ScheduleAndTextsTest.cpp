/*
 * Exercises time-window callbacks, numbered texts and the login tables on small inputs built in
 * the test body. The clock test supplies device time through a lambda, so it alone decides what
 * time each tick sees. The table tests put XML strings into a map-backed file source, pass it to a
 * loader and query the result only after the load returned true. Rows that repeat a key or lack an
 * attribute are there on purpose, to pin down which entry wins and what a lookup then returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ChineseCfg.h"
#include "core/GloableSchedule.h"
#include "core/login/LoginTables.h"
#include "cscommon/table/ContentFiles.h"

namespace {

TEST(GloableSchedule, WindowsFireWhileTheServerTimeIsInsideThem) {
    GloableSchedule clock;
    long long device = 1000;
    clock.setDeviceClock([&] { return device; });
    // The device reads 1000 at this point, so the gap is 3600 seconds and a device time of 1002
    // must later count as 4602.
    clock.updateTimeStampOfServer(4600); // an hour ahead
    std::vector<long long> fired;
    char owner;
    char other;
    EXPECT_TRUE(clock.registe(4600, 4603, &owner, [&] { fired.push_back(clock.serverTime); }));
    // The owner's address is the key: a second registration under it is refused, and -1 must never
    // show up in the list.
    EXPECT_FALSE(clock.registe(4600, 4603, &owner, [&] { fired.push_back(-1); }));
    EXPECT_TRUE(clock.registe(4600, 4600, &other, [&] { fired.push_back(-2); })); // empty window: never
    // The ticks see 4600 to 4604. The end of a window is exclusive, so 4603 and 4604 add nothing.
    for (int tick = 0; tick < 5; ++tick) {
        clock.timer(1);
        ++device;
    }
    EXPECT_EQ(fired, (std::vector<long long>{4600, 4601, 4602}));
    clock.unregiste(&owner);
    // Once removed, the owner can register again, even for a window that has already passed.
    EXPECT_TRUE(clock.registe(4600, 4603, &owner, [] {}));
}

TEST(GloableSchedule, ACallbackMayRemoveItselfDuringTheTick) {
    GloableSchedule clock;
    clock.setDeviceClock([] { return 50; });
    int calls = 0;
    char a;
    char b;
    clock.registe(0, 100, &a, [&] {
        ++calls;
        clock.unregiste(&a);
    });
    clock.registe(0, 100, &b, [&] { ++calls; });
    clock.timer(1);
    clock.timer(1);
    // The first tick calls both, the second only b: removing a mid-tick must not make the loop
    // skip b.
    EXPECT_EQ(calls, 3);
}

class MemoryFiles : public cscommon::ContentFiles {
public:
    // The transparent comparator lets count and find take a string_view without building a string
    // first.
    std::map<std::string, std::string, std::less<>> files;
    bool exists(std::string_view name) const override { return files.count(name) > 0; }
    std::optional<std::string> read(std::string_view name) const override {
        const auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

TEST(ChineseCfg, IndicesReadLikeAtoiAndTheFirstEntryWins) {
    MemoryFiles files;
    files.files["a.xml"] = R"(<t><e index="12abc" value="twelve"/><e index="x" value="zero"/>)"
                           R"(<e index="5"/><e value="lonely"/><e index="12" value="again"/></t>)";
    files.files["b.xml"] = R"(<t><e index="12" value="replaced?"/><e index="13" value="thirteen"/></t>)";
    files.files["broken.xml"] = "<t><e index=";
    ChineseCfg texts;
    EXPECT_EQ(texts.getChinese(12), "");
    ASSERT_TRUE(texts.initWithXMLFile(files, "a.xml"));
    EXPECT_EQ(texts.getChinese(12), "twelve");
    EXPECT_EQ(texts.getChinese(0), "zero");
    EXPECT_EQ(texts.getChinese(5), "");
    // A second file adds to the texts already loaded: 13 is new, while 12 keeps its earlier value.
    ASSERT_TRUE(texts.initWithXMLFile(files, "b.xml"));
    EXPECT_EQ(texts.getChinese(12), "twelve");
    EXPECT_EQ(texts.getChinese(13), "thirteen");
    EXPECT_FALSE(texts.initWithXMLFile(files, "broken.xml"));
    EXPECT_FALSE(texts.initWithXMLFile(files, "missing.xml"));
}

} // namespace

namespace {

TEST(LoginTables, AnnouncementJoinsTheTextsWithTheirFirstMarkAsALineBreak) {
    MemoryFiles files;
    files.files["a.xml"] = R"(<r><huoDong><t value="one^~^two^~^three"/><t/></huoDong><gengXin/></r>)";
    AnnouncementTip tips;
    ASSERT_TRUE(tips.initWithXMLFile(files, "a.xml"));
    // Each entry ends with a line break, so the one without a value leaves just an empty line.
    // Later marks within a text stay as they are.
    EXPECT_EQ(tips.getShowStr(), "one\ntwo^~^three\n\n");
    EXPECT_FALSE(tips.initWithXMLFile(files, "missing.xml"));

    files.files["p.xml"] =
        R"(<r><platforminfo platformId="ch a" roleIdPreFix="x_" isShowLoginoutMessageBox="1"/>)"
        R"(<platforminfo platformId="ch a" roleIdPreFix="second"/></r>)";
    PlatformIdPreFixCfg channels;
    ASSERT_TRUE(channels.loadXML(files, "p.xml"));
    EXPECT_EQ(channels.getRolePlatformIdPreFix("ch a"), "x_");
    EXPECT_TRUE(channels.getPlatformIsShowLoginOutMsgBox("ch a"));
    EXPECT_FALSE(channels.checkPlatformId(""));
    EXPECT_EQ(channels.getRolePlatformIdPreFix("other"), "");
}

TEST(LoginTables, ThePlatformTypeIsTheFirstKnownAddressTheWebLoginNames) {
    // The addresses are static and outlive any one config, so the previous ones are kept here and
    // put back at the end.
    const ServerCfgXML::PlatformAddresses before = ServerCfgXML::platformAddresses();
    ServerCfgXML::setPlatformAddresses({"one.example", "two.example", "three.example"});
    const struct {
        const char* url;
        int type;
    } cases[] = {
        {"http://one.example/login.php", 1},
        {"http://two.example/login.php", 2},
        {"http://three.example/login.php", 3},
        {"http://three.example/one.example/login.php", 1}, // the first address is asked first
        {"http://elsewhere.example/login.php", 2},
    };
    MemoryFiles files;
    for (const auto& c : cases) {
        files.files["s.xml"] = std::string(R"(<r><webLoginIp value=")") + c.url + R"("/></r>)";
        // A fresh config for each case keeps the type found for one address from carrying over to
        // the next.
        ServerCfgXML config;
        ASSERT_TRUE(config.initDataWithXml(files, "s.xml"));
        EXPECT_EQ(config.getAimPlatformType(), c.type) << c.url;
    }
    ServerCfgXML::setPlatformAddresses(before);
}

} // namespace
