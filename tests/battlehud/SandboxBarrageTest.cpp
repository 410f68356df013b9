// The sandbox's bullet comments: pages of the starter comments and the player's own, no answer past the
// last page or above page 8, and comments that are not fit to keep are dropped.
#include <fstream>

#include <fmt/format.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;

class SandboxBarrage : public sandboxtest::SandboxSession {
protected:
    SandboxBarrage() : SandboxSession("kv-barrage") {}
    void prepareAssets(const fs::path& assets) override {
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="30" stamina="60"><hero id="sunCe"/></newRole>)";
        // Three comments for any stage, two of stage 10101's own.
        std::ofstream(assets / "config/barrageComments.xml")
            << R"(<barrage><stage key="any"><comment>A</comment><comment>B</comment><comment>C</comment></stage>)"
               R"(<stage key="10101"><comment>First!</comment><comment>Aim low</comment></stage></barrage>)";
    }
    // The answers to one message (none when it was left unanswered).
    std::vector<BarrageNewMsg> call(BarrageNewMsg::Type type, int stage,
                                    std::vector<std::string> texts = {}) {
        BarrageNewMsg msg;
        msg.set_type(type);
        msg.set_stage(stage);
        for (auto& t : texts)
            msg.add_barragemsg(t);
        std::vector<BarrageNewMsg> out;
        for (const sandboxtest::SentFrame& frame :
             SandboxSession::call(cscommon::MessageType::BarrageNew, msg))
            out.push_back(frame.as<BarrageNewMsg>());
        return out;
    }
    static std::vector<std::string> texts(const BarrageNewMsg& m) {
        return {m.barragemsg().begin(), m.barragemsg().end()};
    }
};

} // namespace

TEST_F(SandboxBarrage, PagesRunOutAndStopBeingAnswered) {
    auto page0 = call(BarrageNewMsg::RequestMsg, 307020);
    ASSERT_EQ(page0.size(), 1u);
    EXPECT_EQ(page0[0].type(), BarrageNewMsg::NoticeInfo);
    EXPECT_EQ(page0[0].stage(), 30702);
    EXPECT_EQ(texts(page0[0]), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, 307021).empty()); // no more comments: no answer
    auto own = call(BarrageNewMsg::RequestMsg, 101010);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(texts(own[0]), (std::vector<std::string>{"First!", "Aim low"}));
}

TEST_F(SandboxBarrage, OwnCommentsJoinTheStageAndBadOnesAreDropped) {
    for (const char* bad : {"", "   ", "This is far too long for it", "line\nbreak", "\xff\xfe"})
        EXPECT_TRUE(call(BarrageNewMsg::sendBarragemsg, 30702, {bad}).empty()) << bad;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(call(BarrageNewMsg::sendBarragemsg, 30702, {fmt::format("Go {}", i)}).empty());
    EXPECT_TRUE(call(BarrageNewMsg::sendBarragemsg, 30702, {"赤壁之战"}).empty());
    // Pages of six: the three starters and the first three own, then the other two.
    auto page0 = call(BarrageNewMsg::RequestMsg, 307020);
    ASSERT_EQ(page0.size(), 1u);
    EXPECT_EQ(texts(page0[0]), (std::vector<std::string>{"A", "B", "C", "Go 0", "Go 1", "Go 2"}));
    auto page1 = call(BarrageNewMsg::RequestMsg, 307021);
    ASSERT_EQ(page1.size(), 1u);
    EXPECT_EQ(texts(page1[0]), (std::vector<std::string>{"Go 3", "赤壁之战"}));
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, 307022).empty());
    // Page 9 is never answered, whatever there is.
    for (int i = 0; i < 60; ++i)
        call(BarrageNewMsg::sendBarragemsg, 30702, {fmt::format("x{}", i)});
    EXPECT_EQ(call(BarrageNewMsg::RequestMsg, 307028).size(), 1u);
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, 307029).empty());
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, -5).empty());
}
