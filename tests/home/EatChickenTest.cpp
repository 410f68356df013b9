/*
 * Opens the meal window at a chosen time of day and checks what it offers: a meal to eat at 12:30,
 * a countdown at 15:00:30. The server clock is set before the window is created, and the tests
 * then work on the instance found in the running scene. Eating goes through a captured network,
 * where the tap sends the request and a hand-made reply moves the window from one state to the
 * next. The countdown test also reads one frame of log lines to follow the search for the next
 * meal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "core/GloableSchedule.h"
#include "cscommon/Log.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/home/EatChickenWnd.h"
#include "features/home/UserWnd.h"
#include "home/HomeFixture.h"
#include "support/NetCapture.h"

namespace {

// Takes today's date and replaces only the time, so `localTime(15, 0, 30)` is 15:00:30 today in
// the machine's own time zone.
long long localTime(int hour, int minute, int second = 0) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets `mktime` work out whether summer time applies at the new hour, which
    // may differ from the present one.
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local));
}

// The meal window from the frame's meal button, at the meal times of the role table.
class EatChickenTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        ASSERT_TRUE(dismissAnnouncement());
    }
    EatChickenWnd* openAt(int hour, int minute, int second = 0) {
        // The clock comes first and gets two frames to settle, so the window is built for the
        // wanted hour and not for the real one.
        GloableSchedule::getInstance()->updateTimeStampOfServer(localTime(hour, minute, second));
        runtime->step(2);
        auto meal = EatChickenWnd::create();
        if (!meal) return nullptr;
        meal->open();
        runtime->step(20);
        // Looks in the scene rather than returning `meal`, which also proves that `open()`
        // attached the window; the result is null if it did not.
        return find(eng::Director::get().getRunningScene());
    }
    // Depth first, testing the node itself before its children; null when the whole tree holds no
    // such window.
    static EatChickenWnd* find(eng::Node* node) {
        if (auto* wnd = dynamic_cast<EatChickenWnd*>(node)) return wnd;
        for (const auto& child : node->getChildren())
            if (auto* wnd = find(child.get())) return wnd;
        return nullptr;
    }
    // The parent must exist, while a missing child simply counts as not shown.
    static bool shown(eng::Node* wnd, const char* parent, const char* name) {
        auto* node = wnd->findDescendant(parent)->getChildByName(name);
        return node && node->isVisible();
    }
};

TEST_F(EatChickenTest, MealTimeLetsThePlayerEatOnce) {
    // No meal taken yet; the reply further down sets this to 1.
    userInfo().tiliInfo = 0;
    auto* wnd = openAt(12, 30);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->mealIndex(), 0);
    EXPECT_TRUE(wnd->isInMealTime());
    EXPECT_EQ(wnd->animState(), EatChickenState::BeforeEating);
    EXPECT_TRUE(shown(wnd, "Image_1", "Button_1_2"));
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.meal-time.png"));

    // Created after the window has opened, so the two messages counted below come from the tap.
    NetCapture net;
    auto* eat = wnd->findDescendant("Image_1")->getChildByName("Button_1_2");
    const auto size = eat->getContentSize();
    // `tap` takes world coordinates, so the middle of the button is converted from its own.
    runtime->tap(eat->convertToWorldSpace({size.width / 2, size.height / 2}));
    runtime->step(2);
    ASSERT_EQ(net.sent.size(), 2u); // the meal and the behaviour record
    EXPECT_EQ(net.sent[0].as<RoleMsg>().type(), RoleMsg_Type_TILI_INFO);
    RoleMsg eaten;
    // The reply carries another type than the request: TILI_INFO goes out, PVE_TILI comes back
    // with 50 more tili.
    eaten.set_type(RoleMsg_Type_PVE_TILI);
    eaten.set_tili(userInfo().tiLi + 50);
    eaten.set_tiliinfo(1);
    net.deliver(cscommon::MessageType::Role, eaten);
    runtime->step(2);
    EXPECT_EQ(wnd->animState(), EatChickenState::Eating);
    // The button stops taking touches while the meal is being eaten, so a second tap cannot ask
    // for it again.
    EXPECT_FALSE(dynamic_cast<eng::Button*>(eat)->isTouchEnabled());
    runtime->step(40);
    EXPECT_EQ(wnd->animState(), EatChickenState::AfterEating);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.meal-eaten.png"));
}

TEST_F(EatChickenTest, BetweenMealsACountdownAndAfterTheLastNone) {
    // Lunch ended at 14:00 and supper starts at 18:00, so the next meal is index 1 and its button
    // stays hidden.
    auto* wnd = openAt(15, 0, 30);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->mealIndex(), 1);
    EXPECT_FALSE(wnd->isInMealTime());
    EXPECT_FALSE(shown(wnd, "Image_1", "Button_1_2"));
    auto* countdown = dynamic_cast<eng::Text*>(wnd->findDescendant("Text_1_3_1"));
    ASSERT_NE(countdown, nullptr);
    // From 15:00:30 to 18:00 is 02:59:30. Comparing only "02:5" leaves over nine minutes for the
    // clock to move on during the test.
    EXPECT_EQ(countdown->getString().substr(0, 4), "02:5")
        << countdown->getString(); // nearly three hours to supper
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.meal-countdown.png"));

    // Each frame logs the meal times it looked at and the next meal it settled on.
    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so it is removed right after the single frame it
    // records.
    cscommon::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    runtime->step(1);
    cscommon::setLogSink({});
    // The time stamps depend on today's date, so the expected line is built with the same
    // conversion.
    const std::string next =
        "index = 1  strTargetLower = " +
        std::to_string(GloableSchedule::getInstance()->convertDayTimeToTimeStamp("18:00")) +
        "  strTargetUpper = " +
        std::to_string(GloableSchedule::getInstance()->convertDayTimeToTimeStamp("20:00"));
    // Gives the index of the first equal line, or `lines.size()` if there is none.
    const auto at = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto lunch = at("strLowerLimit = 12:00, strUperLimit = 14:00");
    const auto supper = at("strLowerLimit = 18:00, strUperLimit = 20:00");
    // Below the size means supper was logged; lunch before supper then proves lunch was logged as
    // well.
    ASSERT_LT(supper, static_cast<long>(lines.size()));
    EXPECT_LT(lunch, supper);
    EXPECT_EQ(at(next), supper + 1);
    EXPECT_EQ(at("strLowerLimit = 21:00, strUperLimit = 24:00"), static_cast<long>(lines.size()))
        << "the search stops at the next meal";
}

} // namespace
