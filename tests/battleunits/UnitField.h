/*
 * Sets up one battle per test and lets the test step it by hand. SetUp starts the headless runtime
 * and writes the hero's outline, build creates the battle singletons, the layer and the scene's
 * elements, and TearDown takes them apart again. Runtime frames reach the layer's update, which
 * moves the world and then the unit controls. The static accessors go through the singletons, so
 * they are usable only after build and before TearDown.
 */
#pragma once
// A field of the real-time battle on the real client, headless: the battle's world, uids, event bus and
// controllers, the player's hero and the field units of a scene, stepped frame by frame. The units are
// built, drawn and driven as in a battle; the turns are left out, so each test decides what happens.
#include "support/SourceTree.h"
#include <gtest/gtest.h>

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/PlayersManager.h"
#include "battle/units/UnitControls.h"
#include "battle/units/UnitsManager.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "desktop/Runtime.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

// The field's layer: it holds the bodies and steps the world and the units every frame.
class TestField : public eng::Layer, public BattleGroundView {
public:
    // The layer is its own ground and the conversion below returns its input, so a position in a
    // scene's XML can be compared directly with a body's position.
    eng::Node* groundNode() override { return this; }
    eng::Vec2 convertToViewPort(const eng::Vec2& p) const override { return p; }
    void update(float dt) override {
        eng::Layer::update(dt);
        // The world steps before the units, so their controls work on this frame's physics. The
        // singletons live and die apart from the layer, hence the lookup and null check on each
        // frame.
        if (BattleWorld* world = BattleWorld::getInstance()) world->update(dt);
        if (auto* m = ElementsControlerManager::getInstance())
            if (ControlGroup* units = m->getUnitControlManager()) units->update(dt);
    }
};

class UnitField : public ::testing::Test {
protected:
    // build never passes this number in: the battle hands out uids itself, and agent() finds the
    // hero only if he received this one.
    static constexpr int kSelf = 1001;

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory;
        // the removal below clears what an aborted run with the same id left behind.
        dataDir = std::filesystem::temp_directory_path() / ("kv-battleunits-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir / "shapes");
        desktop::RuntimeOptions options;
        options.contentDir = std::getenv("KV_ASSET_DIR");
        options.dataDir = (dataDir / "data").string();
        std::string error;
        runtime = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(runtime) << error;
        runtime->step(2);
        ASSERT_NE(eng::Director::get().getRunningScene(), nullptr);
        // The hero's outline: a box of his figure's size with his weapon's reach around it.
        std::ofstream(dataDir / "shapes" / "guanYu1.plist") << kHeroShape;
        // The temporary stream above closes at the end of its statement, so the outline is
        // complete on disk before the directory becomes searchable.
        eng::FileUtils::getInstance()->addSearchPath((dataDir / "shapes").string(), true);
        unitparts::install();
    }

    // Builds the battle around the scene's units, with the player's hero at `hero` and, when given, one
    // capturable enemy.
    void build(const std::string& unitsXml, eng::Vec2 hero = {360, 500},
               std::optional<eng::Vec2> enemy = {}) {
        // A scene of its own, so that the login road's scenes do not cover the field.
        eng::Ptr<eng::Scene> battleScene = eng::Scene::create();
        eng::Director::get().replaceScene(battleScene);
        // The frames let the scene switch take effect; the check after them keeps the field from
        // being added to a different scene.
        runtime->step(2);
        ASSERT_EQ(eng::Director::get().getRunningScene(), battleScene.get());
        BattleNotification::getInstance();
        BattleWorld::create();
        ElementsUidMaker::create();
        ASSERT_NE(ElementsControlerManager::create(BattleType::Pve), nullptr);
        field = eng::createNode<TestField>();
        field->setContentSize({720, 1280});
        eng::Ptr<eng::Sprite> ground = eng::Sprite::create("page/bg_day.png");
        if (ground) {
            ground->setPosition({360, 640});
            field->addChild(ground, -1);
        }
        eng::Director::get().getRunningScene()->addChild(field, 100);
        field->scheduleUpdate();

        tinyxml2::XMLDocument doc;
        // XML allows one root, so the wrapper lets a test simply join several unit strings.
        ASSERT_EQ(doc.Parse(("<units>" + unitsXml + "</units>").c_str()), tinyxml2::XML_SUCCESS);
        for (auto* e = doc.RootElement()->FirstChildElement("unit"); e; e = e->NextSiblingElement("unit")) {
            std::shared_ptr<UnitDef> unit = UnitDef::buildWithXmlElem(*e);
            ASSERT_TRUE(unit);
            // Order matters: tests expect uids from 6001 upwards in the order of the XML, so a
            // turret written after a bomber is 6002.
            scene.units.push_back(unit);
        }
        BattlePlayerDef self;
        self.team = TeamSelf;
        self.x = hero.x;
        self.y = hero.y;
        self.hero.id = "guanYu";
        // Id and shape together match the outline's name, guanYu1.
        self.hero.shape = 1;
        self.hero.star = 1;
        self.hero.level = 10;
        scene.players.push_back(self);
        if (enemy) {
            // The enemy is a copy of the player's hero, so only team and place tell them apart.
            BattlePlayerDef foe = self;
            foe.team = TeamCapturable;
            foe.x = enemy->x;
            foe.y = enemy->y;
            foe.hero.id = "guanYu";
            scene.players.push_back(foe);
        }
        // The elements are made from the scene here, so its units and players must be filled in
        // before this call.
        ASSERT_NE(ElementsManager::createWithSceneDef(scene, BattleType::Pve), nullptr);
        players()->addToBackGround();
        players()->addToControlManager();
        ASSERT_NE(users()->getSelf(), nullptr);
        // With 1000 blood a share is easy to read: a loss of 20 percent leaves 800. The agent and
        // the controller each hold a maximum, so both are set.
        agent()->bloodMax = agent()->blood = 1000;
        users()->getSelf()->setAttribute(AttrXueMax, common::Value::ofReal(1000));
        strength(0);
        // Units start last, when the hero they aim at and chase is already in place.
        units()->start();
        UnitsBuilderManager::getInstance()->startAction();
    }

