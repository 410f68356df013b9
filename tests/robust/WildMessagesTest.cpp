// Well-formed messages of every type with wild field values, given to a logged-in client between its
// frames: extreme and negative numbers, unknown enum values, long, empty and broken texts, long lists.
// Nothing may crash or hang; the game logs and goes on. KV_WILD_MESSAGES sets how many (100,000 for the
// long run), KV_WILD_SEED the values.
#include "support/SourceTree.h"
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "EngineStage.h"
#include "SeasonedStart.h"
#include "core/net/NetworkMgr.h"
#include "desktop/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using cscommon::MessageType;
namespace pb = google::protobuf;

namespace {

// Every type in kTypes comes round about 153 times at this count (8000 messages over 52 types).
constexpr int kDefaultMessages = 8000;
// Messages pile up between frames, so effects of different types meet in one frame; the default
// run draws 400 frames.
constexpr int kMessagesPerFrame = 20;
// Bounds the recursion when a message type contains itself. The outer message is depth 0, so
// nested ones are filled down to depth 3, and a message field found there is left out.
constexpr int kMaxDepth = 3;
constexpr int kReportEvery = 2000;

// Counts the node itself and everything below it. A null node counts 0, so the report also works
// when no scene is running.
std::size_t nodeCount(const eng::Node* node) {
    if (!node) return 0;
    std::size_t n = 1;
    for (const auto& child : node->getChildren())
        n += nodeCount(child.get());
    return n;
}

// Nodes of the game's own classes on screen, by class: what piles up when messages keep coming.
void countGameNodes(const eng::Node* node, std::map<std::string, int>& out) {
    if (!node) return;
    // typeid on the dereferenced pointer names the object's own class rather than the static type
    // eng::Node, provided Node is polymorphic.
    std::string kind = typeid(*node).name();
    int status = 0;
    // The demangled text comes from malloc and has to be released with free. When demangling fails
    // the result is null and the mangled name is kept as the key.
    if (char* readable = abi::__cxa_demangle(kind.c_str(), nullptr, nullptr, &status)) {
        kind = readable;
        std::free(readable);
    }
    // rfind with start 0 tests only the beginning of the name, so it acts as "starts with". Engine
    // nodes are not counted themselves, but their children are still visited, since game nodes can
    // hang below them.
    if (kind.rfind("eng::", 0) != 0) ++out[kind];
    for (const auto& child : node->getChildren())
        countGameNodes(child.get(), out);
}

// Lists up to six classes with the highest counts, such as " Foo x12 Bar x3". Each entry brings
// its own leading space, which the report's format string relies on. A null scene gives an empty
// text.
std::string busiest(const eng::Node* scene) {
    std::map<std::string, int> counts;
    countGameNodes(scene, counts);
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [kind, n] : counts)
        byCount.emplace_back(n, kind);
    // The count is the first half of each pair, so it decides the order. Sorting through reverse
    // iterators puts the largest first; equal counts fall back to the class name, also descending.
    std::sort(byCount.rbegin(), byCount.rend());
    std::string text;
    for (std::size_t i = 0; i < byCount.size() && i < 6; ++i)
        text += " " + byCount[i].second + " x" + std::to_string(byCount[i].first);
    return text;
}

