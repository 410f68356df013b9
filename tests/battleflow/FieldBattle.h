#pragma once
// A battle on the field in the real client: the battle's parts are kept and given back afterwards, the
// field's stand-ins are installed, and endBattle() checks that nothing of the battle is left.
#include "ClientFixture.h"
#include "support/FieldStandIns.h"

#include "battle/core/BattleParts.h"
#include "battle/flow/Battle.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class FieldBattleTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        _saved = battleParts();
        installFieldStandIns();
    }
    // The battle's scene goes; a few frames later no battle is left.
    void endBattle() {
        eng::Director::get().replaceScene(eng::Scene::create());
        runtime->step(3);
        EXPECT_EQ(Battle::getInstance(), nullptr);
    }
    void TearDown() override {
        battleParts() = _saved;
        ClientTest::TearDown();
    }

private:
    BattleParts _saved;
};
