// The login road of the player model against the real sandbox: the role, then the hero load, then the paged
// goods load, each frame carried between the client's handlers and the server as the network would.
#include "cscommon/table/AssetFolders.h"
#include "data/BootSteps.h"
#include "data/DataHooks.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/net/GoodsDataInteract.h"
#include "data/net/HeroDataInteract.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

#include <gtest/gtest.h>

#include <map>

using cscommon::MessageType;

namespace {

// Stands in for the network between the client's handlers and a running sandbox server. The
// handlers' requests are caught by the capture and reach the server just when relay carries them
// over.
class ModelLogin : public ::testing::Test {
protected:
    void SetUp() override {
        // World and player are built as members before this runs, so a failed start shows up here
        // and not as a puzzling model error later.
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(player.ok);
        cscommon::FolderFiles files(world.options.assetDir, cscommon::assetFolders());
        // Tables left by another test are dropped before the goods data is created from the real
        // assets.
        destroyBootTables();
        ASSERT_NE(GoodsBaseData::create(files), nullptr);
        setUserInfo(&user);
        dataHooks() = {};
        dataHooks().reconnectType = [this] { return reconnectType; };
        dataHooks().showNewHeroTip = [this](int uid) { ++tips; };
        ASSERT_NE(HeroDataInteract::create(), nullptr);
        ASSERT_NE(GoodsDataInteract::create(), nullptr);
        RoleMsg ask;
        ask.set_type(RoleMsg_Type_BASE_INFO);
        // The role is asked for directly and read into the model, so relay can start with the
        // heroes.
        user << player.ask<RoleMsg>(2, ask);
    }
    void TearDown() override {
        HeroDataInteract::destroy();
        GoodsDataInteract::destroy();
        GoodsBaseData::destroy();
        destroyBootTables();
        dataHooks() = {};
        setUserInfo(nullptr);
    }

    // Carries the client's frames to the server and the server's to the client until `done` holds or the
    // server stays quiet.
    template <typename Done> void relay(Done done) {
        // Taken before the hero request, so that request is forwarded too, while frames from an
        // earlier relay are not sent twice.
        size_t forwarded = net.sent.size();
        HeroDataInteract::getInstance()->sendGetHeroInfo();
        // The condition is tested before each read, so a finished load does not wait for another
        // frame. The limit of 500 keeps a load that never finishes from running for ever.
        for (int frames = 0; frames < 500 && !done(); ++frames) {
            for (; forwarded < net.sent.size(); ++forwarded)
                player.client.sendFrame(static_cast<int>(net.sent[forwarded].type),
                                        net.sent[forwarded].payload);
            auto frame = player.client.read(3000);
            // Silence ends the relay without a failure of its own; the caller's expectations have
            // to notice an unfinished load.
            if (!frame) break;
            // Handling a frame may make the client send more, which the next turn forwards before
            // reading again.
            net.deliverRaw(static_cast<MessageType>(frame->type), frame->payload);
        }
    }

    // Keyed by uid, so comparing two snapshots shows lost, added or doubled goods.
    std::map<int, int> counts() {
        std::map<int, int> all;
        for (GoodsInfo* g : user.backPack.getGoodsInfos())
            all[g->uid] = g->count;
        return all;
    }

    // Must stay ahead of the player, whose initialiser uses it; members are built in the order
    // they are declared.
    SandboxWorld world;
    SandboxPlayer player{world, "dataLogin", "Xuande"};
    UserInfo user;
    NetCapture net;
    int reconnectType = 0;
    int tips = 0;
};

} // namespace

TEST_F(ModelLogin, TheModelHoldsRoleHeroesGoodsOverSeveralPagesAndProgress) {
    EXPECT_EQ(user.id, player.roleId);
    EXPECT_EQ(user.name, "Xuande");
    EventCounter events({DataChange::LoginComplete, DataChange::LoginFailed});
    relay([&] { return user.getUserState() == cscommon::UserStateInGame; });
    ASSERT_EQ(events.count(DataChange::LoginComplete), 1);
    EXPECT_EQ(events.count(DataChange::LoginFailed), 0);

    EXPECT_GE(user.wuJiangManager.size(), 3u);
    const WuJiangInfo* guanYu = user.wuJiangManager.getWuJiangById(std::string_view("guanYu"));
    ASSERT_NE(guanYu, nullptr);
    EXPECT_EQ(guanYu->name, "Guan Yu"); // filled from the tables
    EXPECT_EQ(guanYu->grade, 5);
    int pages = 0;
    // Each page is fetched by its own request, so counting the goods requests gives the pages.
    for (const auto& f : net.sent)
        pages += f.type == MessageType::Goods;
    EXPECT_GE(pages, 2) << "the starter backpack fills more than one page";
    EXPECT_GT(user.backPack.size(), 20u);
    EXPECT_EQ(user.backPack.getGoodsAmount("hs_tongYong", cscommon::GoodsSoulStone), 15);
    EXPECT_EQ(user.backPack.getGoodsAmount("zb_buYi", cscommon::GoodsEquipment), 2);
    EXPECT_EQ(user.backPack.getGoodsAmount("dj_xuePing", cscommon::GoodsProp), 5);
    EXPECT_EQ(user.playerRecord.pveChapter, 1);
    EXPECT_EQ(user.playerRecord.pveMission, 1);
    EXPECT_EQ(tips, 0);

    // A re-sync after a lost connection loads everything again and changes no count.
    const auto before = counts();
    const size_t heroes = user.wuJiangManager.size();
    reconnectType = 2;
    EventCounter resync({DataChange::ReconnectRoleReloaded});
    // Waits for the reload event and not for the user state, which the first load already set to
    // in game.
    relay([&] { return resync.count(DataChange::ReconnectRoleReloaded) > 0; });
    EXPECT_EQ(resync.count(DataChange::ReconnectRoleReloaded), 1);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(user.wuJiangManager.size(), heroes);
    // The reload brings just heroes the model already had, so still no tip appears.
    EXPECT_EQ(tips, 0);
}
