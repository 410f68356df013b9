// A backpack of 500 pieces: the page shows its first five rows in the frame it opens and one more cell
// each frame after, binding a row only when the fill reaches it, and a drag through the list meanwhile
// neither stops the fill nor shows a cell twice.
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "engine/ui/ListView.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/items/pack/BackPackWnd.h"
#include "features/items/pack/PackWndMgr.h"
#include "support/ClientFixture.h"
#include "support/StarterTables.h"

namespace {

class BackpackFill : public ClientFixture {
protected:
    BackpackFill() : ClientFixture("pack") {}
    void SetUp() override {
        ClientFixture::SetUp();
        ASSERT_TRUE(startertables::load());
        HomeLayerOpenStateMgr::getInstance()->addBuidInfo("Button_4_fangDa", "", "1", true); // the storehouse
    }
    void TearDown() override {
        HomeLayerOpenStateMgr::destroy();
        backPack().cleanup();
        startertables::unload();
        ClientFixture::TearDown();
    }
};

} // namespace

TEST_F(BackpackFill, FiveHundredPiecesShowFiveRowsAtOnceThenOneCellAFrameWhileTheListIsDragged) {
    constexpr int kPieces = 500;
    for (int uid = 1; uid <= kPieces; ++uid) {
        GoodsMsg piece;
        piece.set_uid(uid);
        piece.set_id(uid % 2 ? "zb_tieJian" : "zb_buYi");
        piece.set_num(1);
        piece.set_gdstype(1);
        backPack().addItem(piece);
    }
    ASSERT_TRUE(PackWndMgr::openInRunningScene());
    runtime->step(2);
    BackPackWnd* pack = PackWndMgr::peekInstance()->backPackWnd();
    ASSERT_NE(pack, nullptr);

    pack->loadGoodsInfos(PackEquipment);
    EXPECT_EQ(pack->rows(), kPieces / BackPackWnd::kCellsPerRow);
    EXPECT_EQ(pack->cellsShown(), BackPackWnd::kCellsAtOnce);
    EXPECT_EQ(pack->cellsBound(), BackPackWnd::kCellsAtOnce);
    runtime->step(1);
    EXPECT_EQ(pack->cellsShown(), BackPackWnd::kCellsAtOnce + 1);
    EXPECT_EQ(pack->cellsBound(), BackPackWnd::kCellsAtOnce + BackPackWnd::kCellsPerRow);

    // The player drags the list up while the fill goes on: still one cell a frame.
    auto* list = dynamic_cast<eng::ListView*>(pack->getRoot()->findDescendant("ListView_1"));
    ASSERT_NE(list, nullptr);
    const auto size = list->getContentSize();
    eng::Vec2 finger = list->convertToWorldSpace({size.width / 2, size.height / 4});
    const float startY = list->getInnerContainerPosition().y;
    runtime->touchDown(finger);
    for (int frame = 0; frame < 30; ++frame) {
        const int before = pack->cellsShown();
        finger.y += 15;
        runtime->touchMove(finger);
        runtime->step(1);
        EXPECT_EQ(pack->cellsShown(), before + 1) << "frame " << frame;
    }
    runtime->touchUp(finger);
    EXPECT_NE(list->getInnerContainerPosition().y, startY) << "the drag moved the list";
    runtime->step(kPieces);
    EXPECT_EQ(pack->cellsShown(), kPieces);
    EXPECT_EQ(pack->cellsBound(), kPieces);
}
