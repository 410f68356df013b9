/*
 * Plays the campaign, the blood battle and the bandit camps against a sandbox world, checking the
 * frames that call() returns as well as the stored account. A campaign or bandit fight takes two
 * requests, a BEGIN that names the stage and an END that brings the result, so the order of calls
 * matters. Levels, stamina, ingots and goods are written straight into the account where a test
 * needs them. The fixture fixes the clock and the drop roll, so days and rewards repeat from run
 * to run.
 */
#include "pve/SandboxFixture.h"

#include <map>

#include "sandbox/Records.h"

namespace {

using cscommon::MessageType;

class SandboxPve : public pvetest::SandboxFixture {
protected:
    PveMsg stageMsg(PveMsg::Type type, int chapter, int mission) {
        PveMsg msg;
        msg.set_type(type);
        msg.set_chapter(chapter);
        msg.set_mission(mission);
        return msg;
    }
    // Names no chapter or mission: the END is settled for the stage that was begun before it. The
    // number of dead heroes decides the stars; in the tests below 0 gives three stars and 1 gives
    // two.
    PveMsg cardWin(int dead) {
        PveMsg msg;
        msg.set_type(PveMsg::END);
        msg.set_fight_rslt(PveMsg::WIN);
        msg.set_iscardfight(true);
        msg.set_cardfightdieheroval(dead);
        return msg;
    }
    // EXPECT is used because the ASSERT macros return from the function without a value and do not
    // compile in one that returns int. The -1 keeps an empty answer from being indexed.
    int beginRetcode(int chapter, int mission) {
        auto frames = call(MessageType::Pve, stageMsg(PveMsg::BEGIN, chapter, mission));
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? -1 : frames[0].as<PveMsg>().retcode();
    }
    // Puts the goods into the account without a request, in the encoded form the account stores.
    // The uid comes from the account's own counter, which is moved on, so two calls never use the
    // same one.
    void giveGoods(const std::string& id, int num) {
        GoodsMsg goods;
        goods.set_uid(account->nextGoodsUid++);
        goods.set_id(id);
        goods.set_num(num);
        account->goods[goods.uid()] = sandbox::encodeRecord(goods);
    }
};

TEST_F(SandboxPve, AWonStageIsPaidToldAndCreditedOnce) {
    ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
    // Read after the BEGIN, so the difference measured below belongs to the END alone.
    const int copperBefore = account->role.copper;
    const auto frames = call(MessageType::Pve, cardWin(0));
    ASSERT_FALSE(frames.empty());
    // Everything the result screen looks up arrives before the END that shows it.
    ASSERT_EQ(frames.back().type, MessageType::Pve);
    const PveMsg end = frames.back().as<PveMsg>();
    EXPECT_EQ(end.type(), PveMsg::END);
    EXPECT_EQ(end.giftsinfo().starlevel(), 3);
    EXPECT_TRUE(end.giftsinfo().firstpass());
    EXPECT_GT(end.giftsinfo().money(), 0);
    EXPECT_EQ(account->role.copper, copperBefore + end.giftsinfo().money());
    // The END refers to its goods by uid, so each of them must have been described by a Goods
    // frame in the same answer.
    std::set<int> announced;
    for (const auto& f : ofType(frames, MessageType::Goods))
        announced.insert(f.as<GoodsMsg>().uid());
    ASSERT_GT(end.giftsinfo().goodses_size(), 0);
    for (const auto& g : end.giftsinfo().goodses())
        EXPECT_TRUE(announced.count(g.goodses())) << g.goodses();

    std::vector<PveMsg> pve;
    for (const auto& f : ofType(frames, MessageType::Pve))
        pve.push_back(f.as<PveMsg>());
    // Three campaign frames come in a fixed order: the new score, the changed fight count and last
    // the END.
    ASSERT_EQ(pve.size(), 3u);
    EXPECT_EQ(pve[0].type(), PveMsg::ScoreInfo);
    ASSERT_EQ(pve[0].allscore_size(), 1);
    EXPECT_EQ(pve[0].allscore(0).score(), 3);
    EXPECT_EQ(pve[1].type(), PveMsg::FIGHT_TIMES_CHANGE);
    // Stage 1-1 is numbered 1 * 100 + 1 = 101.
    EXPECT_EQ(pve[1].fighttimesinfo(0).stage(), 101);
    EXPECT_EQ(pve[1].fighttimesinfo(0).fighttimes(), 1);
    // Other Role frames may come with the win, so the loop looks for the one of type PVE_PROGRESS,
    // which moves the frontier from 1-1 to 1-2.
    bool progressed = false;
    for (const auto& f : ofType(frames, MessageType::Role)) {
        const RoleMsg role = f.as<RoleMsg>();
        if (role.type() == RoleMsg::PVE_PROGRESS) {
            progressed = true;
            EXPECT_EQ(std::pair(role.pvechapter0(), role.pvemission0()), std::pair(1, 2));
        }
    }
    EXPECT_TRUE(progressed);

    // The same end again, as a client re-syncing after a lost connection sends it: the reward is
    // shown again but not paid again.
    const auto again = call(MessageType::Pve, cardWin(0));
    // No BEGIN lies between the two ENDs, so there is no open fight to settle. The answer is a
    // single frame, without scores, counts or goods.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].as<PveMsg>().giftsinfo().money(), end.giftsinfo().money());
    EXPECT_EQ(account->role.copper, copperBefore + end.giftsinfo().money());

    // A damaged record of that reply still answers, with an empty reward and nothing paid.
    for (const char* damaged : {"zz", "abc", "0g"}) {
        // The END sent next has no BEGIN before it either, so it is answered from the stored reply
        // overwritten here. The copper check after the loop covers all three tries.
        account->setText("pve", "lastEnd", damaged);
        const auto answer = call(MessageType::Pve, cardWin(0));
        ASSERT_EQ(answer.size(), 1u) << damaged;
        EXPECT_EQ(answer[0].as<PveMsg>().type(), PveMsg::END) << damaged;
        EXPECT_EQ(answer[0].as<PveMsg>().giftsinfo().money(), 0) << damaged;
    }
    EXPECT_EQ(account->role.copper, copperBefore + end.giftsinfo().money());
}

// The battles' one-way counts are kept on the role: the card duels come back with every stage begun, the
// early-battle hints' contacts and hits with the role record.
TEST_F(SandboxPve, DuelsContactsAndHitsAreCountedOnTheRole) {
    PveMsg count;
    // Two duels, one contact and three hits: the three different totals show below that no count
    // is added to another one.
    for (PveMsg::Type type : {PveMsg::CARD_PKINFO, PveMsg::CARD_PKINFO, PveMsg::CONTACT_INTO,
                              PveMsg::HIT_INFO, PveMsg::HIT_INFO, PveMsg::HIT_INFO}) {
        count.set_type(type);
        EXPECT_TRUE(call(MessageType::Pve, count).empty()); // nothing to answer
    }
    const auto begun = call(MessageType::Pve, stageMsg(PveMsg::BEGIN, 1, 1));
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].as<PveMsg>().cardpktime(), 2);
    RoleMsg ask;
    ask.set_type(RoleMsg_Type_BASE_INFO);
    const auto role = call(MessageType::Role, ask);
    ASSERT_FALSE(role.empty());
    EXPECT_EQ(role[0].as<RoleMsg>().pvecontacttime(), 1);
    EXPECT_EQ(role[0].as<RoleMsg>().pvehittime(), 3);
}