// The message each type names on the wire (the schema's top-level messages).
const std::pair<MessageType, const char*> kTypes[] = {
    {MessageType::Login, "LoginMsg"},
    {MessageType::Role, "RoleMsg"},
    {MessageType::Hero, "HeroMsg"},
    {MessageType::Goods, "GoodsMsg"},
    {MessageType::Pve, "PveMsg"},
    {MessageType::PvpList, "PvpListMsg"},
    {MessageType::PvpRequest, "PvpRequestMsg"},
    {MessageType::PvpBattle, "PvpBattleMsg"},
    {MessageType::Xuezhan, "XuezhanMsg"},
    {MessageType::EquipCreate, "EquipCreateMsg"},
    {MessageType::EquipPower, "EquipPowerMsg"},
    {MessageType::Shop, "ShopMsg"},
    {MessageType::Majiu, "MajiuMsg"},
    {MessageType::Fastfighting, "FastfightingMsg"},
    {MessageType::RankingList, "RankingListMsg"},
    {MessageType::Jiaofei, "JiaofeiMsg"},
    {MessageType::JiuGuan, "JiuGuanMsg"},
    {MessageType::Error, "ErrorMsg"},
    {MessageType::Friend, "FriendMsg"},
    {MessageType::Jjc, "JJCMsg"},
    {MessageType::BuildOpen, "BuildOpenMsg"},
    {MessageType::Mail, "MailMsg"},
    {MessageType::CanBai, "CanBaiMsg"},
    {MessageType::BuySoul, "BuySoulMsg"},
    {MessageType::Task, "TaskMsg"},
    {MessageType::JiBan, "JiBanMsg"},
    {MessageType::Discovery, "DiscoveryMsg"},
    {MessageType::SellGoods, "SellGoodsMsg"},
    {MessageType::DiscoveryBuild, "DiscoveryBuildMsg"},
    {MessageType::Guide, "GuideMsg"},
    {MessageType::Exchange, "ExchangeMsg"},
    {MessageType::Sign, "SignMsg"},
    {MessageType::Chat, "ChatMsg"},
    {MessageType::GroupGift, "GroupGiftMsg"},
    {MessageType::Notice, "NoticeMsg"},
    {MessageType::BarrageNew, "BarrageNewMsg"},
    {MessageType::RoleBehavior, "RoleBehaviorMsg"},
    {MessageType::QualiyingRank, "QualiyingRankMsg"},
    {MessageType::PvpChat, "PvpChatMsg"},
    {MessageType::CaptureHero, "CaptureHeroMsg"},
    {MessageType::Fief, "FiefMsg"},
    {MessageType::JiuGuanDraw, "JiuGuanDrawMsg"},
    {MessageType::Harem, "HaremMsg"},
    {MessageType::CardJiaofei, "Card_JiaofeiMsg"},
    {MessageType::Guild, "GuildMsg"},
    {MessageType::OnlineReward, "OnlineRewardMsg"},
    {MessageType::QualiyingBattle, "QualiyingBattleMsg"},
    {MessageType::Experience, "ExperienceMsg"},
    {MessageType::PayReward, "PayRewardMsg"},
    {MessageType::RmbGift, "RMBGiftMsg"},
    {MessageType::PlatformGift, "PlatformGiftMsg"},
    {MessageType::RealMoneyConsumeReward, "RealMoneyConsumeRewardMsg"},
};

// An unset, non-numeric, zero or negative setting falls back to the default.
int messageCount() {
    const char* text = std::getenv("KV_WILD_MESSAGES");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultMessages;
}

// Field values at the edges of what the schema allows, and a few ordinary ones.
class WildValues {
public:
    // The same seed repeats the same values only while the schema, the order of kTypes and the
    // order of draws stay as they are; an extra draw anywhere shifts all that follow.
    explicit WildValues(std::uint64_t seed) : _random(seed) {}

    // Walks the fields through reflection, so new fields in the schema are covered without a
    // change here. It recurses through set() and add(), which pass depth + 1 for a nested message.
    void fill(pb::Message& msg, int depth) {
        const pb::Descriptor* d = msg.GetDescriptor();
        const pb::Reflection* r = msg.GetReflection();
        for (int i = 0; i < d->field_count(); ++i) {
            const pb::FieldDescriptor* f = d->field(i);
            if (pick(4) == 0) continue; // left at its default
            if (f->is_repeated()) {
                // One list in twenty gets 200 entries; the others get 0 to 3. Nested long lists
                // multiply, which is another reason to keep kMaxDepth small.
                const int n = pick(20) == 0 ? 200 : pick(4);
                for (int k = 0; k < n; ++k)
                    add(msg, r, f, depth);
            } else {
                set(msg, r, f, depth);
            }
        }
    }

private:
    // Gives 0 to n - 1; n must be positive, as 0 would divide by zero. The plain remainder keeps
    // the sequence the same with every standard library, which the standard distributions do not
    // promise.
    int pick(int n) { return static_cast<int>(_random() % static_cast<std::uint64_t>(n)); }

