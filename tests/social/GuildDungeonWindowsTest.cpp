// The guild dungeon's windows on the real client, headless, with the dungeon's state filled by hand: the
// grade kept between openings, the boss's picture, the challenge of a fallen boss, the ranking rows and the
// damage panel.
#include <gtest/gtest.h>

#include "cardbattle/core/CardBattleSceneDef.h"
#include "core/DataChange.h"
#include "core/MyUserDefault.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/dungeon/GuildBalanceLayer.h"
#include "features/social/guild/dungeon/GuildDamageUIInBattle.h"
#include "features/social/guild/dungeon/GuildTollgate.h"
#include "support/ClientFixture.h"

namespace {

// Opens the guild dungeon's windows in a headless client and reads their nodes by name, with no
// server behind them: boss(), rank() and direct calls put the state into GuildCopyManager, and the
// windows draw from it. kSelf is the id given to the signed-in user, so a damage entry under it
// counts as the player's own. The manager is a shared instance, so the fixture destroys it around
// each test. The chosen grade lives in MyUserDefault, which the fixture leaves alone, so tests
// that need a grade store it before they open a window.
constexpr int kSelf = 501;

class GuildDungeonWindows : public ClientFixture {
protected:
    GuildDungeonWindows() : ClientFixture("dungeon") {}
    void SetUp() override {
        ClientFixture::SetUp();
        if (HasFatalFailure()) return;
        userInfo().id = kSelf;
        GuildCopyManager::destroy();
        GuildCopyManager::getInstance()->initTollgateInfo_allGrade();
    }
    void TearDown() override {
        GuildCopyManager::destroy();
        ClientFixture::TearDown();
    }
    // The last flag follows from the blood, so a boss with 0 left is also marked as fallen. 6000
    // is the full blood, as in the "2500/6000" the window shows.
    static void boss(int grade, int blood) {
        GuildCopyManager::getInstance()->setBossInfo(grade, {1, blood, 6000, 10, 10, true, blood <= 0});
    }
    // Starts from an empty list and falls by 10 an entry: 1000, 990, 980. The second entry is the
    // player's, so rank(1) leaves him out and rank(7) has ids 700, 501 and 702 to 706.
    static void rank(int entries) {
        GuildCopyManager* copy = GuildCopyManager::getInstance();
        copy->clearDamageListInfo();
        for (int i = 0; i < entries; ++i)
            copy->setDamageListInfo(1000 - i * 10, i == 1 ? kSelf : 700 + i, "Lord " + std::to_string(i));
    }
    eng::Ptr<GuildTollgate> openDungeon() {
        eng::Ptr<GuildTollgate> wnd = GuildTollgate::create();
        if (wnd) wnd->open();
        runtime->step(20);
        return wnd;
    }
    // Searches for the named page first and then inside it, so a name used on several pages finds
    // the right node. The page has to exist; a node of another type comes back as null.
    template <class T> static T* at(eng::Node* from, const char* page, const char* name) {
        return dynamic_cast<T*>(from->findDescendant(page)->findDescendant(name));
    }
};

TEST_F(GuildDungeonWindows, TheGradeChosenIsKeptForTheNextOpening) {
    MyUserDefault::getInstance()->setIntegerForKey(GuildTollgate::kGradeKey, 0);
    eng::Ptr<GuildTollgate> first = openDungeon();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->curGrade(), 10) << "a grade never chosen starts at 10";
    first->onBtnGrade(30);
    EXPECT_EQ(at<eng::Text>(first.get(), "Image_1_2_2", "Text_20")->getString(), "Yuan Shao");
    first->close(true);
    // Drops the test's hold on the first window, so the 30 seen in the second can't come from it
    // but has to have been kept elsewhere.
    first = nullptr;
    runtime->step(2);
    eng::Ptr<GuildTollgate> again = openDungeon();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->curGrade(), 30);
}