TEST_F(SandboxPve, BeginsThePlayerCannotPayForAreRefused) {
    // A new account's frontier is stage 1-1, so 1-2 cannot be begun yet.
    EXPECT_EQ(beginRetcode(1, 2), PveMsg::PveRetCode_ERROR); // beyond the frontier
    EXPECT_EQ(beginRetcode(2, 1), PveMsg::PveRetCode_ERROR); // a locked chapter
    account->role.stamina = 4;
    EXPECT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_ERROR); // the stage costs 5
    // The price itself is enough: 5 is accepted where 4 was refused.
    account->role.stamina = 5;
    EXPECT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
}

TEST_F(SandboxPve, ALossPaysNothingAndKeepsTheFrontier) {
    ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
    PveMsg lose;
    lose.set_type(PveMsg::END);
    lose.set_fight_rslt(PveMsg::LOSE);
    // Read after the BEGIN, so the comparison below says that the END of a lost fight takes no
    // stamina, whatever the BEGIN did.
    const int stamina = account->role.stamina;
    const auto frames = call(MessageType::Pve, lose);
    const PveMsg end = frames.back().as<PveMsg>();
    EXPECT_EQ(end.type(), PveMsg::END);
    EXPECT_EQ(end.giftsinfo().starlevel(), 0);
    EXPECT_EQ(end.giftsinfo().goodses_size(), 0);
    EXPECT_EQ(account->role.stamina, stamina);
    EXPECT_TRUE(ofType(frames, MessageType::Goods).empty());
    // Stage 1-2 is still refused, which shows that the loss did not move the frontier.
    EXPECT_EQ(beginRetcode(1, 2), PveMsg::PveRetCode_ERROR);
}

