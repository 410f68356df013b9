// The client skill definitions: the folder loader, one definition's required parts, letter case, the open
// levels, and the starter content as baked.
#include "battle/skills/SkillClientDef.h"
#include "cscommon/Log.h"
#include "cscommon/table/AssetFolders.h"
#include "support/MemoryFiles.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <cstdlib>

using testsupport::MemoryFiles;

namespace {
// Feeds the definition manager small XML folders held in memory and reads back what it kept. The
// manager is a singleton, so the fixture destroys it before and after each test, and a test that
// loads repeatedly destroys it between loads. Texts made with def() and anim() go into the file
// map through put(), and only then does a test call the manager's loader and query the result. The
// last test leaves the fixture aside and runs the same loaders over the real asset folder.
constexpr const char* Dir = "skill/client_config/";

// The sounds, animates, actions and subs elements are written even when their content is empty, so
// a case that needs one of them missing has to spell out its XML by hand. The two empty actions
// are fixed, and the first test counts them.
std::string def(const std::string& id, const std::string& sounds, const std::string& animates,
                const std::string& subs = "", const std::string& extra = "") {
    return "<s id=\"" + id + "\"><sounds>" + sounds + "</sounds><animates>" + animates +
           "</animates><actions><a/><a/></actions><subs>" + subs + "</subs>" + extra + "</s>";
}
// The second argument replaces everything after the file name, so it must begin with a space.
// Passing "" for the third leaves the pos element out altogether.
std::string anim(const std::string& file, const std::string& more = R"( animationName="play" loop="true")",
                 const std::string& pos = R"(<pos x="MID_WIDTH" y="mid_height"/>)") {
    return "<a filename=\"" + file + "\"" + more + ">" + pos + "</a>";
}

class ClientDefs : public ::testing::Test {
protected:
    // The sink is set before any loading so that messages from a failed load end up in the
    // fixture's log. Both files put here are the valid baseline: a test overwrites one only when
    // it wants that part to differ.
    void SetUp() override {
        SkillClientDefMgr::destroy();
        cscommon::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        files.files = {
            {std::string(Dir) + "generalSkills.xml", R"(<r><g id="jn_a"/><g id="jn_b"/></r>)"},
            {std::string(Dir) + "snd.xml",
             R"(<x filename="shared.ogg" extension="ogg" random="TRUE" disMin="12px" disMax="x"/>)"},
        };
    }
    // The sink captures this fixture, so it has to be cleared before the fixture's members are
    // gone.
    void TearDown() override {
        cscommon::setLogSink({});
        SkillClientDefMgr::destroy();
    }
    // Putting a name a second time replaces its text, which is how one test swaps a broken file in
    // again and again.
    void put(const std::string& name, const std::string& text) {
        files.files[std::string(Dir) + name] = text;
    }
    // Asks for the instance on each call instead of keeping a reference, since a reference held
    // across destroy() would dangle.
    SkillClientDefMgr& mgr() { return *SkillClientDefMgr::getInstance(); }

    MemoryFiles files;
    std::vector<std::string> log;
};
} // namespace

