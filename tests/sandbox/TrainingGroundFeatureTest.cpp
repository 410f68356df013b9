// The training ground as the sandbox keeps it: positions bought for copper, a hero trained with orders
// from the backpack on the server's clock, the experience paid when the training ends, finishing at once
// for a price that rises, and refusals that change nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "sandbox/features/pve/PveAccount.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// Trains heroes on a clock that the tests move by hand, so hours of training pass at once. The
// world reads the time from the fixture's own counter, and a test advances it between requests.
// Each request goes through one helper that keeps all its frames, and the refusal check looks only
// at the latest request, so it has to be read before the next one is sent.
class SandboxTraining : public sandboxtest::SandboxSession {
protected:
    SandboxTraining() : SandboxSession("kv-training") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "config/goods");
        fs::create_directories(assets / "config/fastfighting");
        // Level 20 lies between the needs of positions 2 and 3, 6000 copper buys position 2 once,
        // and 150 ingots pay for one finish at 100 but not the next at 200.
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="20" copper="6000" ingots="150"/>)";
        std::ofstream(assets / "config/LevelAndExp.xml")
            << R"(<levels><level level="1" heroExp="0"/><level level="2" heroExp="100"/>)"
               R"(<level level="3" heroExp="1000"/></levels>)";
        // Experience is paid per 600 seconds of an order's time: a small order of 3600 seconds
        // gives 6 units of 60, a middle one of 14400 gives 24 units of 70.
        std::ofstream(assets / "config/fastfighting/fastfighting.xml")
            << R"(<fastfighting><maxHeroCount><pos posIdx="1" needLevel="10" needMoney="0"/>)"
               R"(<pos posIdx="2" needLevel="15" needMoney="5000"/><pos posIdx="3" needLevel="30" needMoney="0"/>)"
               R"(</maxHeroCount><exp timeUnit="1"/><expByJYDType timeUnit="600">)"
               R"(<pill id="dj_guaJiS" expGain="60"/><pill id="dj_guaJiM" expGain="70"/></expByJYDType></fastfighting>)";
        std::ofstream(assets / "config/goods/daoJuBase.xml")
            << R"(<daoJu><prop id="dj_guaJiS" name="S" pinJie="1" effectVal="3600"/>)"
               R"(<prop id="dj_guaJiM" name="M" pinJie="2" effectVal="14400"/></daoJu>)";
    }
    void prepareWorld(sandbox::World& w) override {
        // The lambda reads the member on each call, so adding to it moves the server's time at
        // once.
        w.setClock([this] { return now; });
    }
    // Returns the uid because a training request names its orders by uid, not by goods id.
    int give(const std::string& id, int count) {
        sandbox::Context ctx(*world, *session);
        const int uid = sandbox::pve::Payout(ctx).addGoods(id, count).uid;
        drain();
        return uid;
    }
    // Stores the hero directly under the next free uid and advances the counter only on return, so
    // the caller gets the key just used.
    int addHero() {
        HeroMsg hero;
        hero.set_uid(account->nextHeroUid);
        hero.set_id("guanYu");
        hero.set_level(1);
        account->heroes[account->nextHeroUid] = sandbox::encodeRecord(hero);
        return account->nextHeroUid++;
    }
    // A refused request has no Fastfighting reply and yields an empty message, so callers check
    // refused() rather than the result.
    FastfightingMsg ask(FastfightingMsg::MsgType type, int pos = 0, int hero = -1,
                        std::vector<std::pair<int, int>> orders = {}) {
        FastfightingMsg msg;
        msg.set_type(type);
        msg.set_posidx(pos);
        msg.set_herouid(hero);
        for (auto [uid, num] : orders) {
            auto* use = msg.add_usegoods();
            use->set_goodsuid(uid);
            use->set_num(num);
        }
        last = call(MessageType::Fastfighting, msg);
        auto replies = ofType(last, MessageType::Fastfighting);
        return replies.empty() ? FastfightingMsg{} : replies.back().as<FastfightingMsg>();
    }
    bool refused() const { return ofType(last, MessageType::Error).size() == 1; }
    // The result points into the message passed in. With a temporary from ask() it must be used in
    // the same expression or copied; a kept reference would dangle. An unknown position gives the
    // default entry, which reads as not opened.
    static const FastfightingMsg::FastfightingMsgEx& at(const FastfightingMsg& msg, int idx) {
        for (const auto& entry : msg.info())
            if (entry.idx() == idx) return entry;
        return FastfightingMsg::FastfightingMsgEx::default_instance();
    }
    int heroExp(int uid) { return sandbox::decodeRecord<HeroMsg>(account->heroes[uid]).exp(); }

    long long now = 1000000;
    std::vector<sandboxtest::SentFrame> last;
};

