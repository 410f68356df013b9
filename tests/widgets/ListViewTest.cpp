#include "WidgetFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

using namespace eng;

namespace {

class ListViewTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        list = ListView::create();
        list->setContentSize({300, 200});
        list->setAnchorPoint({0, 0});
        list->setItemsMargin(10);
        scene->addChild(list);
        // The layout's first row doubles as the item model.
        auto row = Panel::create();
        row->setName("Panel_1");
        row->setContentSize({300, 80});
        auto cell = Button::create("red.png");
        cell->setName("Button_3");
        cell->setAnchorPoint({0, 0});
        row->addChild(cell);
        auto mark = ImageView::create("green.png");
        mark->setName("Image_3_7");
        mark->setVisible(false);
        cell->addChild(mark);
        list->pushBackCustomItem(row);
        list->setItemModel(row.get());
    }
    Ptr<ListView> list;
};

TEST_F(ListViewTest, DefaultItemsAreDeepCopiesStackedFromTheTop) {
    EXPECT_EQ(list->getChildByName("Panel_1"), list->getItem(0)) << "layout children are the first items";
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    ASSERT_EQ(list->getItemCount(), 3u);
    Widget* copy = list->getItem(2);
    EXPECT_NE(copy, list->getItemModel());
    EXPECT_EQ(copy->getName(), "Panel_1");
    Node* mark = copy->getChildByName("Button_3")->getChildByName("Image_3_7");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(dynamic_cast<Button*>(copy->getChildByName("Button_3"))->getNormalTextureName(), "red.png");

    // 3 rows of 80 with 10 between: the inner area is 260 high, the first row at its top.
    EXPECT_EQ(list->getInnerContainerSize().height, 260);
    EXPECT_FLOAT_EQ(list->getItem(0)->getBoundingBox().maxY(), 200);
    EXPECT_FLOAT_EQ(list->getItem(1)->getBoundingBox().maxY(), 110);
    EXPECT_FLOAT_EQ(list->getItem(2)->getBoundingBox().minY(), -60);

    list->removeLastItem();
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getInnerContainerSize().height, 200) << "never smaller than the view";
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    list->pushBackDefaultItem(); // the model outlives its removal from the list
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_NE(list->getItem(0)->getChildByName("Button_3"), nullptr);
}

TEST_F(ListViewTest, TimedScrollToPercentAndDragTakenFromAChildButton) {
    for (int i = 0; i < 5; ++i)
        list->pushBackDefaultItem(); // 6 rows: 530 high, 330 to scroll
    ASSERT_EQ(list->getInnerContainerSize().height, 530);
    list->scrollToPercentVertical(100, 0.5f, true);
    frames(10);
    EXPECT_GT(list->getScrolledPercentVertical(), 0);
    EXPECT_LT(list->getScrolledPercentVertical(), 100);
    frames(20);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100);
    EXPECT_FLOAT_EQ(list->getItem(5)->getBoundingBox().minY(), 0);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getItem(0)->getBoundingBox().maxY(), 200);

    auto* cell = static_cast<Widget*>(list->getItem(0)->getChildByName("Button_3"));
    std::vector<int> events;
    cell->addTouchEventListener([&](Ref*, TouchEventType t) { events.push_back(int(t)); });
    down({20, 130});
    move({20, 134}); // a small wobble stays with the button
    move({20, 160});
    move({20, 190});
    up({20, 190});
    EXPECT_EQ(events, (std::vector<int>{0, 1, 3})) << "the list took the drag: the button heard cancelled";
    EXPECT_FLOAT_EQ(list->getItem(0)->getBoundingBox().maxY(), 256);
    EXPECT_EQ(list->getCurSelectedIndex(), 0);
}

TEST_F(ListViewTest, AFastDragGlidesOnAndStopsAtTheEdge) {
    for (int i = 0; i < 9; ++i)
        list->pushBackDefaultItem(); // 10 rows: 890 high, 690 to scroll
    auto top = [&] { return list->getItem(0)->getBoundingBox().maxY(); };
    down({150, 20});
    for (float y = 60; y <= 180; y += 40) {
        move({150, y});
        frames(1); // 40 points a frame: 1600 points a second
    }
    up({150, 180});
    float released = top();
    frames(2);
    EXPECT_GT(top(), released) << "it glides on";
    frames(400);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_LE(list->getScrolledPercentVertical(), 100);

    // A slow drag stops where the finger lets go.
    list->jumpToTop();
    down({150, 20});
    for (float y = 40; y <= 100; y += 20) {
        move({150, y});
        frames(4); // 5 points a frame
    }
    up({150, 100});
    released = top();
    frames(10);
    EXPECT_FLOAT_EQ(top(), released);
}

} // namespace