    // Teardown runs against the order of build: elements first, then their controllers and the
    // layer, then the world and uids, and the event bus last. The runtime outlives them all, and
    // its data directory goes after it.
    void TearDown() override {
        ElementsManager::destroy();
        ElementsControlerManager::destroy();
        // The layer is null when SetUp stopped at an assertion, since gtest still calls TearDown
        // then.
        if (field) field->removeFromParent();
        field.reset();
        BattleWorld::destroy();
        ElementsUidMaker::destroy();
        BattleNotification::destory();
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }

    // The hero's attack value, which a strike takes from a unit.
    static void strength(float gong) {
        // The maximum goes in first, to leave room for the value. With strength(20) a strike takes
        // a bomber from 30 blood to 10.
        users()->getSelf()->setAttribute(AttrGongMax, common::Value::ofReal(1000));
        users()->getSelf()->setAttribute(AttrGong, common::Value::ofReal(gong));
    }
    static UserControlerManager* users() {
        return ElementsControlerManager::getInstance()->getUserControlManager();
    }
    static PlayersManager* players() { return ElementsManager::getInstance()->getPlayersManager(); }
    static UnitControlManager* units() {
        return dynamic_cast<UnitControlManager*>(
            ElementsControlerManager::getInstance()->getUnitControlManager());
    }
    static int enemyUid() { return TeamCapturable; } // the first of the team
    // Blood is read from this agent of the round rules, while strength is set on the hero's
    // controller.
    static cscommon::HeroAgent* agent() { return users()->getRoundMgr()->getHero(kSelf); }
    // Null means either that no unit has this uid or that it is of another type, so a non-null
    // result proves both.
    template <class T> static T* control(int uid) { return dynamic_cast<T*>(units()->getUnitControler(uid)); }
    static HeroRigidBody* selfBody() { return players()->getSelfRigid(); }

    void frames(int n) { runtime->step(n); }
    // The field runs at 40 frames a second, and a fraction of a frame is dropped: 1.5 seconds are
    // 60 frames.
    void seconds(float s) { runtime->step(static_cast<int>(s * 40)); }
    // Pictures go beside the assets rather than into dataDir, which TearDown deletes.
    static std::string gallery() {
        const std::string dir = std::string(testsupport::assetDir()) + "/../gallery";
        std::filesystem::create_directories(dir);
        return dir;
    }
    void shot(const std::string& name) {
        EXPECT_TRUE(runtime->screenshot(gallery() + "/battleunits." + name + ".png"));
    }

    // Both fixtures are the same box, 100 wide and 140 high around the centre. The first is solid;
    // the second is a sensor, which reports contacts without pushing. The mask 65535 has all 16
    // bits set, so neither filters out a category.
    static constexpr const char* kHeroShape = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>bodies</key><dict><key>guanYu1</key><dict>
<key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array>
<dict><key>density</key><real>1</real><key>friction</key><real>0.3</real><key>restitution</key><real>0.3</real>
<key>filter_categoryBits</key><integer>512</integer><key>filter_maskBits</key><integer>65535</integer>
<key>filter_groupIndex</key><integer>0</integer><key>isSensor</key><integer>0</integer>
<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>
<string>{-50,-70}</string><string>{50,-70}</string><string>{50,70}</string><string>{-50,70}</string></array></array></dict>
<dict><key>density</key><real>1</real><key>friction</key><real>0</real><key>restitution</key><real>0</real>
<key>filter_categoryBits</key><integer>2</integer><key>filter_maskBits</key><integer>65535</integer>
<key>filter_groupIndex</key><integer>0</integer><key>isSensor</key><integer>1</integer>
<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>
<string>{-50,-70}</string><string>{50,-70}</string><string>{50,70}</string><string>{-50,70}</string></array></array></dict>
</array></dict></dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>32</real></dict></dict></plist>
)";

    std::filesystem::path dataDir;
    std::unique_ptr<desktop::Runtime> runtime;
    eng::Ptr<TestField> field;
    // gtest builds a new fixture object for each test, so the scene starts empty and build can
    // simply append.
    BattleSceneDef scene;
};
