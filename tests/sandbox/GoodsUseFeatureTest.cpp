// Props used on the spot from the backpack: a purse pays its copper and a ration pack its stamina, piece by
// piece; more pieces than the backpack holds, or a piece it does not hold, take nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "sandbox/features/pve/PveAccount.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// The account starts with the 100 copper, 10 stamina, three purses and one ration pack written in
// prepareAssets, and the numbers in the test below follow from these.
class SandboxGoodsUse : public sandboxtest::SandboxSession {
protected:
    SandboxGoodsUse() : SandboxSession("kv-goodsuse") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "config/goods");
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="5" copper="100" stamina="10">)"
               R"(<goods id="dj_qianDaiS" num="3" gdsType="2"/><goods id="dj_kouLiangS" num="1" gdsType="2"/>)"
               R"(</newRole>)";
        std::ofstream(assets / "config/goods/daoJuBase.xml")
            << R"(<daoJu><prop id="dj_qianDaiS" effectVal="1000" useFor="1"/>)"
               R"(<prop id="dj_kouLiangS" effectVal="10" useFor="1"/></daoJu>)";
    }
    // Decodes the stored records on each call, so the result is what the account holds now. 0
    // stands for a piece that is not held, and use() would then send uid 0.
    int uidOf(const std::string& id) {
        for (const auto& [uid, bytes] : account->goods)
            if (sandbox::decodeRecord<GoodsMsg>(bytes).id() == id) return uid;
        return 0;
    }
    std::vector<sandboxtest::SentFrame> use(const std::string& id, int count) {
        GoodsMsg msg;
        msg.set_type(GoodsMsg::USE);
        msg.set_uid(uidOf(id));
        msg.set_num(count);
        return call(MessageType::Goods, msg);
    }
    // Other frames may come along with the answer, so only the last Goods frame is judged. A reply
    // with no Goods frame counts as a failure, which is how a refusal reads here.
    static bool succeeded(const std::vector<sandboxtest::SentFrame>& frames) {
        const auto goods = ofType(frames, MessageType::Goods);
        return !goods.empty() && goods.back().as<GoodsMsg>().type() == GoodsMsg::USE &&
               goods.back().as<GoodsMsg>().usresult() == GoodsMsg::SUCC;
    }
};

} // namespace

TEST_F(SandboxGoodsUse, PursesAndRationsPayTheirValueAPieceAndTooManyTakeNothing) {
    EXPECT_FALSE(succeeded(use("dj_qianDaiS", 4))); // three held
    EXPECT_EQ(account->role.copper, 100);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_qianDaiS"), 3);

    const auto paid = use("dj_qianDaiS", 2);
    EXPECT_TRUE(succeeded(paid));
    // 100 + 2 x 1000: the effectVal is paid for each piece, not once a request.
    EXPECT_EQ(account->role.copper, 2100);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_qianDaiS"), 1);
    EXPECT_FALSE(ofType(paid, MessageType::Role).empty()) << "the copper is told before the answer";

    // Read just before the use, so the check below is on the gain of 10 alone.
    const int stamina = account->role.stamina;
    EXPECT_TRUE(succeeded(use("dj_kouLiangS", 1)));
    EXPECT_EQ(account->role.stamina, stamina + 10);
    EXPECT_EQ(uidOf("dj_kouLiangS"), 0) << "the last pack is gone";

    // The used-up pack again: refused.
    GoodsMsg gone;
    // Built by hand because use() looks the uid up by id and would find 0 now; this request names
    // uid 9999 instead.
    gone.set_type(GoodsMsg::USE);
    gone.set_uid(9999);
    gone.set_num(1);
    EXPECT_FALSE(succeeded(call(MessageType::Goods, gone)));
}
