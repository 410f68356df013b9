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

TEST_F(TextureMemory, AtASceneChangePicturesNobodyUsesGoAndAreReadAgainWhenAskedFor) {
    Ptr<Sprite> inUse = Sprite::create("wide.png"); // held by a node
    ASSERT_TRUE(inUse);
    ASSERT_TRUE(TextureCache::get().load("small.png")); // asked for, then held by nobody
    auto change = [this] {
        Director::get().replaceScene(Scene::create());
        frames(1);
        scene = Director::get().getRunningScene();
    };
    change();
    EXPECT_TRUE(TextureCache::get().find("small.png"))
        << "asked for while the scene was built (a preload): it lives through the change into it";
    change();
    EXPECT_FALSE(TextureCache::get().find("small.png")) << "unused since: given back";
    EXPECT_EQ(TextureCache::get().find("wide.png"), inUse->getTexture()) << "in use: kept";

    show("small.png", {360, 300});
    inUse->setPosition({360, 900});
    scene->addChild(inUse);
    render();
    EXPECT_GT(at(350, 300)[0], 200) << "read from its file again";
    EXPECT_GT(at(370, 300)[2], 200);
    EXPECT_GT(at(300, 900)[0], 200);
}

TEST_F(TextureMemory, AnAtlasPlaceGivenBackIsTakenByTheNextPictureThatFits) {
    auto place = [this](Color4 c, int w) {
        Ptr<Sprite> s = Sprite::createWithTexture(solid(w, 60, c));
        s->setPosition(360, 640);
        scene->addChild(s);
        render();
        const Texture::Placement p = s->getTexture()->placement();
        s->removeFromParent();
        return p;
    };
    const Texture::Placement first = place({255, 0, 0, 255}, 100); // dies at once
    const Texture::Placement second = place({0, 255, 0, 255}, 90);
    EXPECT_EQ(second.page, first.page);
    EXPECT_FLOAT_EQ(second.u0, first.u0) << "a smaller picture takes the freed place";
    EXPECT_FLOAT_EQ(second.v0, first.v0);

    // Shown there, it is itself, not what was there before.
    Ptr<Sprite> green = Sprite::createWithTexture(solid(90, 60, {0, 255, 0, 255}));
    green->setPosition(360, 640);
    scene->addChild(green);
    render();
    EXPECT_EQ(at(360, 640), (engtest::Rgba{0, 255, 0, 255}));
    // A larger one does not fit the place that is left.
    const Texture::Placement larger = place({0, 0, 255, 255}, 200);
    EXPECT_FALSE(larger.u0 == first.u0 && larger.v0 == first.v0);
}

} // namespace
