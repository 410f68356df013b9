// The training ground's carousel: where items stand on the ring, which one is in front, and how a drag
// snaps to the next item or back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/input/Touch.h"
#include "engine/ui/ImageView.h"
#include "features/explore/training/ItemRotatePanel.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

eng::Ptr<ItemRotatePanel> ringOf(int items) {
    eng::Ptr<ItemRotatePanel> ring = ItemRotatePanel::create();
    ring->setContentSize({600, 400});
    for (int i = 1; i <= items; ++i) {
        eng::Ptr<eng::ImageView> item = eng::ImageView::create();
        item->setTag(i);
        ring->addMenuItem(item);
    }
    return ring;
}

// A drag that starts in the ring and moves by dx, as the touch handlers see it.
void drag(ItemRotatePanel& ring, float dx) {
    eng::Touch touch;
    touch.start = touch.previous = touch.location = ring.convertToWorldSpace({300, 200});
    ASSERT_TRUE(ring.onTouchBegan(touch));
    touch.previous = touch.location;
    touch.location.x += dx;
    ring.onTouchMoved(touch);
    ring.onTouchEnded(touch);
}

TEST(TrainingCarousel, TheFrontItemStandsLowestLargestAndOpaque) {
    auto ring = ringOf(4);
    const auto front = ring->placeOf(0);
    EXPECT_FLOAT_EQ(front.position.x, 300);
    EXPECT_FLOAT_EQ(front.position.y, 100);
    EXPECT_FLOAT_EQ(front.scale, 1.0f);
    EXPECT_EQ(front.opacity, 255);
    const auto back = ring->placeOf(2);
    EXPECT_FLOAT_EQ(back.position.y, 300);
    EXPECT_EQ(back.opacity, 129);
    EXPECT_GT(front.zOrder, back.zOrder);
    EXPECT_EQ(ring->getCurrentItem()->getTag(), 1);
}

TEST(TrainingCarousel, DragsSnapForwardPastAThirdOfAUnitAndBackOtherwise) {
    auto six = ringOf(6);
    const float unit = six->getUnitAngle();
    const float unitDistance = 300; // half the width turns the ring by one unit
    drag(*six, unitDistance / 4);
    EXPECT_NEAR(std::fmod(six->getAngle(), kTwoPi), 0, 1e-4);
    drag(*six, unitDistance / 2);
    EXPECT_NEAR(six->getAngle(), unit, 1e-4);
    EXPECT_EQ(six->getCurrentItem()->getTag(), 6);

    auto one = ringOf(1);
    drag(*one, 250);
    EXPECT_EQ(one->getCurrentItem()->getTag(), 1);
}

TEST(TrainingCarousel, MovingToATagBringsThatItemToTheFront) {
    auto ring = ringOf(5);
    ring->moveToItem(3);
    EXPECT_EQ(ring->getCurrentItem()->getTag(), 3);
    ring->moveToItem(3);
    EXPECT_EQ(ring->getCurrentItem()->getTag(), 3);
    ring->moveToItem(1);
    EXPECT_EQ(ring->getCurrentItem()->getTag(), 1);
    EXPECT_EQ(ringOf(0)->getCurrentItem(), nullptr);
}

} // namespace
