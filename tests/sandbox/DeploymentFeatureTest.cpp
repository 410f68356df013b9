// Sending a hero to the campaign, the arena or the guard, as the sandbox answers it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

class SandboxDeployment : public sandboxtest::SandboxSession {
protected:
    SandboxDeployment() : SandboxSession("kv-deployment") {}
    void prepareAssets(const fs::path& assets) override {
        // Guan Yu fights everywhere, Zhang Fei nowhere, Zhao Yun stands guard.
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole><hero id="guanYu" state="3"/><hero id="zhangFei"/><hero id="zhaoYun" state="4"/></newRole>)";
    }
    int uidOf(const char* id) const {
        for (const auto& [uid, bytes] : account->heroes)
            if (sandbox::decodeRecord<HeroMsg>(bytes).id() == id) return uid;
        return 0;
    }
    int stateOf(const char* id) const {
        return sandbox::decodeRecord<HeroMsg>(account->heroes.at(uidOf(id))).state();
    }
    std::vector<sandboxtest::SentFrame> send(int uid, int state) {
        HeroMsg msg;
        msg.set_type(HeroMsg::STATE);
        msg.set_uid(uid);
        msg.set_state(state);
        return call(MessageType::Hero, msg);
    }
    // (uid, state) of each push, in order.
    static std::vector<std::pair<int, int>> pushes(const std::vector<sandboxtest::SentFrame>& frames) {
        std::vector<std::pair<int, int>> out;
        for (const auto& frame : frames) {
            EXPECT_EQ(frame.type, MessageType::Hero);
            const auto hero = frame.as<HeroMsg>();
            EXPECT_EQ(hero.type(), HeroMsg::STATE);
            out.emplace_back(hero.uid(), hero.state());
        }
        return out;
    }
};

// The mode goes to the chosen hero; the hero who held it keeps what else he had, and is pushed first.
TEST_F(SandboxDeployment, TheChosenHeroTakesTheModeFromTheOneWhoHeldIt) {
    const int guanYu = uidOf("guanYu"), zhangFei = uidOf("zhangFei"), zhaoYun = uidOf("zhaoYun");
    EXPECT_EQ(pushes(send(zhangFei, 2)), (std::vector<std::pair<int, int>>{{guanYu, 1}, {zhangFei, 2}}));
    EXPECT_EQ(stateOf("guanYu"), 1);
    EXPECT_EQ(stateOf("zhangFei"), 2);

    // The guard becomes the campaign hero: the guard post is empty, the arena hero stays.
    EXPECT_EQ(pushes(send(zhaoYun, 1)), (std::vector<std::pair<int, int>>{{guanYu, 0}, {zhaoYun, 1}}));
    EXPECT_EQ(stateOf("zhangFei"), 2);

    // Both modes at once take both from whoever held them.
    EXPECT_EQ(pushes(send(guanYu, 3)),
              (std::vector<std::pair<int, int>>{{zhangFei, 0}, {zhaoYun, 0}, {guanYu, 3}}));
    // Standing down changes nobody else.
    EXPECT_EQ(pushes(send(guanYu, 0)), (std::vector<std::pair<int, int>>{{guanYu, 0}}));
}

TEST_F(SandboxDeployment, AnotherLordsHeroOrAStateOutsideTheModesIsRefused) {
    for (const auto& [uid, state, error] :
         {std::tuple{999, 1, ErrorMsg::conditionErr}, std::tuple{uidOf("zhangFei"), 5, ErrorMsg::msgErr},
          std::tuple{uidOf("zhangFei"), -1, ErrorMsg::msgErr}}) {
        const auto answer = send(uid, state);
        ASSERT_EQ(answer.size(), 1u) << uid << " " << state;
        EXPECT_EQ(answer[0].type, MessageType::Error);
        EXPECT_EQ(answer[0].as<ErrorMsg>().type(), error);
        // Every refusal has words for the player: "error" alone is a text the client never shows.
        const std::string text = answer[0].as<ErrorMsg>().msg();
        EXPECT_FALSE(text.empty() || text == "error") << uid << " " << state;
    }
    EXPECT_EQ(stateOf("guanYu"), 3);
    EXPECT_EQ(stateOf("zhangFei"), 0);
}

} // namespace
