// The inner court as the sandbox keeps it. The first visit gets the whole court and its clues (that last
// answer is what the town's wait ends on); a clue a day comes for the first lady still to be traced, a
// summons needs all ten clues, three visits a day may be paid, the gifts and the incense serve the visit
// under way (one incense a visit), gifts for ingots are bought when the purse allows, and a visit won is
// rewarded once.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "sandbox/features/harem/HaremCourt.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;
// A day in seconds, the unit of the clock given to the world.
constexpr std::int64_t kDay = 86400;

class SandboxHarem : public sandboxtest::SandboxSession {
protected:
    SandboxHarem() : SandboxSession("kv-harem") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "Harem");
        fs::create_directories(assets / "config/goods");
        // Lady 1 has type 4 and lady 2 type 9. The reward test names ladies by this type, not by
        // uid, so the two must differ. The score of 120 is the target that carried favour fills.
        std::ofstream(assets / "Harem/ConcubineCfg.xml")
            << R"(<court><concubline uid="1" strId="aLady" name="A" desc="a" type="4" intimacyMax="100" score="120"/>)"
               R"(<concubline uid="2" strId="bLady" name="B" desc="b" type="9" intimacyMax="100" score="120"/></court>)";
        // dj_hua has no price and cannot be bought, dj_zhu costs 60 ingots, and dj_xiang is the
        // incense. The addM of a gift is what it adds to the lady's intimacy.
        std::ofstream(assets / "config/goods/haremPropBase.xml")
            << R"(<haremProps><node id="dj_hua" price="0" isAcer="0" type="0" addH_bottom="10" addH_top="10" addM="3" addT="0"/>)"
               R"(<node id="dj_zhu" price="60" isAcer="1" type="1" addH_bottom="20" addH_top="30" addM="4" addT="0"/>)"
               R"(<node id="dj_xiang" price="20" isAcer="1" type="3" addH_bottom="0" addH_top="0" addM="0" addT="0"/></haremProps>)";
        std::ofstream(assets / "config/goods/daoJuBase.xml")
            << R"(<props><prop id="dj_longHuDan" effectVal="1"/></props>)";
        std::ofstream(assets / "config/goods/hunShiBase.xml") << R"(<hunShi><stone id="hs_aLady"/></hunShi>)";
        // The amounts set the limits tested below: two flowers, so three are refused; two
        // incenses, so one is left when the second burning is refused; one pill; and 130 ingots,
        // enough for two dj_zhu but not three.
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="5" ingots="130"><goods id="dj_hua" num="2"/><goods id="dj_xiang" num="2"/>)"
               R"(<goods id="dj_longHuDan" num="1"/></newRole>)";
    }
    void prepareWorld(sandbox::World& w) override {
        // The lambda reads the member on each call, so a test moves the world's time just by
        // adding to now.
        w.setClock([this] { return now; });
    }
    HaremMsg request(HaremMsg::Type type, int cuid = 0) {
        HaremMsg msg;
        msg.set_type(type);
        msg.set_cuid(cuid);
        return msg;
    }
    std::vector<sandboxtest::SentFrame> harem(const HaremMsg& msg) { return call(MessageType::Harem, msg); }
    static std::vector<HaremMsg> haremFrames(const std::vector<sandboxtest::SentFrame>& frames) {
        std::vector<HaremMsg> out;
        for (const auto& f : ofType(frames, MessageType::Harem))
            out.push_back(f.as<HaremMsg>());
        return out;
    }
    // Asks the server instead of reading the stored record, so clues that fell due since the clock
    // was moved must be in this answer. The pairs are clue id to value, for the one lady asked
    // about.
    std::map<int, int> cluesOf(int uid) {
        std::map<int, int> clues;
        for (const auto& msg : haremFrames(harem(request(HaremMsg::All_CONCUBLINE_CLUEINFO))))
            for (const auto& c : msg.culeinfo())
                if (c.cuid() == uid) clues[c.clueid()] = c.cluevalue();
        return clues;
    }
    // A refusal is exactly one Error frame and no Harem frame; a request that is half done and
    // then fails would not pass.
    bool refused(const std::vector<sandboxtest::SentFrame>& frames) {
        return ofType(frames, MessageType::Error).size() == 1 && ofType(frames, MessageType::Harem).empty();
    }
    // A uid of -1 is sent for the pill, which is for no lady. The behavior entry is added only
    // when there is text, as the incense needs it and the gifts do not.
    std::vector<sandboxtest::SentFrame> useProp(const std::string& id, int num, int uid,
                                                const std::string& behavior = {}) {
        auto msg = request(HaremMsg::PROP, uid);
        msg.mutable_propinfo()->set_id(id);
        msg.mutable_propinfo()->set_num(num);
        if (!behavior.empty()) {
            auto* info = msg.add_info();
            info->set_uid(uid);
            info->set_behavior(behavior);
        }
        return harem(msg);
    }
    // Writes the lady's record straight into the account, without the ten clues and the summons.
    // The first two fields are intimacy 10 and carried favour 30, and the later sums start from
    // them.
    void giveLady(int uid) { account->setText("harem", "lady." + std::to_string(uid), "10|30|"); }
    // An hour into day 10, so adding whole days lands at the same hour and never close to a change
    // of day.
    std::int64_t now = 10 * kDay + 3600;
};

