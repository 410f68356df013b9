#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include <google/protobuf/descriptor.h>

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

namespace {

struct SchemaCounts {
    int nested = 0, enums = 0, fields = 0;
};

void count(const google::protobuf::Descriptor* message, SchemaCounts& counts) {
    counts.fields += message->field_count();
    counts.enums += message->enum_type_count();
    for (int i = 0; i < message->nested_type_count(); ++i) {
        ++counts.nested;
        count(message->nested_type(i), counts);
    }
}

std::vector<int> declaredNumbers(const google::protobuf::Descriptor* message) {
    std::vector<int> numbers;
    for (int i = 0; i < message->field_count(); ++i)
        numbers.push_back(message->field(i)->number());
    return numbers;
}

} // namespace

// The schema file as the server knows it: its messages in their order, every nested message and enum inside
// a top-level message, and the declaration orders that reflection reports (the wire uses only numbers).
TEST(Schema, TheFileHoldsItsMessagesInTheirOrder) {
    const google::protobuf::FileDescriptor* file = HeroMsg::descriptor()->file();
    EXPECT_EQ(file->name(), "CSMessage.proto");
    EXPECT_TRUE(file->package().empty());
    EXPECT_EQ(file->dependency_count(), 0);
    EXPECT_EQ(file->enum_type_count(), 0);
    EXPECT_EQ(file->service_count(), 0);
    const std::vector<std::string> order = {"ErrorMsg",
                                            "LoginMsg",
                                            "RoleMsg",
                                            "HeroMsg",
                                            "GoodsMsg",
                                            "PveMsg",
                                            "PvpChatMsg",
                                            "PvpListMsg",
                                            "PvpRequestMsg",
                                            "PvpBattleMsg",
                                            "QualiyingBattleMsg",
                                            "EquipCreateMsg",
                                            "EquipPowerMsg",
                                            "XuezhanMsg",
                                            "MajiuMsg",
                                            "BuyMaMsg",
                                            "FastfightingMsg",
                                            "ShopMsg",
                                            "RankingListMsg",
                                            "QualiyingRankMsg",
                                            "JiaofeiMsg",
                                            "Card_JiaofeiMsg",
                                            "JiuGuanMsg",
                                            "JiuGuanDrawMsg",
                                            "FriendMsg",
                                            "JJCMsg",
                                            "BuildOpenMsg",
                                            "MailMsg",
                                            "TaskMsg",
                                            "BuySoulMsg",
                                            "CanBaiMsg",
                                            "JiBanMsg",
                                            "SellGoodsMsg",
                                            "DiscoveryBuildMsg",
                                            "ExperienceMsg",
                                            "DiscoveryMsg",
                                            "GuideMsg",
                                            "ExchangeMsg",
                                            "PayRewardMsg",
                                            "RealMoneyConsumeRewardMsg",
                                            "RMBGiftMsg",
                                            "PlatformGiftMsg",
                                            "SignMsg",
                                            "ChatMsg",
                                            "NoticeMsg",
                                            "GroupGiftMsg",
                                            "RoleBehaviorMsg",
                                            "BarrageNewMsg",
                                            "CaptureHeroMsg",
                                            "FiefMsg",
                                            "HaremMsg",
                                            "GuildMsg",
                                            "OnlineRewardMsg"};
    ASSERT_EQ(file->message_type_count(), static_cast<int>(order.size()));
    SchemaCounts counts;
    for (int i = 0; i < file->message_type_count(); ++i) {
        EXPECT_EQ(file->message_type(i)->name(), order[static_cast<std::size_t>(i)]);
        count(file->message_type(i), counts);
    }
    EXPECT_EQ(counts.nested, 107);
    EXPECT_EQ(counts.enums, 91);
    EXPECT_EQ(counts.fields, 903);

    // Four messages declare a field out of numeric order; one enumeration lists 101 and 102 after 2.
    EXPECT_EQ(declaredNumbers(GroupGiftMsg::descriptor()), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(declaredNumbers(XuezhanMsg::descriptor()), (std::vector<int>{1, 4, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(PvpBattleMsg::descriptor()->field(23)->number(), 32);
    EXPECT_EQ(PvpBattleMsg::descriptor()->field(24)->number(), 25);
    EXPECT_EQ(RankingListMsg::descriptor()->field(10)->number(), 12);
    const google::protobuf::EnumDescriptor* rooms = QualiyingBattleMsg_Type_descriptor();
    EXPECT_EQ(rooms->value(3)->number(), 101);
    EXPECT_EQ(rooms->value(4)->number(), 102);
    EXPECT_EQ(rooms->value(5)->number(), 3);

    // Messages reach across the file in four places only.
    EXPECT_EQ(PvpBattleMsg_RolePkInfoMsg::descriptor()->FindFieldByName("heroinfo")->message_type(),
              HeroMsg::descriptor());
    EXPECT_EQ(
        QualiyingBattleMsg_QuaRolePkInfoMsg::descriptor()->FindFieldByName("pkheroinfo")->message_type(),
        HeroMsg::descriptor());
    EXPECT_EQ(GoodsMsg::descriptor()->FindFieldByName("goodsArray")->message_type(), GoodsMsg::descriptor());
    EXPECT_EQ(DiscoveryMsg_DisStageInfo::descriptor()->FindFieldByName("build")->message_type(),
              DiscoveryBuildMsg_DisBuildInfo::descriptor());
}

// Nested names join the outer one with an underscore and are reachable through the outer class; the
// validity test accepts exactly the declared numbers; one default instance serves every reader.
TEST(Schema, NestedNamesValidityAndTheDefaultInstance) {
    static_assert(std::is_same_v<HeroMsg::SkillUpgrade, HeroMsg_SkillUpgrade>);
    static_assert(std::is_same_v<PveMsg::WinExMsg::WinExSceneTimeMsg, PveMsg_WinExMsg_WinExSceneTimeMsg>);
    static_assert(std::is_same_v<RoleMsg::CardSequenceMsg, RoleMsg_CardSequenceMsg>);
    static_assert(std::is_same_v<HeroMsg::Type, HeroMsg_Type>);
    EXPECT_EQ(HeroMsg::BEGIN, HeroMsg_Type_BEGIN);
    EXPECT_TRUE(RoleMsg_Type_IsValid(15));
    EXPECT_FALSE(RoleMsg_Type_IsValid(7)); // RoleMsg.Type has no 7
    EXPECT_FALSE(PveMsg_Type_IsValid(5));
    EXPECT_TRUE(QualiyingBattleMsg_Type_IsValid(101));
    EXPECT_EQ(HeroMsg_Type_descriptor()->value_count(), 11);

    EXPECT_EQ(&HeroMsg::default_instance(), &HeroMsg::default_instance());
    const HeroMsg hero;
    EXPECT_EQ(&hero.skillupgrade(), &HeroMsg_SkillUpgrade::default_instance());
    EXPECT_TRUE(hero.IsInitialized()); // proto3: nothing is required
    HeroMsg copy;
    copy.set_level(3);
    copy.CopyFrom(copy); // the same object: nothing happens
    EXPECT_EQ(copy.level(), 3);
}
