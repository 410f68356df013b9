// Pictures drawn without a tint (opaque white vertices) go through a program that skips the vertex
// colour; a batch that mixes them with tinted or faded ones keeps the tint for all.
#include "RenderFixture.h"

#include "engine/scene/Sprite.h"

using namespace eng;
using engtest::RenderTest;
using engtest::Rgba;

namespace {
class Tint : public RenderTest {
protected:
    Ptr<Sprite> square(Color4 c, Vec2 at) {
        Ptr<Sprite> s = Sprite::createWithTexture(solid(16, 16, c));
        s->setScale(4);
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }
};
bool near(const Rgba& a, const Rgba& b) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 2) return false;
    return true;
}
} // namespace

TEST_F(Tint, UntintedAndTintedPicturesInOneBatchEachShowTheirOwnColour) {
    struct Case {
        const char* what;
        bool withTinted; // a tinted and a faded picture in the same batch
    };
    for (const Case c : {Case{"white pictures alone", false}, Case{"white beside tinted", true}}) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        square({200, 100, 40, 255}, {100, 640});
        square({20, 220, 180, 255}, {300, 640});
        if (c.withTinted) {
            square({200, 100, 40, 255}, {500, 640})->setColor({128, 255, 0});
            square({20, 220, 180, 255}, {100, 300})->setOpacity(128);
        }
        render();
        // The small pictures share an atlas page: one draw call for all of them.
        EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
        EXPECT_TRUE(near(at(100, 640), {200, 100, 40, 255}));
        EXPECT_TRUE(near(at(300, 640), {20, 220, 180, 255}));
        if (c.withTinted) {
            EXPECT_TRUE(near(at(500, 640), {100, 100, 0, 255})) << "tinted";
            EXPECT_TRUE(near(at(100, 300), {10, 110, 90, 255})) << "faded over black";
        }
    }
}
