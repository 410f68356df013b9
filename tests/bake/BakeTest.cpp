// The bake end to end on small content folders: faults name file and line, layouts come out placed,
// nothing is made twice, and a palette change reaches every output that uses it.
#include "Bake.h"
#include "Jobs.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// A palette, one style and one picture that most cases build on.
const Files kBase = {
    {"theme/palette.styles", R"(<styles>
  <color name="ink" value="#1f1a17"/>
  <color name="paper" value="#f1e4c6"/>
  <style name="btn" w="200" h="80" normal="ui/btn.png" color="paper"/>
</styles>
)"},
    {"theme/ui.art", R"(<art>
  <template name="box" w="40" h="20" fill="${ink}">
    <svg><rect width="40" height="20" fill="${fill}"/></svg>
  </template>
  <picture out="ui/btn.png" template="box"/>
</art>
)"},
};

class BakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs and tests that go on side by side out of
        // each other's folders.
        _root = fs::temp_directory_path() / ("kv-bake-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same name may have left. FaultsNameFileAndLine also
        // relies on this to start each case from nothing.
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    // A path written before is overwritten and other files stay, so a test can lay its own files
    // over kBase or change one source between two bakes.
    void write(const Files& files) {
        for (const auto& [path, text] : files) {
            fs::create_directories((_root / "content" / path).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is in
            // the file before a bake reads it.
            std::ofstream(_root / "content" / path) << text;
        }
    }
    bool bake(bake::Diag& diag) {
        // The faults are looked up in the diag's messages afterwards.
        diag.setQuiet(true);
        return bake::bakeAll((_root / "content").string(), (_root / "assets").string(), {false, true, 2},
                             diag);
    }
    std::string asset(const std::string& path) {
        std::string bytes;
        bake::readFile((_root / "assets" / path).string(), bytes);
        return bytes;
    }

    fs::path _root;
};

// Each case adds one fault to the sound base content, so the expected message can only come from
// the case's own files or from their clash with the base.
TEST_F(BakeTest, FaultsNameFileAndLine) {
    struct Case {
        const char* what;
        Files files;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"malformed",
         {{"a/x.layout", "<layout out=\"ccsRes/x.csb\">\n  <node>\n</layout>\n"}},
         "a/x.layout:2: error: not well-formed"},
        {"style twice",
         {{"a/more.styles", "<styles>\n  <style name=\"btn\" w=\"1\"/>\n</styles>\n"}},
         "theme/palette.styles:4: error: style 'btn' is defined twice (first at a/more.styles:2)"},
        {"output twice",
         {{"a/x.layout", "<layout out=\"ui/btn.png\"/>\n"}},
         "error: output 'ui/btn.png' is defined twice"},
        {"unknown picture",
         {{"a/x.layout", "<layout out=\"ccsRes/x.csb\">\n\n  <sprite image=\"ui/nothing.png\" w=\"4\" "
                         "h=\"4\"/>\n</layout>\n"}},
         "a/x.layout:3: error: unknown picture 'ui/nothing.png'"},
        {"unknown style",
         {{"a/x.layout", "<layout out=\"ccsRes/x.csb\">\n  <button style=\"btn nope\"/>\n</layout>\n"}},
         "a/x.layout:2: error: unknown style 'nope'"},
        {"unknown preset",
         {{"a/x.fx", "<effect out=\"fx/x.csb\">\n  <sprite name=\"s\" image=\"ui/btn.png\"/>\n  <wobble "
                     "node=\"s\"/>\n</effect>\n"}},
         "a/x.fx:3: error: unknown element <wobble>"},
        {"unknown node in a preset",
         {{"a/x.fx", "<effect out=\"fx/x.csb\">\n  <fade node=\"ghost\"/>\n</effect>\n"}},
         "a/x.fx:2: error: no node 'ghost' in this file"},
        {"unknown text",
         {{"a/x.layout",
           "<layout out=\"ccsRes/x.csb\">\n  <text w=\"9\" h=\"9\" text=\"@ui:nope\"/>\n</layout>\n"}},
         "a/x.layout:2: error: unknown text '@ui:nope'"},
        {"text index twice",
         {{"a/a.texts", "<texts>\n  <ui index=\"7\">One</ui>\n</texts>\n"},
          {"b/b.texts", "<texts>\n\n  <ui index=\"7\">Two</ui>\n</texts>\n"}},
         "b/b.texts:3: error: UI text index '7' is used twice (first at a/a.texts:2)"},
        {"unknown template part",
         {{"a/p.art",
           "<art>\n  <template name=\"t\" w=\"4\" h=\"4\"><svg><part use=\"x.${k}\"/></svg></template>\n"
           "  <picture out=\"p.png\" template=\"t\" k=\"z\"/>\n</art>\n"}},
         "a/p.art:3: error: unknown part 'x.z'"},
    };
    for (const auto& c : cases) {
        // The framework calls SetUp once per test, not per case. Without this call the second btn
        // style of one case would still lie in the folder and fail the later ones too.
        SetUp();
        write(kBase);
        write(c.files);
        bake::Diag diag;
        EXPECT_FALSE(bake(diag)) << c.what;
        bool found = false;
        // One matching message is enough, and it may hold more than the expected text; a case may
        // raise further messages.
        for (const auto& m : diag.messages())
            found = found || m.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": expected '" << c.expected << "', got "
                           << (diag.messages().empty() ? "nothing" : diag.messages().front());
        // The picture comes from the base content, which has no fault of its own, so its absence
        // shows that a fault in one file holds back the outputs of the others as well.
        EXPECT_FALSE(fs::exists(_root / "assets" / "ui/btn.png"))
            << c.what << ": a faulty bake writes nothing";
    }
}

