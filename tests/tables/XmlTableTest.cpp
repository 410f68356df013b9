/*
 * Runs the XML table reader over small documents, either parsed from a string or written to a
 * temporary folder and opened through search folders. Reading is forgiving: an absent element or
 * attribute gives an invalid row or the caller's default. A value of the wrong type also gives the
 * default, but it leaves an error on the table. That error carries file, line and reason and shows
 * up in ok(), error() and finish(), so values have to be read before the table is asked how it
 * went.
 */
#include "cscommon/table/XmlTable.h"
#include "cscommon/Log.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>

using cscommon::FolderFiles;
using cscommon::XmlRow;
using cscommon::XmlTable;

namespace {

// A throwaway asset folder with a "config" search folder, like the baked one.
class TableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture don't read each other's
        // files.
        _root = std::filesystem::temp_directory_path() /
                ("kv_tables_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "config" / "shop");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }
    // Names are relative to the root, so they spell out "config/" where open() leaves it to the
    // search folders. An ofstream makes no folders, hence the parents come first; binary mode
    // keeps "\n" as one byte on every platform.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((_root / name).parent_path());
        std::ofstream(_root / name, std::ios::binary) << text;
    }
    FolderFiles files() const { return FolderFiles(_root, {"config", ""}); }
    std::filesystem::path _root;
};

} // namespace

TEST_F(TableFolder, ReadsRowsThroughSearchFolders) {
    write("config/shop/shop.xml",
          "<shop>\n<viptimes>\n<t vip=\"0\" times=\"3\"/>\n<t vip=\"1\"/>\n"
          "<t vip=\"2\" times=\"5\"/>\n<t vip=\"0\" times=\"9\"/>\n</viptimes>\n</shop>\n");
    XmlTable table = XmlTable::open(files(), "shop/shop.xml");
    std::map<int, int> times;
    // Asking for both attributes skips vip 1, which has no times. try_emplace keeps the first row
    // of a repeated key, so vip 0 stays 3 and the later 9 is dropped.
    for (const XmlRow row : table.require("viptimes").rows())
        if (row.has("vip", "times")) times.try_emplace(row.integer("vip"), row.integer("times"));
    EXPECT_TRUE(table.finish());
    EXPECT_EQ(times, (std::map<int, int>{{0, 3}, {2, 5}}));
    EXPECT_EQ(table.child("viptimes").rows("t").size(), 4u);
    // An invalid row can be asked for children and rows again, so callers may chain lookups
    // without checking each step.
    EXPECT_FALSE(table.child("nothing").child("deeper").valid());
    EXPECT_TRUE(table.child("nothing").rows().empty());
}

