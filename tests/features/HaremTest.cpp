/*
 * Tests the harem's tables, the behaviour marks of a lady and the handler for its messages. The
 * table tests use small XML texts held in memory, and one loads the real asset files. The handler
 * tests deliver replies and look at the global court, the gift list, the posted events and the
 * follow-up request. Court and handler outlive a single test unless they are cleared, which the
 * fixture does.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/ContentFiles.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/harem/HaremDataMgr.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"

namespace {

using Files = testsupport::MemoryFiles;

TEST(ConcubineCfg, ReadsFromTheFirstLadyOnAndKeepsTheFirstOfAUid) {
    Files files;
    // The note before the first lady is skipped. From her on, the element name no longer matters,
    // so "other" is read as an entry too. The uid "2x" reads as 2, which makes the third lady a
    // duplicate that is ignored. The uids 2 and 3 remain.
    files.files["c.xml"] = R"(<court><note/>
        <concubline uid="2x" strId="a" name="A" desc="" type="4" intimacyMax="10" score="7.5"/>
        <other uid="3" strId="a" name="B" desc="" type="1" intimacyMax="10" score="2"/>
        <concubline uid="2" strId="c" name="C" desc="" type="1" intimacyMax="10" score="2"/></court>)";
    ConcubineCfg cfg;
    ASSERT_TRUE(cfg.initBaseInfoWithXml(files, "c.xml"));
    ASSERT_EQ(cfg.all().size(), 2u);
    EXPECT_EQ(cfg.getConcubineBaseInfo(2)->name, "A");
    EXPECT_FLOAT_EQ(cfg.getConcubineBaseInfo(2)->score, 7.5f);
    EXPECT_EQ(cfg.getConcubineBaseInfo("a")->uid, 2) << "the lowest uid of a shared text id";
    EXPECT_EQ(cfg.getConcubineBaseInfo("A"), nullptr) << "text ids are exact";

    // A lady without the remaining attributes makes the whole load fail.
    files.files["bad.xml"] = R"(<court><concubline uid="1" strId="a"/></court>)";
    EXPECT_FALSE(ConcubineCfg().initBaseInfoWithXml(files, "bad.xml"));
}

TEST(HaremDataMgr, WordsGearsAndFallbacks) {
    // Case is ignored but a space is not, and an unknown word gives 0.
    EXPECT_EQ(HaremDataMgr::createBehaviorTypeByString("LiaoTian"), 10);
    EXPECT_EQ(HaremDataMgr::createBehaviorTypeByString("liao tian"), 0);
    // Behaviours and temperaments have separate word lists: the same word is 13 in one and 4 in
    // the other.
    EXPECT_EQ(HaremDataMgr::createBehaviorTypeByString("langman"), 13);
    EXPECT_EQ(HaremDataMgr::createConcubineTypeByString("langman"), 4);

    Files files;
    // The same temperament appears twice. Behaviour 3 stands only in the second element, which is
    // not read, so its gear below is the fallback 1 and not 2.
    files.files["g.xml"] =
        R"(<g><k haremType="luoli"><b behaviorType="xixi"><o behaviorId="2" gear="3"/></b></k>
        <k haremType="luoli"><b behaviorType="xixi"><o behaviorId="2" gear="1"/><o behaviorId="3" gear="2"/></b></k></g>)";
    files.files["b.xml"] = R"(<b><k id="muai"><l value="one"/><l value="two"/><l value="three"/></k></b>)";
    HaremDataMgr mgr;
    ASSERT_TRUE(mgr.initBehaviorsGearWithXml(files, "g.xml"));
    ASSERT_TRUE(mgr.initConduceDialog_beginWithXMl(files, "b.xml"));
    // The key joins the behaviour type and the id as two digits: 12 for xixi and id 2 give 1202.
    // The temperament luoli is 3.
    EXPECT_EQ(mgr.getHaremBehaviorGear(3, 1202), 3);
    EXPECT_EQ(mgr.getHaremBehaviorGear(3, 1203), 1) << "only the first element of a temperament counts";
    EXPECT_EQ(mgr.getHaremBehaviorGear(9, 1202), 1);
    // No mark or damping table has been loaded, so the answers are neutral: a mark of 0, and the
    // pair 0 and 1.
    EXPECT_EQ(mgr.getHaremBehaviorMark(10, 1), 0.0f);
    EXPECT_EQ(mgr.getOutOfDamping(10), (std::pair{0.0f, 1.0f}));
    std::set<std::string> seen;
    // The opening line varies from call to call, so 200 calls are made to see all three. A
    // temperament without lines gives an empty text.
    for (int i = 0; i < 200; ++i)
        seen.insert(mgr.getBeginTip(9));
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(mgr.getBeginTip(1).empty());

    files.files["d.xml"] = R"(<d><repeatDamping/></d>)";
    EXPECT_FALSE(mgr.initBehaviorDampingWithXml(files, "d.xml")) << "both damping lists are required";
}

TEST(HaremDataMgr, StarterTablesLoad) {
    const char* assets = std::getenv("KV_ASSET_DIR");
    // The test needs the asset folder from the environment and stops here without it, before the
    // null pointer could be used as a path.
    ASSERT_NE(assets, nullptr);
    cscommon::FolderFiles files(assets, {"", "config"});
    HaremDataMgr mgr;
    ConcubineCfg court;
    EXPECT_TRUE(court.initBaseInfoWithXml(files, "Harem/ConcubineCfg.xml"));
    EXPECT_TRUE(mgr.initBehaviorsGearWithXml(files, "concubine/haremBehaviorsGear.xml"));
    EXPECT_TRUE(mgr.initBehaviorsMarkWithXml(files, "concubine/haremBehaviorsMark.xml"));
    EXPECT_TRUE(mgr.initBehaviorDampingWithXml(files, "concubine/behaviorDamping.xml"));
    EXPECT_TRUE(mgr.initConductDialog_questionWithXml(files, "concubine/concubineQuestion.xml"));
    EXPECT_TRUE(mgr.initConduceDialog_answerWithXml(files, "concubine/concubineAnswer.xml"));
    EXPECT_TRUE(mgr.initConduceDialog_beginWithXMl(files, "concubine/concubineBegin.xml"));
    EXPECT_TRUE(mgr.initConduceDialog_usePropWithXml(files, "concubine/concubineAnserOfProp.xml"));
    EXPECT_GE(court.all().size(), 6u);
    // An exact count, so adding or removing a question of type 10 in the asset table means
    // changing this number.
    EXPECT_EQ(mgr.getQuestionByBehaviorType_big(10).size(), 3u);
    EXPECT_FALSE(mgr.getAnswer_behavior(16, 3).empty());
    // Ties two tables together: the temperament of each lady in the court table must have an
    // opening line in the other.
    for (const auto& [uid, lady] : court.all()) {
        EXPECT_FALSE(mgr.getBeginTip(lady.type).empty()) << lady.name << " has no opening line";
    }
}

// The text is a chain of a behaviour key in brackets and its two-digit mark. Merging replaces the
// mark of a known key, 1102 from 05 to 07, appends a new one, 1203, and keeps 1001 although the
// second message leaves it out.
TEST(ConcubineInfo, BehaviourMarksMerge) {
    ConcubineInfo lady;
    HaremMsg_ConcubineInfo entry;
    entry.set_uid(4);
    entry.set_behavior("(1001)02(1102)05");
    lady << entry;
    entry.set_behavior("(1102)07(1203)01");
    lady << entry;
    EXPECT_EQ(lady.behavior, "(1001)02(1102)07(1203)01");
    EXPECT_EQ(lady.getBehaviorMark(1102), 7);
    EXPECT_EQ(lady.getBehaviorMark("1203"), 1);
    // A behaviour that has no mark yet reads as 0.
    EXPECT_EQ(lady.getBehaviorMark(1501), 0);

    ConcubineInfo fresh;
    // Text that does not follow the pattern is stored unchanged when the lady has no marks yet.
    entry.set_behavior("odd text");
    fresh << entry;
    EXPECT_EQ(fresh.behavior, "odd text");
}

// The court belongs to the global user data, so it is emptied here along with destroying the
// handler.
class HaremHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { ConcubineDataInteract::create(); }
    void TearDown() override {
        ConcubineDataInteract::destroy();
        userInfo().getConcubineManagerHandle().cleanup();
    }
    NetCapture net;
};

TEST_F(HaremHandlerTest, RepliesFillTheCourtAndTheGiftList) {
    EventCounter events{DataChange::HaremReceived, DataChange::HaremGiftsReceived,
                        DataChange::GoodsUseFailed};
    HaremMsg all;
    all.set_type(HaremMsg::ALLCONCUBIINEINFO);
    all.add_info()->set_uid(3);
    net.deliver(cscommon::MessageType::Harem, all);
    EXPECT_NE(userInfo().getConcubineManagerHandle().getConcubineInfo(3), nullptr);

    HaremMsg done;
    done.set_type(HaremMsg::ALLCONCUBLINEINFOSUCC);
    // The message that ends the list makes the handler ask for the clues by itself; that request
    // is the first message captured.
    net.deliver(cscommon::MessageType::Harem, done);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].as<HaremMsg>().type(), HaremMsg::All_CONCUBLINE_CLUEINFO);

    HaremMsg clues;
    clues.set_type(HaremMsg::All_CONCUBLINE_CLUEINFO);
    auto* clue = clues.add_culeinfo();
    clue->set_cuid(3);
    clue->set_clueid(1);
    clue->set_cluevalue(5);
    net.deliver(cscommon::MessageType::Harem, clues);
    // Clues are kept per lady as a map from clue id to value: clue 1 of lady 3 has the value 5.
    EXPECT_EQ(userInfo().getConcubineManagerHandle().getConcubineClueInfo(3).at(1), 5);

    // The gift list has to be empty between the request and its reply.
    ConcubineDataInteract::getInstance()->sendDarlingsSucc(4);
    EXPECT_TRUE(ConcubineDataInteract::giftList().empty());
    HaremMsg gifts;
    gifts.set_type(HaremMsg::DARLINGS_SUCC);
    gifts.set_cityupgradeval(30);
    gifts.set_isupper(true);
    auto* g = gifts.add_goodsinfo();
    g->set_id("daQiao");
    g->set_num(1);
    g->set_ishero(true);
    net.deliver(cscommon::MessageType::Harem, gifts);
    const auto& list = ConcubineDataInteract::giftList();
    // One gift was sent but two entries result: the city's gain of 30 becomes an entry of its own,
    // placed first under the prosperity id. The upper flag of the message ends up on that entry,
    // the hero flag on the gift.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].goodsId, ConcubineDataInteract::kProsperityId);
    EXPECT_TRUE(list[0].isUpper);
    EXPECT_TRUE(list[1].isHero);

    HaremMsg prop; // no propinfo: a failed use
    prop.set_type(HaremMsg::PROP);
    net.deliver(cscommon::MessageType::Harem, prop);
    // Three court messages were delivered, the list, its end and the clues, but they post this
    // event just once between them.
    EXPECT_EQ(events.count(DataChange::HaremReceived), 1);
    EXPECT_EQ(events.count(DataChange::HaremGiftsReceived), 1);
    EXPECT_EQ(events.count(DataChange::GoodsUseFailed), 1);
}

} // namespace
