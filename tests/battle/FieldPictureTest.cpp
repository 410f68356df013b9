// The field with two heroes: the figures stand on the ground with the own hero's aiming aids; drawn into a
// picture to look at when KV_BATTLE_GALLERY names a folder.

#include "BattleFixture.h"

#include "battle/elements/Hero.h"
#include "battle/pve/BattleFlowParts.h"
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
    // Draws the running scene into the gallery folder, when one is named (drawing opens a GL context, which
    // the leak check of a plain test run does not survive); false when nothing was drawn.
    bool draw(const std::string& name) {
        const char* gallery = std::getenv("KV_BATTLE_GALLERY");
        if (!gallery) return false;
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
        return eng::Renderer::writePng(std::string(gallery) + "/" + name + ".png", w, h, pixels);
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
    // The heroes with the blood bars they carry in a battle.
    const BattleParts saved = battleParts();
    battleflow::installParts();
    build({player(TeamSelf, "guanYu", 560, 560), player(TeamCapturable, "caoCao1", 880, 900)});
    battleParts() = saved;
    auto* own = dynamic_cast<HeroRigidBody*>(hero(TeamSelf)->getRigidCtrl()->getRigid());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->getChildByTag(PlayersManager::kBloodBarTag), nullptr);
    EXPECT_TRUE(own->hasAimingAids());
    EXPECT_EQ(own->getParent(), ground.get());
    own->getAimRing()->setVisible(true);
    for (int n = 0; n < 10; ++n)
        frame();
    EXPECT_NE(own->getHeroSprite()->getParent(), nullptr);
    if (draw("field_two_heroes")) {
        EXPECT_FALSE(pixels.empty());
    }
}

// The name bar stands over the figure as it lies: a hero on his side has his bar come down to the top of
// his figure, where it would otherwise float over whoever lies above him; upside down, over his feet.
TEST_F(FieldPicture, TheNameBarStandsOverTheFigureAsItLies) {
    withGround();
    const BattleParts saved = battleParts();
    battleflow::installParts();
    build({player(TeamSelf, "guanYu", 560, 560)});
    battleParts() = saved;
    auto* own = dynamic_cast<HeroRigidBody*>(hero(TeamSelf)->getRigidCtrl()->getRigid());
    ASSERT_NE(own, nullptr);
    eng::Node* bar = own->getChildByTag(PlayersManager::kBloodBarTag);
    ASSERT_NE(bar, nullptr);
    const float centredX = bar->getPosition().x;
    auto footAt = [&](float degrees) {
        own->setContentAngle(degrees);
        return bar->getPosition().y;
    };
    const float upright = footAt(0), onHisSide = footAt(90), upsideDown = footAt(180);
    EXPECT_GT(upright, own->getContentSize().height / 3); // over his head
    EXPECT_LT(onHisSide, upright - 20);
    EXPECT_GT(upsideDown, onHisSide + 20);
    EXPECT_EQ(bar->getPosition().x, centredX); // centred over him all along
}

// Two heroes lying one over the other: the lower one's bar would cross the upper figure, so it stands
// under his own figure; the upper one's stays over his. Apart again, both stand over their heroes.
TEST_F(FieldPicture, TheLowerOfTwoStackedHeroesHasHisBarUnderHim) {
    withGround();
    const BattleParts saved = battleParts();
    battleflow::installParts();
    build({player(TeamSelf, "guanYu", 560, 560), player(TeamCapturable, "caoCao1", 560, 700)});
    battleParts() = saved;
    auto* lower = dynamic_cast<HeroRigidBody*>(hero(TeamSelf)->getRigidCtrl()->getRigid());
    auto* upper = dynamic_cast<HeroRigidBody*>(hero(TeamCapturable)->getRigidCtrl()->getRigid());
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    eng::Node* lowerBar = lower->getChildByTag(PlayersManager::kBloodBarTag);
    eng::Node* upperBar = upper->getChildByTag(PlayersManager::kBloodBarTag);
    ASSERT_NE(lowerBar, nullptr);
    ASSERT_NE(upperBar, nullptr);
    lower->setContentAngle(0);
    upper->setContentAngle(0);
    EXPECT_LT(lowerBar->getPosition().y, 0); // under the lower hero's middle
    EXPECT_GT(upperBar->getPosition().y, upper->getContentSize().height / 3);
    // The upper hero moves well away: the bar goes back over its own hero.
    RigidBody::placeBody(upper->getBody(), b2Vec2(1400 / kPointsPerMetre, 560 / kPointsPerMetre), 0);
    lower->setContentAngle(0);
    EXPECT_GT(lowerBar->getPosition().y, lower->getContentSize().height / 3);
}
