// A half-transparent picture stretched over the screen dims everything under it, as the game's masks
// behind a result or around a single button do: drawn whole, drawn in part over the kept picture, with
// a clip and other pictures before it and a picture drawn over its middle.
#include "RenderFixture.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace eng;
using engtest::RenderTest;
using engtest::Rgba;

namespace {
namespace fs = std::filesystem;

constexpr Color4 kGround{200, 180, 140, 255};
constexpr Color4 kDim{12, 9, 8, 168};
constexpr Color4 kOver{20, 200, 60, 255};
constexpr Color4 kClipped{240, 240, 240, 255};

// What the mask leaves of a colour under it.
Color4 dimmed(Color4 c) {
    auto mix = [](int under, int dim) {
        return uint8_t((under * (255 - kDim.a) + dim * kDim.a + 127) / 255);
    };
    return {mix(c.r, kDim.r), mix(c.g, kDim.g), mix(c.b, kDim.b), 255};
}

bool near(Rgba a, Color4 b, int tolerance = 4) {
    return std::abs(a[0] - b.r) <= tolerance && std::abs(a[1] - b.g) <= tolerance &&
           std::abs(a[2] - b.b) <= tolerance;
}

class Dimming : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The mask comes from a file, as the game's do, small enough to share an atlas page.
        root = fs::path(::testing::TempDir()) / ("kv-dim-" + std::to_string(getpid()));
        fs::create_directories(root);
        std::vector<uint8_t> px;
        for (int i = 0; i < 72 * 128; ++i)
            px.insert(px.end(), {kDim.r, kDim.g, kDim.b, kDim.a});
        ASSERT_TRUE(Renderer::writePng((root / "mask.png").string(), 72, 128, px));
        FileUtils::getInstance()->reset(root.string());

        // The scenery: an opaque picture of the screen's size, small pictures on it, a clip with
        // content, and a picture over the middle of the mask.
        Ptr<Sprite> ground = Sprite::createWithTexture(solid(720, 1280, kGround));
        ground->setPosition(360, 640);
        scene->addChild(ground);
        for (int i = 0; i < 4; ++i) {
            Ptr<Sprite> s = Sprite::createWithTexture(solid(40, 40, {90, 60, uint8_t(i * 60), 255}));
            s->setPosition(120 + float(i) * 160, 1000);
            scene->addChild(s);
        }
        Ptr<DrawNode> shape = DrawNode::create();
        shape->drawSolidRect({0, 0}, {200, 60}, {1, 1, 1, 1});
        Ptr<ClippingNode> clip = ClippingNode::create(shape);
        clip->setPosition(260, 1150);
        clip->addChild(Sprite::createWithTexture(solid(400, 100, kClipped)));
        scene->addChild(clip);
        mask = ImageView::create("mask.png");
        ASSERT_TRUE(mask);
        mask->setPosition({360, 640});
        scene->addChild(mask, 50);
        Ptr<Sprite> o = Sprite::createWithTexture(solid(60, 60, kOver));
        o->setPosition(360, 450);
        over = o.get();
        scene->addChild(o, 51);
    }
    void TearDown() override {
        mask.reset();
        TextureCache::get().clear();
        FileUtils::getInstance()->reset(fs::current_path().string());
        RenderTest::TearDown();
        fs::remove_all(root);
    }
    void drawn(bool whole) {
        int w = 0, h = 0;
        window->drawableSize(w, h);
        if (whole)
            Director::get().drawWhole(*renderer, w, h, {0, 0, 0, 255});
        else
            Director::get().drawChanges(*renderer, w, h, {0, 0, 0, 255});
        pixels = renderer->readPixels(width, height);
    }
    fs::path root;
    Ptr<ImageView> mask;
    Sprite* over = nullptr;
};

} // namespace

TEST_F(Dimming, AMaskOverTheWholeScreenDimsWhatLiesUnderItWholeOrRedrawnInPart) {
    const Color4 ground = dimmed(kGround), inClip = dimmed(kClipped);
    struct Case {
        const char* what;
        float scale;
        bool wholeScreen;
    } cases[] = {
        {"exactly the screen", 10, true},
        {"past every edge", 12, true},
        {"inside the screen", 4, false},
    };
    for (const auto& c : cases) {
        mask->setScale(c.scale);
        renderer->setKeepsImage(false);
        drawn(true);
        EXPECT_TRUE(near(at(250, 640), ground)) << c.what << ": the ground beside the middle is dimmed";
        EXPECT_TRUE(near(at(360, 450), kOver)) << c.what << ": what is drawn over the mask is not";
        // Across the screen, or only where the mask lies.
        EXPECT_TRUE(near(at(20, 20), c.wholeScreen ? ground : kGround)) << c.what;
        EXPECT_TRUE(near(at(400, 1180), c.wholeScreen ? inClip : kClipped))
            << c.what << ": what the clip shows";

        // Kept between frames: the frame that moves the picture over the mask draws that part alone,
        // with the mask under it.
        renderer->setKeepsImage(true);
        drawn(false);
        over->setPosition(over->getPosition() + Vec2{0, 80});
        drawn(false);
        EXPECT_EQ(renderer->lastFrameStats().changedAreas, 1) << c.what;
        EXPECT_TRUE(near(at(360, 440), ground)) << c.what << ": where the picture was, the dimmed ground";
        EXPECT_TRUE(near(at(360, 530), kOver)) << c.what;
        EXPECT_TRUE(near(at(250, 640), ground)) << c.what;
        over->setPosition(over->getPosition() - Vec2{0, 80});
    }
}