TEST_F(SandboxPve, SweepSpendsATicketAndResetBuysFights) {
    ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
    call(MessageType::Pve, cardWin(1)); // two stars: no sweep yet
    auto refused = call(MessageType::Pve, stageMsg(PveMsg::FAST_WIN, 1, 1));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].type, MessageType::Error);

    ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
    // The second win, with no hero dead, raises the stage from two stars to three, which the sweep
    // below needs.
    call(MessageType::Pve, cardWin(0));
    giveGoods("dj_saoDang", 1);
    auto swept = call(MessageType::Pve, stageMsg(PveMsg::FAST_WIN, 1, 1));
    const PveMsg end = swept.back().as<PveMsg>();
    EXPECT_EQ(end.type(), PveMsg::END);
    EXPECT_FALSE(end.giftsinfo().firstpass());
    // The used ticket may be gone from the map or remain with a number of 0; summing the records
    // accepts both.
    int tickets = 0;
    for (const auto& [uid, bytes] : account->goods) {
        const GoodsMsg g = sandbox::decodeRecord<GoodsMsg>(bytes);
        if (g.id() == "dj_saoDang") tickets += g.num();
    }
    EXPECT_EQ(tickets, 0);

    // Fight the stage out, then buy a reset with ingots.
    const int limit = 10;
    // The two wins and the sweep already make three fights, so the loop starts at 3. Its seven
    // rounds bring the count to 10, and the next BEGIN is refused.
    for (int fights = 3; fights < limit; ++fights) {
        ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
        call(MessageType::Pve, cardWin(0));
    }
    EXPECT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_ERROR);
    // The reset costs 20 ingots: 19 is one short, and 25 leaves the 5 checked below.
    account->role.ingots = 19;
    auto poor = call(MessageType::Pve, stageMsg(PveMsg::RESET, 1, 1));
    EXPECT_EQ(poor.back().as<PveMsg>().retcode(), PveMsg::PveRetCode_ERROR);
    account->role.ingots = 25;
    auto reset = call(MessageType::Pve, stageMsg(PveMsg::RESET, 1, 1));
    const PveMsg answer = reset.back().as<PveMsg>();
    EXPECT_EQ(answer.retcode(), PveMsg::PveRetCode_OK);
    ASSERT_EQ(answer.fighttimesinfo_size(), 1);
    EXPECT_EQ(answer.fighttimesinfo(0).fighttimes(), 0);
    EXPECT_EQ(answer.fighttimesinfo(0).resettimes(), 1);
    EXPECT_EQ(account->role.ingots, 5);
    // Nothing but the reset has happened since the refusal above, so that refusal came from the
    // fight count and not from a lack of stamina.
    EXPECT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
}

TEST_F(SandboxPve, FightCountsStartAfreshOnANewDay) {
    ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
    call(MessageType::Pve, cardWin(0));
    PveMsg ask;
    ask.set_type(PveMsg::FIGHT_TIMES);
    EXPECT_EQ(call(MessageType::Pve, ask)[0].as<PveMsg>().fighttimesinfo(0).fighttimes(), 1);
    // The world's clock reads this member whenever it is asked, so changing it moves the server's
    // time. A full 24 hours reaches the next date from any starting hour. The stage stays in the
    // list with a count of 0, so index 0 still exists.
    now += 24 * 60 * 60;
    EXPECT_EQ(call(MessageType::Pve, ask)[0].as<PveMsg>().fighttimesinfo(0).fighttimes(), 0);
}

TEST_F(SandboxPve, TheTutorialBattleGrantsItsHeroOnce) {
    PveMsg guide;
    guide.set_type(PveMsg::PLAY_GUIDE);
    auto frames = call(MessageType::Pve, guide);
    ASSERT_EQ(ofType(frames, MessageType::Hero).size(), 1u);
    EXPECT_EQ(ofType(frames, MessageType::Hero)[0].as<HeroMsg>().id(), "zhangChunHua");
    EXPECT_EQ(frames.back().as<PveMsg>().type(), PveMsg::PLAY_GUIDE);
    // The same request again brings no Hero frame, so repeating the tutorial battle cannot collect
    // a second hero.
    EXPECT_TRUE(ofType(call(MessageType::Pve, guide), MessageType::Hero).empty());
}

} // namespace

