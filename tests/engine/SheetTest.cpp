/*
 * Checks frames cut from a sheet: lookup by name, refusal of one beyond the picture's edge, and
 * how long frames live as their sheet is removed and added again. SetUp writes a real picture and
 * its plist and points FileUtils at them, so the tests go through file lookup and parsing too. The
 * sprites matter as holders: a frame in use survives both the removal of its sheet and the
 * clearing of unused frames.
 */
#include "EngineFixture.h"

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace eng;
using engtest::EngineTest;

namespace {
namespace fs = std::filesystem;

// A content folder with one 64 x 32 picture (left half red, right half blue) and a sheet of its halves.
class Sheets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder.
        root = fs::path(::testing::TempDir()) / ("kv-sheet-" + std::to_string(getpid()));
        fs::create_directories(root / "page");
        std::vector<uint8_t> px;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                px.insert(px.end(), {uint8_t(x < 32 ? 255 : 0), 0, uint8_t(x < 32 ? 0 : 255), 255});
        ASSERT_TRUE(Renderer::writePng((root / "page" / "halves.png").string(), 64, 32, px));
        // The "outside" frame would reach x = 60 + 32 = 92 in a picture 64 wide. The picture is
        // named without its folder, as it lies beside the plist.
        std::ofstream(root / "page" / "halves.plist")
            << "<plist><dict><key>frames</key><dict>"
               "<key>red.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>"
               "<key>blue.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string></dict>"
               "<key>outside.png</key><dict><key>frame</key><string>{{60,0},{32,32}}</string></dict>"
               "</dict><key>metadata</key><dict><key>textureFileName</key><string>halves.png</string></dict>"
               "</dict></plist>";
        FileUtils::getInstance()->reset(root.string());
        // Lets bare names such as "halves.plist" be found, while "page/halves.png" is found from
        // the root.
        FileUtils::getInstance()->addSearchPath("page");
    }
    void TearDown() override {
        // Both caches outlive the test, so they are emptied lest a later test be given pictures
        // from this folder. Frames go first because they hold textures.
        SpriteFrameCache::get().clear();
        TextureCache::get().clear();
        // FileUtils is pointed elsewhere before the folder it uses is deleted.
        FileUtils::getInstance()->reset(fs::current_path().string());
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    fs::path root;
};
} // namespace

TEST_F(Sheets, FramesComeByNameAndOutliveTheirRemovalWhileHeld) {
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("halves.plist")); // found on the search path
    EXPECT_EQ(SpriteFrameCache::get().getFrame("outside.png"),
              nullptr); // a frame past the picture is refused
    // The sprite holds the frame and the frame holds the texture, which is why both can still be
    // read after the sheet is removed.
    Ptr<Sprite> blue = Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->getContentSize(), (Size{32, 32}));
    EXPECT_EQ(blue->getSpriteFrame()->getRect().minX(), 32);

    SpriteFrameCache::get().removeSheet("halves.plist");
    EXPECT_EQ(SpriteFrameCache::get().getFrame("blue.png"), nullptr);
    EXPECT_EQ(blue->getSpriteFrame()->getTexture()->getWidth(), 64); // still whole

    // This builds new frames under the old names; the blue sprite keeps the frame from the first
    // time.
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("halves.plist"));
    Ptr<Sprite> red = Sprite::createWithSpriteFrameName("red.png");
    SpriteFrameCache::get().removeUnusedFrames();
    EXPECT_NE(SpriteFrameCache::get().getFrame("red.png"), nullptr);  // held by a sprite
    EXPECT_EQ(SpriteFrameCache::get().getFrame("blue.png"), nullptr); // the old sprite holds another copy

    Ptr<Sprite> whole = Sprite::create("halves.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getContentSize(), (Size{64, 32}));
    // Names the same file by its path from the root instead of through the search path, so the
    // size must not change.
    whole->setTexture(TextureCache::get().load("page/halves.png"));
    EXPECT_EQ(whole->getContentSize(), (Size{64, 32}));
    EXPECT_FALSE(SpriteFrameCache::get().addSheet("missing.plist"));
}
