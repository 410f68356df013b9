#pragma once
// A field of heroes on a real physics world, without the HUD: the core's turn flow, contacts and rules run
// as in a battle, frame by frame on virtual time.

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/BattleControl.h"
#include "core/MyUserDefault.h"
#include "core/WritablePath.h"
#include "cscommon/formula/FormulaManager.h"
#include "cscommon/table/AssetFolders.h"
#include "data/ClientContent.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace battletest {

inline std::string assetDir() {
    if (const char* set = std::getenv("KV_ASSET_DIR"); set && *set) return set;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string();
}

// A plain field layer standing in for the presentation's: bodies go on it, its size bounds them.
class TestGround : public eng::Layer, public BattleGroundView {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setContentSize({1440, 1440});
        return true;
    }
    eng::Node* groundNode() override { return this; }
    eng::Vec2 convertToViewPort(const eng::Vec2& p) const override { return p + getPosition(); }
};

// The flow base as PvE would drive it, counting what reaches it.
class CountingFlow : public BattleControl {
public:
    bool preEndBattle(BattleEndType type) override {
        ++ends;
        lastEnd = type;
        return true;
    }
    void step(float rounds) override { roundsSeen += rounds; }
    int ends = 0;
    BattleEndType lastEnd = BattleEndType::None;
    float roundsSeen = 0;
};

inline WuJiangInfo heroRecord(const std::string& id, int star, float blood, float attack) {
    WuJiangInfo h;
    h.id = id;
    h.star = star;
    h.shape = 1;
    h.level = 20;
    auto& d = h.attribute.data;
    d.gong = {attack, attack, 0};
    d.fang = {40, 40, 0};
    d.xue = {blood, blood, -1};
    d.minjie = {0, 0, 0};
    d.attackDamageBonus = {1, 10, 0};
    d.anger = {0, 100, 0};
    auto& r = h.attribute.rigid;
    r.power = {1000, 3000, 0};
    r.powerGain = {900, 3000, 0};
    r.li = {0, 10, 0};
    r.density = {1.0f, 10, 0.1f};
    r.restitution = {0.4f, 1, 0};
    r.linearDamping = {1.2f, 10, 0};
    r.angularDamping = {2, 10, 0};
    r.steering = {0.3f, 1, -1};
    return h;
}

inline BattlePlayerDef player(BattleTeamBelong team, const std::string& id, float x, float y,
                              float blood = 2000, float attack = 300) {
    BattlePlayerDef p;
    p.team = team;
    p.x = x;
    p.y = y;
    p.elementId = team == TeamSelf ? 7 : -1;
    p.hero = heroRecord(id, team == TeamCapturable ? -1 : 3, blood, attack);
    p.name = id;
    return p;
}

class FieldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        eng::FileUtils::getInstance()->reset(assetDir());
        for (const auto& folder : cscommon::assetFolders())
            if (!folder.empty()) eng::FileUtils::getInstance()->addSearchPath(folder);
        dataFolder = std::filesystem::temp_directory_path() / ("kv-rt-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataFolder);
        core::setWritablePath(dataFolder);
        MyUserDefault::destroyInstance();
        cscommon::FormulaManager::create(clientContent());
        ElementsUidMaker::create();
        BattleWorld::create()->setContactListener(RigidContactListener::create());
    }
    void TearDown() override {
        ElementsManager::destroy();
        ElementsControlerManager::destroy();
        flow.reset();
        scene.reset();
        ground.reset();
        eng::Director::get().reset();
        BattleWorld::destroy();
        BattleNotification::destory();
        ElementsUidMaker::destroy();
        cscommon::FormulaManager::destroy();
        // The settings written during the test go with their folder.
        MyUserDefault::destroyInstance();
        std::filesystem::remove_all(dataFolder);
    }
    std::filesystem::path dataFolder;
    // A ground in a running scene, for camera moves and timed completions.
    void withGround() {
        scene = eng::Scene::create();
        ground = eng::createNode<TestGround>();
        scene->addChild(ground);
        eng::Director::get().runWithScene(scene);
        eng::Director::get().runFrame(0.025f);
    }
    // Builds the heroes and their controllers, the first mover being the own hero.
    void build(std::vector<BattlePlayerDef> players) {
        def.players = std::move(players);
        def.background.name = "zc001";
        ASSERT_NE(ElementsManager::createWithSceneDef(def, BattleType::Pve), nullptr);
        ASSERT_NE(ElementsControlerManager::create(BattleType::Pve), nullptr);
        flow = std::make_unique<CountingFlow>();
        ASSERT_TRUE(flow->init());
        PlayersManager* heroes = ElementsManager::getInstance()->getPlayersManager();
        heroes->addToBackGround();
        heroes->addToControlManager();
        users()->initCurControler(TeamSelf);
    }
    UserControlerManager* users() { return ElementsControlerManager::getInstance()->getUserControlManager(); }
    Controller* hero(int uid) { return users()->getUserControler(uid); }
    b2Body* body(int uid) {
        Controller* c = hero(uid);
        return c && c->getRigidCtrl()->getRigid() ? c->getRigidCtrl()->getRigid()->getBody() : nullptr;
    }
    eng::Vec2 position(int uid) { return hero(uid)->getRigidCtrl()->getRigidPos(); }
    void frame() {
        if (scene) {
            eng::Director::get().runFrame(0.025f);
        }
        if (auto* m = ElementsControlerManager::getInstance()) m->update(0.025f);
        if (auto* w = BattleWorld::getInstance()) w->update(0.025f);
    }
    // Launches the current hero towards a field point, as the aiming control does, with an aim strength
    // in the control's units.
    void launchTowards(const eng::Vec2& target, float strength) {
        Controller* cur = users()->getCur();
        ASSERT_NE(cur, nullptr);
        const eng::Vec2 from = cur->getRigidCtrl()->getRigidPos();
        PowerInfo power{from, (target - from).normalized() * strength};
        BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &power);
    }
    // Frames until the turn passes from `uid`; the number of frames, or -1 when it never did.
    int framesUntilTurnLeaves(int uid, int limit = 40 * 20) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (!users()->getCur() || users()->getCur()->getHCtrl() != uid) return n;
        }
        return -1;
    }

    BattleSceneDef def;
    std::unique_ptr<CountingFlow> flow;
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<TestGround> ground;
};

} // namespace battletest