TEST_F(BakeTest, TwoOutputsFoundByOneNameAreReported) {
    write(kBase);
    write({{"a/p.art", "<art>\n  <picture out=\"page/ui/btn.png\" template=\"box\"/>\n</art>\n"}});
    bake::Diag diag;
    // A clash of names is a warning only, so the bake still succeeds.
    EXPECT_TRUE(bake(diag));
    // Must stop the test on failure, as the next check reads the first message. The exact count
    // also shows that the pair is reported once and not from both sides.
    ASSERT_EQ(diag.messages().size(), 1u);
    EXPECT_EQ(diag.messages()[0],
              "theme/ui.art:5: warning: 'ui/btn.png' and 'page/ui/btn.png' (a/p.art:2) are both "
              "found as 'ui/btn.png'; the game gets only one of them");
}

TEST_F(BakeTest, LayoutsArePlacedAndTextsJoined) {
    write(kBase);
    // The three texts cover the ways to name one: "ok" has a key only, "go" has a key and an
    // index, the tip an index only. The line break inside "Go on" must shrink to one space.
    write({{"a/a.texts", "<texts>\n  <ui key=\"ok\">OK</ui>\n  <ui index=\"12\" key=\"go\">Go\n   on</ui>\n"
                         "  <tip index=\"4001\">Lost &amp; found</tip>\n</texts>\n"},
           {"a/p.styles", R"(<styles>
  <piece name="pair" label="">
    <node w="400" h="100"><button name="b" style="btn" at="right" text="${label}"/><slot/></node>
  </piece>
</styles>)"},
           {"a/x.layout", R"(<layout out="ccsRes/x.csb">
  <node name="top" fill="1">
    <row name="r" at="bottom" dy="20" gap="10">
      <repeat count="3"><button name="b${i}" style="btn" text="@ui:ok"/></repeat>
    </row>
    <use piece="pair" name="p" at="topleft" label="@ui:go"><text name="t" w="50%" h="10" at="left" text="x"/></use>
  </node>
</layout>)"}});
    bake::Diag diag;
    ASSERT_TRUE(bake(diag)) << (diag.messages().empty() ? "" : diag.messages().front());
    std::string layout = asset("ccsRes/x.csb");
    // The row is 3 * 200 + 2 * 10 wide, centred at the bottom, 20 up; its buttons sit side by side.
    EXPECT_NE(layout.find(R"(name="r" x="360" y="20" w="620" h="80" ax="0.5" ay="0")"), std::string::npos)
        << layout;
    // Positions inside the row are button centres: the first is at 200 / 2 = 100, the third at 100
    // + 2 * (200 + 10) = 520, and the height is 80 / 2 = 40.
    EXPECT_NE(layout.find(R"(name="b0" x="100" y="40")"), std::string::npos) << layout;
    EXPECT_NE(layout.find(R"(name="b2" x="520" y="40")"), std::string::npos) << layout;
    EXPECT_NE(layout.find(R"(color="#f1e4c6")"), std::string::npos) << "palette names become colours";
    // The reference passes through two steps: the use gives label="@ui:go", the piece's button
    // takes it as "${label}", and only then does it become the text.
    EXPECT_NE(layout.find(R"(text="Go on")"), std::string::npos) << "piece parameters carry text references";
    // The top node fills a screen of 720 by 1280, so the top left corner is x 0, y 1280. The row's
    // x of 360 above is half that width.
    EXPECT_NE(layout.find(R"(name="p" x="0" y="1280" w="400" h="100" ax="0" ay="1")"), std::string::npos)
        << layout;
    // The text stands in the piece's slot and is measured against the piece's 400 by 100 node, not
    // the screen: 50% is 200 wide, and the middle of the left edge is y 50.
    EXPECT_NE(layout.find(R"(name="t" x="0" y="50" w="200" h="10" ax="0" ay="0.5")"), std::string::npos)
        << layout;
    std::string table = asset("config/ChineseCfg.xml");
    EXPECT_NE(table.find(R"(<text index="12" value="Go on"/>)"), std::string::npos) << table;
    // The check before this one proves that the table was written, so a missing "OK" means it was
    // left out.
    EXPECT_EQ(table.find("OK"), std::string::npos) << "texts without an index stay out of the table";
    // The ampersand is read as a plain character and has to be escaped again on the way out.
    EXPECT_NE(asset("config/tipsCfg.xml").find(R"(<tip index="4001" value="Lost &amp; found"/>)"),
              std::string::npos);
}

TEST_F(BakeTest, RebuildsOnlyWhatChanged) {
    write(kBase);
    write({{"a/x.layout", "<layout out=\"ccsRes/x.csb\">\n  <button style=\"btn\"/>\n</layout>\n"},
           {"a/y.layout",
            "<layout out=\"ccsRes/y.csb\">\n  <text w=\"9\" h=\"9\" text=\"plain\"/>\n</layout>\n"}});
    bake::Diag diag;
    ASSERT_TRUE(bake(diag));
    std::string png = asset("ui/btn.png");
    // A PNG file begins with one non-text byte, followed by these three letters.
    ASSERT_EQ(png.substr(1, 3), "PNG");
    // An equal write time is the proof that a bake did not write the file again; equal contents
    // would not show it.
    auto stamp = [&](const char* p) { return fs::last_write_time(_root / "assets" / p); };
    auto before = stamp("ccsRes/y.csb");

    // A palette colour changes: the picture and the layout using it follow, the other layout is left alone.
    write({{"theme/palette.styles",
            std::string(kBase.at("theme/palette.styles"))
                .replace(kBase.at("theme/palette.styles").find("#f1e4c6"), 7, "#00ff00")}});
    ASSERT_TRUE(bake(diag));
    EXPECT_NE(asset("ccsRes/x.csb").find("#00ff00"), std::string::npos);
    EXPECT_EQ(stamp("ccsRes/y.csb"), before);
    // Starts from kBase again, so this bake sees the paper colour go back as well as the ink
    // change. The picture is filled with ink through its template's default, which makes this the
    // edit that must alter it.
    write({{"theme/palette.styles",
            std::string(kBase.at("theme/palette.styles"))
                .replace(kBase.at("theme/palette.styles").find("#1f1a17"), 7, "#ff0000")}});
    ASSERT_TRUE(bake(diag));
    EXPECT_NE(asset("ui/btn.png"), png) << "the picture follows its palette colour";

    // A removed source takes its output with it.
    fs::remove(_root / "content/a/y.layout");
    ASSERT_TRUE(bake(diag));
    EXPECT_FALSE(fs::exists(_root / "assets/ccsRes/y.csb"));
}

TEST_F(BakeTest, SoundsAreSoftAndEven) {
    // The sounds need neither palette nor pictures, so the base content is left out.
    write({{"a/s.sounds", R"(<sounds>
  <sound out="music/click.mp3" recipe="click"/>
  <sound out="music/gong.ogg" recipe="gong" length="1.5"/>
  <sound out="music/loop.mp3" recipe="loop" bars="2" tempo="120"/>
</sounds>)"}});
    bake::Diag diag;
    ASSERT_TRUE(bake(diag)) << (diag.messages().empty() ? "" : diag.messages().front());
    for (const char* name : {"music/click.mp3", "music/gong.ogg", "music/loop.mp3"}) {
        // libsndfile wants the info zeroed before a file is opened for reading.
        SF_INFO info{};
        SNDFILE* f = sf_open((_root / "assets" / name).string().c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr) << name;
        // The format is taken from the file's contents, so an output named .mp3 must hold Ogg data
        // too.
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG) << name;
        // sf_read_float counts single samples, not frames, so the buffer holds frames times
        // channels.
        std::vector<float> s(static_cast<size_t>(info.frames * info.channels));
        sf_read_float(f, s.data(), static_cast<sf_count_t>(s.size()));
        // Closed before the next assertion, which leaves the test on failure and would keep the
        // file open.
        sf_close(f);
        // Also guarantees that front and back below have a sample to read.
        ASSERT_GT(s.size(), 1000u);
        // Samples read as floats lie within -1 to 1, so a peak under 0.99 stays below full scale.
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << name << " is audible";
        EXPECT_LT(peak, 0.99f) << name << " does not clip";
        // The loop is exempt: its first and last samples are not held to near silence.
        if (std::string(name) != "music/loop.mp3") {
            EXPECT_LT(std::fabs(s.front()), 0.02f) << name << " starts without a click";
            EXPECT_LT(std::fabs(s.back()), 0.02f) << name << " ends without a click";
        }
    }
}

} // namespace
