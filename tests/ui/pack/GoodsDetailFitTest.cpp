// The item dialog is as tall as what the item shows: a prop that has no use here is a short sheet of
// its head and description, one with a use adds the lacquer board under its button, equipment its
// attribute rows and suit. Whatever it holds, its blocks stand one under the other inside the paper,
// and the same window shown again for another item fits that one.
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "engine/ui/Text.h"
#include "features/items/pack/GoodsDetailWnd.h"
#include "support/ClientFixture.h"
#include "support/StarterTables.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Item {
    const char* id;
    int type;
    bool board; // the lacquer board under the description shows
    int extras; // equipment: attributes beside the main one
};

// A sweep token (used only on a won stage), a purse (counted use), a sword (its main attribute
// alone), a helmet (one more) and a spear (four more, on two lines).
constexpr Item kItems[] = {
    {"dj_saoDang", 2, false, 0}, {"dj_qianDaiS", 2, true, 0},           {"zb_tieJian", 1, true, 0},
    {"zb_tieKui", 1, true, 1},   {"zb_poJunQiang_JiuYuan", 1, true, 4},
};

class GoodsDetailFit : public ClientFixture {
protected:
    GoodsDetailFit() : ClientFixture("pack") {}
    void SetUp() override {
        ClientFixture::SetUp();
        ASSERT_TRUE(startertables::load());
        int uid = 0;
        for (const Item& item : kItems) {
            GoodsMsg goods;
            goods.set_uid(++uid);
            goods.set_id(item.id);
            goods.set_num(3);
            goods.set_gdstype(item.type);
            if (item.type == 1) {
                GoodsMsg_EquipInfoMsg* equip = goods.mutable_equipinfo();
                equip->set__equiptype(3);
                equip->set__mainpro(2); // attack
                equip->set__mainvalues(40);
                const auto extras = {
                    &GoodsMsg_EquipInfoMsg::set__pro_addef, &GoodsMsg_EquipInfoMsg::set__pro_speed,
                    &GoodsMsg_EquipInfoMsg::set__pro_parry, &GoodsMsg_EquipInfoMsg::set__pro_dodge};
                int n = 0;
                for (auto set : extras)
                    if (n++ < item.extras) (equip->*set)(5);
            }
            backPack().addItem(goods);
        }
    }
    void TearDown() override {
        backPack().cleanup();
        startertables::unload();
        ClientFixture::TearDown();
    }

    static eng::Rect worldBox(const eng::Node& node) {
        const eng::Size size = node.getContentSize();
        const eng::Vec2 low = node.convertToWorldSpace({0, 0});
        const eng::Vec2 high = node.convertToWorldSpace({size.width, size.height});
        return {low, eng::Size{high.x - low.x, high.y - low.y}};
    }
    static bool shown(const eng::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
};

} // namespace

TEST_F(GoodsDetailFit, TheDialogHoldsWhatTheItemShowsOneBlockUnderTheOtherAndNoMore) {
    eng::Ptr<GoodsDetailWnd> wnd = GoodsDetailWnd::create();
    ASSERT_TRUE(wnd);
    scene()->addChild(wnd, 10);
    eng::Node* root = wnd->getRoot();
    eng::Node* paper = root->findDescendant("Image_0");
    ASSERT_NE(paper, nullptr);

    std::vector<float> heights;
    // Each item twice, the second time after the tallest: the window is shown again for another item.
    for (int round = 0; round < 2; ++round) {
        for (int uid = 1; uid <= static_cast<int>(std::size(kItems)); ++uid) {
            const Item& item = kItems[uid - 1];
            SCOPED_TRACE(std::string(item.id) + (round ? " again" : ""));
            wnd->setGoodsUid(uid);
            wnd->setVisible(true);
            runtime->step(20);
            const float height = wnd->dialogHeight();
            if (round == 0)
                heights.push_back(height);
            else
                EXPECT_FLOAT_EQ(height, heights[uid - 1]);

            eng::Node* board = paper->findDescendant("Image_board");
            EXPECT_EQ(shown(board), item.board);

            // The blocks, top to bottom: the head's picture, the description, the rows and suit shown,
            // the board. Each stands wholly below the one before, and all inside the paper.
            std::vector<std::pair<std::string, eng::Rect>> blocks;
            for (const char* name : {"Image_2", "Image_5"})
                blocks.emplace_back(name, worldBox(*paper->findDescendant(name)));
            // The attribute rows shown, two to a line, as one block.
            std::optional<eng::Rect> rows;
            for (const auto& child : paper->findDescendant("Panel_22")->getChildren()) {
                const auto* row = dynamic_cast<const eng::Text*>(child.get());
                if (row && shown(row) && !row->getString().empty())
                    rows = rows ? rows->united(worldBox(*row)) : worldBox(*row);
            }
            EXPECT_EQ(rows.has_value(), item.type == 1);
            if (rows) blocks.emplace_back("rows", *rows);
            if (eng::Node* suit = paper->findDescendant("Image_0_1"); shown(suit))
                blocks.emplace_back("suit", worldBox(*suit));
            if (shown(board)) blocks.emplace_back("board", worldBox(*board));
            const eng::Rect sheet = worldBox(*paper);
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                const auto& [name, box] = blocks[i];
                EXPECT_GE(box.minY(), sheet.minY() + 20) << name << " inside the paper";
                EXPECT_LE(box.maxY(), sheet.maxY()) << name << " inside the paper";
                if (i == 0) continue;
                const float gap = blocks[i - 1].second.minY() - box.maxY();
                EXPECT_GT(gap, 0) << name << " under " << blocks[i - 1].first;
                EXPECT_LT(gap, 40) << "no empty paper between " << blocks[i - 1].first << " and " << name;
            }
            // The description's text stands in its inset.
            const eng::Rect inset = worldBox(*paper->findDescendant("Image_5"));
            const eng::Rect text = worldBox(*paper->findDescendant("Label_5_1"));
            EXPECT_GE(text.minY(), inset.minY());
            EXPECT_LE(text.maxY(), inset.maxY());
            // Nothing but the board and the paper's margin under the last block.
            const float under = (blocks.back().second.minY() - sheet.minY());
            EXPECT_LE(under, item.board ? 70.f : 60.f);
        }
    }
    // A sweep token is a short sheet; the spear's rows make its the tallest.
    EXPECT_LT(heights[0], 400);
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), heights.back());
}
