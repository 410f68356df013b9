// The server list on the real game, headless: each cell shows its server's state, a new server with the
// NEW light, a closed one with its mark and no touch, a state the client does not know as laid out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/login/ServerConfig.h"
#include "core/login/ui/ServerSelect.h"
#include "core/login/ui/UserLogin.h"
#include "desktop/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "support/NodeSearch.h"
#include "ui/UICommonInterface.h"

namespace fs = std::filesystem;

namespace {

// All records share one address and port, so the cells can differ just by index, name and state.
ServerInfo server(int index, const char* name, int state) {
    ServerInfo info;
    info.index = index;
    info.name = name;
    info.ip = "127.0.0.1";
    info.port = 9;
    info.state = state;
    return info;
}

TEST(ServerList, EachCellShowsItsServersState) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kv-server-list-" + std::to_string(getpid()));
    // Process ids come round again, so a folder left by an earlier run is cleared before the
    // runtime writes its data there.
    fs::remove_all(dir);
    desktop::RuntimeOptions options;
    const char* assets = std::getenv("KV_ASSET_DIR");
    options.contentDir = assets ? assets : "assets";
    options.dataDir = (dir / "data").string();
    options.headless = true; // no account: the login scene waits for the platform
    std::string error;
    auto rt = desktop::Runtime::create(options, &error);
    ASSERT_TRUE(rt) << error;
    UserLogin* login = nullptr;
    // The login scene takes some frames to appear. The loop stops at the first frame that has it,
    // and gives up after 40, which the assertion below reports.
    for (int i = 0; i < 40 && !login; ++i) {
        rt->step(1);
        login = findKind<UserLogin>(rt->scene());
    }
    ASSERT_NE(login, nullptr);

    // The order matters: record i is checked against expected[i] below, so "Chengdu", third here,
    // must match the third row.
    std::vector<ServerInfo> servers = {server(1, "Luoyang", ServerInfo::New),
                                       server(2, "Xuchang", ServerInfo::Normal),
                                       server(3, "Chengdu", ServerInfo::Closed), server(4, "Jianye", 7)};
    // The records are saved before the selection opens, because its cells are expected to carry
    // exactly these four indices.
    ServerConfig::getInstance()->saveServerInfos(servers);
    login->onSelectServer();
    rt->step(60); // the cells slide in
    auto* list = findKind<ServerSelect>(rt->scene());
    ASSERT_NE(list, nullptr);
    // The picture is taken ahead of the state checks, so it exists even when one of them fails.
    if (const char* gallery = std::getenv("KV_GALLERY"))
        rt->screenshot((fs::path(gallery) / "server-states.png").string());

    ASSERT_EQ(list->cellIndices(), (std::vector<int>{1, 2, 3, 4}));
    auto* view = dynamic_cast<eng::ListView*>(list->findDescendant("ListView_1"));
    ASSERT_NE(view, nullptr);
    // The loop below reaches items 0 to 3 by position, so a wrong count has to end the test here.
    ASSERT_EQ(view->getItems().size(), 4u);
    // Gives null when the named node is missing or not a button, which the loop asserts before
    // using it.
    const auto cell = [&](std::size_t i) {
        return dynamic_cast<eng::Button*>(view->getItems().at(i)->findDescendant("Button_2"));
    };
    const struct {
        bool shine, fresh, light, closed, touchable;
    } expected[] = {
        {true, true, true, false, true},    // new
        {false, false, false, false, true}, // normal
        {false, false, false, true, false}, // closed
        {false, false, false, false, true}, // unknown: as laid out
    };
    for (std::size_t i = 0; i < 4; ++i) {
        eng::Button* button = cell(i);
        ASSERT_NE(button, nullptr);
        const eng::Node* fresh = button->findDescendant("Image_5");
        EXPECT_EQ(button->findDescendant("Image_6")->isVisible(), expected[i].shine) << i;
        EXPECT_EQ(fresh->isVisible(), expected[i].fresh) << i;
        // The light counts by being there at all under Image_5, not by its visibility, unlike the
        // other marks.
        EXPECT_EQ(fresh->findDescendant(UICommonInterface::kNewMarkName) != nullptr, expected[i].light) << i;
        EXPECT_EQ(button->findDescendant("Image_4")->isVisible(), expected[i].closed) << i;
        EXPECT_EQ(button->isTouchEnabled(), expected[i].touchable) << i;
    }
    // The runtime goes first, since its data folder lies inside the directory removed next.
    rt.reset();
    fs::remove_all(dir);
}

} // namespace
