#pragma once
// A plain field and HUD for tests that fight real battles while no presentation is installed: enough for
// the flows, the turn managers and the trees.

#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/BattleWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <utility>

class StandInGround : public eng::Layer, public BattleGroundView {
public:
    explicit StandInGround(std::string picture = {}) : _picture(std::move(picture)) {}
    bool init() override {
        if (!eng::Layer::init()) return false;
        setContentSize({1080, 1920});
        // The stage's field picture, when it has one, so that a screenshot shows the stage as laid out.
        if (eng::Ptr<eng::Sprite> field =
                _picture.empty() ? nullptr : eng::Sprite::create(_picture + ".jpg")) {
            setContentSize(field->getContentSize());
            field->setPosition({getContentSize().width / 2, getContentSize().height / 2});
            addChild(field, -1);
        }
        scheduleUpdate();
        return true;
    }
    // The walls round the field, made once the battle's world stands.
    void onEnter() override {
        eng::Layer::onEnter();
        BattleWorld* world = BattleWorld::getInstance();
        if (!world || _walls) return;
        b2BodyDef def;
        _walls = world->getWorld()->CreateBody(&def);
        const float w = getContentSize().width / kPointsPerMetre,
                    h = getContentSize().height / kPointsPerMetre;
        const b2Vec2 corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int i = 0; i < 4; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
            b2FixtureDef fixture;
            fixture.shape = &edge;
            fixture.restitution = 0.6f;
            fixture.filter.categoryBits = kFixtureOutline;
            _walls->CreateFixture(&fixture);
        }
    }
    // The field's frame: the controllers, then one physics step.
    void update(float dt) override {
        if (ElementsControlerManager* controls = ElementsControlerManager::getInstance())
            controls->update(dt);
        if (BattleWorld* world = BattleWorld::getInstance()) world->update(dt);
    }
    eng::Node* groundNode() override { return this; }
    eng::Vec2 convertToViewPort(const eng::Vec2& p) const override { return p; }

private:
    std::string _picture;
    b2Body* _walls = nullptr; // the world ends it with the battle
};

class StandInHud : public eng::Layer, public BattleHudView {
public:
    eng::Node* hudNode() override { return this; }
    void setKeyEnable(bool) override {}
    void startAction() override {}
    void stopAction() override {}
    void setTotalTime(int) override {}
    void enableEnergy(bool) override {}
    void increaseSelfAnger() override {}
    void initChatPlayer(const BattlePlayerDef&) override {}
    void setNoWatch(bool) override {}
    bool getIsSwitchPendulum() const override { return false; }
    AimControlView* aimControl() override { return nullptr; }
    void enableTouchListener(bool on) override { fieldTouches = on; }
    bool fieldTouches = true;
};

// Installs the stand-ins where the game has no field or HUD of its own.
inline void installFieldStandIns() {
    if (!battleParts().makeGround)
        battleParts().makeGround = [](const BattleBackGroundDef& bg) -> eng::Ptr<eng::Node> {
            return eng::createNode<StandInGround>(bg.name);
        };
    if (!battleParts().makeHud)
        battleParts().makeHud = [](BattleType) -> eng::Ptr<eng::Node> {
            return eng::createNode<StandInHud>();
        };
}
