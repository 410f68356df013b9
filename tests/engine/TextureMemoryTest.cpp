// A picture read from a file gives its CPU copy back once the GL has it, and reads it again when asked:
// by a second renderer (a new GL context) and by a custom program, which needs a texture of its own.
#include "RenderFixture.h"

#include "engine/files/FileUtils.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

#include <filesystem>

using namespace eng;
namespace fs = std::filesystem;

namespace {

class TextureMemory : public engtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        char pattern[] = "/tmp/kv-texture-memory-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        FileUtils::getInstance()->reset(dir);
        TextureCache::get().clear();
        // Half red, half blue: 300 x 20 is past the atlas limit, 40 x 20 goes into an atlas page.
        for (auto [name, w] : {std::pair{"wide.png", 300}, std::pair{"small.png", 40}}) {
            std::vector<uint8_t> px;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < w; ++x)
                    px.insert(px.end(), {uint8_t(x < w / 2 ? 255 : 0), 0, uint8_t(x < w / 2 ? 0 : 255), 255});
            ASSERT_TRUE(Renderer::writePng(dir + "/" + name, w, 20, px));
            original[name] = px;
        }
    }
    void TearDown() override {
        TextureCache::get().clear();
        FileUtils::getInstance()->reset(dir);
        fs::remove_all(dir);
        RenderTest::TearDown();
    }
    Ptr<Sprite> show(const std::string& name, Vec2 at) {
        Ptr<Sprite> s = Sprite::create(name);
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }
    std::string dir;
    std::map<std::string, std::vector<uint8_t>> original;
};

TEST_F(TextureMemory, FilePicturesLetGoOfTheirPixelsOnceDrawnAndReadThemBackWhenAsked) {
    Ptr<Sprite> wide = show("wide.png", {360, 900});
    Ptr<Sprite> small = show("small.png", {360, 300});
    Ptr<Texture> made = solid(8, 8, {0, 255, 0, 255});
    ASSERT_TRUE(wide && small);
    EXPECT_TRUE(wide->getTexture()->hasPixels()) << "nothing drawn yet";
    scene->addChild(Sprite::createWithTexture(made));
    render();
    EXPECT_FALSE(wide->getTexture()->hasPixels());
    EXPECT_FALSE(small->getTexture()->hasPixels());
    EXPECT_TRUE(made->hasPixels()) << "a picture made from pixels has nothing to read them back from";
    EXPECT_GT(at(300, 900)[0], 200);
    EXPECT_GT(at(420, 900)[2], 200);

    EXPECT_EQ(wide->getTexture()->pixels(), original["wide.png"]);
    EXPECT_EQ(small->getTexture()->pixels(), original["small.png"]);

    // A new GL context uploads everything again, from the files.
    render();
    renderer.reset();
    renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    render();
    EXPECT_GT(at(300, 900)[0], 200);
    EXPECT_GT(at(420, 900)[2], 200);
    EXPECT_GT(at(350, 300)[0], 200);
    EXPECT_GT(at(370, 300)[2], 200);
}

TEST_F(TextureMemory, ACustomProgramOnAnAtlasPictureGetsItsPixelsFromTheFile) {
    Ptr<Sprite> small = show("small.png", {360, 300});
    render();
    Texture* texture = small->getTexture();
    ASSERT_FALSE(texture->hasPixels());
    scene->removeAllChildren();
    // Full-screen, with a texture of its own (custom programs see 0..1 coordinates).
    const Vec2 corners[4] = {{0, 0}, {720, 0}, {0, 1280}, {720, 1280}};
    int w = 0, h = 0;
    window->drawableSize(w, h);
    renderer->beginFrame(w, h, {0, 0, 0, 255});
    renderer->drawCustomQuad(Program::textured().get(), texture, corners);
    renderer->endFrame();
    pixels = renderer->readPixels(width, height);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_GT(at(100, 640)[0], 200) << "the red half, from the file";
    EXPECT_GT(at(620, 640)[2], 200) << "the blue half";
}

} // namespace
