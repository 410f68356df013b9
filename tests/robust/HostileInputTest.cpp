// Readers of outside data under hostile input: the cases the fuzz targets found, kept as plain tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/login/WebLoginReply.h"
#include "cscommon/FrameCutter.h"
#include "engine/anim/TimelinePlayer.h"
#include "ui/GameTools.h"

namespace {

std::string frame(std::int32_t type, const std::string& payload) {
    std::string bytes(framing::kHeaderSize, '\0');
    framing::writeInt32(bytes.data(), type);
    framing::writeInt32(bytes.data() + 4, static_cast<std::int32_t>(payload.size()));
    return bytes + payload;
}

std::string header(std::int32_t type, std::int32_t length) {
    std::string bytes(framing::kHeaderSize, '\0');
    framing::writeInt32(bytes.data(), type);
    framing::writeInt32(bytes.data() + 4, length);
    return bytes;
}

} // namespace

TEST(HostileServer, FrameCutterStopsAtWholeFramesAndBadLengths) {
    constexpr std::int64_t kLimit = 16;
    const std::string two = frame(0, "") + frame(5, "abc");
    struct Case {
        std::string stream;
        std::size_t whole;
        bool broken;
    };
    const Case cases[] = {
        {"", 0, false},
        {two, two.size(), false},
        {two + "\x01\x02\x03", two.size(), false},                          // a header cut short
        {two + header(7, 10) + "12345", two.size(), false},                 // a payload cut short
        {two + header(3, -1) + frame(1, "x"), two.size(), true},            // negative length
        {header(3, 17) + std::string(17, 'p'), 0, true},                    // above the limit
        {header(3, 0x7fffffff), 0, true},                                   // would overflow a size
        {frame(9, std::string(16, 'q')), framing::kHeaderSize + 16, false}, // exactly the limit
    };
    for (const Case& c : cases) {
        const framing::FrameCut cut = framing::cutFrames(c.stream.data(), c.stream.size(), kLimit);
        EXPECT_EQ(cut.whole, c.whole) << c.stream.size();
        EXPECT_EQ(cut.broken, c.broken) << c.stream.size();
    }
}

TEST(HostileServer, WebLoginReplyShapes) {
    struct Case {
        std::string body;
        WebLoginReply::Shape shape;
    };
    const Case cases[] = {
        {"", WebLoginReply::Broken},
        {"[1,2]", WebLoginReply::Broken},
        {"{\"recode\":\"0\"}", WebLoginReply::NoCode},
        {"{\"recode\":2,\"error\":\"Wrong password.\"}", WebLoginReply::Refused},
        {"{\"recode\":0}", WebLoginReply::Accepted},
        // Nested far beyond any reply: refused before the reader descends into it.
        {"{\"recode\":0,\"x\":" + std::string(200000, '[') + "}", WebLoginReply::Broken},
        // Brackets inside texts do not count as nesting.
        {"{\"recode\":0,\"error\":\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}",
         WebLoginReply::Accepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebLoginReply::parse(c.body).shape, c.shape) << c.body.substr(0, 40);
}

TEST(HostileServer, WebLoginServerListKeepsOnlyFitEntriesAndIsCapped) {
    const WebLoginReply reply = WebLoginReply::parse(
        R"({"recode":0,"userLoginSign":"s1","server":[)"
        R"({"index":1,"ip":"10.0.0.1","port":"7001","name":"Red Cliff","state":1,"loginTime":"2026-12-01"},)"
        R"({"index":"2","ip":"10.0.0.2","port":7002,"name":"Wei","loginTime":17},)"
        // Each of these is left out: the player could only tap them and wait.
        R"({"index":3,"ip":"10.0.0.3","port":"99999999999","name":"wrapped port"},)"
        R"({"index":4,"ip":"10.0.0.4","port":0,"name":"no port"},)"
        R"({"index":5,"ip":null,"port":7005,"name":"null address"},)"
        R"({"index":6,"ip":"","port":7006,"name":"empty address"},)"
        R"({"index":"7x","ip":"10.0.0.7","port":7007,"name":"odd index"},)"
        R"({"index":8,"ip":"10.0.0.8","port":7008,"name":null},)"
        R"({"index":9,"ip":"10.0.0.9","port":7009,"name":"Shu","state":9},)"
        R"({"index":-1,"ip":"10.0.0.9","port":7009,"name":"negative"},)"
        R"({"index":10,"ip":"10.0.0.10","port":[7010],"name":"array port"},)"
        R"({"ip":"10.0.0.3","port":1,"name":"no index"},7]})");
    ASSERT_EQ(reply.shape, WebLoginReply::Accepted);
    EXPECT_EQ(reply.loginSign, "s1");
    ASSERT_TRUE(reply.servers);
    ASSERT_EQ(reply.servers->size(), 2u);
    EXPECT_EQ((*reply.servers)[0].port, 7001);
    EXPECT_EQ((*reply.servers)[0].loginTime, "2026-12-01");
    EXPECT_EQ((*reply.servers)[1].index, 2);
    EXPECT_EQ((*reply.servers)[1].port, 7002);
    EXPECT_EQ((*reply.servers)[1].loginTime, "17");

    std::string many = R"({"recode":0,"server":[)";
    for (int i = 0; i < 10000; ++i) {
        many += i ? "," : "";
        many += R"({"index":)" + std::to_string(i) + R"(,"ip":"127.0.0.1","port":7000,"name":"S)" +
                std::to_string(i) + R"("})";
    }
    many += "]}";
    const WebLoginReply capped = WebLoginReply::parse(many);
    ASSERT_TRUE(capped.servers);
    EXPECT_EQ(capped.servers->size(), 200u);
}

TEST(HostileServer, MarkupValuesComeFromTheirOwnTag) {
    using R = KVRichTextInfo;
    std::vector<R> runs;
    // A quote later in the text is no value of a tag without one.
    GameTools::getRichChange("<link>go</link> it's 'far'", runs);
    const std::vector<R> expected = {{R::Color, ""}, {R::Plain, "go"}, {R::Plain, " it's 'far'"}};
    EXPECT_EQ(runs, expected);
}

TEST(HostileServer, MarkupOfManyTagsReadsInOnePass) {
    // Two hundred thousand tags: reading each tag against the whole rest of the text would not end within
    // the test's time.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "<color '1,2,3'>ab</color>";
    std::vector<KVRichTextInfo> runs;
    GameTools::getRichChange(text, runs);
    ASSERT_EQ(runs.size(), 400000u);
    EXPECT_EQ(runs.back().text, "ab");
    EXPECT_EQ(runs[398000].text, "1,2,3");
}

TEST(HostileServer, AnimationSpeedsFromOutsideNeverStopTheFrame) {
    // A speed scale taken from the server: infinite, not a number, or so large that one frame's step is
    // beyond a float. Each plays (or stands) and the frame goes on.
    auto data = std::make_shared<eng::TimelineData>();
    data->frames = 10;
    for (const float speed :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 3e38f, -1.0f}) {
        for (const bool loop : {true, false}) {
            eng::TimelinePlayer player(data);
            player.playRange(0, 9, loop);
            player.setSpeed(speed);
            int frames = 0;
            player.advance(1.0f, {.frame = [&](int) { ++frames; }});
            EXPECT_LE(frames, 20) << speed;
            EXPECT_TRUE(std::isfinite(player.speed()));
        }
    }
}
