/*
 * Fills a world kept on disk with lords through populate and checks what they are made of, how
 * they stay apart from registered players, and that they outlast a restart. Every test starts from
 * an empty data folder; open builds the world over it, loads the stored accounts and registers the
 * features. Destroying the world and calling open again stands for a restart, since the folder
 * stays in place between the two. The content comes from the real asset folder, so the checks ask
 * for minimums and consistency instead of exact lords.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/AssetFolders.h"
#include "cscommon/table/ContentFiles.h"
#include "sandbox/Lords.h"
#include "sandbox/Records.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"

namespace fs = std::filesystem;

namespace {

// A world over the game's own baked content, as the sandbox runs it.
class Lords : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's data, and the
        // removal below clears what an earlier run with the same name left behind.
        root = fs::temp_directory_path() / ("kv-lords-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        open();
    }
    void TearDown() override {
        // The world goes first, so that nothing still works in the folder while it is deleted.
        world.reset();
        fs::remove_all(root);
    }
    void open() {
        // An unset or empty variable falls back to the assets folder beside the binary's own
        // folder: a test at /build/bin/tests reads /build/assets. The link in /proc makes this
        // part work on Linux alone.
        const char* assets = std::getenv("KV_ASSET_DIR");
        const fs::path dir = assets && *assets
                                 ? fs::path(assets)
                                 : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
        auto content = std::make_shared<cscommon::FolderFiles>(dir, cscommon::assetFolders());
        world = std::make_unique<sandbox::World>(root / "data", content);
        // Must come before populate, which after a restart has to find the lords already there to
        // return 0.
        world->accounts().load();
        sandbox::registerAllFeatures(world->registry());
    }

    fs::path root;
    std::unique_ptr<sandbox::World> world;
};

TEST_F(Lords, AreMadeOnceWithTheirTeamsAndTraitsAndKeptAcrossStarts) {
    const int made = sandbox::lords::populate(*world);
    ASSERT_GE(made, 8);
    EXPECT_EQ(sandbox::lords::populate(*world), 0); // nothing twice

    const auto lords = sandbox::lords::all(*world);
    ASSERT_EQ(static_cast<int>(lords.size()), made);
    int leaders = 0;
    for (const sandbox::Account* lord : lords) {
        EXPECT_TRUE(sandbox::lords::isLord(*lord));
        EXPECT_TRUE(lord->hasRole);
        EXPECT_FALSE(lord->role.name.empty());
        EXPECT_TRUE(lord->passwordHash.empty()); // nobody logs in as a lord
        ASSERT_FALSE(lord->heroes.empty()) << lord->role.name;
        // The key in the map and the uid inside the record are stored separately and have to
        // agree.
        for (const auto& [uid, bytes] : lord->heroes) {
            const auto hero = sandbox::decodeRecord<HeroMsg>(bytes);
            EXPECT_FALSE(hero.id().empty());
            EXPECT_EQ(hero.uid(), uid);
        }
        const auto traits = sandbox::lords::traitsOf(*lord);
        EXPECT_FALSE(traits.key.empty());
        if (traits.office == sandbox::lords::Office::Leader) ++leaders;
        // An office belongs to a guild, so a lord without one must hold none.
        if (traits.guild.empty()) {
            EXPECT_EQ(traits.office, sandbox::lords::Office::None);
        }
    }
    EXPECT_GE(leaders, 1); // a player finds at least one guild to apply to
    EXPECT_FALSE(sandbox::lords::where(*world, [](const sandbox::Account&, const auto& t) {
                     return t.acceptsFriends;
                 }).empty());

    // A player who registers now is counted below the lords, and so after a restart.
    ASSERT_EQ(world->accounts().registerAccount("player1", "secret12"), sandbox::RegisterResult::Created);
    // Player ids lie below kFirstLordId, which keeps the two ranges from running into each other.
    const int playerId = world->accounts().findByUser("player1")->id;
    EXPECT_FALSE(sandbox::lords::isLord(*world->accounts().findByUser("player1")));
    EXPECT_LT(playerId, sandbox::AccountStore::kFirstLordId);

    sandbox::Account* first = lords.front();
    first->role.level = 40; // something that happened to him since
    world->accounts().save(*first);
    // Copied before the reset, because first points into the world that is about to be destroyed.
    const int firstId = first->id;
    world.reset();
    open();
    EXPECT_EQ(sandbox::lords::populate(*world), 0);
    EXPECT_EQ(world->accounts().findById(firstId)->role.level, 40);
    ASSERT_EQ(world->accounts().registerAccount("player2", "secret12"), sandbox::RegisterResult::Created);
    // The next player gets the next number, so the far higher ids of the loaded lords have not
    // pushed the players' counter up.
    EXPECT_EQ(world->accounts().findByUser("player2")->id, playerId + 1);
}

TEST_F(Lords, APlayerIsNoLordAndALordCannotLogIn) {
    ASSERT_EQ(world->accounts().registerAccount("player1", "secret12"), sandbox::RegisterResult::Created);
    // A player has no traits, and the empty key is how that shows.
    EXPECT_EQ(sandbox::lords::traitsOf(*world->accounts().findByUser("player1")).key, "");
    sandbox::lords::populate(*world);
    const sandbox::Account* lord = sandbox::lords::all(*world).front();
    // The lord's stored hash is empty, and an empty password must still not match it.
    EXPECT_EQ(world->accounts().checkPassword(lord->user, ""), nullptr);
    EXPECT_EQ(world->accounts().createLord(lord->id, "lord.other"), nullptr); // the id is taken
}

} // namespace
