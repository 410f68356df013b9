// Field unit definitions come from stage files: each kind reads its attributes where its element keeps them,
// rejects what it cannot act on, and clones deep so that every spawned unit has its own blood.
#include "battle/units/UnitDef.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

namespace {

// Turns short XML texts into unit definitions and checks the fields, the rejections and the
// independence of clones. Every test goes through read(), directly or by way of as(), which also
// checks the class. The XML document ends with the call, so a definition has to own whatever it
// keeps. Malformed XML gives null just as a rejected unit does, so the texts in the rejection list
// must stay well formed to prove anything.
std::shared_ptr<UnitDef> read(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS) return nullptr;
    return UnitDef::buildWithXmlElem(*doc.RootElement());
}

// Gives null when the unit was rejected and also when it was built as another kind, so a test must
// check the result before using it.
template <class T> std::shared_ptr<T> as(const std::string& xml) {
    return std::dynamic_pointer_cast<T>(read(xml));
}

TEST(UnitDefinitions, KindsAreNamedWithoutRegardToCase) {
    struct Case {
        const char* name;
        UnitType type;
    };
    // Unknown and empty names give UNIT_NONE instead of failing. The accented letter is not
    // another case of E, so that name is unknown as well.
    const Case cases[] = {{"turret", TURRET},       {"Turret", TURRET},
                          {"TURRET", TURRET},       {"bombBird", BOMBBIRD},
                          {"rollstone", ROLLSTONE}, {"Escort", ESCORT},
                          {"BomberMan", BOMBERMAN}, {"collisionman", COLLISIONMAN},
                          {"cannon", UNIT_NONE},    {"", UNIT_NONE},
                          {"TURRÉT", UNIT_NONE}};
    for (const Case& c : cases)
        EXPECT_EQ(UnitDef::getType(c.name), c.type) << c.name;
}

TEST(UnitDefinitions, BaseAttributesAndTheirDefaults) {
    // The bird's values stand on the unit element itself, and the configures supply only round and
    // lifecycle. The middle configure has no lifecycle, so its round of 9 is ignored too, and the
    // pair 4 and 2.5 comes from the third.
    auto bird = as<BombBirdDef>(R"(<unit type="BOMBBIRD" range="90" hurtRatio="-0.2" x="300" blood="40"
        slideBlood="15" anger="12"><configures><configure round="2" lifecycle="3"/>
        <configure round="9"/><configure round="4" lifecycle="2.5"/></configures></unit>)");
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->type, BOMBBIRD);
    EXPECT_FLOAT_EQ(bird->range, 90);
    EXPECT_FLOAT_EQ(bird->hurtRatio, -0.2f);
    EXPECT_FLOAT_EQ(bird->x, 0); // x without y keeps the place
    EXPECT_FLOAT_EQ(bird->blood, 40);
    // No maximum is given in the file; it starts out equal to the blood.
    EXPECT_FLOAT_EQ(bird->maxBlood, 40);
    EXPECT_EQ(bird->slideBlood, 15);
    // Interval and times are both absent from the text and fall back to 1.
    EXPECT_EQ(bird->slideInterval, 1);
    EXPECT_EQ(bird->slideTimes, 1);
    EXPECT_EQ(bird->anger, 12);
    EXPECT_EQ(bird->round, 4); // the last configure with both wins
    EXPECT_FLOAT_EQ(bird->lifecycle, 2.5f);

    // A unit without blood is already at the end of its life.
    auto stone = as<RollStoneDef>(R"(<unit type="rollstone"><configures><configure round="0" speed="60"/>
        </configures></unit>)");
    ASSERT_TRUE(stone);
    // The text gives no power, so 10 is the default, while the speed comes from the configure.
    EXPECT_FLOAT_EQ(stone->power, 10);
    EXPECT_EQ(stone->speed, 60);
    EXPECT_TRUE(stone->isLifecycleEnd());
    // A trace of blood still counts as none, so rounding left over from float subtraction does not
    // keep a unit alive. The limit lies somewhere between this value and 0.01.
    stone->blood = 0.000001f;
    EXPECT_TRUE(stone->isLifecycleEnd());
    stone->blood = 0.01f;
    EXPECT_FALSE(stone->isLifecycleEnd());
}