TEST_F(SandboxHarem, CluesComeOneADayToTheFirstLadyStillTracedAndTenLetHerBeSummoned) {
    EXPECT_TRUE(cluesOf(1).empty()); // the first day only starts the count
    now += 3 * kDay;
    // Three days passed, so three clues came in one go, numbered from 1 and each of value 1.
    EXPECT_EQ(cluesOf(1), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_TRUE(refused(harem(request(HaremMsg::SUMMONCONCUBILINE, 1))));

    // 3 + 7 days make the ten clues that the summons needs.
    now += 7 * kDay;
    EXPECT_EQ(cluesOf(1).size(), 10u);
    now += kDay; // lady 1 is traced: the next clue goes to lady 2
    EXPECT_EQ(cluesOf(2), (std::map<int, int>{{1, 1}}));

    const auto msgs = haremFrames(harem(request(HaremMsg::SUMMONCONCUBILINE, 1)));
    // The count is fixed before the frames are read by index: the changed record, then the answer.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].type(), HaremMsg::CHANGEDCONCUBILINEINFO); // her record before the answer
    ASSERT_EQ(msgs[0].info_size(), 1);
    EXPECT_EQ(msgs[0].info(0).uid(), 1);
    EXPECT_TRUE(msgs[1].issummonsucc());
    EXPECT_TRUE(refused(harem(request(HaremMsg::SUMMONCONCUBILINE, 1)))); // already at court
    EXPECT_TRUE(refused(harem(request(HaremMsg::SUMMONCONCUBILINE, 7)))); // no such lady

    const auto all = haremFrames(harem(request(HaremMsg::ALLCONCUBIINEINFO)));
    // The list always needs its closing frame, as the client's wait ends on that one.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].info_size(), 1);
    EXPECT_EQ(all[1].type(), HaremMsg::ALLCONCUBLINEINFOSUCC);
}

// A lord on the tutorial's road has the first lady at court from the start; any other lord has none.
TEST_F(SandboxHarem, ALordOnTheTutorialsRoadStartsWithTheFirstLady) {
    // -1 sets a missing answer apart from an empty court, which gives 0.
    auto ladies = [this] {
        const auto all = haremFrames(harem(request(HaremMsg::ALLCONCUBIINEINFO)));
        return all.empty() ? -1 : all[0].info_size();
    };
    EXPECT_EQ(ladies(), 0);
    world->setTutorialForNewLords(true);
    // The role is made again under the new setting; the lord created before it had no lady.
    world->createRole(*account, "Novice", 0);
    const auto all = haremFrames(harem(request(HaremMsg::ALLCONCUBIINEINFO)));
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all[0].info_size(), 1);
    EXPECT_EQ(all[0].info(0).uid(), 1);
}

TEST_F(SandboxHarem, AClueOfValueZeroIsNoClueForTheSummons) {
    // The record holds clueid:value pairs. All ten ids are present but clue 3 has value 0, so only
    // nine count.
    account->setText("harem", "clue.1", "1:1,2:1,3:0,4:1,5:1,6:1,7:1,8:1,9:1,10:1");
    EXPECT_TRUE(refused(harem(request(HaremMsg::SUMMONCONCUBILINE, 1))));
    account->setText("harem", "clue.1", "1:1,2:1,3:bad,4:1");
    EXPECT_TRUE(refused(harem(request(HaremMsg::SUMMONCONCUBILINE, 1)))); // a damaged record reads safely
}

