/*
 * Exercises the shared widgets and shader sprites against the baked assets, in a running scene
 * driven by virtual frames. A test creates a widget, adds it to the scene where its actions need
 * frames, then advances time with frame() or seconds() and looks at the state that is left. An
 * error line logged on the way fails the test at teardown unless the test clears the list, as the
 * animation test does after asking for a file that does not exist. The tip queue and the animation
 * cache are reached through statics, so their tests end with the queue empty and the cache
 * destroyed.
 */
#include "UiFixture.h"

#include "engine/actions/Interval.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/shader/GrayShader.h"
#include "ui/shader/ShaderSprites.h"
#include "ui/widgets/ActWithMenuWnd.h"
#include "ui/widgets/GenDescWnd.h"
#include "ui/widgets/NumberCache.h"
#include "ui/widgets/PlaneClipping.h"
#include "ui/widgets/TScollNode.h"
#include "ui/widgets/TextView.h"
#include "ui/widgets/TipsWindow.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {

class Widgets : public UiFixture {
protected:
    // An empty node: its height is what matters, since the strip adds up the heights of its items.
    eng::Ptr<eng::Node> item(float height) {
        auto node = eng::Node::create();
        node->setContentSize({100, height});
        return node;
    }
};

} // namespace

TEST_F(Widgets, StripStacksNewestAtTheBottomAndKeepsItsMaximum) {
    auto strip = TScollNode::create();
    strip->setViewSize({200, 100});
    strip->setMaxShowItemNum(3);
    scene->addChild(strip);
    auto first = item(40);
    strip->pushBackItem(first);
    // The fourth push exceeds the maximum of 3, so the 40-high item is dropped and the content
    // height becomes 3 × 20 = 60.
    for (int i = 0; i < 3; ++i)
        strip->pushBackItem(item(20));
    seconds(0.5f);
    EXPECT_EQ(strip->itemCount(), 3u);
    EXPECT_EQ(first->getParent(), nullptr); // the oldest went first
    EXPECT_FLOAT_EQ(strip->content()->getContentSize().height, 60);

    // Asking for more items than there are (4 of 3) removes none, rather than emptying the strip.
    strip->popBackItem(4);
    EXPECT_EQ(strip->itemCount(), 3u);
    strip->popBackItem(2);
    EXPECT_EQ(strip->itemCount(), 1u);
    strip->clearItems();
    EXPECT_EQ(strip->itemCount(), 0u);
}

TEST_F(Widgets, TextViewShorterThanItsViewCannotBeDraggedAway) {
    auto view = TextView::createWithTTFFont({400, 300}, "one line", "yanTiJian2.ttf", 24);
    ASSERT_TRUE(view);
    scene->addChild(view);
    // Counts the breaks, not the lines: three lines give 2.
    EXPECT_EQ(TextView::getEnterNum("a\nb\nc"), 2);
    view->setLabelContentOffset({0, 0});
    EXPECT_EQ(view->getContentOffset(), eng::Vec2(0, 0));

    std::string tall;
    // Forty lines must outgrow the 300-high view: the label keeps its full height and is not cut
    // to the view.
    for (int i = 0; i < 40; ++i)
        tall += "line\n";
    auto scroll = TextView::createWithTTFFont({400, 300}, tall, "yanTiJian2.ttf", 24);
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->label()->getContentSize().height, 300);
}

TEST_F(Widgets, NumberSpritesFromADigitSheet) {
    auto digits = NumberCache::create("page/battle/general/uiZCbNum.plist", "uiZCb");
    ASSERT_TRUE(digits);
    auto seven = digits->createSpriteWithInteger(7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->getChildrenCount(), 2u); // "+7"
    // Zero carries no sign, so it is a single digit sprite, while 7 has two children and -12 has
    // three.
    EXPECT_EQ(digits->createSpriteWithInteger(0)->getChildrenCount(), 1u);
    auto minus = digits->createSpriteWithInteger(-12);
    ASSERT_EQ(minus->getChildrenCount(), 3u);
    // Centred on the container: the first child starts at minus half the width.
    float width = 0;
    for (const auto& c : minus->getChildren())
        width += c->getContentSize().width;
    EXPECT_FLOAT_EQ(minus->getChildren().front()->getPositionX(), -width / 2);
    // One unusable character makes the whole result null; there is no partial number holding just
    // the 1.
    EXPECT_FALSE(digits->createSpriteWithString("1x"));
}