TEST(UnitDefinitions, WhatAKindCannotActOnIsRejected) {
    // Zero and negative speeds are refused like missing ones. Attributes may be spread over
    // several configures, but here nothing else supplies what the single configure lacks. The two
    // escorts differ: the first has neither cart image nor paths, and the second has its cart
    // image but a paths element without one.
    const char* rejected[] = {
        R"(<unit range="90"/>)",       // no type
        R"(<unit type="CANNON"/>)",    // no such kind
        R"(<unit type="BOMBBIRD"/>)",  // no circle size
        R"(<unit type="ROLLSTONE"/>)", // no roll speed
        R"(<unit type="ROLLSTONE"><configures><configure round="1" speed="0"/></configures></unit>)",
        R"(<unit type="TURRET"/>)", // no configures
        R"(<unit type="BOMBERMAN"><configures><configure gong="20"/></configures></unit>)",
        R"(<unit type="COLLISIONMAN"><configures><configure speed="-4"/></configures></unit>)",
        R"(<unit type="ESCORT"><configures><configure speed="10" density="1"/></configures></unit>)",
        R"(<unit type="ESCORT"><configures><configure speed="10" density="1" image="cart"><paths/>
            </configure></configures></unit>)", // paths without image
    };
    for (const char* xml : rejected)
        EXPECT_EQ(read(xml), nullptr) << xml;
}

TEST(UnitDefinitions, EscortPathsJoinAcrossConfigures) {
    // Points are appended from one configure to the next, while single values are replaced. Two
    // usable points and then one give a path of three, and speed 10 becomes 12.
    auto cart = as<EscortDef>(R"(<unit type="ESCORT"><configures>
        <configure x="100" y="200" blood="100" speed="10" density="2" image="cartA"><paths image="flagA">
          <p x="300" y="200"/><p x="400"/><p x="500" y="260"/></paths></configure>
        <configure speed="12" density="3" image="cartB"><paths image="flagB"><p x="700" y="300"/></paths>
        </configure></configures></unit>)");
    ASSERT_TRUE(cart);
    ASSERT_EQ(cart->path.size(), 3u); // the point without y is skipped
    EXPECT_EQ(cart->path[0], eng::Vec2(300, 200));
    EXPECT_EQ(cart->path[2], eng::Vec2(700, 300));
    EXPECT_FLOAT_EQ(cart->speed, 12);
    EXPECT_EQ(cart->image, "cartB");
    EXPECT_EQ(cart->pathImage, "flagB");
    // The second configure names no place, so the one from the first stays.
    EXPECT_FLOAT_EQ(cart->x, 100);

    // Clones are deep: a spawned cart's blood and path are its own.
    eng::Ptr<UnitDef> copy = cart->clone();
    // clone() returns the base type, so the cast is needed to reach the path, and it also proves
    // that the copy kept its class.
    auto* c = dynamic_cast<EscortDef*>(copy.get());
    ASSERT_NE(c, nullptr);
    c->blood = 5;
    c->path.clear();
    EXPECT_FLOAT_EQ(cart->blood, 100);
    EXPECT_EQ(cart->path.size(), 3u);
}