TEST_F(SandboxHarem, ThreeVisitsADayAndAPillForOneMoreAndTheCarriedFavourGoesIntoTheVisit) {
    giveLady(1);
    for (int visit = 0; visit < 3; ++visit) {
        const auto frames = harem(request(HaremMsg::SELECTCONCUBILINE, 1));
        const auto roles = ofType(frames, MessageType::Role);
        ASSERT_EQ(roles.size(), 1u);
        // The visits left are told with each visit: 2, 1, then 0.
        EXPECT_EQ(roles[0].as<RoleMsg>().haremtili(), 2 - visit);
        const auto msgs = haremFrames(frames);
        ASSERT_EQ(msgs.size(), 2u);
        // The first visit takes the carried 30 out of her record, so 0 is left to carry, then and
        // in the visits after it.
        EXPECT_EQ(msgs[0].info(0).tempaddscore(), 0);
        EXPECT_TRUE(msgs[1].isselectsucc());
    }
    EXPECT_TRUE(refused(harem(request(HaremMsg::SELECTCONCUBILINE, 1))));
    EXPECT_TRUE(refused(harem(request(HaremMsg::SELECTCONCUBILINE, 2)))); // not at court

    // The day's visits are used up at this point, so the visit that succeeds below can only come
    // from the pill.
    const auto pill = useProp("dj_longHuDan", 1, -1);
    ASSERT_EQ(haremFrames(pill).size(), 1u);
    EXPECT_TRUE(haremFrames(pill)[0].propinfo().ispropsucc());
    EXPECT_EQ(ofType(pill, MessageType::Role)[0].as<RoleMsg>().haremaddedtili(), 1);
    EXPECT_TRUE(refused(useProp("dj_longHuDan", 1, -1))); // none left
    EXPECT_FALSE(refused(harem(request(HaremMsg::SELECTCONCUBILINE, 1))));
    // The pill gave one visit, not a new set of three.
    EXPECT_TRUE(refused(harem(request(HaremMsg::SELECTCONCUBILINE, 1))));

    now += kDay; // a new day, three new visits
    EXPECT_FALSE(refused(harem(request(HaremMsg::SELECTCONCUBILINE, 1))));
}

TEST_F(SandboxHarem, GiftsAndTheIncenseServeOnlyTheVisitUnderWayAndTheIncenseBurnsOnceAVisit) {
    giveLady(1);
    giveLady(2);
    EXPECT_TRUE(refused(useProp("dj_hua", 1, 1))); // no visit yet
    harem(request(HaremMsg::SELECTCONCUBILINE, 1));
    // Lady 2 is at court and the flower is held, so the refusal can only come from the visit being
    // to lady 1.
    EXPECT_TRUE(refused(useProp("dj_hua", 1, 2))); // another lady
    EXPECT_TRUE(refused(useProp("dj_hua", 3, 1))); // more than owned
    EXPECT_TRUE(refused(useProp("dj_nothing", 1, 1)));

    const auto gift = haremFrames(useProp("dj_hua", 1, 1));
    ASSERT_EQ(gift.size(), 2u);
    // 10 from giveLady plus the flower's 3.
    EXPECT_FLOAT_EQ(gift[0].info(0).intimacy(), 13); // addM 3
    EXPECT_EQ(gift[1].propinfo().id(), "dj_hua");
    EXPECT_EQ(gift[1].propinfo().num(), 1);

    // The behavior text comes from the client, and the server keeps it in the lady's record.
    const auto incense = haremFrames(useProp("dj_xiang", 1, 1, "(1203)01"));
    ASSERT_EQ(incense.size(), 2u);
    EXPECT_EQ(incense[0].info(0).behavior(), "(1203)01"); // what it revealed is remembered
    EXPECT_TRUE(incense[1].propinfo().ispropsucc());
    // One incense is still held, so the refusal comes from the limit of one a visit and not from
    // an empty backpack.
    EXPECT_TRUE(refused(useProp("dj_xiang", 1, 1, "(1301)01"))); // once a visit

    harem(
        request(HaremMsg::SELECTCONCUBILINE, 1)); // a new visit: the incense may burn again, even for nothing
    // A count of 0 burns the incense without spending a piece, yet it still needs a visit whose
    // incense has not burned.
    const auto free = haremFrames(useProp("dj_xiang", 0, 1, "(1301)01"));
    ASSERT_EQ(free.size(), 2u);
    // The new text is added behind the old one, so what earlier visits revealed is kept.
    EXPECT_EQ(free[0].info(0).behavior(), "(1203)01(1301)01");
}

TEST_F(SandboxHarem, GiftsForIngotsAreBoughtWhenThePurseAllows) {
    auto buy = [this](const std::string& id, int num) {
        auto msg = request(HaremMsg::ON_BUY_PROP);
        msg.mutable_propinfo()->set_id(id);
        msg.mutable_propinfo()->set_num(num);
        return harem(msg);
    };
    // Its price is 0: an article without a price is refused, not given away.
    EXPECT_TRUE(refused(buy("dj_hua", 1))); // not for sale
    EXPECT_TRUE(refused(buy("dj_zhu", 3))); // 180 ingots of 130
    EXPECT_TRUE(refused(buy("dj_zhu", 0)));
    const auto frames = buy("dj_zhu", 2);
    ASSERT_EQ(haremFrames(frames).size(), 1u);
    EXPECT_TRUE(haremFrames(frames)[0].propinfo().ispropsucc());
    // 130 - 2 x 60. The refused orders before it took nothing, or less would be left.
    EXPECT_EQ(account->role.ingots, 10);
    EXPECT_EQ(ofType(frames, MessageType::Goods).size(), 1u);
}

