/*
 * Sends touches through the dispatcher to overlapping, scaled and vanishing widgets and compares
 * what their listeners heard. Most checks read one log string, in which each event is the widget's
 * name followed by its type as a number: 0 began, 1 moved, 2 ended, 3 cancelled. The log keeps
 * growing, so a test clears it before the next group of touches.
 */
#include "WidgetFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

using namespace eng;

namespace {

class WidgetTouch : public widgettest::WidgetTest {
protected:
    // Logs "<name><type>" for every event of the widget.
    void logTo(Widget* w, const std::string& name) {
        // The listener writes to the fixture's log through this, so it must not be called after
        // the test object is gone.
        w->addTouchEventListener(
            [this, name](Ref*, TouchEventType t) { log += name + std::to_string(int(t)) + " "; });
    }
    std::string log;
};

TEST_F(WidgetTouch, ImagesTakeTouchesOnlyOnceEnabledAndThenBlockWhatIsBelow) {
    auto below = Button::create("red.png");
    below->setAnchorPoint({0, 0});
    scene->addChild(below);
    auto image = ImageView::create("red.png");
    image->setAnchorPoint({0, 0});
    scene->addChild(image, 1);
    logTo(below.get(), "b");
    logTo(image.get(), "i");
    EXPECT_FALSE(image->isTouchEnabled()) << "attaching a listener enables nothing";

    tap({10, 10});
    EXPECT_EQ(log, "b0 b2 ");
    log.clear();
    image->setTouchEnabled(true);
    tap({10, 10});
    EXPECT_EQ(log, "i0 i2 ");

    // Hidden (also through a parent) or disabled: no touches, and the button below gets them again.
    log.clear();
    image->setEnabled(false);
    tap({10, 10});
    image->setEnabled(true);
    image->setVisible(false);
    tap({10, 10});
    EXPECT_EQ(log, "b0 b2 b0 b2 ");

    // Swallowing off: both hear it, top first.
    log.clear();
    image->setVisible(true);
    image->setSwallowTouches(false);
    tap({10, 10});
    EXPECT_EQ(log, "i0 b0 i2 b2 ");
}

TEST_F(WidgetTouch, EveryMoveIsDeliveredAndReleaseOutsideCancels) {
    auto button = Button::create("red.png"); // 40 x 20
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(100, 100);
    // Centred on (100, 100), the hit area now spans x 60 to 140 and y 80 to 120.
    button->setScale(2); // 80 x 40 on screen: the hit area follows the scale
    scene->addChild(button);
    logTo(button.get(), "");

    down({135, 115});
    EXPECT_TRUE(button->isHighlighted());
    // 200 lies outside the button, yet the move is still delivered: once begun, the touch stays
    // with the button. Only the place of release decides between ended and cancelled.
    for (float x : {130.f, 125.f, 200.f, 120.f})
        move({x, 110});
    up({300, 300});
    EXPECT_EQ(log, "0 1 1 1 1 3 ");
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getTouchBeganPosition(), (Vec2{135, 115}));
    EXPECT_EQ(button->getTouchMovePosition(), (Vec2{120, 110}));

    log.clear();
    tap({150, 100}); // outside even the scaled area
    // One point inside the lower left corner at (60, 80).
    tap({61, 81});
    EXPECT_EQ(log, "0 2 ");
}

TEST_F(WidgetTouch, ListenersMayRemoveTheirWidgetOrSwitchTouchesOffMidTouch) {
    auto panel = Panel::create();
    panel->setContentSize({200, 200});
    scene->addChild(panel);
    auto button = Button::create("red.png");
    button->setAnchorPoint({0, 0});
    panel->addChild(button);
    WeakPtr<Button> watch(button.get());
    int ended = 0;
    button->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        if (t != TouchEventType::Ended) return;
        ++ended;
        // This removes the panel, and the button with it, while the button's own listener is still
        // running.
        static_cast<Node*>(sender)->getParent()->removeFromParent();
    });
    // With the local references dropped, the scene's tree is what keeps both widgets alive, so the
    // removal in the listener can really destroy them.
    button.reset();
    panel.reset();
    tap({5, 5});
    EXPECT_EQ(ended, 1);
    frames(2);
    EXPECT_TRUE(watch.expired());

    auto field = Button::create("red.png");
    field->setAnchorPoint({0, 0});
    scene->addChild(field);
    logTo(field.get(), "");
    down({5, 5});
    field->setTouchEnabled(false);
    move({6, 6});
    up({6, 6});
    // After the switch the widget hears nothing more of this touch, not even a cancel.
    EXPECT_EQ(log, "0 ");
}

} // namespace