TEST_F(ClientDefs, LoadsSoundsAnimationsSubsAndTheShow) {
    put("skills_client.xml", R"(<r><c id="jn_a_client"/><c id="JN_A_CLIENT"/></r>)");
    // The three animations differ only in the loop flag: "true" by default, "TRUE" on the second,
    // and none on the third.
    put("jn_a_client.xml", def("jn_a_client", R"(<sound id="snd" filename="own.ogg"/>)",
                               anim("tx_one") + anim("tx_two", R"( animationName="hit" loop="TRUE")") +
                                   anim("tx_three", R"( animationName="x")"),
                               R"(<sub id="jn_a_hit"/>)", R"(<animatesOfQuanp filename="tx_show"/>)"));
    // The sub has its own file but no line in the list. It is loaded through its parent, and the
    // size of 1 below shows that it does not become an entry itself.
    put("jn_a_hit.xml", def("jn_a_hit", "", anim("tx_hit"), ""));
    // The file for the second spelling carries another id, so the id read back tells which of the
    // two was kept.
    put("JN_A_CLIENT.xml", def("second", "", ""));
    ASSERT_TRUE(mgr().initSkillClientConfigs(files, Dir));
    EXPECT_EQ(mgr().size(), 1u); // two ids in other letter case are one entry

    const SkillClientDef* d = mgr().getSkillDef("Jn_A_Client");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, "jn_a_client"); // the first listed wins
    ASSERT_NE(d->sound, nullptr);
    EXPECT_EQ(d->sound->fileName, "own.ogg"); // the element's own filename wins over the shared file's
    EXPECT_EQ(d->sound->extension, "ogg");
    EXPECT_TRUE(d->sound->random); // "TRUE" counts for the sound
    // The shared file says "12px" and "x". Leading digits are taken and the rest is dropped, so
    // the first gives 12, and the second, with no digits, gives 0 without failing the load.
    EXPECT_EQ(d->sound->disMin, 12);
    EXPECT_EQ(d->sound->disMax, 0);
    ASSERT_EQ(d->animates.size(), 3u);
    EXPECT_EQ(d->animates.at(0)->fileName, "tx_one");
    // The position words are written once in capitals and once in small letters, and both are
    // recognised.
    EXPECT_EQ(d->animates.at(0)->xType, PosType::MidWidth);
    EXPECT_EQ(d->animates.at(0)->yType, PosType::MidHeight);
    EXPECT_TRUE(d->animates.at(0)->loop);
    EXPECT_EQ(d->animates.at(1)->animationName, "hit");
    EXPECT_FALSE(d->animates.at(1)->loop);           // but not for an animation
    EXPECT_EQ(d->animates.at(2)->animationName, ""); // a name without a loop flag is not taken
    EXPECT_EQ(d->actions.size(), 2u);
    ASSERT_NE(d->firstSub(), nullptr);
    EXPECT_EQ(d->firstSub()->id, "jn_a_hit");
    EXPECT_EQ(d->firstSub()->sound, nullptr); // empty "sounds": no sound
    EXPECT_EQ(d->animatesOfQuanp, "tx_show");
    EXPECT_EQ(mgr().getGeneralSkillId(), (std::vector<std::string>{"jn_a", "jn_b"}));
}

TEST_F(ClientDefs, ABrokenDefinitionStopsTheFolderAndKeepsWhatCameBefore) {
    // The broken id stands between two good ones, so one load shows both that earlier entries stay
    // and that later ones are not reached.
    put("skills_client.xml", R"(<r><c id="jn_ok"/><c id="jn_bad"/><c id="jn_later"/></r>)");
    put("jn_ok.xml", def("jn_ok", "", anim("tx")));
    put("jn_later.xml", def("jn_later", "", anim("tx")));
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text fails for the one reason in its label. The last matters for termination: jn_bad
    // names jn_loop, whose file names jn_bad again, and the load must report failure instead of
    // following the circle without end.
    const Case cases[] = {
        {"animation without pos", def("jn_bad", "", anim("tx", "", ""))},
        {"pos without y", def("jn_bad", "", anim("tx", "", R"(<pos x="a"/>)"))},
        {"no animates", R"(<s id="jn_bad"><sounds/><actions/><subs/></s>)"},
        {"sound without id", def("jn_bad", "<sound/>", "")},
        {"shared sound missing a value", def("jn_bad", R"(<sound id="half"/>)", "")},
        {"sub without id", def("jn_bad", "", "", "<sub/>")},
        {"sub file missing", def("jn_bad", "", "", R"(<sub id="nowhere"/>)")},
        {"sub refers back to its parent", def("jn_bad", "", "", R"(<sub id="jn_loop"/>)")},
    };
    // Has the file name, extension, random flag and disMin, but no disMax; a shared sound needs
    // the complete set.
    put("half.xml", R"(<x filename="a.ogg" extension="ogg" random="false" disMin="1"/>)");
    put("jn_loop.xml", def("jn_loop", "", "", R"(<sub id="jn_bad"/>)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from an empty manager, so finding jn_ok below proves that this load put it there
        // and not the previous case.
        SkillClientDefMgr::destroy();
        put("jn_bad.xml", c.text);
        EXPECT_FALSE(mgr().initSkillClientConfigs(files, Dir));
        EXPECT_NE(mgr().getSkillDef("jn_ok"), nullptr);
        EXPECT_EQ(mgr().getSkillDef("jn_bad"), nullptr);
        EXPECT_EQ(mgr().getSkillDef("jn_later"), nullptr);
    }
    EXPECT_FALSE(log.empty()); // each failure names its file
}

TEST_F(ClientDefs, TheGeneralSkillListMustLoadFirst) {
    put("skills_client.xml", R"(<r><c id="jn_ok"/></r>)");
    put("jn_ok.xml", def("jn_ok", "", anim("tx")));
    // The middle entry has no id. Reading stops there, so jn_a stays and jn_c is not reached.
    files.files[std::string(Dir) + "generalSkills.xml"] = R"(<r><g id="jn_a"/><g/><g id="jn_c"/></r>)";
    EXPECT_FALSE(mgr().initSkillClientConfigs(files, Dir));
    EXPECT_EQ(mgr().getGeneralSkillId(), std::vector<std::string>{"jn_a"});
    EXPECT_EQ(mgr().getSkillDef("jn_ok"), nullptr); // "skills_client.xml" is not read then
}

TEST_F(ClientDefs, SkillsOpenLevelByLevel) {
    // Levels are out of order, level 1 appears twice, and one level is missing and one is 0. The
    // last two open nothing, and neither does the s without an id.
    files.files["open.xml"] = R"(<r>
        <l heroLevel="3"><s id="jn_c"/><s/></l>
        <l><s id="jn_never"/></l>
        <l heroLevel="1"><s id="jn_a"/></l>
        <l heroLevel="0"><s id="jn_zero"/></l>
        <l heroLevel="5"><s id="jn_e"/></l>
        <l heroLevel="1"><s id="jn_b"/></l></r>)";
    ASSERT_TRUE(mgr().initGenSkillsOpenWithChapter(files, "open.xml"));
    EXPECT_TRUE(mgr().getGenSkillsOfChapter(0, 0).empty());
    // The answer adds up every level to the one asked for, lowest first and in file order within a
    // level: 1 gives jn_a and jn_b, then 3 gives jn_c.
    EXPECT_EQ(mgr().getGenSkillsOfChapter(0, 3), (std::vector<std::string>{"jn_a", "jn_b", "jn_c"}));
    // At level 9 the four are jn_a, jn_b, jn_c and jn_e; jn_zero and jn_never stay out.
    EXPECT_EQ(mgr().getGenSkillsOfChapter(7, 9).size(), 4u);
    // The "own" query returns just what opens at exactly that level, so level 3 gives jn_c alone
    // and level 2, which has no entry, gives nothing.
    EXPECT_EQ(mgr().getOwnGenSkillsOfCurChapter(0, 3), std::vector<std::string>{"jn_c"});
    EXPECT_TRUE(mgr().getOwnGenSkillsOfCurChapter(0, 2).empty());
    EXPECT_FALSE(mgr().initGenSkillsOpenWithChapter(files, "missing.xml"));
}