TEST_F(SandboxHarem, FavourWonAwayFromHerIsCarriedUpToHerTargetAndOnlyForALadyAtCourt) {
    giveLady(1); // carries 30 of her target 120
    // addCarriedFavour is called directly and not through a request, so it needs a context of its
    // own, and the frames it sends are collected with drain().
    sandbox::Context ctx(*world, *session);
    // The return value is the favour really added: 120 - 30 leaves room for 90 of the 100.
    EXPECT_EQ(sandbox::harem::addCarriedFavour(ctx, *account, 1, 100), 90);
    const auto changed = haremFrames(drain());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].info(0).tempaddscore(), 120);
    // She is at her target now, so nothing more fits.
    EXPECT_EQ(sandbox::harem::addCarriedFavour(ctx, *account, 1, 5), 0);
    EXPECT_EQ(sandbox::harem::addCarriedFavour(ctx, *account, 2, 5), 0); // not at court
    EXPECT_EQ(sandbox::harem::addCarriedFavour(ctx, *account, 1, -5), 0);
    // The three calls that added nothing must also send nothing; a changed record goes out only
    // for a real change.
    EXPECT_TRUE(drain().empty());
}

TEST_F(SandboxHarem, AWonVisitIsRewardedOnceAndOnlyForTheLadyVisited) {
    giveLady(1);
    EXPECT_TRUE(refused(harem(request(HaremMsg::DARLINGS_SUCC, 4)))); // no visit
    harem(request(HaremMsg::SELECTCONCUBILINE, 1));
    // This request's cuid holds the lady's type, not her uid: lady 1 is named by 4, and 9 belongs
    // to lady 2.
    EXPECT_TRUE(refused(harem(request(HaremMsg::DARLINGS_SUCC, 9)))); // another lady's personality
    const auto frames = harem(request(HaremMsg::DARLINGS_SUCC, 4));
    const auto msgs = haremFrames(frames);
    ASSERT_EQ(msgs.size(), 2u);
    // 5 above the 10 from giveLady.
    EXPECT_FLOAT_EQ(msgs[0].info(0).intimacy(), 15);
    EXPECT_EQ(msgs[1].type(), HaremMsg::DARLINGS_SUCC);
    EXPECT_EQ(msgs[1].cityupgradeval(), 0); // her hall does not stand yet: no prosperity to add
    // The reward may hold other goods too, so the list is searched for the lady's own stone
    // instead of checked at a fixed place.
    bool souls = false;
    for (const auto& g : msgs[1].goodsinfo())
        souls |= g.id() == "hs_aLady" && g.ishero();
    EXPECT_TRUE(souls);
    // The reward closes the visit, so a second claim finds none under way.
    EXPECT_TRUE(refused(harem(request(HaremMsg::DARLINGS_SUCC, 4)))); // once
}

// Writes no court tables and leaves the clock alone, unlike the fixture above: only a plain new
// role asks for its court here.
class SandboxHaremFirstVisit : public sandboxtest::SandboxSession {
protected:
    SandboxHaremFirstVisit() : SandboxSession("kv-harem-first") {}
    void prepareAssets(const fs::path& assets) override {
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="30" stamina="60"><hero id="sunCe"/></newRole>)";
    }
    // Keeps just the Harem frames, in the order they were sent, so the tests can check which one
    // comes last.
    std::vector<HaremMsg> ask(HaremMsg::Type type) {
        HaremMsg msg;
        msg.set_type(type);
        std::vector<HaremMsg> out;
        for (const auto& frame :
             ofType(call(cscommon::MessageType::Harem, msg), cscommon::MessageType::Harem))
            out.push_back(frame.as<HaremMsg>());
        return out;
    }
};

TEST_F(SandboxHaremFirstVisit, TheFirstVisitGetsTheWholeCourtAndItsClues) {
    const auto court = ask(HaremMsg::ALLCONCUBIINEINFO);
    // Two frames even for an empty court. The closing frame must come although there is no lady to
    // list, or the town's wait would not end.
    ASSERT_EQ(court.size(), 2u);
    EXPECT_EQ(court[0].type(), HaremMsg::ALLCONCUBIINEINFO);
    EXPECT_TRUE(court[0].issendallinfo());
    EXPECT_EQ(court[0].info_size(), 0); // a new lord has no consorts
    EXPECT_EQ(court[1].type(), HaremMsg::ALLCONCUBLINEINFOSUCC);

    const auto clues = ask(HaremMsg::All_CONCUBLINE_CLUEINFO);
    // The clues too are answered with a frame when there is none to tell.
    ASSERT_EQ(clues.size(), 1u);
    EXPECT_EQ(clues[0].type(), HaremMsg::All_CONCUBLINE_CLUEINFO);
}

} // namespace