namespace {

TEST_F(SandboxPve, ALevelReachedIsToldAndRefillsStamina) {
    for (int fight = 0; fight < 2; ++fight) {
        ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
        const auto frames = call(MessageType::Pve, cardWin(0));
        bool levelled = false;
        for (const auto& f : ofType(frames, MessageType::Role))
            levelled = levelled || f.as<RoleMsg>().type() == RoleMsg::LEVEL;
        EXPECT_EQ(levelled, fight == 1) << fight; // 34 exp, then 68 of the 40 that level 2 needs
    }
    EXPECT_EQ(account->role.level, 2);
    // 62 is the cap of level 2 in the fixture's table. The role started with 60 and fights only
    // use stamina up, so this value can come from nothing but the refill.
    EXPECT_EQ(account->role.stamina, 62);
}

TEST_F(SandboxPve, ExperienceOfARecordThatNamesOnlyItsLevelCountsFromThatLevel) {
    // A prepared lord and heroes at level 3 with no experience written down, as a new role's heroes are.
    account->role.level = 3;
    account->role.exp = 0;
    // The records are stored as encoded bytes, so each hero is decoded, changed and encoded again.
    // The reference in the loop is needed for the result to land in the account.
    for (auto& [uid, bytes] : account->heroes) {
        HeroMsg hero = sandbox::decodeRecord<HeroMsg>(bytes);
        hero.set_level(3);
        hero.set_exp(0);
        bytes = sandbox::encodeRecord(hero);
    }
    ASSERT_EQ(beginRetcode(1, 1), PveMsg::PveRetCode_OK);
    const auto frames = call(MessageType::Pve, cardWin(0));
    ASSERT_FALSE(frames.empty());
    const PveMsg end = frames.back().as<PveMsg>();
    ASSERT_GT(end.giftsinfo().exprole(), 0);
    ASSERT_GT(end.giftsinfo().exphero(), 0);
    // In the fixture's table level 3 starts at 100 exp for the lord and 90 for a hero. The stored
    // 0 lies below that, so it is raised to the start of the level before the reward is added;
    // counted from 0, the total would not match the level the record names.
    EXPECT_EQ(account->role.exp, 100 + end.giftsinfo().exprole());
    EXPECT_EQ(account->role.level, 3);
    int grown = 0;
    for (const auto& f : ofType(frames, MessageType::Hero)) {
        const HeroMsg hero = f.as<HeroMsg>();
        EXPECT_EQ(hero.exp(), 90 + end.giftsinfo().exphero()) << hero.id();
        EXPECT_EQ(hero.level(), 3) << hero.id();
        ++grown;
    }
    // Without a Hero frame the loop above would run no check at all and the test would pass
    // unnoticed.
    EXPECT_GT(grown, 0);
}

class SandboxBloodBattle : public pvetest::SandboxFixture {
protected:
    // The defaults suit requests that need neither a hero nor a blood value, such as REQUEST, FAIL
    // and RESET.
    XuezhanMsg ask(XuezhanMsg::MsgType type, int heroUid = 0, float blood = 0) {
        XuezhanMsg msg;
        msg.set_type(type);
        msg.set_herouid(heroUid);
        msg.set_lefthppercent(blood);
        return msg;
    }
    // Needs a hero in the account; the fixture's newRole.xml gives each new role two.
    int firstHero() const { return account->heroes.begin()->first; }
};

TEST_F(SandboxBloodBattle, ARunCarriesBloodAndCanBeResetOnceADay) {
    auto state = call(MessageType::Xuezhan, ask(XuezhanMsg::REQUEST));
    // A REQUEST is answered with two frames, the second being the state. No run has been started
    // yet, so there is nothing to reset and canreset is false.
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[1].as<XuezhanMsg>().type(), XuezhanMsg::UPDATE);
    EXPECT_FALSE(state[1].as<XuezhanMsg>().canreset());

