/*
 * Builds a two-against-two battle anew for each test, while the starter tables are loaded once for
 * the whole suite. SetUp loads the card content, lets a subclass prepare, then creates the uids,
 * the battle managers, the ground and the cards in that order and puts them in a running scene.
 * Tests reach heroes through the battle manager and their cards through the ground by the same
 * uid, and move time with frames.
 */
#pragma once
// A card battlefield on screen for a test: the player's a and b against x and y, their cards on the
// battlefield of a running scene, with the card battle's content loaded.
#include "CardTestWorld.h"

#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/CardContent.h"
#include "support/StarterTables.h"

#include <gtest/gtest.h>

namespace cardtest {

class CardFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startertables::load(); }
    static void TearDownTestSuite() { startertables::unload(); }

    void SetUp() override {
        cardtest::loadCardContent();
        beforeField();
        buildField();
        // A failed ASSERT leaves buildField but not SetUp, so without this check the hook would
        // run on a half-built field.
        if (!HasFatalFailure()) afterField();
    }
    void TearDown() override {
        // The scene goes first, while the battle data shown by its cards still exists.
        eng::Director::get().reset();
        resetBattle();
    }
    // What a test needs loaded before the field is built, and set up once it stands.
    virtual void beforeField() {}
    virtual void afterField() {}

    // Time moves in fixed steps, so 40 frames make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::get().runFrame(kFrame);
            clock += kFrame;
        }
    }
    _CARD_BATTLE_HERO_INFO* hero(int team, int position) const {
        for (const auto& def : scene.heroes) {
            int uid = -1;
            if (def->team == team && def->position == position &&
                CardElementsUidMaker::getInstance()->getElemUid(team, def->hero.heroId, position, uid))
                return Card_BattleUserManager::getInstance()->getHeroInfo(uid);
        }
        return nullptr;
    }
    // Needs a hero that is not null and a field already built.
    CardPlayerAndBloodbar* card(const _CARD_BATTLE_HERO_INFO* h) const {
        return ground->getPlayerByUid(h->uid);
    }

    static constexpr float kFrame = 0.025f;
    CardBattleSceneDef scene;
    CardBattleGround* ground = nullptr;
    // Still null in beforeField; they are filled as the last step of the build.
    _CARD_BATTLE_HERO_INFO *a = nullptr, *b = nullptr, *x = nullptr, *y = nullptr;
    float clock = 0; // seconds of frames run

private:
    void buildField() {
        const char* ids[] = {"guanYu", "zhangFei", "caoCao", "zhangJiao"};
        for (int n = 0; n < 4; ++n)
            scene.heroes.push_back(
                makeDef({.team = n < 2 ? 1001 : 4001, .position = n % 2 + 1, .heroId = ids[n]}));
        auto* uids = CardElementsUidMaker::getInstance();
        // The results are dropped: the calls are made so that each hero has a uid before the
        // managers are created.
        for (const auto& def : scene.heroes)
            uids->getElemUid(def->team, def->position, def->hero.heroId);
        ASSERT_TRUE(Card_BattleUserManager::createWithDef(scene));
        ASSERT_TRUE(Card_HeroControlMgr::getInstance()->init());
        auto field = eng::createNode<CardBattleGround>(scene);
        ASSERT_TRUE(field);
        ground = field.get();
        ASSERT_TRUE(CardPlayersManager::createWithSceneDef(scene));
        ASSERT_TRUE(CardPlayersManager::getInstance()->addToBackGround());
        auto root = eng::Scene::create();
        root->addChild(field);
        eng::Director::get().runWithScene(root);
        // One frame has already run when a test starts, so clock begins at 0.025 and not at 0.
        frames(1);
        a = hero(1001, 1);
        b = hero(1001, 2);
        x = hero(4001, 1);
        y = hero(4001, 2);
    }
};

} // namespace cardtest
