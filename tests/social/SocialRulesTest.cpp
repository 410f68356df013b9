// The small rules of the social windows that decide what a player may do: which picture names another
// player may make the game load, what counts as a role id, when the friend window moves, and how a mail
// previews.
#include <gtest/gtest.h>

#include "features/social/friends/wnd/BufferedRoleList.h"
#include "features/social/friends/wnd/SearchRoleWnd.h"
#include "features/social/friends/wnd/SocialPictures.h"
#include "features/social/mail/wnd/MailWnd.h"

namespace {

TEST(SocialPictures, ANameThatLeavesTheContentCountsAsMissing) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"tx_zhangLiao.png", true},
        {"page/general/tx_a.png", true},
        {"a..b.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\\\host\\share.png", false},
        {"C:/x.png", false},
        {"../secret.png", false},
        {"a/../../b.png", false},
        {"a\\..\\b.png", false},
        {"..", false},
        {"x/..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocialPictures::isSafePictureName(c.name), c.safe) << c.name;
}

TEST(SearchRole, ARoleIdIsOneToTenDigitsThatFit) {
    EXPECT_EQ(SearchRoleWnd::parseRoleId("900001"), 900001);
    EXPECT_EQ(SearchRoleWnd::parseRoleId("0"), 0);
    EXPECT_EQ(SearchRoleWnd::parseRoleId("2147483647"), 2147483647);
    for (const char* bad : {"", "12a", " 12", "-5", "12345678901", "2147483648", "9999999999", "１２"})
        EXPECT_FALSE(SearchRoleWnd::parseRoleId(bad).has_value()) << bad;
}

TEST(BufferedRoleList, TheWindowMovesSixRowsNearEitherEndAndNeverPastTheList) {
    BufferedRoleList window;
    window.fill(0, BufferedRoleList::kWindow, 50);
    EXPECT_EQ(window.size(), 21);
    // Only at row 11 toward later, and row 5 toward earlier.
    EXPECT_FALSE(window.reloadFor(10, true, 50));
    EXPECT_FALSE(window.reloadFor(5, false, 50)); // at the start already
    const auto later = window.reloadFor(11, true, 50);
    ASSERT_TRUE(later);
    EXPECT_EQ(*later, std::make_pair(6, 27));
    window.fill(later->first, later->second, 50);
    const auto earlier = window.reloadFor(5, false, 50);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(*earlier, std::make_pair(0, 21));
    // Near the end of the list the window is cut at its last role and moves no further.
    window.fill(40, 61, 50);
    EXPECT_EQ(window.end(), 50);
    EXPECT_FALSE(window.reloadFor(11, true, 50));
    // A short list fits whole and never reloads.
    window.fill(0, BufferedRoleList::kWindow, 7);
    EXPECT_EQ(window.size(), 7);
    EXPECT_FALSE(window.reloadFor(11, true, 7));
}

TEST(MailPreview, TheTextBreaksAfterItsFirstColonAndTheDateIsTheFirstWord) {
    EXPECT_EQ(MailWnd::previewOf("Han Qiong: Well met: friend"), "Han Qiong:\n Well met: friend");
    EXPECT_EQ(MailWnd::previewOf("no colon here"), "no colon here");
    EXPECT_EQ(MailWnd::previewOf("ends:"), "ends:\n");
    EXPECT_EQ(MailWnd::dateOf("184-03-01 08:00"), "184-03-01");
    EXPECT_EQ(MailWnd::dateOf("Today"), "Today");
    EXPECT_EQ(MailWnd::dateOf(""), "");
}

} // namespace
