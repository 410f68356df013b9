/*
 * Feeds hand-built gift messages to pvegain::fromStageReward and checks the order and amounts of
 * the goods, the soul stones held apart and the single values. The goods cases go through gainOf,
 * which answers both lookups from the constant tables below, and shown, which drops the keys, so a
 * case is just pairs of uid and amount. The last test checks the message that
 * CradHeroFormatInteract builds from a formation.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/pve/CradHeroFormatInteract.h"
#include "features/pve/PveBattleGain.h"

namespace {

// A backpack of a few uids and their goods; uid 99 is not in it.
const std::map<int, std::string> kBackpack = {{1, "hs_tongYong"}, {2, "hs_tongYong"}, {3, "zb_a"},
                                              {4, "cl_b"},        {5, "dj_c"},        {6, "hs_xiaoQiao"},
                                              {7, "hs_taiShiCi"}, {8, "cl_d"}};
// Soul stones have no entry here, so their first place cannot come from quality: the lookup gives
// 0 for them as for dj_c. zb_a and cl_d share 3 to make a tie within one band.
const std::map<std::string, int> kQuality = {{"zb_a", 3}, {"cl_b", 6}, {"dj_c", 0}, {"cl_d", 3}};

// Each pair becomes its own entry in the given order; a repeated uid is not merged.
PveBattleGain gainOf(const std::vector<std::pair<int, int>>& goods) {
    PveMsg_GiftExMsg gifts;
    for (auto [uid, num] : goods) {
        auto* g = gifts.add_goodses();
        g->set_goodses(uid);
        g->set_num(num);
    }
    return pvegain::fromStageReward(
        gifts,
        [](int uid) -> std::optional<std::string> {
            auto it = kBackpack.find(uid);
            // The explicit std::optional gives both branches a common type; a bare string beside
            // std::nullopt would not compile.
            return it == kBackpack.end() ? std::nullopt : std::optional(it->second);
        },
        [](const std::string& id) {
            auto it = kQuality.find(id);
            return it == kQuality.end() ? 0 : it->second;
        });
}

// The goods in display order, as (uid, amount).
std::vector<std::pair<int, int>> shown(const PveBattleGain& gain) {
    std::vector<std::pair<int, int>> out;
    for (const auto& [key, item] : gain.goods)
        out.push_back(item);
    return out;
}

TEST(PveBattleGain, GoodsShowSoulStonesThenFallingQualityThenTheRestWithoutLosingAny) {
    using Goods = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        Goods reply;
        Goods expected;
    };
    // In the second row uid 1 leads as a soul stone, uid 4 follows with quality 6, uids 3 and 8
    // tie at 3 and keep their arrival order, and uid 99 goes last although it arrived first.
    const Case cases[] = {
        {"soul stone, quality 3, not in the backpack", {{1, 1}, {3, 1}, {99, 4}}, {{1, 1}, {3, 1}, {99, 4}}},
        {"bands reorder, arrival order within a band",
         {{99, 1}, {3, 2}, {4, 1}, {8, 5}, {1, 1}},
         {{1, 1}, {4, 1}, {3, 2}, {8, 5}, {99, 1}}},
        {"two stones of two show four marks", {{1, 2}, {2, 2}}, {{1, 1}, {1, 1}, {2, 1}, {2, 1}}},
        {"a larger amount of stones is one entry with all of it", {{1, 5}}, {{1, 5}}},
        {"unknown quality then not in the backpack keep both", {{5, 1}, {99, 2}}, {{5, 1}, {99, 2}}},
    };
    for (const Case& c : cases) {
        PveBattleGain gain = gainOf(c.reply);
        EXPECT_EQ(shown(gain), c.expected) << c.what;
        for (const auto& [key, item] : gain.goods)
            EXPECT_GT(key, -9999) << c.what;
    }
}

TEST(PveBattleGain, NamedSoulStonesAreKeptApartAndTheLastOneWins) {
    PveBattleGain gain = gainOf({{6, 1}, {3, 1}, {7, 3}});
    EXPECT_EQ(shown(gain), (std::vector<std::pair<int, int>>{{3, 1}}));
    // Uid 7 replaces uid 6 outright: the count is 3, not 1 + 3.
    EXPECT_EQ(gain.specialSoulStoneId, "hs_taiShiCi");
    EXPECT_EQ(gain.specialSoulStoneCount, 3);
    // With no named stone the count is -1, which differs from an amount of zero.
    EXPECT_EQ(gainOf({}).specialSoulStoneCount, -1);
}

TEST(PveBattleGain, SingleValuesAndTheFirstExpOfAHero) {
    PveMsg_GiftExMsg gifts;
    gifts.set_money(120);
    gifts.set_exphero(30);
    gifts.set_exprole(12);
    gifts.set_starlevel(2);
    gifts.set_firstpass(true);
    gifts.set_realmoney(5);
    // The second sunCe entry must neither overwrite nor add to the first: 10 stays, not 99 or 109.
    for (auto [id, exp] : {std::pair{"sunCe", 10}, {"daQiao", 7}, {"sunCe", 99}}) {
        auto* h = gifts.add_expheros();
        h->set_heroid(id);
        h->set_exps(exp);
    }
    PveBattleGain gain = pvegain::fromStageReward(
        gifts, [](int) { return std::nullopt; }, [](const std::string&) { return 0; });
    EXPECT_EQ(gain.copper, 120);
    EXPECT_EQ(gain.heroExp, 30);
    EXPECT_EQ(gain.roleExp, 12);
    EXPECT_EQ(gain.starLevel, 2);
    EXPECT_TRUE(gain.isFirstPass);
    EXPECT_FALSE(gain.isThreeStarPass);
    EXPECT_EQ(gain.ingots, 5);
    EXPECT_EQ(gain.heroExps, (std::map<std::string, int>{{"daQiao", 7}, {"sunCe", 10}}));
}

TEST(CardFormation, SendsSixPositionsInOrderAndLeavesTheCallersMapAlone) {
    struct Case {
        std::map<int, std::string> formation;
        std::vector<std::pair<int, std::string>> sent;
    };
    // Empty positions from 1 to 6 are sent with an empty hero id, while a position beyond them,
    // such as 9, still follows at the end.
    const Case cases[] = {
        {{}, {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}}},
        {{{5, "sunCe"}, {2, "daQiao"}}, {{1, ""}, {2, "daQiao"}, {3, ""}, {4, ""}, {5, "sunCe"}, {6, ""}}},
        {{{9, "x"}}, {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {9, "x"}}},
    };
    for (const Case& c : cases) {
        const std::map<int, std::string> before = c.formation;
        PveMsg msg = CradHeroFormatInteract::buildFormatMsg(c.formation);
        EXPECT_EQ(msg.type(), PveMsg::CARD_SEQUENCE);
        std::vector<std::pair<int, std::string>> sent;
        for (const auto& e : msg.cardmsg())
            sent.emplace_back(e.sequence(), e.heroid());
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(c.formation, before);
    }
}

} // namespace