TEST(XmlTable, ConvertsTypesInTheCLocaleWhateverTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    std::string saved = previous ? previous : "C";
    // German writes the decimal point as a comma, so a locale-bound conversion would stop at the 1
    // of "1.5".
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may be absent; the reader must not care either way
    XmlTable table = XmlTable::parse("t.xml", R"(<r a="1.5" b=" -42 " c="+7" d="9000000000" e="1" f="false"
        g="3, 4,,5" h="x|y"/>)");
    XmlRow r = table.root();
    EXPECT_DOUBLE_EQ(r.number("a"), 1.5);
    EXPECT_FLOAT_EQ(r.real("a"), 1.5f);
    EXPECT_EQ(r.integer("b"), -42);
    EXPECT_EQ(r.integer("c"), 7);
    // 9000000000 is beyond a 32-bit int, whose largest value is 2147483647.
    EXPECT_EQ(r.integer64("d"), 9000000000LL);
    EXPECT_TRUE(r.flag("e"));
    // The default is true here, so false can only come from the attribute's text.
    EXPECT_FALSE(r.flag("f", true));
    // Blanks around an item are ignored and the empty item between two commas is dropped, leaving
    // three numbers.
    EXPECT_EQ(r.integers("g"), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(r.texts("h", '|'), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(r.integer("absent", 11), 11);
    EXPECT_EQ(r.text("absent", "dflt"), "dflt");
    EXPECT_TRUE(table.finish());
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(XmlTable, WrongTypeNamesFileLineAndAttributeAndFailsTheTable) {
    struct Case {
        const char* text;
        const char* attr;
    };
    for (const Case& c :
         {Case{"<r>\n<x n=\"12abc\"/>\n</r>", "n"}, Case{"<r>\n<x n=\"1.5\"/>\n</r>", "n"},
          Case{"<r>\n<x n=\"\"/>\n</r>", "n"}, Case{"<r>\n<x n=\"99999999999\"/>\n</r>", "n"}}) {
        XmlTable table = XmlTable::parse("hero/heroBase.xml", c.text);
        XmlRow x = table.child("x");
        // The conversion happens in this read, so the table has no error to show until it is done.
        EXPECT_EQ(x.integer(c.attr, -1), -1) << c.text;
        ASSERT_TRUE(table.error().has_value()) << c.text;
        EXPECT_EQ(table.error()->line, 2);
        EXPECT_NE(table.error()->text().find("hero/heroBase.xml:2:"), std::string::npos);
        EXPECT_NE(table.error()->reason.find("n"), std::string::npos);
    }
    XmlTable list = XmlTable::parse("l.xml", "<r a=\"1,two,3\" f=\"yes\"/>");
    // One bad item empties the whole list; 1 and 3 are not returned without it.
    EXPECT_TRUE(list.root().integers("a").empty());
    EXPECT_FALSE(list.ok());
    EXPECT_FALSE(XmlTable::parse("f.xml", "<r f=\"yes\"/>").root().flag("f"));
}

TEST_F(TableFolder, BrokenFilesFailWithReasonAndHaveNoRows) {
    struct Case {
        const char* name;
        int line;
        const char* reason;
    };
    write("config/cut.xml", "<a>\n<b x=\"1\"/>\n<b x=");
    write("config/empty.xml", "  \n");
    write("config/noroot.xml", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n");
    write("config/mismatch.xml", "<a>\n<b>\n</a>\n");
    for (const Case& c :
         {Case{"missing.xml", 0, "missing"}, Case{"cut.xml", 3, ""}, Case{"empty.xml", 0, "empty"},
          Case{"noroot.xml", 0, "root"}, Case{"mismatch.xml", 2, ""}, Case{"../config/cut.xml", 0, "leaves"},
          Case{"/etc/passwd", 0, "leaves"}}) {
        XmlTable table = XmlTable::open(files(), c.name);
        ASSERT_FALSE(table.ok()) << c.name;
        EXPECT_EQ(table.error()->file, c.name);
        EXPECT_EQ(table.error()->line, c.line) << c.name;
        EXPECT_NE(table.error()->reason.find(c.reason), std::string::npos) << table.error()->reason;
        EXPECT_FALSE(table.root().valid());
        EXPECT_TRUE(table.rows().empty());
        EXPECT_EQ(table.child("b").integer("x", 5), 5);
    }
}

TEST(XmlTable, MissingRequiredElementFailsAndFinishLogsIt) {
    std::vector<std::string> lines;
    cscommon::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    XmlTable table = XmlTable::parse("fastfighting/fastfighting.xml", "<f>\n<exp/>\n</f>");
    EXPECT_TRUE(table.require("exp").valid());
    EXPECT_FALSE(table.require("expByJYDType").valid());
    EXPECT_FALSE(table.finish());
    // The sink holds a reference to the local vector, so it must be taken out before the test
    // returns.
    cscommon::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fastfighting/fastfighting.xml:1: required element <expByJYDType>"),
              std::string::npos)
        << lines[0];
}

TEST(ContentFiles, SafeNames) {
    // Two dots are refused only as a whole path part, so "a..b.xml" passes while "a/.." does not.
    for (const char* good : {"a.xml", "hero/heroBase.xml", "a..b.xml", "./x.xml"})
        EXPECT_TRUE(cscommon::isSafeContentName(good)) << good;
    for (const char* bad : {"", "/abs.xml", "../up.xml", "a/../../b.xml", "a\\b.xml", "c:x.xml", "a/.."})
        EXPECT_FALSE(cscommon::isSafeContentName(bad)) << bad;
}
