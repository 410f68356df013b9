/*
 * Parses one inline layout that mixes the supported widget types and checks the tree that comes
 * out, then feeds the loader bad input and expects null. The first test reads the text directly
 * through loadFromText; the second writes files to a temporary directory and goes through
 * FileUtils and load. The expected numbers depend on both the Layout string and the picture sizes
 * that the fixture registers (red.png 40 x 20, green.png 10 x 10), so changing either one means
 * working them out again.
 */
#include "WidgetFixture.h"

#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <filesystem>
#include <fstream>

using namespace eng;

namespace {

// Image_1 appears twice, under the panel and under group, to show that a name has to be unique
// only among siblings. The empty pressed picture and missing.png are deliberate: neither may stop
// the load. Positions are centres unless ax and ay say otherwise.
const char* const Layout = R"(<layout version="1" width="720" height="1280">
  <node type="Panel" name="0" x="360" y="640" w="720" h="1280" color="#1f1a17" opacity="160" touch="1">
    <node type="Image" name="Image_1" tag="7" x="360" y="640" w="300" h="200" image="red.png" scale9="4,4,4,4">
      <node type="Text" name="Label_1" x="150" y="100" w="280" h="40" size="24" text="Hello" align="left" valign="center"/>
      <node type="Image" name="Image_2" x="10" y="10" image="green.png" adapt="1" visible="0"/>
    </node>
    <node type="Button" name="Button_1" x="100" y="100" w="160" h="64" normal="red.png" pressed="" text="OK" size="28" z="3"/>
    <node type="Node" name="group" x="0" y="0" w="10" h="10">
      <node type="Image" name="Image_1" x="0" y="0" image="missing.png"/>
    </node>
    <node type="ListView" name="ListView_1" x="360" y="300" w="400" h="300" margin="8">
      <node type="Panel" name="Panel_1" w="400" h="100"/>
      <node type="Panel" name="Panel_2" w="400" h="60"/>
    </node>
    <node type="ScrollView" name="ScrollView_1" x="0" y="0" w="200" h="100" ax="0" ay="0" innerw="200" innerh="300">
      <node type="Image" name="top" x="0" y="290" ax="0" ay="0" image="green.png"/>
    </node>
    <node type="LoadingBar" name="bar" x="0" y="0" w="200" h="20" image="red.png" percent="40"/>
    <node type="TextField" name="field" x="0" y="0" w="300" h="40" placeholder="Name" maxlen="15" password="1"/>
  </node>
</layout>)";

class LayoutLoaderTest : public widgettest::WidgetTest {};

