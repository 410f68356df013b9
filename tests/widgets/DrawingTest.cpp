/*
 * Draws widgets into a hidden window, reads the picture back and checks colours at chosen points,
 * or counts how many children were drawn at all. Tests place widgets in a 720 by 1280 space with y
 * going up, call render(), then ask at() for a point in that same space. Each render() replaces
 * the stored picture, so a change to the scene is seen only after another one. The last test reads
 * a title's position without drawing.
 */
#include "WidgetFixture.h"

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdlib>

using namespace eng;

namespace {

using Rgba = std::array<int, 4>;

// A picture that counts how often it is drawn.
class CountedImage : public ImageView {
public:
    // Points at a counter the test owns; it has to be set before the first draw, which writes
    // through it.
    int* drawn = nullptr;
    // A child the view skips never gets here, so the counter tells culled rows from rows drawn and
    // then clipped away. The picture is still drawn because the test checks its colour too.
    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override {
        ++*drawn;
        ImageView::draw(renderer, transform, flags);
    }
};

class WidgetDrawing : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        std::string error;
        // The window is opened before the renderer and closed after it. A failed assertion here
        // keeps the test body from running, though TearDown still runs.
        window = Window::open({.title = "test", .width = 360, .height = 640, .visible = false}, &error);
        ASSERT_TRUE(window) << error;
        renderer = Renderer::create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        Director::get().reset();
        renderer.reset();
        window.reset();
    }
    void render() {
        int w = 0, h = 0;
        window->drawableSize(w, h);
        // The black background is what the clipping checks expect to find where nothing is drawn.
        renderer->beginFrame(w, h, {0, 0, 0, 255});
        Director::get().drawScene(*renderer);
        renderer->endFrame();
        pixels = renderer->readPixels(width, height);
        if (const char* out = std::getenv("KV_WIDGET_SHOT")) Renderer::writePng(out, width, height, pixels);
    }
    // Scales a point to the picture's real size and flips y, as pixel rows count from the top. In
    // a 360 by 640 picture, (600, 300) is column 300, row 490. The clamp keeps the edges inside: y
    // = 0 would give row 640, one past the last.
    Rgba at(float x, float y) const {
        int px = std::clamp(int(x / 720 * float(width)), 0, width - 1);
        int py = std::clamp(int((1280 - y) / 1280 * float(height)), 0, height - 1);
        const uint8_t* p = &pixels[(size_t(py) * size_t(width) + size_t(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue, each within the tolerance; alpha is left out.
    static bool near(Rgba a, Rgba b, int tolerance = 6) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance) return false;
        return true;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    // Filled by render(), so at() has nothing to read before the first call.
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(WidgetDrawing, PanelsImagesBarsAndClippedScrollViews) {
    auto panel = Panel::create();
    panel->setAnchorPoint({0, 0});
    panel->setContentSize({720, 400});
    panel->setBackGroundColor({0, 0, 255}, 255);
    scene->addChild(panel);

    auto image = ImageView::create("red.png");
    // Without this the picture's own size would win over the size set next.
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize({200, 100});
    image->setAnchorPoint({0, 0});
    image->setPosition(20, 20);
    panel->addChild(image);

    // A grey button stays grey when its pictures change.
    auto button = Button::create("green.png");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({100, 100});
    button->setAnchorPoint({0, 0});
    button->setPosition(300, 20);
    // Grey is set before the new picture is loaded; this order is what the check is about.
    button->setGrey(true);
    button->loadTextureNormal("red.png");
    panel->addChild(button);

    // A quarter of 400 is 100, so the bar fills x from 20 to 120: the point at 60 is green and the
    // one at 200 shows the blue panel behind.
    auto bar = LoadingBar::create("green.png", 25);
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize({400, 40});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(20, 200);
    panel->addChild(bar);

    // A scroll view 200 high whose child reaches far outside it: only the inside shows.
    auto view = ScrollView::create();
    view->setAnchorPoint({0, 0});
    view->setContentSize({200, 200});
    view->setPosition(500, 600);
    view->setInnerContainerSize({200, 600});
    scene->addChild(view);
    auto tall = ImageView::create("red.png");
    tall->ignoreContentAdaptWithSize(false);
    tall->setContentSize({200, 600});
    tall->setAnchorPoint({0, 0});
    // Children of a scroll view are placed with the inner container's offset added, so this one
    // starts at the content's lower left corner.
    tall->setPosition(view->getInnerContainerPosition());
    view->addChild(tall);

    auto title = Text::create("Korvane", "", 40);
    title->setAnchorPoint({0, 0});
    title->setPosition(40, 1000);
    scene->addChild(title);

    render();
    EXPECT_TRUE(near(at(600, 300), {0, 0, 255, 255})) << "panel background";
    EXPECT_TRUE(near(at(100, 60), {255, 0, 0, 255})) << "image stretched to its size";
    Rgba grey = at(350, 70);
    EXPECT_TRUE(std::abs(grey[0] - 54) < 8 && grey[0] == grey[1] && grey[1] == grey[2]) << "grey of red";
    EXPECT_TRUE(near(at(60, 220), {0, 255, 0, 255})) << "the filled quarter";
    EXPECT_TRUE(near(at(200, 220), {0, 0, 255, 255})) << "past 25 percent";
    // The view spans y from 600 to 800; the next two points lie 100 above and 100 below it, clear
    // of the panel, which ends at 400.
    EXPECT_TRUE(near(at(600, 700), {255, 0, 0, 255})) << "inside the scroll view";
    EXPECT_TRUE(near(at(600, 900), {0, 0, 0, 255})) << "clipped above the scroll view";
    EXPECT_TRUE(near(at(600, 500), {0, 0, 0, 255})) << "clipped below the scroll view";
    // Samples 2500 points and asks for more than 50 bright ones, which shows that text is there
    // without fixing its letter shapes.
    int lit = 0;
    for (float x = 40; x < 240; x += 2)
        for (float y = 1000; y < 1050; y += 2)
            lit += at(x, y)[0] > 128;
    EXPECT_GT(lit, 50) << "the text is drawn";
}

TEST_F(WidgetDrawing, AClippedViewDrawsOnlyTheChildrenNearItsWindow) {
    // Sixty rows of 100 in a view 200 high: the rows within a view's height of its edges are drawn, the
    // rest of the long list is not, wherever it has been scrolled to; a view that does not clip draws all.
    auto view = ScrollView::create();
    view->setAnchorPoint({0, 0});
    view->setContentSize({200, 200});
    view->setPosition(100, 100);
    view->setInnerContainerSize({200, 6000});
    scene->addChild(view);
    int drawn = 0;
    for (int row = 0; row < 60; ++row) {
        auto image = createNode<CountedImage>();
        image->drawn = &drawn;
        image->loadTexture("red.png");
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize({200, 100});
        image->setAnchorPoint({0, 0});
        // Row 0 is the topmost, at 5900 in the content, and row 59 lies at 0.
        image->setPosition(view->getInnerContainerPosition() + Vec2{0, float(6000 - 100 * (row + 1))});
        view->addChild(image);
    }
    render();
    EXPECT_TRUE(near(at(150, 250), {255, 0, 0, 255})) << "the rows in sight are drawn";
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 7) << "only the rows within 200 of the view";
    drawn = 0;
    // Half of the 5800 that can be scrolled is 2900, a row's edge. The window and 200 on either
    // side hold six rows, and one more may touch at each end: eight at most.
    view->jumpToPercentVertical(50);
    render();
    EXPECT_TRUE(near(at(150, 250), {255, 0, 0, 255}));
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 8);
    drawn = 0;
    view->setClippingEnabled(false);
    render();
    EXPECT_EQ(drawn, 60);
}

} // namespace

// What reads the screen between draws (the journeys' check that texts can be read) finds a button's title
// where the button will draw it, at its middle, however the button was sized and titled.
TEST_F(WidgetDrawing, AButtonsTitleStandsAtItsMiddleBeforeItIsDrawn) {
    auto titledFirst = Button::create();
    titledFirst->setTitleText("World");
    titledFirst->setContentSize({170, 64});
    auto sizedFirst = Button::create();
    sizedFirst->setContentSize({170, 64});
    sizedFirst->setTitleText("Guild");
    for (Button* button : {titledFirst.get(), sizedFirst.get()}) {
        // Half of 170 by 64. A title placed only when it is made would be wrong for the first
        // button, which gets its size afterwards.
        const Vec2 at = button->getTitleRenderer()->getPosition();
        EXPECT_FLOAT_EQ(at.x, 85);
        EXPECT_FLOAT_EQ(at.y, 32);
    }
}