TEST_F(GuildDungeonWindows, AFallenBossCannotBeChallengedAndTheRankingHidesRowsItDoesNotNeed) {
    MyUserDefault::getInstance()->setIntegerForKey(GuildTollgate::kGradeKey, 10);
    boss(10, 2500);
    rank(7);
    eng::Ptr<GuildTollgate> wnd = openDungeon();
    ASSERT_TRUE(wnd);
    wnd->showRankingPage();
    auto* challenge = at<eng::Button>(wnd.get(), "Image_2", "Button_7");
    EXPECT_TRUE(challenge->isTouchEnabled());
    EXPECT_EQ(at<eng::Text>(wnd.get(), "Image_2_2_5", "Text_23")->getString(), "2500/6000");
    auto* list = at<eng::ListView>(wnd.get(), "Image_2_3", "ListView_1");
    ASSERT_EQ(list->getItemCount(), 7u);
    auto* own = dynamic_cast<eng::Text*>(list->getItem(1)->findDescendant("Text_33_1_0"));
    EXPECT_EQ(own->getString(), "Lord 1");
    EXPECT_EQ(own->getTextColor(), (eng::Color4{31, 26, 23, 255})) << "the player's own row is in ink black";
    runtime->step(3);
    shot("ranking");

    boss(10, 0);
    rank(5);
    // Five entries for seven rows: rows 0 to 4 are shown, and 5 and 6 are hidden, not removed.
    wnd->showRankingPage();
    EXPECT_FALSE(challenge->isTouchEnabled());
    ASSERT_EQ(list->getItemCount(), 7u) << "rows once made are kept";
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(list->getItem(i)->isVisible(), i < 5) << "row " << i;
}

TEST_F(GuildDungeonWindows, TheBossHangsFromHisHerosAnchorInsideHisFrameOnBothPages) {
    MyUserDefault::getInstance()->setIntegerForKey(GuildTollgate::kGradeKey, 10);
    boss(10, 6000);
    rank(1);
    eng::Ptr<GuildTollgate> wnd = openDungeon();
    ASSERT_TRUE(wnd);
    wnd->showRankingPage();
    const CardBattlePlayerDef* def = GuildCopyManager::getInstance()->getCurTolgateBossInfo(10);
    ASSERT_TRUE(def);
    const auto [ax, ay] =
        cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(def->hero.heroId, def->hero.star);
    for (const auto& [frameName, pictureName] :
         {std::pair{"Image_1_2", "Image_1_2_3"}, std::pair{"Image_2_1", "Image_2_2_3"}}) {
        eng::Node* frame = wnd->findDescendant(frameName);
        auto* picture = dynamic_cast<eng::ImageView*>(frame->findDescendant(pictureName));
        // The picture has to be a direct child, because its bounding box is in its parent's
        // coordinates and can be held against the frame's size just then.
        ASSERT_TRUE(picture && picture->getParent() == frame) << pictureName;
        EXPECT_EQ(picture->getAnchorPoint(), (eng::Vec2{ax, ay})) << pictureName;
        const eng::Rect box = picture->getBoundingBox();
        const eng::Size room = frame->getContentSize();
        EXPECT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= room.width &&
                    box.maxY() <= room.height)
            << pictureName << " spans " << box.minX() << "," << box.minY() << " to " << box.maxX() << ","
            << box.maxY() << " in a frame of " << room.width << " x " << room.height;
    }
}

TEST_F(GuildDungeonWindows, TheDamagePanelShowsEachNewBlowOnce) {
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    copy->updateDamageInfoInBattle(120, 700, "tx_zhangLiao.png");
    // A damage of 0 stands for nothing new to show: of the three slots the first lights up, the
    // second waits and the third has no member.
    copy->updateDamageInfoInBattle(0, 701, "../../etc/passwd");
    eng::Ptr<GuildDamageUIInBattle> panel = GuildDamageUIInBattle::create();
    ASSERT_TRUE(panel);
    scene()->addChild(panel);
    ASSERT_EQ(panel->slotCount(), 3u);
    panel->showDamageUI_member();
    EXPECT_TRUE(panel->slotShown(0));
    EXPECT_FALSE(panel->slotShown(1)) << "a member whose blow was shown already stays as he was";
    EXPECT_FALSE(panel->slotShown(2));
    EXPECT_EQ(copy->getDamageInfoInBattle()[0].damage, 0) << "each blow is shown once";
    // The same id takes its old place, so this blow of 30 appears in slot 1.
    copy->updateDamageInfoInBattle(30, 701, "../../etc/passwd");
    panel->showDamageUI_member();
    EXPECT_TRUE(panel->slotShown(1)) << "a head outside the content shows the fallback picture";
    runtime->step(40);
}

TEST_F(GuildDungeonWindows, TheResultShowsThisFightsDamageAndEndsTheFight) {
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    copy->setDamageListInfo(900, kSelf, "Me");
    // 900 in the list less 650 at the start gives the 250 shown. Both are set before create(),
    // which fills the text and clears isGuildFight.
    copy->damageAtFightStart = 650;
    copy->isGuildFight = true;
    eng::Ptr<GuildBalanceLayer> balance = GuildBalanceLayer::create();
    ASSERT_TRUE(balance);
    EXPECT_EQ(dynamic_cast<eng::Text*>(balance->findDescendant("Text_2"))->getString(), "250");
    EXPECT_FALSE(copy->isGuildFight);
}

} // namespace