TEST_F(SandboxTraining, PositionsOpenByLevelOrForCopper) {
    const FastfightingMsg info = ask(FastfightingMsg::INFO);
    EXPECT_TRUE(at(info, 1).isopened());
    // The lord's level is enough, but a position with a price stays shut until it is paid for.
    EXPECT_FALSE(at(info, 2).isopened());
    EXPECT_FALSE(at(info, 3).isopened()); // the lord is below its level
    EXPECT_TRUE(at(ask(FastfightingMsg::OPEN, 2), 2).isopened());
    EXPECT_EQ(account->role.copper, 1000);
    ask(FastfightingMsg::OPEN, 3);
    EXPECT_TRUE(refused());
    ask(FastfightingMsg::OPEN, 2);
    EXPECT_TRUE(refused()); // open already
    // Still 6000 - 5000: neither refusal took copper.
    EXPECT_EQ(account->role.copper, 1000);
}

TEST_F(SandboxTraining, ATrainingRunsOnTheClockAndPaysItsExperienceWhenItEnds) {
    const int hero = addHero();
    const int small = give("dj_guaJiS", 3);
    const int middle = give("dj_guaJiM", 1);
    // The small order is listed with a count of 0, to show that it neither uses up goods nor adds
    // time.
    ask(FastfightingMsg::BEGIN, 1, hero, {{small, 0}, {middle, 1}});
    EXPECT_FALSE(refused());
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_guaJiM"), 0);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_guaJiS"), 3); // a count of 0 takes nothing

    ask(FastfightingMsg::BEGIN, 1, hero, {{small, 1}});
    EXPECT_TRUE(refused()); // the position is taken
    now += 1800;
    const auto running = at(ask(FastfightingMsg::INFO), 1);
    EXPECT_EQ(running.herouid(), hero);
    EXPECT_EQ(running.usedtime(), 1800);
    // Only the middle order's 14400 seconds; a counted small one would have made it 18000.
    EXPECT_EQ(running.totaltime(), 14400);

    // The order's whole experience counts as soon as its turn has come: 24 units of 70.
    ask(FastfightingMsg::END, 1);
    EXPECT_EQ(ofType(last, MessageType::Hero).size(), 1u);
    // Ended after 1800 of 14400 seconds, yet paid in full: 14400 / 600 = 24 units, 1680
    // experience. Paying by elapsed time would give 3 units, 210.
    EXPECT_EQ(heroExp(hero), 24 * 70);
    // A hero uid of -1 marks the position as free again.
    EXPECT_EQ(at(ask(FastfightingMsg::INFO), 1).herouid(), -1);
}

TEST_F(SandboxTraining, FinishingAtOnceCostsMoreEachTimeAndIsRefusedWithoutIngots) {
    account->guides.push_back(99999);
    const int hero = addHero();
    const int small = give("dj_guaJiS", 5);
    // The values steer the passes: 100 is the price expected first, and 0 marks the pass in which
    // the finish must be refused.
    for (int price : {100, 0}) {
        ask(FastfightingMsg::BEGIN, 1, hero, {{small, 1}});
        // Read after the training has begun, so the comparison covers the finish alone.
        const int ingots = account->role.ingots;
        const auto finished = at(ask(FastfightingMsg::RESET, 1), 1);
        if (price == 0) {
            EXPECT_TRUE(refused()); // 200 asked, 50 held
            EXPECT_EQ(account->role.ingots, ingots);
            break;
        }
        EXPECT_EQ(account->role.ingots, ingots - price);
        // The clock has not moved, so the used time was raised to the total by the finish itself.
        EXPECT_EQ(finished.usedtime(), finished.totaltime());
        ask(FastfightingMsg::END, 1);
        // 3600 / 600 = 6 units of 60, the same 360 as a training that ran its full time.
        EXPECT_EQ(heroExp(hero), 6 * 60);
    }
    ask(FastfightingMsg::BEGIN, 1, 4242, {{small, 1}});
    EXPECT_TRUE(refused()); // not his hero
}

} // namespace