TEST(UnitDefinitions, TurretVolleys) {
    // The first configure without interval or radius is passed over; so is one whose fan has no angle.
    auto turret = as<TurretUnitDef>(R"(<unit type="TURRET"><configures>
        <configure x="10" y="20" blood="50"/>
        <configure interval="2" radius="100"><subShells type="1"><s type="0" speed="300" gong="5"/></subShells>
        </configure>
        <configure x="600" y="900" interval="3" radius="400" lifecycle="8"><subShells type="1" angle="20">
          <s type="0" speed="300" gong="10" num="3" anger="4"/><s type="0" gong="7"/>
          <s type="0" speed="0" gong="9"/><s type="2" speed="200" gong="6" num="0" dangerRadius="80"/>
        </subShells><heiHaCfg min="2" max="4" gong="30" interval="5"/></configure>
        <configure interval="9" radius="9"><subShells type="0" interval="1"/></configure>
        </configures></unit>)");
    ASSERT_TRUE(turret);
    // These come from the third configure. The fourth has larger interval and smaller radius
    // values, both 9, but its volley holds no shells, and it changes nothing here.
    EXPECT_FLOAT_EQ(turret->interval, 3);
    EXPECT_FLOAT_EQ(turret->radius, 400);
    EXPECT_FLOAT_EQ(turret->lifecycle, 8);
    EXPECT_FLOAT_EQ(turret->x, 600);
    // The first configure is passed over for the volley only: its blood is kept, while its place
    // of 10 and 20 gives way to the later 600 and 900.
    EXPECT_FLOAT_EQ(turret->blood, 50);
    ASSERT_TRUE(turret->shellInfo);
    EXPECT_EQ(turret->shellInfo->type, 1);
    EXPECT_FLOAT_EQ(turret->shellInfo->angle, 20);
    // num 3 gives three copies; no speed, speed 0 and num 0 give none.
    ASSERT_EQ(turret->shellInfo->shells.size(), 3u);
    // The last copy carries the same anger as the shell it was made from.
    EXPECT_EQ(turret->shellInfo->shells[2].anger, 4);
    // This shell names no danger radius and gets the default of 120. The 80 belongs to the shell
    // with num 0, which is dropped.
    EXPECT_FLOAT_EQ(turret->shellInfo->shells[0].dangerRadius, 120);
    ASSERT_TRUE(turret->heiHa);
    EXPECT_EQ(turret->heiHa->max, 4);
    EXPECT_TRUE(turret->canFire());

    eng::Ptr<UnitDef> copy = turret->clone();
    auto* t = dynamic_cast<TurretUnitDef*>(copy.get());
    // The volley is held through a pointer, so a clone that copied only the pointer would empty
    // the original's shells here as well.
    t->shellInfo->shells.clear();
    EXPECT_EQ(turret->shellInfo->shells.size(), 3u);

    // A turret without a readable volley, or with an interval under a second, stands and never fires.
    auto quiet = as<TurretUnitDef>(R"(<unit type="TURRET"><configures><configure interval="3" radius="1"/>
        </configures></unit>)");
    // Such a turret is still a valid definition, unlike one with no configures at all, which is
    // rejected.
    ASSERT_TRUE(quiet);
    EXPECT_FALSE(quiet->canFire());
    // Everything but the interval would let this one fire: it has a radius, and a shell with speed
    // and gong.
    auto hasty = as<TurretUnitDef>(R"(<unit type="TURRET"><configures><configure interval="0.5" radius="1">
        <subShells type="0" interval="1"><s type="0" speed="9" gong="1"/></subShells></configure>
        </configures></unit>)");
    ASSERT_TRUE(hasty);
    EXPECT_FALSE(hasty->canFire());
}

TEST(UnitDefinitions, Walkers) {
    // The second configure holds nothing but anger. It adds that value and leaves the speed, gong
    // and the rest from the first untouched.
    auto bomber = as<BombermanDef>(R"(<unit type="BOMBERMAN"><configures>
        <configure x="500" y="600" blood="30" speed="100" gong="25" dangerRadius="60" power="8.5" time="3"/>
        <configure anger="20"/></configures></unit>)");
    ASSERT_TRUE(bomber);
    EXPECT_EQ(bomber->speed, 100);
    EXPECT_EQ(bomber->gong, 25);
    EXPECT_EQ(bomber->dangerRadius, 60);
    // The fraction survives, so power is not read as a whole number here.
    EXPECT_FLOAT_EQ(bomber->power, 8.5f);
    EXPECT_EQ(bomber->anger, 20);
    EXPECT_EQ(bomber->clone()->type, BOMBERMAN);
    // The ram has a single configure that supplies all its values, including its blood.
    auto ram = as<CollisionManDef>(R"(<unit type="COLLISIONMAN"><configures>
        <configure speed="80" power="12" gong="10" dizzinessTime="2" blood="60"/></configures></unit>)");
    ASSERT_TRUE(ram);
    EXPECT_EQ(ram->dizzinessTime, 2);
    EXPECT_EQ(ram->power, 12);
}

} // namespace
