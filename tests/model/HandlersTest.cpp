/*
 * Feeds server messages to the hero and goods handlers and checks the player model, the requests
 * they send and the events they raise. A login runs as a chain: a hero load framed by BEGIN and
 * END, then goods fetched page by page, until the player is in game. Announced counts must match
 * what arrives, or the load is dropped with a failure event. Later tests cover a reload after a
 * reconnect, stray messages, outgoing fields and changes during play. The handlers reach the rest
 * of the game through the global data hooks, which the fixture points at its own counters.
 */
#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/net/GoodsDataInteract.h"
#include "data/net/HeroDataInteract.h"
#include "support/NetCapture.h"

#include <gtest/gtest.h>

using cscommon::MessageType;

namespace {

// The type given here is the kind of goods. The message type is left alone, so an entry sent by
// itself still needs ADD, MOD or DEL set by the caller.
GoodsMsg item(int uid, const char* id, int num, int type) {
    GoodsMsg m;
    m.set_uid(uid);
    m.set_id(id);
    m.set_num(num);
    m.set_gdstype(type);
    return m;
}

// The announced count is passed apart from the entries, so a test can make the two disagree, as
// with 4 announced and three entries given.
GoodsMsg page(int index, int param, bool last, std::initializer_list<GoodsMsg> entries) {
    GoodsMsg m;
    m.set_type(GoodsMsg::GOODARRAY);
    m.set_index(index);
    m.set_param(param);
    m.set_isendpack(last);
    for (const GoodsMsg& e : entries)
        *m.add_goodsarray() = e;
    return m;
}

// For BEGIN the param is the number of heroes announced, which END is checked against.
HeroMsg heroMsg(HeroMsg::Type type, int uid = 0, const char* id = "", int param = 0) {
    HeroMsg m;
    m.set_type(type);
    m.set_uid(uid);
    m.set_id(id);
    m.set_param(param);
    return m;
}

// A fresh player model and handlers for each test; nothing leaks between them.
class LoginRoad : public ::testing::Test {
protected:
    // The hooks are emptied before being set, so none from another test stays behind. The
    // reconnect hook reads the member at each call, which lets a test change the answer between
    // two loads.
    void SetUp() override {
        setUserInfo(&user);
        dataHooks() = {};
        dataHooks().reconnectType = [this] { return reconnectType; };
        dataHooks().enterGame = [this] { ++enteredGame; };
        dataHooks().showNewHeroTip = [this](int uid) { tips.push_back(uid); };
        ASSERT_NE(HeroDataInteract::create(), nullptr);
        ASSERT_NE(GoodsDataInteract::create(), nullptr);
    }
    // The hooks hold this fixture's pointer and the global access holds its model, so both are
    // cleared before the fixture is destroyed.
    void TearDown() override {
        HeroDataInteract::destroy();
        GoodsDataInteract::destroy();
        dataHooks() = {};
        setUserInfo(nullptr);
    }
    // Counts over everything sent since the fixture was built, so a second load in the same test
    // adds to the number.
    int goodsRequests() const {
        int n = 0;
        for (const auto& f : net.sent)
            n += f.type == MessageType::Goods;
        return n;
    }
    // Two heroes are announced; one comes as an ADD, the other inside a list, and both count
    // towards the 2. The goods follow as pages of two and one. No goods are requested here by
    // hand: the handlers ask for each page themselves.
    void loginLoad() {
        net.deliver(MessageType::Hero, heroMsg(HeroMsg::BEGIN, 0, "", 2));
        net.deliver(MessageType::Hero, heroMsg(HeroMsg::ADD, 1, "guanYu"));
        HeroMsg list = heroMsg(HeroMsg::ALLHEROSINFO);
        auto* e = list.add_allheroinfo();
        e->set_uid(2);
        e->set_id("zhangFei");
        net.deliver(MessageType::Hero, list);
        net.deliver(MessageType::Hero, heroMsg(HeroMsg::END));
        net.deliver(MessageType::Goods, page(1, 2, false,
                                             {item(1, "dj_a", 3, cscommon::GoodsProp),
                                              item(2, "hs_b", 4, cscommon::GoodsSoulStone)}));
        net.deliver(MessageType::Goods, page(2, 1, true, {item(3, "cl_c", 5, cscommon::GoodsMaterial)}));
    }

