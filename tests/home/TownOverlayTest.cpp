// The town's fixed side column stands over the town picture and next to the chat bar: at rest it covers
// no building's name plate that shows on the screen, and none of its slots or their labels reach the
// chat bar or leave the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "home/HomeFixture.h"

namespace {

struct Box {
    float left, bottom, right, top;
    bool crosses(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool inside(const Box& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
};

Box worldBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace({0, 0});
    const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string describe(const std::string& name, const Box& b) {
    return name + " [" + std::to_string(int(b.left)) + ".." + std::to_string(int(b.right)) + " x " +
           std::to_string(int(b.bottom)) + ".." + std::to_string(int(b.top)) + "]";
}

class TownOverlay : public HomeSceneTest {};

TEST_F(TownOverlay, TheSideColumnCoversNoNamePlateAndStaysClearOfTheChatBar) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    ASSERT_NE(scene, nullptr);
    const eng::Size win = eng::Director::get().getWinSize();
    const Box screen{0, 0, win.width, win.height};

    // Every slot of the column, shown or not (the frame packs the open ones into the first slots), with
    // its label tab.
    std::vector<std::pair<std::string, Box>> column;
    for (const char* name : {"Button_25", "Button_26", "Button_27", "Button_32", "Button_29", "Button_30",
                             "Button_31", "Button_33"}) {
        eng::Node* button = scene->findDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        column.emplace_back(name, worldBox(button));
        for (const auto& child : button->getChildren())
            if (child->getContentSize().width > 60)
                column.emplace_back(std::string(name) + " label", worldBox(child.get()));
    }
    eng::Node* chat = scene->getChildByName("chat");
    ASSERT_NE(chat, nullptr);
    eng::Node* chatBar = chat->findDescendant("Image_1");
    ASSERT_NE(chatBar, nullptr);
    const Box bar = worldBox(chatBar);
    for (const auto& [name, box] : column) {
        EXPECT_TRUE(box.inside(screen)) << describe(name, box);
        EXPECT_FALSE(box.crosses(bar)) << describe(name, box) << " over the chat bar " << describe("", bar);
    }

    // The town at rest: a name plate that shows on the screen lies under no slot of the column.
    HomeLayer* home = town();
    ASSERT_NE(home, nullptr);
    int plates = 0;
    for (const char* n : {"1", "2", "7", "8", "9", "11", "12", "13", "14", "6_3", "6_4"}) {
        eng::Node* plate = home->findDescendant(std::string("Image_2_") + n + "_1");
        ASSERT_NE(plate, nullptr) << n;
        const Box box = worldBox(plate);
        if (!box.crosses(screen)) continue;
        ++plates;
        for (const auto& [name, slot] : column)
            EXPECT_FALSE(box.crosses(slot))
                << describe(std::string("plate of building ") + n, box) << " under " << describe(name, slot);
    }
    EXPECT_GE(plates, 6);
}

} // namespace
