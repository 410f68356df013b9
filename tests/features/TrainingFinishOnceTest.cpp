// The training ground's finish at once on the real client, headless: its mark in the settings waits for
// the success show only while the server may still say yes, so a refusal or a silence never plays it on
// the next refresh.
#include <gtest/gtest.h>

#include "core/DataChange.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "engine/ui/Button.h"
#include "features/explore/training/LianGongChangWnd.h"
#include "features/explore/training/LiangGongChangRefresh.h"
#include "support/ClientFixture.h"
#include "support/NetCapture.h"

namespace {

class TrainingFinishOnce : public ClientFixture {
protected:
    TrainingFinishOnce() : ClientFixture("training") {}
    static int mark() {
        return MyUserDefault::getInstance()->getIntegerForKey(LianGongChangWnd::kFastingOnce);
    }
    // Opens the confirmation of a finish at once and confirms it: the request is on its way.
    eng::Ptr<LiangGongChangRefresh> confirmFinishOnce() {
        eng::Ptr<LiangGongChangRefresh> popup =
            LiangGongChangRefresh::create(LiangGongChangRefresh::FinishOnce, 0, 0);
        if (!popup) return nullptr;
        popup->open();
        runtime->step(20);
        const std::size_t before = net.sent.size();
        tapNode(popup->getRoot()->findDescendant("Button_2"));
        runtime->step(2);
        EXPECT_EQ(net.sent.size(), before + 1) << "the finish at once is asked for";
        return popup;
    }
    NetCapture net;
};

TEST_F(TrainingFinishOnce, ARefusedOrUnansweredFinishAtOnceLeavesNoSuccessShowWaiting) {
    LianGongChangWnd::setFastingOnce(LianGongChangWnd::kFastingShown);
    eng::Ptr<LiangGongChangRefresh> refused = confirmFinishOnce();
    ASSERT_TRUE(refused);
    EXPECT_EQ(mark(), LianGongChangWnd::kFastingJustDone) << "the show waits while the answer is due";
    DataChangeNotification::getInstance()->notification(DataChange::ConditionFailed);
    runtime->step(2);
    EXPECT_EQ(mark(), LianGongChangWnd::kFastingShown) << "refused";
    refused->close(true);
    runtime->step(20);

    eng::Ptr<LiangGongChangRefresh> unanswered = confirmFinishOnce();
    ASSERT_TRUE(unanswered);
    EXPECT_EQ(mark(), LianGongChangWnd::kFastingJustDone);
    runtime->step(21 * 40);
    EXPECT_EQ(mark(), LianGongChangWnd::kFastingShown) << "never answered";
}

} // namespace