    // The account has no hero with uid 999, so the run is refused with a REFUSE of the same
    // message type, not with an Error frame.
    EXPECT_EQ(call(MessageType::Xuezhan, ask(XuezhanMsg::START, 999))[0].as<XuezhanMsg>().type(),
              XuezhanMsg::REFUSE);
    const XuezhanMsg started =
        call(MessageType::Xuezhan, ask(XuezhanMsg::START, firstHero()))[0].as<XuezhanMsg>();
    EXPECT_EQ(started.type(), XuezhanMsg::START);
    // A run starts at chapter 101 with progress 1; the win below moves the progress to 2.
    EXPECT_EQ(std::pair(started.chapter(), started.progress()), std::pair(101, 1));

    const auto won = call(MessageType::Xuezhan, ask(XuezhanMsg::WIN, 0, 62.5f));
    // Other frames may come first, so the last two are found from the end. The size is unsigned,
    // and with fewer than two frames size() - 2 would wrap round to a huge index.
    ASSERT_GE(won.size(), 2u);
    // The new state comes before the result, so the victory page knows the blood carried on.
    const XuezhanMsg state2 = won[won.size() - 2].as<XuezhanMsg>();
    EXPECT_EQ(state2.type(), XuezhanMsg::UPDATE);
    EXPECT_FLOAT_EQ(state2.lefthppercent(), 62.5f);
    const XuezhanMsg end = won.back().as<XuezhanMsg>();
    EXPECT_EQ(end.type(), XuezhanMsg::END);
    EXPECT_GT(end.money(), 0);
    EXPECT_EQ(end.progress(), 2);
    EXPECT_FLOAT_EQ(end.lefthppercent(), 62.5f);
    EXPECT_FALSE(end.isallpassed());

    // A lost battle leaves the run's hero with no blood at all, whatever the last win had
    // reported.
    EXPECT_EQ(call(MessageType::Xuezhan, ask(XuezhanMsg::FAIL)).back().as<XuezhanMsg>().lefthppercent(),
              0.0f);
    EXPECT_EQ(call(MessageType::Xuezhan, ask(XuezhanMsg::RESET)).back().as<XuezhanMsg>().type(),
              XuezhanMsg::UPDATE);
    // The one reset of the day was spent by the request just before, so the same request now gets
    // an Error frame.
    EXPECT_EQ(call(MessageType::Xuezhan, ask(XuezhanMsg::RESET)).back().type, MessageType::Error);
}

class SandboxBandit : public pvetest::SandboxFixture {};

TEST_F(SandboxBandit, CampsOpenOnTheirDaysAndCountTries) {
    // The fixture's clock is a Thursday: the green dragon line is open, the black tiger line closed.
    account->role.level = 20;
    // The argument is the camp line, 0 for the black tiger and 1 for the green dragon. A refused
    // BEGIN comes back as a general Error frame, so callers look at the type of the frame before
    // reading it.
    auto begin = [this](int line) {
        JiaofeiMsg msg;
        msg.set_type(JiaofeiMsg::BEGIN);
        msg.set_chapter(static_cast<JiaofeiMsg::ChapterType>(line));
        msg.set_mission(1);
        return call(MessageType::Jiaofei, msg);
    };
    EXPECT_EQ(begin(0)[0].type, MessageType::Error);
    EXPECT_EQ(begin(1)[0].as<JiaofeiMsg>().type(), JiaofeiMsg::BEGIN);
    // Each of the camp's two bandits drops a purse or rations once, told to the backpack first; a third
    // kill drops nothing.
    JiaofeiMsg kill;
    kill.set_type(JiaofeiMsg::KILL);
    // Amounts are added up by uid, so two drops under the same uid count together. The list in the
    // END is summed the same way before the two are compared.
    std::map<int, int> dropped;
    for (int k = 0; k < 2; ++k) {
        const auto frames = call(MessageType::Jiaofei, kill);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].type, MessageType::Goods);
        const JiaofeiMsg drop = frames[1].as<JiaofeiMsg>();
        ASSERT_EQ(drop.giftsinfo_size(), 1);
        EXPECT_EQ(drop.giftsinfo(0).goodsuid(), frames[0].as<GoodsMsg>().uid());
        dropped[drop.giftsinfo(0).goodsuid()] += drop.giftsinfo(0).goodsnum();
    }
    EXPECT_EQ(call(MessageType::Jiaofei, kill).back().as<JiaofeiMsg>().giftsinfo_size(), 0);
    const int copperBefore = account->role.copper;
    JiaofeiMsg end;
    end.set_type(JiaofeiMsg::END);
    end.set_fight_rslt(JiaofeiMsg::WIN);
    const auto ended = ofType(call(MessageType::Jiaofei, end), MessageType::Jiaofei);
    // A won camp gives two bandit frames: the result with its gifts, then the tries used.
    ASSERT_EQ(ended.size(), 2u);
    const JiaofeiMsg won = ended[0].as<JiaofeiMsg>();
    ASSERT_GT(won.giftsinfo_size(), 0);
    EXPECT_EQ(won.giftsinfo(0).money(), 300); // the copper of the camp's easy stage file
    EXPECT_EQ(account->role.copper, copperBefore + 300);
    std::map<int, int> listed;
    // The END may list goods that did not come from the kills, so only uids seen among the drops
    // are counted here.
    for (const auto& gift : won.giftsinfo())
        if (dropped.count(gift.goodsuid())) listed[gift.goodsuid()] += gift.goodsnum();
    EXPECT_EQ(listed, dropped);
    EXPECT_EQ(ended[1].as<JiaofeiMsg>().times(), 1); // line 1 in the low bits
    // The END closed the fight, so a kill reported after it drops nothing.
    EXPECT_EQ(call(MessageType::Jiaofei, kill).back().as<JiaofeiMsg>().giftsinfo_size(), 0);
    // One try is already used, so two more make three, and the fourth BEGIN is refused although
    // the line is still open that day.
    for (int tries = 1; tries < 3; ++tries) {
        begin(1);
        call(MessageType::Jiaofei, end);
    }
    EXPECT_EQ(begin(1)[0].type, MessageType::Error);
}

