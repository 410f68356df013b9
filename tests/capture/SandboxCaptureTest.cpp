// The sandbox hands over a captured hero only for the stage just won, once, and only a hero that stage
// offers; a claim at any other moment is refused and changes nothing.

#include "pve/SandboxFixture.h"

#include "sandbox/Records.h"

namespace {

using cscommon::MessageType;

class SandboxCapture : public pvetest::SandboxFixture {
protected:
    void fight(int chapter, int mission, bool win) {
        PveMsg begin;
        begin.set_type(PveMsg::BEGIN);
        begin.set_chapter(chapter);
        begin.set_mission(mission);
        ASSERT_EQ(call(MessageType::Pve, begin).at(0).as<PveMsg>().retcode(), PveMsg::PveRetCode_OK);
        PveMsg end;
        end.set_type(PveMsg::END);
        end.set_fight_rslt(win ? PveMsg::WIN : PveMsg::LOSE);
        end.set_iscardfight(true);
        call(MessageType::Pve, end);
    }
    // The heroes the claim brought, as the client hears of them.
    std::vector<std::string> claim(const std::string& heroId) {
        CaptureHeroMsg msg;
        msg.set_type(CaptureHeroMsg::CAPTUREHERO);
        msg.set_captureheroid(heroId);
        std::vector<std::string> heroes;
        for (const auto& f : ofType(call(MessageType::CaptureHero, msg), MessageType::Hero))
            heroes.push_back(f.as<HeroMsg>().id());
        return heroes;
    }
    bool owns(const std::string& heroId) const {
        for (const auto& [uid, bytes] : account->heroes)
            if (sandbox::decodeRecord<HeroMsg>(bytes).id() == heroId) return true;
        return false;
    }
};

} // namespace

TEST_F(SandboxCapture, AWonStageLetsItsOwnHeroBeClaimedOnce) {
    EXPECT_TRUE(claim("guanHai").empty()); // nothing won yet
    fight(1, 1, true);
    EXPECT_TRUE(claim("lvBu").empty()); // offered by another chapter only
    EXPECT_TRUE(claim("").empty());
    EXPECT_EQ(claim("guanHai"), std::vector<std::string>{"guanHai"});
    EXPECT_TRUE(owns("guanHai"));
    const std::size_t roster = account->heroes.size();
    EXPECT_TRUE(claim("huangJinNvBingA").empty()); // one hero a win
    EXPECT_EQ(account->heroes.size(), roster);
}

TEST_F(SandboxCapture, ALostStageClosesTheClaim) {
    fight(1, 1, true);
    fight(1, 1, false);
    EXPECT_TRUE(claim("guanHai").empty());
    EXPECT_FALSE(owns("guanHai"));
}