TEST_F(LayoutLoaderTest, BuildsTheTreeWithNamesOrderAndTypes) {
    Ptr<Node> root = LayoutLoader::loadFromText(Layout, "test");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize(), (Size{720, 1280}));
    auto* top = dynamic_cast<Panel*>(root->getChildByName("0"));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isTouchEnabled());
    EXPECT_EQ(top->getOpacity(), 255) << "a panel's opacity is its background's";
    EXPECT_EQ(top->getBackGroundColorOpacity(), 160);

    // Children in file order (z apart); names repeat under different parents.
    std::vector<std::string> names;
    for (const auto& c : top->getChildren())
        names.push_back(c->getName());
    // Button_1 is second in the layout but has z 3, so it moves behind the siblings that give no
    // z; those keep their order.
    EXPECT_EQ(names, (std::vector<std::string>{"Image_1", "group", "ListView_1", "ScrollView_1", "bar",
                                               "field", "Button_1"}));
    auto* image = dynamic_cast<ImageView*>(top->getChildByName("Image_1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTag(), 7);
    EXPECT_EQ(image->getContentSize(), (Size{300, 200})) << "nine-sliced: the set size";
    EXPECT_FALSE(image->isTouchEnabled());
    auto* small = dynamic_cast<ImageView*>(image->getChildByName("Image_2"));
    // Image_2 has adapt="1" and no w or h, so its size comes from green.png.
    EXPECT_EQ(small->getContentSize(), (Size{10, 10})) << "adapts to its picture";
    EXPECT_FALSE(small->isVisible());
    auto* blank = dynamic_cast<ImageView*>(top->getChildByName("group")->getChildByName("Image_1"));
    ASSERT_NE(blank, nullptr) << "a missing picture leaves a blank image";

    // Left-aligned text keeps its natural size and starts at the box's left edge.
    auto* label = dynamic_cast<Text*>(image->getChildByName("Label_1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    // The box is 280 wide and centred on x 150, so its left edge is 150 - 140 = 10.
    EXPECT_NEAR(label->getBoundingBox().minX(), 10, 0.5);
    EXPECT_LT(label->getContentSize().width, 280);

    auto* button = dynamic_cast<Button*>(top->getChildByName("Button_1"));
    EXPECT_EQ(button->getContentSize(), (Size{160, 64}));
    EXPECT_EQ(button->getTitleText(), "OK");
    // The layout gives the button no touch attribute, as with Image_1, yet a button starts out
    // enabled.
    EXPECT_TRUE(button->isTouchEnabled());

    auto* list = dynamic_cast<ListView*>(top->getChildByName("ListView_1"));
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(1), list->getChildByName("Panel_2"));
    // The rows need only 100 + 8 + 60 = 168, so the inner height stays at the view's 300.
    EXPECT_EQ(list->getInnerContainerSize().height, 300);

    auto* scroll = dynamic_cast<ScrollView*>(top->getChildByName("ScrollView_1"));
    EXPECT_EQ(scroll->getInnerContainerSize().height, 300);
    // The inner area is 300 high in a view of 100. Showing its top shifts the content down by 200,
    // so the child placed at 290 reads 90.
    EXPECT_FLOAT_EQ(scroll->getChildByName("top")->getPositionY(), 90) << "starts scrolled to the top";

    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(top->getChildByName("bar"))->getPercent(), 40);
    auto* field = dynamic_cast<TextField*>(top->getChildByName("field"));
    EXPECT_EQ(field->getMaxLength(), 15u);
    EXPECT_TRUE(field->isPasswordEnabled());

    // A deep copy keeps names, visibility and the list's items.
    Ptr<Node> copy = cloneTree(root.get());
    // Looking names up again from the copy's root proves that the children were copied along with
    // their parents.
    auto* copyTop = copy->getChildByName("0");
    ASSERT_NE(copyTop, nullptr);
    EXPECT_FALSE(copyTop->getChildByName("Image_1")->getChildByName("Image_2")->isVisible());
    EXPECT_EQ(dynamic_cast<ListView*>(copyTop->getChildByName("ListView_1"))->getItemCount(), 2u);
    EXPECT_EQ(copyTop->getChildrenCount(), top->getChildrenCount());
}

TEST_F(LayoutLoaderTest, MissingOrBrokenFilesGiveNull) {
    std::string dir = (std::filesystem::temp_directory_path() / "kv-layout-test").string();
    std::filesystem::create_directories(dir + "/ccsRes");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before anything is loaded.
    std::ofstream(dir + "/ccsRes/ok.csb") << Layout;
    std::ofstream(dir + "/ccsRes/broken.json") << "<layout><node";
    // The loads below use paths relative to dir, so this has to come before them.
    FileUtils::getInstance()->reset(dir);
    EXPECT_TRUE(LayoutLoader::load("ccsRes/ok.csb"));
    EXPECT_FALSE(LayoutLoader::load("ccsRes/broken.json"));
    EXPECT_FALSE(LayoutLoader::load("ccsRes/none.csb"));
    // This is well-formed XML, so it is the root element that gets it refused, unlike broken.json,
    // which stops inside a tag.
    EXPECT_FALSE(LayoutLoader::loadFromText("<plist/>", "plist"));
    std::filesystem::remove_all(dir);
}

} // namespace