// Winning a difficulty opens the next one: the record is the highest difficulty open.
TEST_F(SandboxBandit, CardLevelsOpenTheNextDifficulty) {
    Card_JiaofeiMsg begin;
    begin.set_type(Card_JiaofeiMsg::BEGIN);
    begin.set_copylevel(10); // level 2: the first card lair
    begin.set_hardtype(Card_JiaofeiMsg::HARD);
    EXPECT_EQ(call(MessageType::CardJiaofei, begin)[0].as<Card_JiaofeiMsg>().type(), Card_JiaofeiMsg::BEGIN);
    Card_JiaofeiMsg end;
    end.set_type(Card_JiaofeiMsg::END);
    end.set_fight_result(Card_JiaofeiMsg::WIN);
    const auto frames = call(MessageType::CardJiaofei, end);
    const auto card = ofType(frames, MessageType::CardJiaofei);
    // Two card bandit frames are expected, first the records and then the result with its gifts.
    ASSERT_EQ(card.size(), 2u);
    const Card_JiaofeiMsg records = card[0].as<Card_JiaofeiMsg>();
    ASSERT_EQ(records.mapfightinfo_size(), 1);
    EXPECT_EQ(records.mapfightinfo(0).maplevel(), 10);
    // The fight was won at HARD but the record says CRAZY, so this value must not be read as the
    // difficulty last beaten.
    EXPECT_EQ(records.mapfightinfo(0).hardlevel(), Card_JiaofeiMsg::CRAZY);
    EXPECT_GT(card[1].as<Card_JiaofeiMsg>().giftsinfo_size(), 0);
}

} // namespace

namespace {

// A new role clears chapter 1 on its starting stamina, elite and boss included, and chapter 2 opens.
TEST_F(SandboxPve, ChapterOneIsClearedOnTheStartingStamina) {
    // The stages must be fought in order, since each BEGIN is accepted only once the win before it
    // has moved the frontier. The test adds no stamina: the starting 60 and the refills from new
    // levels have to pay for all nine.
    for (int mission = 1; mission <= 9; ++mission) {
        ASSERT_EQ(beginRetcode(1, mission), PveMsg::PveRetCode_OK) << mission;
        ASSERT_EQ(call(MessageType::Pve, cardWin(0)).back().as<PveMsg>().giftsinfo().starlevel(), 3)
            << mission;
    }
    // The win of 1-9 carries the frontier over to 2-1. Nine stages at three stars make 27 stars,
    // which is enough for chapter 2 to accept the BEGIN below.
    EXPECT_EQ(std::pair(account->role.pveChapter, account->role.pveMission), std::pair(2, 1));
    EXPECT_GE(account->role.level, 3);
    EXPECT_EQ(beginRetcode(2, 1), PveMsg::PveRetCode_OK);
}

} // namespace
