#include <gtest/gtest.h>

#include <string>

#include "cscommon/proto/CSMessage.pb.h"

// What handlers rely on when they read and build messages.

TEST(Schema, EmptyPayloadIsAValidMessageOfTypeZero) {
    RoleMsg role;
    ASSERT_TRUE(role.ParseFromArray("", 0));
    EXPECT_EQ(role.type(), RoleMsg_Type_BASE_INFO);
    RoleMsg request;
    EXPECT_EQ(request.ByteSizeLong(), 0u); // a BASE_INFO request is an empty frame
}

TEST(Schema, TextWithInvalidUtf8StillParses) {
    LoginMsg login;
    login.set_name(std::string("\xff\xfe bad", 6));
    login.set_type(LoginMsg_Type_CREATE_NAME);
    const std::string wire = login.SerializeAsString();
    LoginMsg back;
    ASSERT_TRUE(back.ParseFromString(wire));
    EXPECT_EQ(back.name(), login.name());
}

TEST(Schema, UnknownEnumValuesAndFieldsParse) {
    // field 24 (type of RoleMsg) = 99, then an undeclared field 60 (varint 5), then level (11) = 7
    const std::string wire =
        std::string("\xC0\x01\x63", 3) + std::string("\xE0\x03\x05", 3) + std::string("\x58\x07", 2);
    RoleMsg role;
    ASSERT_TRUE(role.ParseFromString(wire));
    EXPECT_EQ(static_cast<int>(role.type()), 99);
    EXPECT_FALSE(RoleMsg_Type_IsValid(role.type()));
    EXPECT_EQ(role.level(), 7);
    role.DiscardUnknownFields();
    RoleMsg expected;
    expected.set_type(static_cast<RoleMsg_Type>(99));
    expected.set_level(7);
    EXPECT_EQ(role.SerializeAsString(), expected.SerializeAsString());
}

TEST(Schema, RepeatedInt32ReadsPackedAndUnpacked) {
    // GuideMsg.guideId is field 2: packed (0x12 len ...) and unpacked (0x10 v) give the same list.
    const std::string packed("\x12\x03\x01\x02\x03", 5);
    const std::string unpacked("\x10\x01\x10\x02\x10\x03", 6);
    GuideMsg a;
    GuideMsg b;
    ASSERT_TRUE(a.ParseFromString(packed));
    ASSERT_TRUE(b.ParseFromString(unpacked));
    ASSERT_EQ(a.guideid_size(), 3);
    ASSERT_EQ(b.guideid_size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.guideid(i), b.guideid(i));
    }
    EXPECT_EQ(b.SerializeAsString(), packed); // always written packed
}

TEST(Schema, TruncatedInputAndShortBufferFail) {
    LoginMsg login;
    login.set_uuid("0123456789");
    const std::string wire = login.SerializeAsString();
    LoginMsg back;
    EXPECT_FALSE(back.ParseFromArray(wire.data(), static_cast<int>(wire.size()) - 1));
    char small[4];
    EXPECT_FALSE(login.SerializeToArray(small, sizeof(small)));
}

TEST(Schema, PresentEmptySubmessageIsWritten) {
    HeroMsg hero;
    EXPECT_FALSE(hero.has_skillupgrade());
    EXPECT_EQ(hero.skillupgrade().num(), 0); // reading leaves it absent
    EXPECT_FALSE(hero.has_skillupgrade());
    hero.mutable_skillupgrade();
    EXPECT_GT(hero.ByteSizeLong(), 0u);
}

TEST(Schema, SignedFieldsUseZigzag) {
    PvpBattleMsg battle;
    battle.set_winteam(-1);
    EXPECT_EQ(battle.ByteSizeLong(), 2u); // tag plus one zigzag byte, not ten
}
