#pragma once
// A real-time battle with this HUD and field, on the real client: two heroes, the core's turn flow and a
// flow that only counts, so that the presentation can be played and looked at.
#include "HudFixture.h"

#include "battle/BattleFixture.h"
#include "battle/flow/Battle.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/field/BattleGround.h"

class BattleHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        saved = battleParts();
        battleParts().makeFlow = [](BattleType, PveChapterType) -> std::unique_ptr<BattleControl> {
            return std::make_unique<battletest::CountingFlow>();
        };
        def.background.name = "zc001";
        def.timeCount = 90;
        def.players = {battletest::player(TeamSelf, "guanYu", 400, 500),
                       battletest::player(TeamCapturable, "caoCao1", 900, 800)};
    }
    void TearDown() override {
        Battle::destroy();
        runtime->step(2);
        battleParts() = saved;
        HudTest::TearDown();
    }
    // Builds the battle and shows it; false when it could not be built.
    bool enter(BattleType type = BattleType::Pve) {
        battle = Battle::createWithDef(def, type, nullptr);
        if (!battle) return false;
        // The PvE flow names the first mover; the counting flow leaves that to the test.
        if (UserControlerManager* u = users()) u->initCurControler(TeamSelf);
        eng::Director::get().replaceScene(battle);
        runtime->step(3);
        return eng::Director::get().getRunningScene() == battle.get();
    }
    // Frames until the battle has started and the own hero's turn is on (bounded); false when it never is.
    bool untilOwnTurn(int limit = 40 * 10) {
        for (int i = 0; i < limit; ++i) {
            runtime->step(1);
            UserControlerManager* u = users();
            if (u && u->isTurnStarted() && u->getCur() && u->getCur() == u->getSelf() &&
                !u->getIsCameraMoving())
                return true;
        }
        UserControlerManager* u = users();
        ADD_FAILURE() << "no own turn: manager " << (u != nullptr) << " started " << (u && u->isTurnStarted())
                      << " cur " << (u && u->getCur()) << " self " << (u && u->getSelf()) << " camera "
                      << (u && u->getIsCameraMoving()) << " state " << (u ? u->getState() : -1);
        return false;
    }
    BattleControlLayer* hud() const { return dynamic_cast<BattleControlLayer*>(BattleHudView::current()); }
    BattleGround* ground() const { return BattleGround::getInstance(); }
    UserControlerManager* users() const {
        auto* c = ElementsControlerManager::getInstance();
        return c ? c->getUserControlManager() : nullptr;
    }

    BattleParts saved;
    BattleSceneDef def;
    eng::Ptr<Battle> battle;
};
