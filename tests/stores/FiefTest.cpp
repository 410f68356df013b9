/*
 * Checks the fief: its office, star and coffer tables, the state the replies write, the candidate
 * lists and the requests sent. The fixture loads three in-memory tables plus the hero table, adds
 * four owned heroes and starts the handler, after which tests deliver Fief replies and query the
 * data manager. All of that lives in singletons, which TearDown destroys or empties. A sandbox
 * test then asks for a new player's fief, and a separate test at the end covers the growth gift
 * table.
 */
#include <gtest/gtest.h>

#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/explore/fief/FiefDataInteract.h"
#include "features/explore/fief/FiefDataManager.h"
#include "features/rewards/LvupCfg.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

using cscommon::MessageType;

class FiefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "taishou" and star 3 are listed twice to show which row counts, and star 2 is missing to
        // show the sentinel. "wang" and "dajiangjun" share grade 6 so that the prince's separate
        // treatment can be seen.
        files.files["office.xml"] = R"(<root><herooffice>
            <o index="1" office="wang" pinjie="6" basemoney_h="600"/>
            <o index="4" office="dajiangjun" pinjie="6" basemoney_h="400"/>
            <o index="5" office="cheqi" pinjie="5" basemoney_h="300"/>
            <o index="9" office="taishou" pinjie="3" basemoney_h="100"/>
            <o index="99" office="taishou" pinjie="2" basemoney_h="1"/></herooffice>
            <herostar><s star="1" moneyproportion="1.0"/><s star="3" moneyproportion="1.2"/>
            <s star="3" moneyproportion="9"/></herostar></root>)";
        files.files["coffer.xml"] = R"(<root><warehouse><l level="1" maxsave="5000" upgrade="100"/>
            <l level="2" maxsave="9000" upgrade="200"/></warehouse></root>)";
        // Owned heroes below carry just an id and a uid, so the grades used for the candidate
        // lists have to come from this table.
        files.files["heroes.xml"] =
            R"(<heroBase><wuJiang id="sixA" pinJie="6"/><wuJiang id="sixB" pinJie="6"/>
            <wuJiang id="five" pinJie="5"/><wuJiang id="three" pinJie="3"/></heroBase>)";
        ASSERT_TRUE(cscommon::csHeroCfg::getInstance()->heroBase.initWithXMLFile(files, "heroes.xml"));
        auto* fief = FiefDataManager::getInstance();
        ASSERT_TRUE(fief->initOfficeMsgWithXml(files, "office.xml"));
        ASSERT_TRUE(fief->initCofferMsgWithXml(files, "coffer.xml"));
        int uid = 1;
        // The uids run from 1 to 4 in this mixed order, so neither the uid order nor the order of
        // adding matches the grade order the candidate list must show.
        for (const char* id : {"three", "sixB", "five", "sixA"}) {
            auto hero = std::make_unique<WuJiangInfo>();
            hero->uid = uid++;
            hero->id = id;
            wuJiangManager().addWuJiang(std::move(hero));
        }
        ASSERT_TRUE(FiefDataInteract::getInstance()->init());
    }
    void TearDown() override {
        FiefDataInteract::destroy();
        FiefDataManager::destroy();
        wuJiangManager().cleanup();
        cscommon::csHeroCfg::destroy();
    }
    // Builds a full fief reply. Holders are a list and not a map, so a test can name the same
    // office twice and control which entry comes first. Each holder gets 7 as current money.
    static FiefMsg state(std::initializer_list<std::pair<const char*, const char*>> holders, int level,
                         int money) {
        FiefMsg msg;
        msg.set_type(FiefMsg::FIEFINFO);
        msg.set_houselevel(level);
        msg.set_curallmoney(money);
        for (auto [office, hero] : holders) {
            auto* entry = msg.add_heroinfo();
            entry->set_herooffice(office);
            entry->set_heroid(hero);
            entry->set_herocurmoney(7);
        }
        return msg;
    }
    // Reduces candidates to id and free flag, so that a whole list, order included, can be
    // compared in one assertion.
    static std::vector<std::pair<std::string, bool>> names(const std::vector<FiefCandidate>& list) {
        std::vector<std::pair<std::string, bool>> out;
        for (const auto& c : list)
            out.emplace_back(c.hero->id, c.free);
        return out;
    }
    testsupport::MemoryFiles files;
    NetCapture net;
};