    UserInfo user;
    NetCapture net;
    int reconnectType = 0;
    int enteredGame = 0;
    std::vector<int> tips;
};

} // namespace

TEST_F(LoginRoad, HeroesThenPagedGoodsEndInGame) {
    EventCounter events({DataChange::LoginComplete, DataChange::LoginFailed});
    loginLoad();
    EXPECT_EQ(user.wuJiangManager.size(), 2u);
    EXPECT_EQ(user.backPack.size(), 3u);
    EXPECT_EQ(goodsRequests(), 2); // the first page, then page 2
    EXPECT_EQ(net.sent.back().as<GoodsMsg>().index(), 2);
    EXPECT_EQ(user.getUserState(), cscommon::UserStateInGame);
    EXPECT_EQ(events.count(DataChange::LoginComplete), 1);
    EXPECT_EQ(enteredGame, 1);
    EXPECT_TRUE(tips.empty()); // heroes of the login load are not news
}

TEST_F(LoginRoad, ResyncDuringPlayChangesNoCountAndShowsOnlyNewHeroes) {
    loginLoad();
    // Set after the first load has ended, so just the second one is taken as a reconnect and ends
    // in its own event instead of LoginComplete.
    reconnectType = 2;
    // Created after the first load, whose LoginComplete would otherwise spoil the count of 0
    // expected below.
    EventCounter events({DataChange::ReconnectRoleReloaded, DataChange::LoginComplete});
    HeroDataInteract::getInstance()->sendGetHeroInfo();
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::BEGIN, 0, "", 3));
    HeroMsg guanYu = heroMsg(HeroMsg::ADD, 1, "guanYu");
    // The first load gave no level, so 9 shows that a known uid has its record replaced rather
    // than skipped.
    guanYu.set_level(9);
    net.deliver(MessageType::Hero, guanYu);
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::ADD, 2, "zhangFei"));
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::ADD, 3, "liuBei"));
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::END));
    net.deliver(MessageType::Goods, page(1, 2, false,
                                         {item(1, "dj_a", 3, cscommon::GoodsProp),
                                          item(2, "hs_b", 4, cscommon::GoodsSoulStone)}));
    net.deliver(MessageType::Goods, page(2, 1, true, {item(3, "cl_c", 5, cscommon::GoodsMaterial)}));

    EXPECT_EQ(user.wuJiangManager.size(), 3u);
    EXPECT_EQ(user.wuJiangManager.getWuJiangById(1)->level, 9); // the fresh record was taken
    // Uids 1 and 2 were known before the reload, so 3 is the one hero worth a tip.
    EXPECT_EQ(tips, std::vector<int>{3});
    EXPECT_EQ(user.backPack.size(), 3u);
    // Uid 1 held 3 before the reload and is sent as 3 again; adding instead of replacing would
    // give 6.
    EXPECT_EQ(user.backPack.getGoodsAmount(1), 3); // not doubled
    EXPECT_EQ(user.backPack.getGoodsAmount(3), 5);
    EXPECT_EQ(events.count(DataChange::ReconnectRoleReloaded), 1);
    EXPECT_EQ(events.count(DataChange::LoginComplete), 0);
}

TEST_F(LoginRoad, CountMismatchesFailOnce) {
    EventCounter events({DataChange::LoginFailed, DataChange::LoginComplete});
    // Three heroes are announced and two arrive, so END drops both, raises the failure and never
    // goes on to the goods.
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::BEGIN, 0, "", 3));
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::ADD, 1, "a"));
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::ADD, 2, "b"));
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::END));
    EXPECT_EQ(user.wuJiangManager.size(), 0u);
    EXPECT_EQ(events.count(DataChange::LoginFailed), 1);
    EXPECT_EQ(goodsRequests(), 0);

    // The failed hero load asked for no goods, so this load is started by hand and makes the one
    // request counted at the end.
    GoodsDataInteract::getInstance()->sendGetPackInfo();
    // Four entries are announced and three come, so the load fails on its first page and page 2 is
    // not requested.
    net.deliver(MessageType::Goods,
                page(1, 4, false, {item(1, "dj_a", 1, 2), item(2, "dj_b", 1, 2), item(3, "dj_c", 1, 2)}));
    net.deliver(MessageType::Goods, page(2, 1, true, {item(4, "dj_d", 1, 2)})); // ignored after the abort
    EXPECT_EQ(events.count(DataChange::LoginFailed), 2);
    EXPECT_EQ(events.count(DataChange::LoginComplete), 0);
    EXPECT_EQ(user.backPack.size(), 0u);
    EXPECT_EQ(goodsRequests(), 1);
}

