/*
 * Checks how the shared FileUtils turns names into files: the order of roots and search paths, the
 * names it refuses, and writing inside one writable folder. Each test gets three scratch folders:
 * the resource root, the parent of the writable folder, and an outside folder that must stay out
 * of reach. The FileUtils instance outlives the tests, so the fixture resets it before and after
 * each one.
 */
#include "Support.h"

#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

using eng::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("top.txt", "root");
        content.write("config/a.xml", "config-a");
        content.write("config/shared.txt", "from config");
        content.write("music/shared.txt", "from music");
        content.write("Harem/lixian (1).png", "odd name");
        content.write("config/captureHero/hero.xml", "deep");
        outside.write("secret.txt", "secret");
        files->reset(content.path());
        // Given without a closing slash and not created here; a later test expects the slash to be
        // added and writes to work.
        files->setWritablePath(writable.path() + "/save");
    }
    void TearDown() override { files->reset(content.path()); }

    testio::ScratchDir content, writable, outside;
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsTriedInOrderFirstHitWins) {
    files->addSearchPath("config");
    files->addSearchPath("music");
    files->addSearchPath("config/captureHero");
    // The empty entry stands for the root itself and comes first, which is why top.txt and full
    // relative names such as config/a.xml are still found.
    EXPECT_EQ(files->getSearchPaths().front(), "");
    EXPECT_EQ(files->getStringFromFile("top.txt"), "root");
    // Both config and music hold a shared.txt; config was added first.
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "from config");
    EXPECT_EQ(files->getStringFromFile("hero.xml"), "deep");
    EXPECT_EQ(files->getStringFromFile("config/a.xml"), "config-a");
    EXPECT_EQ(files->getStringFromFile("Harem/lixian (1).png"), "odd name");
    EXPECT_FALSE(files->isFileExist("harem/lixian (1).png")) << "names are case-exact";

    files->addSearchPath("music", false); // already there: no change of order
    // Asking for the front does not move a path that is already listed either, so config still
    // wins.
    files->addSearchPath("music", true);
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "from config");

    // A second root in front (the updater's) wins for every search path.
    testio::ScratchDir updated;
    updated.write("config/shared.txt", "updated");
    // Roots combine with the search paths: shared.txt is now found as config/shared.txt in the new
    // root, while top.txt, which that root lacks, still comes from the old one.
    files->addResourceRoot(updated.path(), true);
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "updated");
    EXPECT_EQ(files->getStringFromFile("top.txt"), "root");
}

TEST_F(FileUtilsTest, MissingAndRefusedNamesReadAsEmpty) {
    struct Case {
        std::string name;
        bool exists;
    };
    // The "../" entry names a file that really exists, because scratch folders lie side by side in
    // the temporary folder. It therefore tests refusal and not mere absence. An absolute name is
    // accepted when it lies inside a root.
    const Case cases[] = {
        {"nothing.txt", false},
        {"", false},
        {"config/../top.txt", false}, // climbing is refused even when it would stay inside
        {"../" + std::filesystem::path(outside.path()).filename().string() + "/secret.txt", false},
        {outside / "secret.txt", false}, // absolute, but outside every root
        {content / "config/a.xml", true},
        {"config", false}, // a folder is no file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files->isFileExist(c.name), c.exists) << c.name;
        if (!c.exists) {
            // A refused or missing name is not an error for the reader: it yields empty data.
            EXPECT_TRUE(files->getDataFromFile(c.name).empty()) << c.name;
        }
    }
    EXPECT_TRUE(files->isDirectoryExist("config"));
}

TEST_F(FileUtilsTest, WritableFolderEndsInSlashAndKeepsWritesInside) {
    std::string w = files->getWritablePath();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), '/');
    // A relative name lands in the writable folder; an absolute one, as on the next line, is
    // accepted if it lies inside it, and the missing folder "sub" is created.
    EXPECT_TRUE(files->writeStringToFile("<a/>", "settings.xml"));
    EXPECT_TRUE(files->writeStringToFile("<b/>", w + "sub/other.xml"));
    EXPECT_EQ(files->getStringFromFile(w + "settings.xml"), "<a/>");
    EXPECT_EQ(files->getStringFromFile(w + "sub/other.xml"), "<b/>");
    // Writing to an existing name replaces the whole content.
    EXPECT_TRUE(files->writeStringToFile("<c/>", "settings.xml"));
    EXPECT_EQ(files->getStringFromFile(w + "settings.xml"), "<c/>");

    EXPECT_FALSE(files->writeStringToFile("x", "../escape.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", outside / "secret.txt"));
    // The refused write must not have touched the existing file.
    EXPECT_EQ(outside.read("secret.txt"), "secret");
    // The two entries are settings.xml and the folder sub; the iterator does not descend, so
    // other.xml is not counted.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w), {}), 2) << "no temporary files left";
    // Removal also takes a name relative to the writable folder.
    EXPECT_TRUE(files->removeFile("settings.xml"));
    EXPECT_FALSE(files->isFileExist(w + "settings.xml"));
}

} // namespace
