// Layout files are parsed once and built many times; a changed, moved or broken file is read again.
#include "EngineFixture.h"

#include "engine/anim/EffectLoader.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutCache.h"
#include "engine/layout/LayoutLoader.h"

#include <filesystem>
#include <fstream>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The name goes in unescaped, so it must hold no quote, ampersand or angle bracket. Its length
// sets the file's size, which the change test relies on: "longer new" and "longer NEW" give files
// of equal size, while "old" gives one 7 bytes shorter.
std::string layoutNamed(const std::string& name) {
    return "<layout width=\"100\" height=\"50\"><node name=\"" + name + "\" x=\"1\" y=\"2\"/></layout>";
}

class LayoutCacheTest : public engtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kv-layout-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        FileUtils::getInstance()->reset(dir);
        // The cache is shared by the whole process, so entries from an earlier test must go before
        // this one counts sizes and parses.
        LayoutCache::get().clear();
    }
    void TearDown() override {
        LayoutCache::get().clear();
        FileUtils::getInstance()->reset(dir);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        // A name such as "ui/a.csb" needs its folder first; for a bare name the parent is dir
        // itself and nothing is made.
        fs::create_directories((fs::path(dir) / name).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the next load looks at it.
        std::ofstream(fs::path(dir) / name) << text;
    }
    // The name of the first node of a load, or "" when nothing loaded.
    static std::string firstName(const std::string& file) {
        // The tree lives only as long as this call, so the name is returned by value. A tree
        // without children also gives "", the same as a failed load.
        Ptr<Node> tree = LayoutLoader::load(file);
        return tree && !tree->getChildren().empty() ? tree->getChildren().front()->getName() : "";
    }
    std::string dir;
};

TEST_F(LayoutCacheTest, AFileIsParsedOnceAndEveryLoadIsAFreshTree) {
    write("ui/a.csb", layoutNamed("first"));
    // The counter is compared as a difference, so parses made by earlier tests do not matter.
    const auto before = LayoutCache::get().parses();
    Ptr<Node> one = LayoutLoader::load("ui/a.csb");
    Ptr<Node> two = LayoutLoader::load("ui/a.csb");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(LayoutCache::get().parses() - before, 1u);
    EXPECT_NE(one.get(), two.get());
    // If both trees held the same child, the new name would show through the second tree as well.
    one->getChildren().front()->setName("renamed");
    EXPECT_EQ(two->getChildren().front()->getName(), "first") << "instances share no nodes";
    EXPECT_EQ(firstName("ui/a.csb"), "first") << "building does not change the kept document";
    EXPECT_EQ(two->getContentSize(), (Size{100, 50}));
}

TEST_F(LayoutCacheTest, AnEffectReadsItsFileOnceForLayoutTimelineAndKind) {
    write("fx/burst.csb", "<layout width=\"10\" height=\"10\"><node name=\"glow\"/>"
                          "<timeline frames=\"10\" speed=\"1\"></timeline></layout>");
    const auto before = LayoutCache::get().parses();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(EffectLoader::load("fx/burst.csb"));
    // Three loads, each wanting several things from the file, still add up to one parse.
    EXPECT_EQ(LayoutCache::get().parses() - before, 1u);
}

TEST_F(LayoutCacheTest, AChangedFileOrAnotherPlaceForTheNameIsReadAgain) {
    write("a.csb", layoutNamed("old"));
    ASSERT_EQ(firstName("a.csb"), "old");

    // This rewrite may come so soon that the file time looks unchanged; the 7 extra bytes reveal
    // it without help from the clock.
    write("a.csb", layoutNamed("longer new"));
    EXPECT_EQ(firstName("a.csb"), "longer new") << "new size";

    // Same size, later modification time.
    write("a.csb", layoutNamed("longer NEW"));
    // The size is equal this time, so the file time is moved 5 seconds on by hand instead of
    // trusting the clock to have ticked.
    fs::last_write_time(fs::path(dir) / "a.csb",
                        fs::last_write_time(fs::path(dir) / "a.csb") + std::chrono::seconds(5));
    EXPECT_EQ(firstName("a.csb"), "longer NEW");

    // A search path in front now holds a file of that name.
    write("patch/a.csb", layoutNamed("patched"));
    FileUtils::getInstance()->addSearchPath("patch", true);
    EXPECT_EQ(firstName("a.csb"), "patched");

    // The a.csb in the root folder still exists, so the empty name expected next also shows that
    // the load does not fall back to it.
    fs::remove(fs::path(dir) / "patch/a.csb");
    EXPECT_EQ(firstName("a.csb"), "") << "a removed file is not served from the cache";
    EXPECT_EQ(LayoutCache::get().size(), 0u);
}

TEST_F(LayoutCacheTest, ABrokenFileIsNotKeptAndLoadsOnceMended) {
    // The text stops inside a tag, so parsing itself fails, unlike the c.csb case below.
    write("b.csb", "<layout><node name=\"cut off\"");
    const auto before = LayoutCache::get().parses();
    EXPECT_FALSE(LayoutLoader::load("b.csb"));
    EXPECT_FALSE(LayoutLoader::load("b.csb"));
    // parses() counts failed attempts too, which is how two loads without a result give 2.
    EXPECT_EQ(LayoutCache::get().parses() - before, 2u) << "each load of a broken file tries it again";
    EXPECT_EQ(LayoutCache::get().size(), 0u);

    write("b.csb", layoutNamed("mended"));
    EXPECT_EQ(firstName("b.csb"), "mended");

    // Well-formed XML that is no layout is kept as a document but builds nothing.
    write("c.csb", "<timeline frames=\"3\"/>");
    EXPECT_FALSE(LayoutLoader::load("c.csb"));
    EXPECT_FALSE(LayoutLoader::load("missing.csb"));
}

} // namespace
