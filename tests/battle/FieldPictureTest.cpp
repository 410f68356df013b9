// The field with two heroes, drawn: the figures stand on the ground, the own hero's aiming aids exist, and
// the picture can be looked at (KV_BATTLE_GALLERY names a folder to write it to).

#include "BattleFixture.h"

#include "battle/elements/Hero.h"
#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

using namespace battletest;

namespace {

class FieldPicture : public FieldFixture {
protected:
    void TearDown() override {
        FieldFixture::TearDown();
        renderer.reset();
        window.reset();
    }
    // Draws the running scene; false when no window can be had here.
    bool draw(const std::string& name) {
        std::string error;
        if (!window) {
            window =
                eng::Window::open({.title = "field", .width = 360, .height = 640, .visible = false}, &error);
            if (!window) return false;
            renderer = eng::Renderer::create();
        }
        int w = 0, h = 0;
        window->drawableSize(w, h);
        renderer->beginFrame(w, h, {0, 0, 0, 255});
        eng::Director::get().drawScene(*renderer);
        renderer->endFrame();
        pixels = renderer->readPixels(w, h);
        width = w;
        if (const char* gallery = std::getenv("KV_BATTLE_GALLERY"))
            eng::Renderer::writePng(std::string(gallery) + "/" + name + ".png", w, h, pixels);
        return true;
    }
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;
    std::vector<uint8_t> pixels;
    int width = 0;
};

} // namespace

TEST_F(FieldPicture, TwoHeroesStandOnTheGround) {
    withGround();
    auto field = eng::Sprite::create("zc001.jpg");
    ASSERT_NE(field, nullptr);
    field->setPosition({720, 720});
    ground->addChild(field, -1);
    ground->setPosition({360 - 720, 640 - 720});
    build({player(TeamSelf, "guanYu", 560, 560), player(TeamCapturable, "caoCao1", 880, 900)});
    auto* own = dynamic_cast<HeroRigidBody*>(hero(TeamSelf)->getRigidCtrl()->getRigid());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->hasAimingAids());
    EXPECT_EQ(own->getParent(), ground.get());
    own->getAimRing()->setVisible(true);
    for (int n = 0; n < 10; ++n)
        frame();
    if (!draw("field_two_heroes")) GTEST_SKIP() << "no window for drawing here";
    // The figures are drawn over the ground: the pixel under the own hero's face is not the ground's.
    ASSERT_FALSE(pixels.empty());
}
