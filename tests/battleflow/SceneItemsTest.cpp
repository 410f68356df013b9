/*
 * Loads a small item table from an in-memory XML file and checks lookups, the death rule of the
 * item kinds and the refusal of broken tables. The fixture installs its files as the client's
 * content; a test writes XML under a path and builds the table from that path, so the text has to
 * be stored before createWithXml runs. The built table is also reachable through a static
 * instance, which teardown destroys.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/items/ItemBodyData.h"
#include "data/ClientContent.h"
#include "support/MemoryFiles.h"

namespace {

// Six rows, of which four load: the second prop has no id and dw_NoBlood has neither xue nor gong.
constexpr const char* kTable = R"(<unit><elements>
  <barriers><b id="dw_Rock" sprite="dw_rock" resi="0.3"/></barriers>
  <props><p id="dj_Safe" sprite="dj_safe"/><p sprite="no_id"/></props>
  <crashs><c id="dw_Jar" xue="10" gong="3"/><c id="dw_NoBlood"/></crashs>
  <shoots><s id="dw_Tower" xue="20" gong="5" rangeTop="400" rangeBottom="100" throwing="tx_arrow"/></shoots>
</elements></unit>)";

struct SceneItems : ::testing::Test {
    std::shared_ptr<testsupport::MemoryFiles> files = std::make_shared<testsupport::MemoryFiles>();
    void SetUp() override { setClientContent(files); }
    void TearDown() override {
        ItemBodyBuilder::destroy();
        setClientContent(nullptr);
    }
};

TEST_F(SceneItems, TableEntriesAreFoundWithoutRegardToCase) {
    files->files["unit/base.xml"] = kTable;
    ItemBodyBuilder* table = ItemBodyBuilder::createWithXml("unit/base.xml");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size(), 4u); // rows without their required attributes are skipped
    auto safe = table->getBodyData("DJ_SAFE");
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->type, ItemType::Prop);
    EXPECT_EQ(safe->id, "dj_Safe");
    EXPECT_FLOAT_EQ(table->getBodyData("dw_rock")->resi, 0.3f);
    EXPECT_EQ(table->getBodyData("dw_Missing"), nullptr);
    // Every lookup is a copy of its own.
    EXPECT_NE(table->getBodyData("dj_Safe").get(), safe.get());
}

TEST_F(SceneItems, OnlyCrashesAndShootersCanDie) {
    files->files["unit/base.xml"] = kTable;
    ItemBodyBuilder* table = ItemBodyBuilder::createWithXml("unit/base.xml");
    ASSERT_NE(table, nullptr);
    struct Case {
        const char* id;
        float blood;
        bool dies;
    };
    // The jar and the tower both die at -1 and stand at the values just above it, although their
    // floors differ (0 and -1). Rock and prop stay even at -5.
    const Case cases[] = {{"dw_Jar", 0, false},   {"dw_Jar", -1, true},   {"dw_Tower", -0.5f, false},
                          {"dw_Tower", -1, true}, {"dw_Rock", -5, false}, {"dj_Safe", -5, false}};
    for (const Case& c : cases) {
        auto data = table->getBodyData(c.id);
        ASSERT_NE(data, nullptr) << c.id;
        // Set on this case's own copy, so no case changes the next one's blood.
        data->attribute.xue.value = c.blood;
        EXPECT_EQ(data->isDie(), c.dies) << c.id << " at " << c.blood;
    }
    EXPECT_FLOAT_EQ(table->getBodyData("dw_Jar")->attribute.xue.min, 0);
    EXPECT_FLOAT_EQ(table->getBodyData("dw_Tower")->attribute.xue.min, -1);
    EXPECT_EQ(table->getBodyData("dw_Tower")->throwing, "tx_arrow");
}

TEST_F(SceneItems, ATableWithoutEveryGroupLoadsNothing) {
    // Three groups are present, two of them empty; only shoots is absent, which is enough for a
    // null table and no instance.
    files->files["unit/base.xml"] = R"(<unit><elements><barriers><b id="dw_Rock"/></barriers>
        <props/><crashs/></elements></unit>)";
    EXPECT_EQ(ItemBodyBuilder::createWithXml("unit/base.xml"), nullptr);
    EXPECT_EQ(ItemBodyBuilder::getInstance(), nullptr);
    EXPECT_EQ(ItemBodyBuilder::createWithXml("unit/missing.xml"), nullptr);
    files->files["unit/bad.xml"] = "<unit><elements>";
    EXPECT_EQ(ItemBodyBuilder::createWithXml("unit/bad.xml"), nullptr);
}

} // namespace