TEST_F(Widgets, FlyingImagesGoInAscendingXAndEndTheEffect) {
    auto target = eng::Node::create();
    scene->addChild(target);
    auto effect = ActWithMenuWnd::create();
    effect->start(); // nothing set: nothing happens
    EXPECT_EQ(effect->getParent(), nullptr);

    // Whatever else the target runs goes on while the images land; only the end stops it.
    constexpr int kOwnAction = 7;
    // The rotation lasts 10 seconds, far beyond the 129 frames (about 3.2 s) this test runs. If it
    // is gone at the end, the effect has stopped it; it did not run out by itself.
    target->runAction(eng::RotateBy::create(10, 360))->setTag(kOwnAction);
    effect->setTargetMenuItem(target.get(), {100, 100});
    auto right = eng::Node::create();
    auto left = eng::Node::create();
    auto atTarget = eng::Node::create();
    // Given out of order, with the rightmost first, so that the later checks show the effect
    // sorting by x. The images are hidden here and appear one by one when their flight starts.
    effect->setImgs({{right, {600, 100}}, {left, {200, 100}}, {atTarget, {100, 100}}});
    EXPECT_FALSE(left->isVisible());
    effect->start();
    frame(3);
    EXPECT_FALSE(atTarget->isVisible()); // already there: arrived at once
    EXPECT_TRUE(target->getActionByTag(kOwnAction));
    EXPECT_FALSE(left->isVisible());
    // Nine frames in all, 0.225 s: enough for the left image to start, too few for the right one.
    frame(6);
    EXPECT_TRUE(left->isVisible());
    EXPECT_FALSE(right->isVisible()); // the rightmost starts last
    seconds(3);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(right->getParent(), nullptr);
    EXPECT_FLOAT_EQ(target->getScale(), 1.0f);
    EXPECT_FALSE(target->getActionByTag(kOwnAction));
}

TEST_F(Widgets, BubbleFlipsAndCoversComeAndGo) {
    auto bubble = GenDescWnd::create("ui/panel_paper.png", {300, 200}, "ui/star.png", {40, 40});
    ASSERT_TRUE(bubble);
    scene->addChild(bubble);
    bubble->show(GenDescDirection::Mirrored, "A wise strategist.");
    seconds(0.2f);
    EXPECT_EQ(bubble->label()->getString(), "A wise strategist.");
    // Shown again without a hide in between: text and direction must follow the second call, and
    // the background keeps the width of 300 given at creation.
    bubble->show(GenDescDirection::AsDrawn, "Back again.");
    seconds(0.2f);
    EXPECT_EQ(bubble->direction(), GenDescDirection::AsDrawn);
    EXPECT_FLOAT_EQ(bubble->getDescBgSize().width, 300);

    auto clip = PlaneClipping::createWithModuleName("ui/star.png", "ui/panel_paper.png");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isInverted());
    clip->addCover("ui/star.png", {10, 10}, 1);
    clip->addCover("ui/star.png", {20, 20}, 1);
    // A cover is found by its position: (15, 15) lies 5 away from both covers on each axis and
    // matches neither, while (10, 10) matches the first exactly.
    clip->removeCover({15, 15});
    EXPECT_EQ(clip->coverCount(), 2u);
    clip->removeCover({10, 10});
    EXPECT_EQ(clip->coverCount(), 1u);
}

TEST_F(Widgets, ShaderSpritesAndGrey) {
    auto clipped = ClippingShader::create("ui/panel_paper.png");
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->getResolution(), clipped->getContentSize());
    EXPECT_FLOAT_EQ(clipped->getClippingPosition().x, clipped->getContentSize().width / 2);
    auto hsl = HSLSprite::create("ui/panel_paper.png");
    ASSERT_TRUE(hsl);
    hsl->setHSL(0.5f, 0, 0);
    EXPECT_FLOAT_EQ(hsl->getHue(), 0.5f);
    auto corners = ShaderSprite::create("ui/star.png");
    ASSERT_TRUE(corners);
    // The sixteen numbers fill four RGBA colours in order, so element 1 is 0, 1, 0, 1 and its g is
    // 1.
    corners->setShaderColor({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1});
    EXPECT_FLOAT_EQ(corners->getShaderColor()[1].g, 1);
    // Every way of making a filter sprite gives it the corner program.
    auto filtered = FilterSprite::create("ui/star.png");
    ASSERT_TRUE(filtered);
    eng::Ptr<eng::Texture> texture(filtered->getTexture());
    const eng::Rect part(0, 0, 10, 12);
    // The list holds references of its own, so the sprites made here live until the loop ends.
    for (const eng::Ptr<FilterSprite>& made :
         {filtered, FilterSprite::create(), FilterSprite::create("ui/star.png", part),
          FilterSprite::createWithTexture(texture), FilterSprite::createWithTexture(texture, part, false),
          FilterSprite::createWithSpriteFrame(eng::Ptr<eng::SpriteFrame>(filtered->getSpriteFrame()))}) {
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->getProgram());
    }
    EXPECT_EQ(FilterSprite::create("ui/star.png", part)->getContentSize(), eng::Size(10, 12));
    // The same texture and rectangle worked above with the last flag false; with true the result
    // is null. This call and the next two must also refuse quietly, because an error line would
    // fail the test at teardown.
    EXPECT_FALSE(FilterSprite::createWithTexture(texture, part, true));
    EXPECT_FALSE(FilterSprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(FilterSprite::createWithSpriteFrameName("no such frame"));
    EXPECT_TRUE(corners->getProgram()); // the corner program draws the sprite itself as well

    auto sprite = eng::Sprite::create("ui/star.png");
    auto child = eng::Sprite::create("ui/star.png");
    sprite->addChild(child);
    // Grey applies to the node that is passed in and does not spread to its children.
    GrayShader::convertToGray(sprite.get());
    EXPECT_TRUE(sprite->isGrey());
    EXPECT_FALSE(child->isGrey());
    GrayShader::resumeFromGray(sprite.get());
    EXPECT_FALSE(sprite->isGrey());
    // Null is accepted and ignored.
    GrayShader::convertToGray(nullptr);

    // A button greys as a whole, so a refused sweep no longer looks ready to press.
    auto button = eng::Button::create("ui/star.png");
    GrayShader::convertToGray(button.get());
    EXPECT_TRUE(button->isGrey());
    GrayShader::resumeFromGray(button.get());
    EXPECT_FALSE(button->isGrey());
}

