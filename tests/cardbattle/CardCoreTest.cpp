// The card battle's bus, uids, formation anchors, scene reading and time bar.
#include "CardTestWorld.h"

#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/core/CardFormatPosCfg.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

using namespace cardtest;

TEST(CardBus, RegistrationRulesAndKeyedDelivery) {
    resetBattle();
    auto* bus = CardBattleNotification::getInstance();
    // The addresses of a and b serve as listener identities; their values are not used.
    int a = 0, b = 0;
    std::vector<int> order;
    EXPECT_TRUE(bus->registeEvent(CardBattleEventType::RoundBegin, &a,
                                  [&](void*, void*, void*) { order.push_back(1); }));
    // The same listener cannot take the same event twice. The first callback stays in place and
    // the refused one, which would push 9, must not run.
    EXPECT_FALSE(bus->registeEvent(CardBattleEventType::RoundBegin, &a,
                                   [&](void*, void*, void*) { order.push_back(9); }));
    EXPECT_TRUE(bus->registeEvent(CardBattleEventType::RoundBegin, &b,
                                  [&](void*, void*, void*) { order.push_back(2); }));
    bus->notificationEvent(CardBattleEventType::RoundBegin);
    // Checks that both listeners ran, not which ran first; no delivery order is promised here.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(std::count(order.begin(), order.end(), 9), 0);

    int heard1003 = 0, heard1004 = 0;
    // These registrations carry a key besides the type. The same listener is accepted again under
    // another key, but refused under a key it already has.
    EXPECT_TRUE(bus->registe(CardBattleNotificationType::Blood, &a, 1003, [&](void*) { ++heard1003; }));
    EXPECT_TRUE(bus->registe(CardBattleNotificationType::Blood, &a, 1004, [&](void*) { ++heard1004; }));
    EXPECT_FALSE(bus->registe(CardBattleNotificationType::Blood, &a, 1003, [&](void*) {}));
    bus->notification(CardBattleNotificationType::Blood, 1003, nullptr);
    bus->notification(CardBattleNotificationType::Blood, 1004, nullptr);
    EXPECT_EQ(heard1003, 1);
    // Although the second registration returned true, the notification for 1004 does not reach its
    // callback; for this listener the first key is the one that delivers.
    EXPECT_EQ(heard1004, 0);
    // Removing a listener that has nothing registered under the type returns false.
    EXPECT_FALSE(bus->unregiste(CardBattleNotificationType::JudgeEnd, &a));
}

// The bus has to survive changes to its listener list, and even its own end, while it is
// delivering.
TEST(CardBus, CallbackMayUnregisterOthersAndDestroyTheBus) {
    resetBattle();
    auto* bus = CardBattleNotification::getInstance();
    int a = 0, b = 0, calls = 0;
    // Each of the two callbacks removes both listeners, so whichever runs first must keep the
    // other from running. The expected count of 1 therefore holds in either order.
    bus->registeEvent(CardBattleEventType::ActionOver, &a, [&](void*, void*, void*) {
        ++calls;
        bus->unregisteAll(&b);
        bus->unregisteAll(&a);
    });
    bus->registeEvent(CardBattleEventType::ActionOver, &b, [&](void*, void*, void*) {
        ++calls;
        bus->unregisteAll(&a);
        bus->unregisteAll(&b);
    });
    bus->notificationEvent(CardBattleEventType::ActionOver);
    EXPECT_EQ(calls, 1);
    // After this callback the bus pointer is dangling, so the check below goes through existing(),
    // which returns null instead of making a new bus as getInstance would.
    bus->registeEvent(CardBattleEventType::ActionOver, &a,
                      [&](void*, void*, void*) { CardBattleNotification::destory(); });
    bus->notificationEvent(CardBattleEventType::ActionOver);
    EXPECT_EQ(CardBattleNotification::existing(), nullptr);
}

TEST(CardUids, TeamsAndLookups) {
    resetBattle();
    auto* uids = CardElementsUidMaker::getInstance();
    // Uids count up from the team's own number: the first hero of team 1001 gets 1001, the second
    // 1002, and team 4001 counts separately.
    EXPECT_EQ(uids->getElemUid(1001, 1, "a"), 1001);
    EXPECT_EQ(uids->getElemUid(1001, 2, "b"), 1002);
    EXPECT_EQ(uids->getElemUid(4001, 1, "x"), 4001);
    // A number that is no known team gets -1 and no uid.
    EXPECT_EQ(uids->getElemUid(5001, 1, "y"), -1);
    int uid = 0, team = 0;
    // The reverse lookup takes hero id and position together and hands the uid back through its
    // last argument.
    EXPECT_TRUE(uids->getElemUid(1001, "b", 2, uid));
    EXPECT_EQ(uid, 1002);
    // 1500 was never given out, so getTeam fails. teamOfUid below differs: it works from the
    // number alone and answers even for uids nobody holds.
    EXPECT_FALSE(uids->getTeam(1500, team));
    EXPECT_EQ(CardElementsUidMaker::teamOfUid(1000), 7001);
    EXPECT_EQ(CardElementsUidMaker::teamOfUid(6500), 6001);
}