TEST_F(FiefTest, TablesAnswerWithTheirFirstRowsAndSentinels) {
    auto* fief = FiefDataManager::getInstance();
    // The second "taishou" row, with index 99, is ignored.
    EXPECT_EQ(fief->getOfficeIndexById("taishou"), 9);
    EXPECT_FLOAT_EQ(fief->getStarIncreases(3), 1.2f);
    // A star without a row answers -1, which callers have to tell apart from a real factor.
    EXPECT_FLOAT_EQ(fief->getStarIncreases(2), -1.0f);
    EXPECT_EQ(fief->getOfficePinjie("nobody"), -1);
    struct Income {
        const char* office;
        int star;
        int copper;
    };
    // Income is the office's base money times the star factor: 100 * 1.2 = 120 for taishou at star
    // 3. Star 2 has no row, so its -1 goes straight into the product and cheqi yields 300 * -1 =
    // -300. A negative income therefore signals a missing star row.
    for (const Income& c : {Income{"taishou", 3, 120}, Income{"taishou", 1, 100}, Income{"cheqi", 2, -300}}) {
        EXPECT_EQ(fief->hourlyIncome(c.office, c.star), c.copper) << c.office << " star " << c.star;
    }
    fief->setCofferLv(1);
    // Without an argument the current coffer level is used, while the overload with a level reads
    // that row or answers -1.
    EXPECT_EQ(fief->getCofferMaxMoney(), 5000);
    EXPECT_EQ(fief->getCofferUpgrade(2), 200);
    EXPECT_EQ(fief->getCofferMaxMoney(3), -1);
    EXPECT_FALSE(fief->isMaxCofferLv());
    fief->setCofferLv(2);
    // The highest level in the table, 2, is the limit.
    EXPECT_TRUE(fief->isMaxCofferLv());
    const auto sixes = fief->getOfficeDataByPinjie(6);
    ASSERT_EQ(sixes.size(), 1u); // the prince is shown apart
    EXPECT_EQ(sixes.begin()->second.office, "dajiangjun");
}

TEST_F(FiefTest, RepliesReplaceTheStateAndPostTheirEvents) {
    auto* fief = FiefDataManager::getInstance();
    EventCounter events{DataChange::FiefReceived,       DataChange::FiefMoneyChanged,
                        DataChange::FiefOfficeSet,      DataChange::FiefOfficeSetFailed,
                        DataChange::FiefCofferUpgraded, DataChange::FiefCofferUpgradeFailed};
    // The same office is sent twice, and the first holder, "five", is the one kept.
    net.deliver(MessageType::Fief, state({{"cheqi", "five"}, {"cheqi", "sixA"}}, 2, 40));
    EXPECT_EQ(fief->getHeroInfoByOfficeId("cheqi"), (std::pair<std::string, int>{"five", 7}));
    // A vacant office answers an empty id and -1, so its money cannot be mistaken for a holder
    // with 0.
    EXPECT_EQ(fief->getHeroInfoByOfficeId("wang"), (std::pair<std::string, int>{"", -1}));
    EXPECT_EQ(fief->getCofferLv(), 2);
    EXPECT_EQ(fief->getMoneyAll(), 40);

    FiefMsg money;
    money.set_type(FiefMsg::GET_MONEY);
    // A negative total marks a refused collection: the stored 40 stays and no event is posted.
    // Zero, sent next, is a real total and is stored.
    money.set_curallmoney(-1);
    net.deliver(MessageType::Fief, money);
    EXPECT_EQ(fief->getMoneyAll(), 40);
    money.set_curallmoney(0);
    net.deliver(MessageType::Fief, money);
    EXPECT_EQ(fief->getMoneyAll(), 0);

    FiefMsg office;
    office.set_type(FiefMsg::SET_OFFICE);
    // With the flag unset this counts as a failed appointment; the same message with the flag set
    // reports success.
    net.deliver(MessageType::Fief, office);
    office.set_setoffice(true);
    net.deliver(MessageType::Fief, office);

    FiefMsg coffer;
    coffer.set_type(FiefMsg::HOUSE_LEVEL);
    // The level is ignored as long as the success flag is missing, so the coffer stays at 2 and
    // the failure event is posted.
    coffer.set_houselevel(5);
    net.deliver(MessageType::Fief, coffer);
    EXPECT_EQ(fief->getCofferLv(), 2);
    coffer.set_houseup(true);
    net.deliver(MessageType::Fief, coffer);
    // Level 5 is taken over from the reply although the table ends at 2.
    EXPECT_EQ(fief->getCofferLv(), 5);

    for (DataChange id : {DataChange::FiefReceived, DataChange::FiefMoneyChanged, DataChange::FiefOfficeSet,
                          DataChange::FiefOfficeSetFailed, DataChange::FiefCofferUpgraded,
                          DataChange::FiefCofferUpgradeFailed}) {
        // Two replies were delivered each for money, office and coffer, so a count of one proves
        // that success and failure post different events and that the refused collection posts
        // none.
        EXPECT_EQ(events.count(id), 1) << static_cast<int>(id);
    }
}