TEST_F(LoginRoad, CountedGoodsLoadAndStrayMessages) {
    EventCounter events(
        {DataChange::LoginComplete, DataChange::BackpackChanged, DataChange::GoodsRequestFailed});
    GoodsMsg begin;
    begin.set_type(GoodsMsg::BEGIN);
    // An announced count of zero is valid: END then finds 0 of 0 and the login completes with an
    // empty backpack.
    begin.set_param(0);
    net.deliver(MessageType::Goods, begin);
    GoodsMsg add = item(5, "dj_a", 1, cscommon::GoodsProp);
    add.set_type(GoodsMsg::ADD);
    net.deliver(MessageType::Goods, add); // refused: the BEGIN announced none
    GoodsMsg end;
    end.set_type(GoodsMsg::END);
    net.deliver(MessageType::Goods, end);
    EXPECT_EQ(user.backPack.size(), 0u);
    EXPECT_EQ(events.count(DataChange::LoginComplete), 1);
    net.deliver(MessageType::Goods, end); // no load running: ignored
    EXPECT_EQ(events.count(DataChange::LoginComplete), 1);

    // Out-of-range uids, kinds and indices, and payloads that do not parse, change nothing.
    for (int uid : {25000, -3, 2147483647}) {
        // Each uid goes through adding, deleting and changing, nine messages in all, since every
        // one of these paths must refuse it.
        GoodsMsg stray = item(uid, "dj_a", 1, cscommon::GoodsProp);
        for (auto type : {GoodsMsg::ADD, GoodsMsg::DEL, GoodsMsg::MOD}) {
            stray.set_type(type);
            net.deliver(MessageType::Goods, stray);
        }
    }
    GoodsMsg badKind = item(6, "dj_a", 1, 99);
    badKind.set_type(GoodsMsg::ADD);
    net.deliver(MessageType::Goods, badKind);
    GoodsMsg badType = item(7, "dj_a", 1, cscommon::GoodsProp);
    badType.set_type(static_cast<GoodsMsg::Type>(77));
    net.deliver(MessageType::Goods, badType);
    net.deliver(MessageType::Goods, page(-5, 0, false, {}));
    // These go in raw because a message object would serialise to something that parses.
    net.deliverRaw(MessageType::Goods, std::string("\xff\xff\xff\x01", 4));
    net.deliverRaw(MessageType::Hero, std::string("\x0a\xff", 2));
    // No hero 999 exists, and neither a change nor a skill level may create one.
    HeroMsg strayHero = heroMsg(HeroMsg::MOD, 999, "nobody");
    net.deliver(MessageType::Hero, strayHero);
    strayHero.set_type(HeroMsg::SKILL_LV);
    net.deliver(MessageType::Hero, strayHero);
    EXPECT_EQ(user.backPack.size(), 0u);
    EXPECT_EQ(user.wuJiangManager.size(), 0u);
    // The counter has run since the start of the test, so this also covers the ADD refused during
    // the empty load.
    EXPECT_EQ(events.count(DataChange::BackpackChanged), 0);

    ErrorMsg error;
    // An error message without any field set is enough to raise the goods failure event.
    net.deliver(MessageType::Error, error);
    EXPECT_EQ(events.count(DataChange::GoodsRequestFailed), 1);
}

TEST_F(LoginRoad, RequestsCarryTheirFields) {
    GoodsDataInteract::getInstance()->sendSynthesisItem("zb_a", 2, GoodsDataInteract::NoHeroUid);
    GoodsDataInteract::getInstance()->sendLockGoods({3, 1}, {2});
    GoodsDataInteract::getInstance()->sendSaleGoodsByPinJie({4, 2}, 1);
    ASSERT_EQ(net.sent.size(), 3u);
    // The value for having no hero goes out as uid 0.
    EXPECT_EQ(net.sent[0].as<EquipCreateMsg>().herouid(), 0);
    const GoodsMsg lock = net.sent[1].as<GoodsMsg>();
    // The ids to lock come first, in ascending order, then those to unlock: {3, 1} and {2} are
    // sent as 1, 3, 2. The first two carry a true lock state, the last a false one.
    ASSERT_EQ(lock.goodslock_size(), 3);
    EXPECT_EQ(lock.goodslock(0).uid(), 1);
    EXPECT_TRUE(lock.goodslock(1).lockstate());
    EXPECT_FALSE(lock.goodslock(2).lockstate());
    // The qualities are sorted as well: 4 was given first, yet 2 leads.
    EXPECT_EQ(net.sent[2].as<SellGoodsMsg>().sellinfo(0).quality(), 2);
}

