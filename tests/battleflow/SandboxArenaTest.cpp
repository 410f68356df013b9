#include <gtest/gtest.h>

#include "pve/SandboxFixture.h"

namespace {

using cscommon::MessageType;

class SandboxArena : public pvetest::SandboxFixture {};

TEST_F(SandboxArena, AMatchRequestMeetsAVirtualOpponentAndAgreementBeginsTheBattle) {
    ASSERT_FALSE(account->heroes.empty());
    const int heroUid = account->heroes.begin()->first;
    PvpListMsg ask;
    ask.set_type(PvpListMsg::STONE);
    ask.set_level(PvpListMsg::pvp2);
    ask.set_pvpherouid(heroUid);
    const auto frames = call(MessageType::PvpList, ask);
    const auto lists = ofType(frames, MessageType::PvpList);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[0].as<PvpListMsg>().isaccess());
    EXPECT_EQ(lists[1].as<PvpListMsg>().type(), PvpListMsg::WAITENUM);
    const auto requests = ofType(frames, MessageType::PvpRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].as<PvpRequestMsg>().requestroleid(), account->id); // virtual: the own id

    PvpRequestMsg agree;
    agree.set_type(PvpRequestMsg::AGREE);
    agree.set_requestroleid(account->id);
    const auto battle = ofType(call(MessageType::PvpRequest, agree), MessageType::PvpBattle);
    ASSERT_EQ(battle.size(), 1u);
    const auto begin = battle[0].as<PvpBattleMsg>();
    EXPECT_EQ(begin.type(), PvpBattleMsg::BEGIN);
    ASSERT_EQ(begin.baseinfo_size(), 2);
    EXPECT_EQ(begin.baseinfo(0).roleid(), account->id);
    EXPECT_EQ(begin.baseinfo(0).heroinfo(0).uid(), heroUid);
    EXPECT_EQ(begin.baseinfo(1).roleid(), -1);
    EXPECT_TRUE(begin.baseinfo(1).isvirtualrole());
    EXPECT_NE(begin.baseinfo(0).team(), begin.baseinfo(1).team());
    EXPECT_EQ(begin.posinfo_size(), 2);
    EXPECT_EQ(begin.curcontroler(), account->id);
    EXPECT_GT(begin.hpinfo(1).maxhp(), 0);
}

TEST_F(SandboxArena, RefreshTimeCountsToTheNextHour) {
    now = 7200 + 600;
    JJCMsg ask;
    ask.set_type(JJCMsg::TXL_REFRESH_TIME);
    const auto frames = ofType(call(MessageType::Jjc, ask), MessageType::Jjc);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as<JJCMsg>().txlrefreshtime(), 3000);
}

} // namespace