TEST_F(FiefTest, CandidatesAndTheRedPoint) {
    auto* fief = FiefDataManager::getInstance();
    net.deliver(MessageType::Fief, state({{"dajiangjun", "sixB"}, {"taishou", "three"}}, 1, 0));
    // Free heroes first, grade 6 down, then the appointed ones; the holder of the office is left out.
    using List = std::vector<std::pair<std::string, bool>>;
    // The grade argument is a minimum: from 3 up, every hero would qualify, but "three" holds the
    // office in question and drops out. "sixB" stays in the list, marked as not free, because
    // another office holds him.
    EXPECT_EQ(names(fief->getHeroInfoByPinjie(3, "taishou")),
              (List{{"sixA", true}, {"five", true}, {"sixB", false}}));
    EXPECT_EQ(names(fief->getHeroInfoByPinjie(6, "wang")), (List{{"sixA", true}, {"sixB", false}}));
    // No hero reaches grade 7, and the answer is an empty list.
    EXPECT_TRUE(fief->getHeroInfoByPinjie(7, "wang").empty());
    // Grades 5 and up without an office leave "five" with uid 3 and "sixA" with uid 4.
    ASSERT_EQ(fief->getNoneOfficeHeroByPinjie(5).size(), 2u);
    EXPECT_EQ(fief->getNoneOfficeHeroByPinjie(5)[0]->id, "five"); // by uid

    EXPECT_TRUE(fief->shouldShowRedPoint()); // vacant offices and free heroes to fill them
    // With all four offices filled and the coffer empty, neither reason for the red point is left.
    net.deliver(
        MessageType::Fief,
        state({{"wang", "sixA"}, {"dajiangjun", "sixB"}, {"cheqi", "five"}, {"taishou", "three"}}, 1, 0));
    EXPECT_FALSE(fief->shouldShowRedPoint());
    // A single coin to collect is enough to bring the red point back, even with no vacancy.
    fief->setMoneyAll(1);
    EXPECT_TRUE(fief->shouldShowRedPoint());
}

// Requests carry just the change itself, not the whole list of holders.
TEST_F(FiefTest, AppointingSendsOneOffice) {
    FiefDataInteract::getInstance()->sendChangeHero("cheqi", "five");
    FiefDataInteract::getInstance()->sendUpgradeCoffer();
    ASSERT_EQ(net.sent.size(), 2u);
    const auto appoint = net.sent[0].as<FiefMsg>();
    EXPECT_EQ(appoint.type(), FiefMsg::SET_OFFICE);
    ASSERT_EQ(appoint.heroinfo_size(), 1);
    EXPECT_EQ(appoint.heroinfo(0).herooffice(), "cheqi");
    EXPECT_EQ(appoint.heroinfo(0).heroid(), "five");
    // The upgrade is requested as HOUSE_UP, while the reply handled in the test above comes as
    // HOUSE_LEVEL.
    EXPECT_EQ(net.sent[1].as<FiefMsg>().type(), FiefMsg::HOUSE_UP);
}

// Runs against a sandbox world, so it checks the starting values a player gets from the answering
// side and not the client's defaults.
TEST(FiefSandbox, ANewLordHasAnEmptyCofferOfTheFirstLevel) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "landlord", "Landlord");
    ASSERT_TRUE(player.ok);
    FiefMsg ask;
    ask.set_type(FiefMsg::FIEFINFO);
    const auto reply = player.ask(MessageType::Fief, ask);
    EXPECT_EQ(reply.houselevel(), 1);
    EXPECT_EQ(reply.curallmoney(), 0);
    EXPECT_EQ(reply.heroinfo_size(), 0);
}

} // namespace

namespace {

TEST(GrowthGiftTable, PackagesByLevelWithTheirGoods) {
    testsupport::MemoryFiles files;
    // Only the first package survives: one has no level to file it under, and the other repeats
    // level 5. The second gift has no number and counts as 1.
    files.files["g.xml"] = R"(<g><package level="5" title="Budding"><gift goodsId="gameMoney" num="200"/>
        <gift goodsId="dj_a"/></package><package title="no level"/><package level="5" title="again"/></g>)";
    ASSERT_TRUE(lvupCfg::getInstance()->initDataWithXml(files, "g.xml"));
    ASSERT_EQ(lvupCfg::getInstance()->packages().size(), 1u);
    const LvupCfgPackage* budding = lvupCfg::getInstance()->package(5);
    ASSERT_NE(budding, nullptr);
    EXPECT_EQ(budding->title, "Budding");
    EXPECT_EQ(budding->goods, (std::vector<std::pair<std::string, int>>{{"gameMoney", 200}, {"dj_a", 1}}));
    // Cut off in the middle of a tag, this text cannot be parsed and loading must report it.
    files.files["bad.xml"] = "<g><package";
    EXPECT_FALSE(lvupCfg::getInstance()->initDataWithXml(files, "bad.xml"));
    // No fixture cleans up here, so the test drops the singleton and its table itself.
    lvupCfg::destroy();
}

} // namespace
