// The mail detail and the guild member windows on the real client, headless, with their stores filled
// by hand: what the buttons allow after a refusal, a time-out or a re-sort.
#include <gtest/gtest.h>

#include "core/DataChange.h"
#include "core/DataChangeNotification.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/guild/wnd/ManageMember.h"
#include "features/social/mail/MailDataMgr.h"
#include "features/social/mail/wnd/MailDetailWnd.h"
#include "support/ClientFixture.h"

namespace {

constexpr int kSelf = 501;

class SocialWindows : public ClientFixture {
protected:
    SocialWindows() : ClientFixture("social") {}
    void SetUp() override {
        ClientFixture::SetUp();
        if (HasFatalFailure()) return;
        userInfo().id = kSelf;
        MailDataMgr::getInstance()->cleanup();
    }
    void TearDown() override {
        MailDataMgr::getInstance()->cleanup();
        GuildManager::getInstance()->clear_listOfSelfGuild();
        ClientFixture::TearDown();
    }
    static void post(DataChange id) { DataChangeNotification::getInstance()->notification(id); }
    static eng::Button* button(eng::Node* wnd, const char* name) {
        return dynamic_cast<eng::Button*>(wnd->findDescendant(name));
    }
    void addMail(int id, bool goods) {
        MailInfo mail;
        mail.mailId = id;
        mail.title = "Supplies";
        mail.content = "For the road";
        mail.sendTime = "184-03-01 08:00";
        if (goods) mail.goods = {{200, "gameMoney"}, {5, "tiLi"}};
        MailDataMgr::getInstance()->addMail(mail);
    }
};

TEST_F(SocialWindows, TakingGoodsGivesTheButtonBackOnARefusalAndOnATimeOut) {
    addMail(7, true);
    eng::Ptr<MailDetailWnd> detail = MailDetailWnd::create();
    ASSERT_TRUE(detail);
    detail->setMailInfo(7);
    detail->open();
    runtime->step(20);
    eng::Button* take = button(detail.get(), "Button_4_suoXiao");
    ASSERT_NE(take, nullptr);
    tapNode(take);
    EXPECT_FALSE(take->isTouchEnabled()); // waiting for the server
    post(DataChange::ConditionFailed);    // refused
    runtime->step(2);
    EXPECT_TRUE(take->isTouchEnabled());

    tapNode(take);
    EXPECT_FALSE(take->isTouchEnabled());
    runtime->step(21 * 40); // no answer at all
    EXPECT_TRUE(take->isTouchEnabled());
}

TEST_F(SocialWindows, AMailDeletedUnderItsDetailIsGoneNotDangling) {
    addMail(8, true);
    eng::Ptr<MailDetailWnd> detail = MailDetailWnd::create();
    ASSERT_TRUE(detail);
    detail->setMailInfo(8);
    detail->open();
    runtime->step(20);
    // A delete reply that comes after the wait gave up frees the mail while the window still shows it.
    MailDataMgr::getInstance()->delMail(8);
    post(DataChange::MailDeleted);
    eng::Button* take = button(detail.get(), "Button_4_suoXiao");
    tapNode(take);
    runtime->step(2);
    EXPECT_TRUE(take->isTouchEnabled()); // nothing was asked for a mail that is gone
    EXPECT_EQ(detail->getMailId(), 8);
}

class GuildWindows : public SocialWindows {
protected:
    void SetUp() override {
        SocialWindows::SetUp();
        if (HasFatalFailure()) return;
        auto* store = GuildManager::getInstance();
        store->clear_listOfGuilds();
        store->setInfo_listOfGuilds(9, 4, 30, "Steady Hall", "Patient lords.", "Me");
        store->clear_listOfSelfGuild();
        store->setInfo_selfGuild(9, kSelf, 20, 5, true, "Me");
        store->setInfo_selfGuild(9, 601, 15, 1, true, "Ann");
        store->setInfo_selfGuild(9, 602, 14, 1, true, "Bo");
        store->setInfo_selfGuild(9, 603, 13, 1, true, "Cy");
        store->sortInfo_selfGuild();
    }
    int rowOf(int uid) const {
        for (const auto& [position, member] : GuildManager::getInstance()->getAllMemberInfo_selfGuild())
            if (member.uid == uid) return position;
        return -1;
    }
};

TEST_F(GuildWindows, TheSelectionFollowsItsMemberWhenTheListIsSortedAgain) {
    eng::Ptr<ManageMember> wnd = ManageMember::create();
    ASSERT_TRUE(wnd);
    wnd->open();
    runtime->step(20);
    // Select Cy, the last row.
    auto* list = wnd->findDescendant("ListView_1");
    ASSERT_NE(list, nullptr);
    const int before = rowOf(603);
    ASSERT_EQ(before, 3);
    tapNode(dynamic_cast<eng::ListView*>(list)->getItem(static_cast<std::size_t>(before)));
    ASSERT_EQ(wnd->selectedUid(), 603);
    // Ann goes offline and sorts last: Cy moves up a row under the selection.
    GuildManager::getInstance()->setInfo_changeState(601, 15, false);
    post(DataChange::GuildMemberStateChanged);
    runtime->step(2);
    EXPECT_EQ(wnd->selectedUid(), 603);
    EXPECT_EQ(wnd->selectedRow(), rowOf(603));
    EXPECT_NE(rowOf(603), before);
}

TEST_F(GuildWindows, StaminaButtonsShowWhatMayBeDoneForEveryMember) {
    auto* store = GuildManager::getInstance();
    store->updateReciveInfo_tiLi(601);            // Ann's gift waits
    store->updateSendInfo_tiLi(602);              // given to Bo today
    store->updateTiLiInfo_allMembers(603, 0, 10); // Cy has received ten today
    eng::Ptr<ManageMember> wnd = ManageMember::create();
    ASSERT_TRUE(wnd);
    const auto own = wnd->staminaLookOf(kSelf);
    EXPECT_FALSE(own.visible);
    EXPECT_FALSE(own.touchable);
    const auto ann = wnd->staminaLookOf(601);
    EXPECT_STREQ(ann.picture, GuildMemberWnd::kReceiveLook);
    EXPECT_TRUE(ann.touchable && ann.visible);
    const auto bo = wnd->staminaLookOf(602);
    EXPECT_STREQ(bo.picture, GuildMemberWnd::kSpentLook);
    EXPECT_TRUE(bo.visible);
    EXPECT_FALSE(bo.touchable);
    EXPECT_STREQ(wnd->staminaLookOf(603).picture, GuildMemberWnd::kSpentLook);
    // Nine is not ten.
    store->updateTiLiInfo_allMembers(603, 0, 9);
    const auto cy = wnd->staminaLookOf(603);
    EXPECT_STREQ(cy.picture, GuildMemberWnd::kSendLook);
    EXPECT_TRUE(cy.touchable && cy.visible);
    // Ten given by the player himself spends every row.
    store->updateTiLiInfo_allMembers(kSelf, 10, 0);
    EXPECT_STREQ(wnd->staminaLookOf(603).picture, GuildMemberWnd::kSpentLook);
    store->updateTiLiInfo_allMembers(kSelf, 0, 0);
    store->updateTiLiInfo_allMembers(603, 0, 0);
    store->deleteReciveInfoByUid(601);
}

} // namespace