    // A third of the draws are any 64-bit number, the rest come from the edge list. Callers narrow
    // the result to their field's width: LLONG_MAX becomes -1 as an int32 and LLONG_MIN becomes 0,
    // while INT_MAX passes unchanged.
    std::int64_t integer() {
        static const std::int64_t edges[] = {0,       1,       -1,        2,         7,      99,
                                             INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN, 1 << 20};
        return pick(3) == 0 ? static_cast<std::int64_t>(_random()) : edges[pick(std::size(edges))];
    }
    // The finite values all fit in a float too, so the narrowing for float fields keeps 1e30
    // finite instead of turning it into infinity.
    double real() {
        static const double edges[] = {0,
                                       -1,
                                       0.5,
                                       1e30,
                                       -1e30,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity()};
        return edges[pick(std::size(edges))];
    }
    // Besides ordinary words there are format placeholders, markup, separators and bytes that are
    // not valid UTF-8. The last entry needs its explicit length, or the string would end at the
    // embedded zero byte.
    std::string text() {
        static const std::string edges[] = {"",
                                            "a",
                                            "Zhao Yun",
                                            "\xe8\xb5\xb5\xe4\xba\x91",
                                            "\xff\xfe\xc3",
                                            "%s%s%n{}{0}",
                                            "<color '255,0,0'>red</color><link 'x'>",
                                            "../../../../etc/passwd",
                                            "hs_",
                                            "zb_",
                                            "1,2,3,,x",
                                            std::string(3000, 'w'),
                                            std::string("a\0b", 3)};
        return edges[pick(std::size(edges))];
    }
    int enumValue(const pb::FieldDescriptor* f) {
        const pb::EnumDescriptor* e = f->enum_type();
        if (pick(4) == 0) return static_cast<int>(integer()); // open enums keep unknown numbers
        // The draw is an index into the declared values, translated to its number, because enum
        // numbers may have gaps or start below zero.
        return e->value(pick(e->value_count()))->number();
    }

    // Handles singular fields. Reflection checks the type and aborts the process on a setter that
    // does not match the field, so the choice has to follow cpp_type().
    void set(pb::Message& msg, const pb::Reflection* r, const pb::FieldDescriptor* f, int depth) {
        using T = pb::FieldDescriptor;
        switch (f->cpp_type()) {
        case T::CPPTYPE_INT32:
            r->SetInt32(&msg, f, static_cast<std::int32_t>(integer()));
            break;
        case T::CPPTYPE_INT64:
            r->SetInt64(&msg, f, integer());
            break;
        case T::CPPTYPE_UINT32:
            r->SetUInt32(&msg, f, static_cast<std::uint32_t>(integer()));
            break;
        case T::CPPTYPE_UINT64:
            r->SetUInt64(&msg, f, static_cast<std::uint64_t>(integer()));
            break;
        case T::CPPTYPE_DOUBLE:
            r->SetDouble(&msg, f, real());
            break;
        case T::CPPTYPE_FLOAT:
            r->SetFloat(&msg, f, static_cast<float>(real()));
            break;
        case T::CPPTYPE_BOOL:
            r->SetBool(&msg, f, pick(2) == 0);
            break;
        case T::CPPTYPE_ENUM:
            // SetEnumValue takes a plain number, which lets undeclared values through; SetEnum
            // would need a descriptor of a declared one.
            r->SetEnumValue(&msg, f, enumValue(f));
            break;
        // This case also covers bytes fields, which share the C++ string type.
        case T::CPPTYPE_STRING:
            r->SetString(&msg, f, text());
            break;
        case T::CPPTYPE_MESSAGE:
            // MutableMessage marks the field as present even if the fill then skips everything
            // inside, so empty nested messages occur as well.
            if (depth < kMaxDepth) fill(*r->MutableMessage(&msg, f), depth + 1);
            break;
        }
    }
    // The counterpart of set() for repeated fields: each call appends one entry, and fill()
    // decides how many. Reflection has separate adders, so a new field type must be handled in
    // both switches.
    void add(pb::Message& msg, const pb::Reflection* r, const pb::FieldDescriptor* f, int depth) {
        using T = pb::FieldDescriptor;
        switch (f->cpp_type()) {
        case T::CPPTYPE_INT32:
            r->AddInt32(&msg, f, static_cast<std::int32_t>(integer()));
            break;
        case T::CPPTYPE_INT64:
            r->AddInt64(&msg, f, integer());
            break;
        case T::CPPTYPE_UINT32:
            r->AddUInt32(&msg, f, static_cast<std::uint32_t>(integer()));
            break;
        case T::CPPTYPE_UINT64:
            r->AddUInt64(&msg, f, static_cast<std::uint64_t>(integer()));
            break;
        case T::CPPTYPE_DOUBLE:
            r->AddDouble(&msg, f, real());
            break;
        case T::CPPTYPE_FLOAT:
            r->AddFloat(&msg, f, static_cast<float>(real()));
            break;
        case T::CPPTYPE_BOOL:
            r->AddBool(&msg, f, pick(2) == 0);
            break;
        case T::CPPTYPE_ENUM:
            r->AddEnumValue(&msg, f, enumValue(f));
            break;
        case T::CPPTYPE_STRING:
            r->AddString(&msg, f, text());
            break;
        case T::CPPTYPE_MESSAGE:
            // At the depth limit nothing is appended, so a list of messages stays empty there even
            // when fill() asked for 200 entries.
            if (depth < kMaxDepth) fill(*r->AddMessage(&msg, f), depth + 1);
            break;
        }
    }

