// The client skill factory: exact ids build their class, other ids and ids without a definition build
// nothing, and hooks outside a battle do nothing.
#include "battle/skills/SkillClientFamily.h"
#include "support/MemoryFiles.h"

#include <gtest/gtest.h>

namespace {
// Checks which ids the factory turns into a skill object and that such an object can be driven
// with no battle set up. Building depends on the definition manager, so the fixture first loads
// one minimal definition for each of nine ids from memory, then empties the singleton again. The
// tests then call SkillClient::build and look at the class that comes back, or run it through its
// hooks.
class SkillFactory : public ::testing::Test {
protected:
    void SetUp() override {
        SkillClientDefMgr::destroy();
        testsupport::MemoryFiles files;
        const std::string dir = "c/";
        std::string list = "<r>";
        // jn_duoPo_client is left out on purpose: a test below relies on its having no definition.
        for (const char* id : {"jn_chuanYun_client", "jn_zhiFeiJi_client", "jn_wuShuangLuanWu_client",
                               "jn_yeManChongZhuang_client", "jn_huiMaQiang_client", "jn_shanDian_client",
                               "jn_buMie_client", "jn_quSan_client", "jn_emergencyTreatment_client"}) {
            list += std::string("<c id=\"") + id + "\"/>";
            // The position attributes are empty but present, because a definition whose pos lacks
            // one of them is rejected and would stop the load.
            files.files[dir + id + ".xml"] =
                std::string("<s id=\"") + id +
                "\"><sounds/><animates><a filename=\"tx\" animationName=\"play\" loop=\"false\"><pos x=\"\" "
                "y=\"\"/></a></animates><actions/><subs/><animatesOfQuanp filename=\"tx_show\"/></s>";
        }
        files.files[dir + "skills_client.xml"] = list + "</r>";
        // The general list is read before the skill list, so it must exist; an empty root element
        // is enough.
        files.files[dir + "generalSkills.xml"] = "<r/>";
        // The in-memory files end with this method, so the tests work on what the manager has kept
        // from them.
        ASSERT_TRUE(SkillClientDefMgr::getInstance()->initSkillClientConfigs(files, dir));
    }
    void TearDown() override { SkillClientDefMgr::destroy(); }
};
} // namespace

TEST_F(SkillFactory, ExactIdsWithADefinitionBuildTheirClass) {
    // The cast gives null both when nothing was built and when another class was, so one check
    // covers both.
    EXPECT_NE(std::dynamic_pointer_cast<ChuanYunClient>(SkillClient::build(1001, "jn_chuanYun_client")),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ZhiFeiJiClient>(SkillClient::build(1001, "jn_zhiFeiJi_client")),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<WuShuangLuanWuClient>(SkillClient::build(3001, "jn_wuShuangLuanWu_client")),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ShanDianClient>(SkillClient::build(1001, "jn_shanDian_client")),
              nullptr);
    auto client = SkillClient::build(1002, "jn_buMie_client");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getUid(), 1002);
    EXPECT_EQ(client->getId(), "jn_buMie_client");
    EXPECT_NE(client->getDef(), nullptr);

    // The definitions ignore letter case; the factory does not.
    EXPECT_EQ(SkillClient::build(1001, "JN_CHUANYUN_CLIENT"), nullptr);
    EXPECT_EQ(SkillClient::build(1001, "jn_chuanYun"), nullptr);
    // A listed class without a definition builds nothing.
    EXPECT_EQ(SkillClient::build(1001, "jn_duoPo_client"), nullptr);
}

TEST_F(SkillFactory, HooksOutsideABattleDoNothing) {
    // No battle: no controller and no body; every hook returns quietly and nothing is kept.
    for (const char* id : {"jn_chuanYun_client", "jn_zhiFeiJi_client", "jn_wuShuangLuanWu_client",
                           "jn_yeManChongZhuang_client", "jn_huiMaQiang_client", "jn_shanDian_client",
                           "jn_buMie_client", "jn_quSan_client", "jn_emergencyTreatment_client"}) {
        SCOPED_TRACE(id);
        auto client = SkillClient::build(1001, id);
        ASSERT_NE(client, nullptr);
        // The hooks run on one object in the order of a skill's life, from use to removal, so
        // later ones also meet whatever state earlier ones left.
        client->onUse();
        client->onPush();
        client->onMove();
        client->onStopMove();
        client->onCollision(3001);
        client->onAttack({{3001, {1, 16}}});
        client->onAttacked({{3001, {2}}});
        client->onBuff("buff_buMie");
        client->onRemove();
    }
    // Needs no skill object. 16 gives way to 4, and to 2 and 1, where 1 is the answer; it is
    // returned here only when it stands alone.
    EXPECT_EQ(SkillClient::mostTelling({16, 4}), 4);
    EXPECT_EQ(SkillClient::mostTelling({16, 2, 1}), 1);
    EXPECT_EQ(SkillClient::mostTelling({16}), 16);
}