// Slot i stands at (10i, 100i), so an expected point shows which slots it came from: (35, 350) is
// halfway between slots 2 and 5.
TEST(CardFormationPos, AnchorKinds) {
    MemoryContent content;
    std::string xml = "<pos><self>";
    for (int i = 1; i <= 6; ++i)
        xml += "<p index=\"" + std::to_string(i) + "\" posX=\"" + std::to_string(i * 10) + "\" posY=\"" +
               std::to_string(i * 100) + "\"/>";
    xml += "</self><enemy/></pos>";
    content.put("battle/heroFormatPos.xml", xml);
    CardFormatPosCfg cfg;
    ASSERT_TRUE(cfg.initWithXMLFile("battle/heroFormatPos.xml"));
    // Kind 1 is the slot itself. Kind 2 is the middle slot of the row: index 4 gives slot 5, index
    // 1 gives slot 2. Kind 3 is the midpoint of a column: index 1 lies between slots 1 and 4, (25,
    // 250). Kind 4 gives (35, 350), the centre of all six slots. Kind 6 gives a point that does
    // not follow from the slots.
    struct Case {
        int kind, index;
        cardbattle::CardPoint expect;
    } cases[] = {
        {1, 4, {40, 400}}, {2, 4, {50, 500}},     {2, 1, {20, 200}},
        {3, 5, {35, 350}}, {3, 1, {25, 250}},     {3, 3, {45, 450}}, // slot 3 pairs with slot 6
        {4, 1, {35, 350}}, {6, 1, {100, 39.37f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cfg.getFormatPosOfType(1001, c.kind, c.index), c.expect) << c.kind << "/" << c.index;
    // Where no position is known, the result is the default point and not an error; the same goes
    // for the enemy side below, whose element is empty.
    EXPECT_EQ(cfg.getFormatPosOfType(2001, 1, 1), (cardbattle::CardPoint{}));
    EXPECT_EQ(cfg.getFormatPosOfType(4001, 1, 1), (cardbattle::CardPoint{}));
}

TEST(CardSceneDef, ReadsSceneAndRejectsIncompleteOnes) {
    tinyxml2::XMLDocument doc;
    doc.Parse(R"(<scene sequence="2" bgImage="bg_1" aiType="x" round="3" x="5">
        <startDialog><object id="liuBei" text="Onward!"/><object id="guanYu"/><object text="lost"/></startDialog>
        <enemys/></scene>)");
    CardBattleSceneDef def;
    ASSERT_TRUE(def.initWithXMLElem(*doc.RootElement()));
    EXPECT_EQ(def.sequence, 2);
    EXPECT_EQ(def.enemyPosition, (cardbattle::CardPoint{})); // x without y
    // Of three dialogue objects the one without an id is dropped. The one without a text stays and
    // gets a fixed filler text.
    ASSERT_EQ(def.startDialogue.size(), 2u);
    EXPECT_EQ(def.startDialogue[1].second, "\xE3\x80\x82\xE3\x80\x82\xE3\x80\x82");
    EXPECT_TRUE(CardBattleSceneDef::createBooleanWithString("TRUE"));
    EXPECT_FALSE(CardBattleSceneDef::createBooleanWithString("yes"));

    tinyxml2::XMLDocument missing;
    // What makes this scene unreadable is the absent enemys element; startDialog and a position
    // may be left out.
    missing.Parse(R"(<scene sequence="2" bgImage="bg" aiType="1" round="3"/>)");
    CardBattleSceneDef rejected;
    EXPECT_FALSE(rejected.initWithXMLElem(*missing.RootElement()));
}

TEST(CardTimeBar, OrderTiesExtraRoundsAndMoves) {
    World world;
    world.add({.team = 1001, .position = 2, .heroId = "a", .speed = 100});
    // Equal speeds make both icons arrive together, which forces the tie to be settled by uid.
    world.add({.team = 4001, .position = 1, .heroId = "b", .speed = 100});
    ASSERT_TRUE(world.build());
    auto& bar = *world.timeBar;
    std::vector<int> acted;
    // RoundBegin passes the acting hero's uid as a pointer to int, so it is copied out during the
    // call.
    CardBattleNotification::getInstance()->registeEvent(
        CardBattleEventType::RoundBegin, &acted,
        [&](void* uid, void*, void*) { acted.push_back(*static_cast<int*>(uid)); });
    // Both reach the end in one pass: the lower uid acts first, the other right after.
    bar.start();
    // The limit of 400 ticks turns a bar that never brings a hero to the end into a failed check
    // instead of an endless loop.
    for (int n = 0; n < 400 && acted.size() < 2; ++n)
        bar.tick();
    ASSERT_GE(acted.size(), 2u);
    EXPECT_EQ(acted[0], 1001);
    EXPECT_EQ(acted[1], 4001);

    // A push stays within the bar: 100 moved by -50 percent stops at 23, and 50 moved by 100
    // percent stops just short of 403. A positive push can also end further back, as 300 moved by
    // 50 percent lands on 190.
    struct Move {
        float from;
        int percent;
        float to;
    } moves[] = {{100, -50, 23}, {300, 50, 190}, {50, 100, 402.999f}};
    for (const auto& m : moves) {
        // icons() gives read access only, so the cast is what puts the icon at its starting place.
        // Each move is thereby independent of the ticks and moves before it.
        const_cast<CardTimeBarModel::CardBarInfo&>(bar.icons().at(4001)).x = m.from;
        bar.resetTimeBar(4001, m.percent);
        EXPECT_FLOAT_EQ(bar.icons().at(4001).x, m.to) << m.percent;
    }
}
