/*
 * Pins down the protobuf schema and the runtime behavior that message handlers depend on. The
 * first tests parse and write small messages, some from raw bytes, to show what happens with
 * empty, unknown, badly encoded and truncated input. The later ones walk the generated descriptors
 * and compare names, numbers, order and field kinds with expected tables, so a change to the
 * schema fails here before two peers disagree on the wire. Two recursive helpers reach nested
 * messages, since a file descriptor lists only the top level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "cscommon/proto/CSMessage.pb.h"

// What handlers rely on when they read and build messages.

TEST(Schema, EmptyPayloadIsAValidMessageOfTypeZero) {
    RoleMsg role;
    // Zero bytes parse as a message whose fields all hold their defaults, so a handler cannot tell
    // an absent type from one set to 0.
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
    // If such a text were refused, the parse would fail for the whole message and the other fields
    // would be lost with it.
    ASSERT_TRUE(back.ParseFromString(wire));
    EXPECT_EQ(back.name(), login.name());
}

// A tag is the field number times 8 plus the wire type, 0 for a varint: 24 gives 192, written C0
// 01; 60 gives 480, written E0 03; 11 gives 88, which is 58. The values 63, 05 and 07 are
// hexadecimal for 99, 5 and 7.
TEST(Schema, UnknownEnumValuesAndFieldsParse) {
    // field 24 (type of RoleMsg) = 99, then an undeclared field 60 (varint 5), then level (11) = 7
    const std::string wire =
        std::string("\xC0\x01\x63", 3) + std::string("\xE0\x03\x05", 3) + std::string("\x58\x07", 2);
    RoleMsg role;
    ASSERT_TRUE(role.ParseFromString(wire));
    // The undeclared number stays in the field itself, so a switch over the type can meet values
    // outside the enumeration and has to cope with them.
    EXPECT_EQ(static_cast<int>(role.type()), 99);
    EXPECT_FALSE(RoleMsg_Type_IsValid(role.type()));
    EXPECT_EQ(role.level(), 7);
    // The undeclared field 60 is kept by the parse and would be written back. Once it is dropped,
    // only type and level remain, 99 included, since that number belongs to a declared field.
    role.DiscardUnknownFields();
    RoleMsg expected;
    expected.set_type(static_cast<RoleMsg_Type>(99));
    expected.set_level(7);
    EXPECT_EQ(role.SerializeAsString(), expected.SerializeAsString());
}

TEST(Schema, RepeatedInt32ReadsPackedAndUnpacked) {
    // GuideMsg.guideId is field 2: packed (0x12 len ...) and unpacked (0x10 v) give the same list.
    const std::string packed("\x12\x03\x01\x02\x03", 5);
    // 0x12 is field 2 with a length in front, 0x10 is field 2 as a single varint, so here each
    // value carries its own tag: 6 bytes where the packed form takes 5.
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
    // The text's length prefix says 10, but with the last byte cut off only 9 characters are
    // there, so the parse fails instead of giving a shorter text.
    EXPECT_FALSE(back.ParseFromArray(wire.data(), static_cast<int>(wire.size()) - 1));
    // Four bytes cannot hold the ten characters; the call reports false, and a caller has to check
    // that before sending the buffer.
    char small[4];
    EXPECT_FALSE(login.SerializeToArray(small, sizeof(small)));
}

TEST(Schema, PresentEmptySubmessageIsWritten) {
    HeroMsg hero;
    EXPECT_FALSE(hero.has_skillupgrade());
    // The getter of an absent submessage returns a shared default object, so only
    // has_skillupgrade() tells absent from empty.
    EXPECT_EQ(hero.skillupgrade().num(), 0); // reading leaves it absent
    EXPECT_FALSE(hero.has_skillupgrade());
    // Asking for the mutable submessage is enough to make it present: it is written as a tag with
    // length 0, even with no field set.
    hero.mutable_skillupgrade();
    EXPECT_GT(hero.ByteSizeLong(), 0u);
}

TEST(Schema, SignedFieldsUseZigzag) {
    PvpBattleMsg battle;
    // Zigzag maps -1 to 1, 1 to 2 and -2 to 3, so small negative numbers stay short; a plain int32
    // extends -1 to 64 bits, which takes ten bytes.
    battle.set_winteam(-1);
    EXPECT_EQ(battle.ByteSizeLong(), 2u); // tag plus one zigzag byte, not ten
}

namespace {

struct SchemaCounts {
    int nested = 0, enums = 0, fields = 0;
};

// Adds a message's own fields and enumerations, then goes down into its nested messages. The
// message passed in first is not counted as nested, so the nested total leaves out the top-level
// messages.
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
    // The totals notice an added or dropped declaration anywhere in the file, but not where it is;
    // adding to the schema means updating them.
    EXPECT_EQ(counts.nested, 107);
    EXPECT_EQ(counts.enums, 91);
    EXPECT_EQ(counts.fields, 903);

    // Four messages declare a field out of numeric order; one enumeration lists 101 and 102 after 2.
    EXPECT_EQ(declaredNumbers(GroupGiftMsg::descriptor()), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(declaredNumbers(XuezhanMsg::descriptor()), (std::vector<int>{1, 4, 2, 3, 5, 6, 7, 8, 9}));
    // The index is the place in the declaration: the 24th field has number 32 and the one after it
    // has 25.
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
    // GoodsMsg refers to itself through a field. The recursive helpers follow nested declarations
    // and not field types, so this cycle cannot trap them.
    EXPECT_EQ(GoodsMsg::descriptor()->FindFieldByName("goodsArray")->message_type(), GoodsMsg::descriptor());
    EXPECT_EQ(DiscoveryMsg_DisStageInfo::descriptor()->FindFieldByName("build")->message_type(),
              DiscoveryBuildMsg_DisBuildInfo::descriptor());
}

namespace {

// Calls visit for the message itself and then for everything nested in it, outer before inner.
void eachMessage(const google::protobuf::Descriptor* message,
                 const std::function<void(const google::protobuf::Descriptor*)>& visit) {
    visit(message);
    for (int i = 0; i < message->nested_type_count(); ++i)
        eachMessage(message->nested_type(i), visit);
}

} // namespace

// Every top-level message but one chooses its sub-command by a field `type` of an enumeration of its own,
// and a handler switches on it: the field's number, and the enumeration's name, are as the server sends them.
TEST(Schema, EachMessageChoosesItsSubCommandByItsOwnTypeField) {
    struct Unusual {
        int number;
        const char* enumeration;
    };
    const std::map<std::string, Unusual> unusual = {
        {"LoginMsg", {2, "Type"}},
        {"BuildOpenMsg", {2, "Type"}},
        {"MailMsg", {2, "Type"}},
        {"RoleMsg", {24, "Type"}},
        {"ErrorMsg", {1, "ErrorType"}},
        {"EquipPowerMsg", {4, "PowerResultType"}},
        {"XuezhanMsg", {1, "MsgType"}},
        {"BuyMaMsg", {1, "MsgType"}},
        {"FastfightingMsg", {1, "MsgType"}},
        {"ShopMsg", {1, "MsgType"}},
        {"RankingListMsg", {1, "MsgType"}},
        {"QualiyingRankMsg", {1, "MsgType"}},
    };
    const google::protobuf::FileDescriptor* file = HeroMsg::descriptor()->file();
    for (int i = 0; i < file->message_type_count(); ++i) {
        const google::protobuf::Descriptor* message = file->message_type(i);
        const google::protobuf::FieldDescriptor* type = message->FindFieldByName("type");
        // This one has to be skipped before the ASSERT below, which would end the test on a
        // message without a type field.
        if (message->name() == "EquipCreateMsg") {
            EXPECT_EQ(type, nullptr) << "a synthesis request has no sub-command";
            continue;
        }
        ASSERT_NE(type, nullptr) << message->name();
        auto it = unusual.find(message->name());
        const Unusual expected = it == unusual.end() ? Unusual{1, "Type"} : it->second;
        EXPECT_EQ(type->number(), expected.number) << message->name();
        EXPECT_FALSE(type->is_repeated()) << message->name();
        // ASSERT, because enum_type() is null for a field of another kind and the next lines use
        // it.
        ASSERT_EQ(type->type(), google::protobuf::FieldDescriptor::TYPE_ENUM) << message->name();
        EXPECT_EQ(type->enum_type()->containing_type(), message) << message->name();
        EXPECT_EQ(type->enum_type()->name(), expected.enumeration) << message->name();
        // An absent type reads as 0, so 0 must be one of the sub-commands.
        EXPECT_NE(type->enum_type()->FindValueByNumber(0), nullptr) << message->name();
    }
}

// The kinds of field the server writes: one submessage in a few fields only (every other submessage field
// is a list), scalars of a few types, no maps or oneofs; gaps in numbers are never filled.
TEST(Schema, FieldKindsAndTheFewSingleSubmessages) {
    using google::protobuf::FieldDescriptor;
    // Full names join the nesting with dots and start at the message, since the file has no
    // package.
    const std::set<std::string> single = {
        "HeroMsg.skillUpgrade",
        "HeroMsg.heroAttributeInfo.skillUpgrade",
        "GoodsMsg.equipInfo",
        "PveMsg.winInfo",
        "PveMsg.loseInfo",
        "PveMsg.giftsInfo",
        "QualiyingBattleMsg.QuaRolePkInfoMsg.pkheroinfo",
        "QualiyingRankMsg.selfInfo",
        "DiscoveryBuildMsg.buildInfo",
        "DiscoveryMsg.DisStageInfo.build",
        "HaremMsg.propinfo",
        "GuildMsg.appointoffice",
        "GuildMsg.applyresult",
        "OnlineRewardMsg.rewardinfo",
    };
    // Texts may be generated as bytes: the same wire form, without the runtime's UTF-8 refusal.
    const std::set<FieldDescriptor::Type> scalars = {
        FieldDescriptor::TYPE_INT32, FieldDescriptor::TYPE_SINT32, FieldDescriptor::TYPE_FLOAT,
        FieldDescriptor::TYPE_BOOL,  FieldDescriptor::TYPE_STRING, FieldDescriptor::TYPE_BYTES,
        FieldDescriptor::TYPE_ENUM};
    std::set<std::string> found;
    const google::protobuf::FileDescriptor* file = HeroMsg::descriptor()->file();
    for (int i = 0; i < file->message_type_count(); ++i) {
        eachMessage(file->message_type(i), [&](const google::protobuf::Descriptor* message) {
            EXPECT_EQ(message->oneof_decl_count(), 0) << message->full_name();
            for (int f = 0; f < message->field_count(); ++f) {
                const FieldDescriptor* field = message->field(f);
                EXPECT_FALSE(field->is_map()) << field->full_name();
                if (field->type() == FieldDescriptor::TYPE_MESSAGE) {
                    // Lists of messages pass without being recorded; a single one is noted and
                    // judged after the walk.
                    if (!field->is_repeated()) found.insert(field->full_name());
                    continue;
                }
                EXPECT_TRUE(scalars.count(field->type())) << field->full_name() << " " << field->type_name();
                if (field->is_repeated()) {
                    // Only int32 values and texts occur as lists of scalars; a repeated enum, bool
                    // or float fails here.
                    EXPECT_TRUE(field->type() == FieldDescriptor::TYPE_INT32 ||
                                field->type() == FieldDescriptor::TYPE_STRING ||
                                field->type() == FieldDescriptor::TYPE_BYTES)
                        << field->full_name();
                }
            }
        });
    }
    // Comparing whole sets catches both a new single submessage and a listed one that has become a
    // list.
    EXPECT_EQ(found, single);
    // These numbers must stay undeclared in RoleMsg: a field given one of them would be filled
    // from whatever a peer still sends under that number.
    for (int gap : {5, 7, 8, 9, 19})
        EXPECT_EQ(RoleMsg::descriptor()->FindFieldByNumber(gap), nullptr) << gap;
}
