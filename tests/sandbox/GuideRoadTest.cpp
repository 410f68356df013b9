// The tutorial's road as the sandbox keeps it: a lord whose file asks for it starts with nothing played,
// the played guides come back with every report, a guide pays its role experience once, and the last town
// guide ends the tutorial.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/features/pve/PveAccount.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

class SandboxGuideRoad : public sandboxtest::SandboxSession {
protected:
    SandboxGuideRoad() : SandboxSession("kv-guide") {}
    void prepareAssets(const fs::path& assets) override {
        // No guide setting is given here, so each test chooses the road itself, by the account's
        // flag or by the world's.
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="1"/>)";
        // Only types 1 and 2 have a chest. GOLD_BOX has no entry, and the chest test counts on
        // that for its refusal.
        std::ofstream(assets / "config/guideBoxes.xml")
            << R"(<guideBoxes><box type="1"><goods id="dj_jingYanS" num="2"/></box>)"
               R"(<box type="2"><goods id="dj_jingYanS" num="3"/><goods id="dj_qianDaiS" num="1"/></box></guideBoxes>)";
        // Only 220 and 240 grant experience. The road tests report 200, 520 and 620, which grant
        // none, so their answers stay the single frame that played() expects.
        std::ofstream(assets / "config/Guides_RoleRewardInfo.xml")
            << R"(<guideExp><node guideId="220" roleExp="50"/><node guideId="240" roleExp="30"/></guideExp>)";
        std::ofstream(assets / "config/LevelAndExp.xml")
            << R"(<levels><level level="1" roleExp="0"/><level level="2" roleExp="100"/></levels>)";
    }
    std::vector<sandboxtest::SentFrame> openBox(GuideMsg::GuideBoxType kind) {
        GuideMsg msg;
        msg.set_type(GuideMsg::OPEN_GUIDEBOX);
        msg.set_boxtype(kind);
        return call(MessageType::Guide, msg);
    }
    // Reads the played list from an answer that must be one frame. An empty answer is recorded as
    // a failure and gives an empty list, so the test goes on without indexing into nothing.
    std::vector<int> played(const std::vector<sandboxtest::SentFrame>& frames) {
        EXPECT_EQ(frames.size(), 1u);
        if (frames.empty()) return {};
        const GuideMsg reply = frames[0].as<GuideMsg>();
        return {reply.guideid().begin(), reply.guideid().end()};
    }
    std::vector<int> report(int id) {
        GuideMsg msg;
        msg.set_type(GuideMsg::ADD);
        msg.add_guideid(id);
        return played(call(MessageType::Guide, msg));
    }
    std::vector<int> info() {
        GuideMsg msg;
        msg.set_type(GuideMsg::INFO);
        return played(call(MessageType::Guide, msg));
    }
};

TEST_F(SandboxGuideRoad, ANewLordSkipsTheTutorialUnlessHisFileAsksForTheRoad) {
    // Without the road the tutorial counts as ended from the start: 99999 is the mark the server
    // adds when it ends.
    EXPECT_EQ(info(), std::vector<int>{99999});

    // The flag is set before createRole, which makes the role anew and leaves the played list
    // empty instead of holding 99999.
    account->setInt("guide", "road", 1);
    world->createRole(*account, "Novice", 0);
    EXPECT_EQ(info(), std::vector<int>{});
    EXPECT_EQ(report(200), std::vector<int>{200});
    EXPECT_EQ(report(200), std::vector<int>{200}) << "a guide is kept once";
    EXPECT_EQ(report(99999), std::vector<int>{200}) << "only the server ends the tutorial";
    EXPECT_EQ(report(520), (std::vector<int>{200, 520}));
    // One report adds two entries: 620 itself, then the closing 99999 that a client's own report
    // could not add above.
    EXPECT_EQ(report(620), (std::vector<int>{200, 520, 620, 99999})) << "the last town guide ends the road";
    EXPECT_EQ(info(), (std::vector<int>{200, 520, 620, 99999}));
}

TEST_F(SandboxGuideRoad, AWorldThatLeadsNewLordsStartsEveryNewRoleOnTheRoad) {
    // The account's own flag stays unset here, so the empty list comes from the world's setting
    // alone.
    world->setTutorialForNewLords(true);
    world->createRole(*account, "Novice", 0);
    EXPECT_EQ(info(), std::vector<int>{});
    EXPECT_EQ(report(620), (std::vector<int>{620, 99999}));
}

// The experience the game shows rising as a guide ends is the lord's: paid after the played list, once,
// and only for a guide that grants some.
TEST_F(SandboxGuideRoad, AGuidePaysItsExperienceOnceAfterThePlayedList) {
    account->setInt("guide", "road", 1);
    world->createRole(*account, "Novice", 0);
    // 40 short of level 2, so the 50 of guide 220 crosses the threshold.
    account->role.exp = 60;
    // Returns the raw frames, since report() fails on an answer of more than one frame and a
    // paying guide sends at least two.
    auto reportAll = [this](int id) {
        GuideMsg msg;
        msg.set_type(GuideMsg::ADD);
        msg.add_guideid(id);
        return call(MessageType::Guide, msg);
    };
    const auto first = reportAll(220);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].type, MessageType::Guide) << "the played list comes first";
    EXPECT_EQ(account->role.level, 2) << "60 + 50 passes the 100 of level 2";
    // Experience is a running total: passing a level does not take its 100 away.
    EXPECT_EQ(account->role.exp, 110);
    // One frame is the played list alone, with no payment behind it.
    EXPECT_EQ(reportAll(220).size(), 1u) << "a guide played again pays nothing";
    EXPECT_EQ(reportAll(200).size(), 1u) << "nor one that grants nothing";
    EXPECT_EQ(account->role.exp, 110);
}

// A chest of the guided battle gives its goods once; a second opening, or no chest named, is refused with
// nothing given.
TEST_F(SandboxGuideRoad, AGuideChestOpensOnceWithTheGoodsOfItsTable) {
    auto answer = openBox(GuideMsg::SILVER_BOX);
    ASSERT_FALSE(answer.empty());
    // The chest's answer is the last frame; frames about the goods may come before it.
    const GuideMsg opened = answer.back().as<GuideMsg>();
    EXPECT_EQ(opened.type(), GuideMsg::OPEN_GUIDEBOX_SUCC);
    // The count must hold before the entries are read by index. Box type 2 lists 3 of dj_jingYanS
    // and 1 of dj_qianDaiS, so SILVER_BOX is type 2 of the file.
    ASSERT_EQ(opened.guideboxgoodsinfo_size(), 2);
    EXPECT_EQ(opened.guideboxgoodsinfo(0).goodsid(), "dj_jingYanS");
    EXPECT_EQ(opened.guideboxgoodsinfo(0).goodsnum(), 3);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_jingYanS"), 3);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_qianDaiS"), 1);

    // Three reasons for one refusal: the silver chest was opened above, NIL names no chest, and
    // the file has no goods for gold.
    for (auto kind : {GuideMsg::SILVER_BOX, GuideMsg::GuideBoxType_NIL, GuideMsg::GOLD_BOX}) {
        answer = openBox(kind);
        ASSERT_EQ(answer.size(), 1u) << kind;
        EXPECT_EQ(answer[0].type, MessageType::Error) << kind << ": opened twice, no chest, an empty chest";
    }
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_jingYanS"), 3);
    // The opened mark is kept for each chest, so the silver one leaves the bronze one closed.
    EXPECT_EQ(openBox(GuideMsg::BRONZE_BOX).back().as<GuideMsg>().type(), GuideMsg::OPEN_GUIDEBOX_SUCC);
}

} // namespace