TEST_F(ListViewTest, ABuiltListIsPlacedOnceAndStaysRightForReadersAfterEachChange) {
    // Placing on every insert made building quadratic: count the passes, not the time.
    const std::size_t before = list->getLayoutCount();
    for (int i = 0; i < 639; ++i)
        list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    EXPECT_EQ(list->getLayoutCount(), before) << "adding places nothing yet";
    // 641 rows of 80 with 10 between.
    EXPECT_EQ(list->getInnerContainerSize().height, 641 * 90 - 10);
    EXPECT_EQ(list->getLayoutCount(), before + 1);
    EXPECT_FLOAT_EQ(list->getItem(0)->getBoundingBox().maxY(), 200);
    EXPECT_FLOAT_EQ(list->getItem(640)->getBoundingBox().minY(), 200 - (641 * 90 - 10));
    list->getInnerContainerSize();
    EXPECT_EQ(list->getLayoutCount(), before + 1) << "reading an unchanged list places nothing";

    // An item taken out by its parent is gone; an appended one goes last; a jump reads the new size.
    list->getItem(1)->removeFromParent();
    list->pushBackDefaultItem();
    list->jumpToBottom();
    EXPECT_EQ(list->getItemCount(), 641u);
    EXPECT_FLOAT_EQ(list->getItem(640)->getBoundingBox().minY(), 0);
    list->removeAllItems();
    list->pushBackDefaultItem();
    list->setItemsMargin(0);
    list->pushBackDefaultItem();
    tap({150, 20});
    EXPECT_FLOAT_EQ(list->getItem(1)->getBoundingBox().maxY(), 120) << "a touch places what is due";
    EXPECT_EQ(list->getInnerContainerSize().height, 200);
}

namespace {

// Reads what a list would draw, found the quick way and by testing every child.
struct InViewProbe : ListView {
    std::vector<Node*> quick() const {
        std::vector<Node*> out;
        childrenInView(out);
        return out;
    }
    std::vector<Node*> everyChild() const {
        std::vector<Node*> out;
        ScrollView::childrenInView(out);
        return out;
    }
};

TEST(ListViewInView, TheRowsInSightAreFoundWithoutLookingAtTheOthers) {
    struct Case {
        const char* what;
        ListView::Direction direction;
        float percent;
        bool insertFirst; // an item inserted before the others is last among the children
    };
    const Case cases[] = {
        {"column at the top", ListView::Direction::Vertical, 0, false},
        {"column in the middle", ListView::Direction::Vertical, 50, false},
        {"column at the bottom", ListView::Direction::Vertical, 100, false},
        {"row in the middle", ListView::Direction::Horizontal, 50, false},
        {"row at the end", ListView::Direction::Horizontal, 100, false},
        {"column with an item inserted first", ListView::Direction::Vertical, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<InViewProbe> list = createNode<InViewProbe>();
        list->setContentSize({300, 200});
        list->setDirection(c.direction);
        list->setItemsMargin(5);
        auto row = Panel::create();
        row->setContentSize({100, 40});
        list->setItemModel(row.get());
        for (int i = 0; i < 6400; ++i)
            list->pushBackDefaultItem();
        if (c.insertFirst) list->insertDefaultItem(0);
        if (c.direction == ListView::Direction::Vertical)
            list->jumpToPercentVertical(c.percent);
        else
            list->jumpToPercentHorizontal(c.percent);
        for (float drag : {0.0f, 333.0f, -1234.0f}) {
            // A drag moves the items and the inner area together: what was found keeps being right.
            const Vec2 at = list->getInnerContainerPosition();
            list->setInnerContainerPosition(c.direction == ListView::Direction::Vertical
                                                ? Vec2{at.x, at.y + drag}
                                                : Vec2{at.x + drag, at.y});
            const std::vector<Node*> quick = list->quick(), every = list->everyChild();
            EXPECT_EQ(quick, every);
            // Three views' worth of rows of 45 (or 105) points, and a row cut at each end.
            EXPECT_LE(quick.size(), c.direction == ListView::Direction::Vertical ? 16u : 11u);
            EXPECT_GE(quick.size(), 3u);
        }
    }
}

} // namespace