TEST_F(LoginRoad, DuringPlayTheModelFollowsTheServer) {
    loginLoad();
    EventCounter events({DataChange::BackpackChanged, DataChange::HeroListChanged,
                         DataChange::HeroStateChanged, DataChange::EquipStrengthenFailed,
                         DataChange::HeroSkillLevelChanged});
    bool tavernOpen = true;
    dataHooks().tavernOpen = [&] { return tavernOpen; };
    std::vector<std::string> floating;
    dataHooks().floatingTip = [&](const std::string& text) { floating.push_back(text); };

    // ADD raises the amount held, 3 + 2 = 5, while the MOD below sets it outright, from 5 to 9.
    // DEL removes the record whatever its count.
    GoodsMsg more = item(1, "dj_a", 2, cscommon::GoodsProp);
    more.set_type(GoodsMsg::ADD);
    net.deliver(MessageType::Goods, more);
    EXPECT_EQ(user.backPack.getGoodsAmount(1), 5);
    GoodsMsg change = item(3, "cl_c", 9, cscommon::GoodsMaterial);
    change.set_type(GoodsMsg::MOD);
    net.deliver(MessageType::Goods, change);
    EXPECT_EQ(user.backPack.getGoodsAmount(3), 9);
    GoodsMsg gone = item(2, "hs_b", 0, cscommon::GoodsSoulStone);
    gone.set_type(GoodsMsg::DEL);
    net.deliver(MessageType::Goods, gone);
    EXPECT_EQ(user.backPack.getGoodsInfo(2), nullptr);
    EXPECT_EQ(events.count(DataChange::BackpackChanged), 3);

    GoodsMsg worn = item(10015, "zb_w", 1, cscommon::GoodsEquipment); // hero 1, slot 5
    worn.set_type(GoodsMsg::ADD);
    // An ADD of equipment with a worn uid must reach the hero, so it is looked up there by hero
    // and item uid.
    net.deliver(MessageType::Goods, worn);
    EXPECT_NE(user.wuJiangManager.getEquiment(1, 10015), nullptr);

    net.deliver(MessageType::Hero, heroMsg(HeroMsg::ADD, 4, "sunCe")); // drawn while the tavern is open
    EXPECT_TRUE(tips.empty());
    // The tip held back while the tavern is open is released by this event. The second
    // notification shows nothing, as the waiting tip was used up by the first.
    DataChangeNotification::getInstance()->notification(DataChange::DrawResultShown);
    EXPECT_EQ(tips, std::vector<int>{4});
    DataChangeNotification::getInstance()->notification(DataChange::DrawResultShown);
    EXPECT_EQ(tips.size(), 1u);

    HeroMsg gained = heroMsg(HeroMsg::MOD, 1, "guanYu");
    // The hero arrived without experience, so 40 is the whole gain the floating text must show.
    gained.set_exp(40);
    gained.set_level(1);
    net.deliver(MessageType::Hero, gained);
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_NE(floating[0].find("Exp +40"), std::string::npos) << floating[0];
    EXPECT_NE(user.wuJiangManager.getEquiment(1, 10015), nullptr); // kept through the change
    HeroMsg state = heroMsg(HeroMsg::STATE, 1, "guanYu");
    state.set_state(cscommon::HeroStatePvp);
    net.deliver(MessageType::Hero, state);
    EXPECT_EQ(user.wuJiangManager.pvpWuJiangUid(), 1);
    net.deliver(MessageType::Hero, heroMsg(HeroMsg::DEL, 4));
    EXPECT_EQ(user.wuJiangManager.getWuJiangById(4), nullptr);
    // An empty reply to strengthening is taken as a failure.
    EquipPowerMsg power;
    net.deliver(MessageType::EquipPower, power);
    EXPECT_EQ(events.count(DataChange::EquipStrengthenFailed), 1);
    EXPECT_EQ(events.count(DataChange::HeroStateChanged), 1);
}