TEST(ClientDefsContent, EveryStarterSkillHasADefinitionWhoseEffectsAreBaked) {
    const char* dir = std::getenv("KV_ASSET_DIR");
    // An environment variable that is set but empty counts as unset, and the null test must come
    // before the dereference.
    cscommon::FolderFiles files(dir && *dir ? dir : testsupport::assetDir(), cscommon::assetFolders());
    SkillClientDefMgr::destroy();
    SkillClientDefMgr& mgr = *SkillClientDefMgr::getInstance();
    ASSERT_TRUE(mgr.initSkillClientConfigs(files, "skill/client_config/"));
    ASSERT_TRUE(mgr.initGenSkillsOpenWithChapter(files, "skill/skillsOpenWithChapter.xml"));
    // A std::function is needed because the lambda calls itself for the subs. The recursion ends
    // because definitions that refer back to a parent do not load.
    std::function<void(const SkillClientDef&)> check = [&](const SkillClientDef& d) {
        SCOPED_TRACE(d.id);
        for (const auto& [i, a] : d.animates) {
            // Animation names are stored without their extension, so ".csb" is added here, while a
            // sound's file name already contains its own.
            EXPECT_TRUE(files.exists(a->fileName + ".csb")) << a->fileName;
            EXPECT_FALSE(a->animationName.empty());
        }
        if (d.sound) {
            EXPECT_TRUE(files.exists(d.sound->fileName)) << d.sound->fileName;
        }
        if (!d.animatesOfQuanp.empty()) {
            EXPECT_TRUE(files.exists(d.animatesOfQuanp + ".csb"));
        }
        for (const auto& [i, s] : d.subs)
            check(*s);
    };
    for (const std::string& id : mgr.getGenSkillsOfChapter(0, 100)) {
        // The level list holds the bare skill ids, while definitions are kept under the id with
        // "_client" added.
        const SkillClientDef* d = mgr.getSkillDef(id + "_client");
        ASSERT_NE(d, nullptr) << id;
        check(*d);
    }
    // Pins the size of the starter content, so adding or removing a starter skill means changing
    // this number too.
    EXPECT_EQ(mgr.getGenSkillsOfChapter(0, 100).size(), 17u);
    SkillClientDefMgr::destroy();
}