TEST_F(Widgets, TipStripsRiseOneAfterAnother) {
    TipsWindow::show("Exp +5", 1, {255, 255, 255}, ""); // reports nothing
    EXPECT_EQ(TipsWindow::queued(), 0u);
    // These references keep the strips alive after they leave the scene, so their parent can still
    // be asked for at the end.
    std::vector<eng::Ptr<TipsWindow>> tips;
    // One strip with an icon and one without: both must be 100 high, so the icon has no say in the
    // height.
    for (const char* icon : {"ui/star.png", ""}) {
        tips.push_back(TipsWindow::create("Exp +5", {255, 255, 255}, icon));
        ASSERT_TRUE(tips.back());
        EXPECT_FLOAT_EQ(tips.back()->getContentSize().height, 100); // the strip's own picture
        scene->addChild(tips.back());
        TipsWindow::enqueue(tips.back());
    }
    TipsWindow::startScollTips();
    EXPECT_TRUE(TipsWindow::isScolling());
    seconds(0.4f); // the first has risen: the next starts while it fades on
    EXPECT_EQ(TipsWindow::queued(), 1u);
    EXPECT_TRUE(tips[0]->getParent());
    seconds(1.2f);
    EXPECT_EQ(TipsWindow::queued(), 0u);
    EXPECT_FALSE(TipsWindow::isScolling());
    EXPECT_FALSE(tips[0]->getParent());
    EXPECT_FALSE(tips[1]->getParent());
}

TEST_F(Widgets, AnimationCacheNeverPlaysADestroyedNode) {
    UIAnimationMgr& anims = *UIAnimationMgr::getInstance();
    EXPECT_FALSE(anims.playFrame("tx_fbNEW.csb", "", true, false, nullptr)); // never loaded
    eng::Ptr<eng::Node> mark = anims.loadWithFile("tx_fbNEW.csb");
    ASSERT_TRUE(mark);
    scene->addChild(mark);
    EXPECT_TRUE(anims.playFrame("tx_fbNEW.csb", "animation_fbNEW", true, false, nullptr));
    // The cache does not keep the node alive. Once the scene and the test let go, the node dies,
    // and its entry then counts as absent for both playFrame() and isCached().
    mark->removeFromParent();
    mark.reset();
    EXPECT_FALSE(anims.playFrame("tx_fbNEW.csb", "", true, false, nullptr));
    EXPECT_FALSE(anims.isCached("tx_fbNEW.csb"));

    // Loaded again after its node died: the new node takes the entry.
    eng::Ptr<eng::Node> again = anims.loadWithFile("tx_fbNEW.csb");
    EXPECT_TRUE(anims.isCached("tx_fbNEW.csb"));
    int ends = 0;
    scene->addChild(again);
    // Played without looping and with the fourth argument true: the callback runs once at the end
    // and the entry is dropped. The node is still in the scene then, so it is the end of the
    // animation that clears the entry, not the node's death.
    EXPECT_TRUE(anims.playFrame("tx_fbNEW.csb", "animation_fbNEW", false, true, [&] { ++ends; }));
    seconds(1.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(anims.isCached("tx_fbNEW.csb"));

    eng::Ptr<eng::Node> spinner = anims.load("txdengDaiDeYuan.csb", true, true, nullptr);
    EXPECT_TRUE(spinner);
    EXPECT_FALSE(anims.load("no_such_effect.csb", true, false, nullptr));
    // The missing effect file has logged an error, which would otherwise fail the test at
    // teardown.
    errors.clear();
    UIAnimationMgr::destroy();
}