    // The 64-bit engine lets a single draw cover the whole int64 range in integer().
    std::mt19937_64 _random;
};

} // namespace

TEST(HostileServer, WildMessagesOfEveryTypeToALoggedInClient) {
    // The process id keeps runs at the same time out of each other's data.
    const auto data = std::filesystem::temp_directory_path() / ("korvane-wild-" + std::to_string(::getpid()));
    std::string error;
    auto stage = drive::startSeasoned(data, testsupport::assetDir(), error);
    ASSERT_TRUE(stage) << error;

    // The prototypes belong to protobuf's generated factory and must not be deleted here; only the
    // messages made from them are owned by the loop.
    std::vector<std::pair<MessageType, const pb::Message*>> prototypes;
    for (const auto& [type, name] : kTypes) {
        // The lookup wants the full name, so the names in kTypes work as long as the schema
        // declares no package. A misspelt or removed message stops the test here.
        const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
        ASSERT_TRUE(d) << name;
        prototypes.emplace_back(type, pb::MessageFactory::generated_factory()->GetPrototype(d));
    }
    const char* seed = std::getenv("KV_WILD_SEED");
    // Without a seed in the environment the run uses 42 and is repeatable; a text without digits
    // reads as 0.
    WildValues wild(seed ? std::strtoull(seed, nullptr, 10) : 42);
    const int total = messageCount();
    auto lastReport = std::chrono::steady_clock::now();
    for (int i = 0; i < total; ++i) {
        // Types take turns rather than being drawn, so coverage does not depend on luck: message 0
        // and message 52 are both Login. A run shorter than the table leaves out the types at its
        // end.
        const auto& [type, prototype] = prototypes[static_cast<std::size_t>(i) % prototypes.size()];
        std::unique_ptr<pb::Message> msg(prototype->New());
        wild.fill(*msg, 0);
        const std::string payload = msg->SerializeAsString();
        // The payload is binary and may hold zero bytes, hence the explicit size. It goes straight
        // to the manager, and the string stays alive until the end of this pass.
        NetworkMgr::getInstance()->deliver(type, payload.data(), static_cast<int>(payload.size()));
        if (i % kMessagesPerFrame == kMessagesPerFrame - 1) {
            stage->frame();
            (void)stage->takeFaults(); // wild values are meant to be refused, with a log line
        }
        // Reports after messages 2000, 4000 and so on. A node count that climbs from one report to
        // the next shows windows piling up, and a growing time shows the client slowing down.
        if (i % kReportEvery == kReportEvery - 1) {
            const auto now = std::chrono::steady_clock::now();
            const eng::Scene* scene = eng::Director::get().getRunningScene();
            std::printf("wild: %d messages, %lld ms since the last report, %zu nodes on screen;%s\n", i + 1,
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(now - lastReport).count()),
                        nodeCount(scene), busiest(scene).c_str());
            // Flushed at once so that the last report is not lost in the buffer if a later message
            // crashes the process.
            std::fflush(stdout);
            lastReport = now;
        }
        // A message may end the session. This is checked after every message, not just after
        // frames, so that the following ones again reach a running client.
        if (stage->ended()) {
            ASSERT_TRUE(stage->restart(error)) << error;
        }
    }
    // Frames without new messages give whatever the last ones set off time to run.
    for (int i = 0; i < 40; ++i)
        stage->frame();
    EXPECT_FALSE(stage->windows().empty());
    // The stage is destroyed first, while its data directory still exists.
    stage.reset();
    std::filesystem::remove_all(data);
}
