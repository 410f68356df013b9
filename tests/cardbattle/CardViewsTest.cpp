// The card battle's views as their layouts build them: every node the code binds is in its layout; the hero
// card shows what its hero is (level and name, blood, the rows of state icons), the time bar its heroes.
#include "CardFieldFixture.h"

#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace {

template <class T> T* below(eng::Node* root, const char* name) {
    return dynamic_cast<T*>(root->findDescendant(name));
}

class CardViews : public CardFieldTest {};

} // namespace

TEST_F(CardViews, TheCardLayoutHoldsEveryNodeTheCardBindsAndTheCardsSize) {
    eng::Ptr<eng::Node> layout = eng::LayoutLoader::load(CardPlayerAndBloodbar::kLayout);
    ASSERT_TRUE(layout);
    for (const char* name : CardPlayerAndBloodbar::kNodes)
        EXPECT_NE(layout->findDescendant(name), nullptr) << name << " is not in the card's layout";
    // The battle places, raises and aims at cards by the size it knows them to have.
    EXPECT_EQ(layout->getContentSize().width, cardlook::kCardWidth);
    EXPECT_EQ(layout->getContentSize().height, cardlook::kCardHeight);
    // The buff icons' template and its stack count, the duel drum's glow holder and chosen mark.
    eng::Node* icon = layout->findDescendant("Image_5");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(dynamic_cast<eng::Text*>(icon->findDescendant("Text_5_1")), nullptr);
    eng::Node* drum = layout->findDescendant("Image_12");
    ASSERT_NE(drum, nullptr);
    EXPECT_NE(drum->findDescendant("Image_12_1"), nullptr);
    EXPECT_NE(drum->findDescendant("Image_12_2"), nullptr);
}

TEST_F(CardViews, ACardShowsLevelAndNameAndItsHerosBlood) {
    for (_CARD_BATTLE_HERO_INFO* hero : {a, x}) {
        SCOPED_TRACE(hero->heroId);
        CardPlayerAndBloodbar* shown = card(hero);
        ASSERT_NE(shown, nullptr);
        auto* name = below<eng::Text>(shown, "Text_1");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), std::to_string(hero->level) + " " + hero->heroName);
        auto* bar = below<eng::LoadingBar>(shown, "LoadingBar_2");
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercent(), 100);
        // A blow of a quarter of the hero's blood: the bar follows the runtime hero.
        const int blow = static_cast<int>(hero->maxHp() / 4);
        hero->stats.xue.value -= static_cast<float>(blow);
        CardBloodChange change{.amount = blow};
        CardBattleNotification::getInstance()->notification(CardBattleNotificationType::Blood, hero->uid,
                                                            &change);
        EXPECT_NEAR(bar->getPercent(), 100.0 * hero->hp() / hero->maxHp(), 0.01);
        EXPECT_LT(bar->getPercent(), 80);
    }
}

// Icons come in rows of five along the card's top edge, in the order they came; one that goes closes its gap.
TEST_F(CardViews, StateIconsStandInRowsOfFiveAndCloseUpWhenOneGoes) {
    CardPlayerAndBloodbar* on = card(a);
    for (int n = 0; n < 7; ++n)
        on->addBuffStatePic(x->uid, "buff" + std::to_string(n), "xxxxx.png");
    on->addBuffStatePic(x->uid, "buff0", "xxxxx.png"); // the same caster and buff: no second icon
    ASSERT_EQ(on->stateIconCount(), 7u);
    const int from = x->uid;
    auto at = [on, from](int n) { return on->stateIcon(from, "buff" + std::to_string(n))->getPosition(); };
    const float row[] = {10, 37, 64, 91, 118};
    for (int n = 0; n < 5; ++n) {
        EXPECT_FLOAT_EQ(at(n).x, row[n]) << n;
        EXPECT_FLOAT_EQ(at(n).y, 10) << n;
    }
    EXPECT_FLOAT_EQ(at(5).x, 10);
    EXPECT_FLOAT_EQ(at(5).y, -10);
    EXPECT_FLOAT_EQ(at(6).x, 37);
    on->removeBuffStatePic(x->uid, "buff1");
    on->removeBuffStatePic(x->uid, "buff0"); // held twice: still there
    EXPECT_EQ(on->stateIconCount(), 6u);
    EXPECT_FLOAT_EQ(at(2).x, 37);
    EXPECT_FLOAT_EQ(at(5).x, 118);
    EXPECT_FLOAT_EQ(at(6).y, -10);
    EXPECT_FLOAT_EQ(at(6).x, 10);
    // The stack count reads "x3" on its icon.
    on->changeBuffStatePicTiers(x->uid, "buff2", 3);
    ASSERT_NE(on->stateIconStacks(x->uid, "buff2"), nullptr);
    EXPECT_EQ(on->stateIconStacks(x->uid, "buff2")->getString(), "x3");
    EXPECT_TRUE(on->stateIconStacks(x->uid, "buff2")->isVisible());
}

// The time bar's icons are copies of its layout's template: the hero's head in the frame of its grade, the
// arrow of its side, all at the start of the rail; they run along it as the bar ticks and a fallen hero's
// icon goes.
TEST_F(CardViews, TheTimeBarsIconsComeFromItsTemplateAndRunAlongItsRail) {
    eng::Ptr<eng::Node> layout = eng::LayoutLoader::load(CardHeroTimeBar::kLayout);
    ASSERT_TRUE(layout);
    for (const char* name : CardHeroTimeBar::kNodes)
        EXPECT_NE(layout->findDescendant(name), nullptr) << name << " is not in the time bar's layout";
    eng::Ptr<CardHeroTimeBar> bar = CardHeroTimeBar::create(scene);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible()) << "hidden until the battle starts it";
    for (_CARD_BATTLE_HERO_INFO* hero : {a, b, x, y}) {
        SCOPED_TRACE(hero->heroId);
        eng::ImageView* icon = bar->iconOf(hero->uid);
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->getPositionX(), CardTimeBarModel::kStart);
        auto* head = below<eng::ImageView>(icon, CardHeroTimeBar::kHead);
        auto* tip = below<eng::ImageView>(icon, CardHeroTimeBar::kTip);
        ASSERT_TRUE(head && tip);
        EXPECT_EQ(head->getTextureName(), "tx_" + hero->heroId + ".png");
        EXPECT_EQ(tip->getTextureName(),
                  hero->teamId == 1001 ? CardHeroTimeBar::kOwnArrow : CardHeroTimeBar::kEnemyArrow);
    }
    bar->startAction();
    EXPECT_TRUE(bar->isVisible());
    bar->update(CardTimeBarModel::kTickSeconds);
    for (_CARD_BATTLE_HERO_INFO* hero : {a, x})
        EXPECT_FLOAT_EQ(bar->iconOf(hero->uid)->getPositionX(), bar->model().icons().at(hero->uid).x);
    EXPECT_GT(bar->iconOf(a->uid)->getPositionX(), CardTimeBarModel::kStart);
    bar->model().onDieBegin(x->uid);
    bar->update(0);
    EXPECT_FALSE(bar->iconOf(x->uid)->isVisible());
}

// A fallen hero's portrait gives way to a tombstone; once a whole side lies under its stones the battle
// judges its end. A revival lifts the stone and gives the card back with the hero's blood, and the time bar
// hears of it with the hero's uid.
TEST_F(CardViews, AFallenHerosCardTakesATombstoneUntilHeRisesAgain) {
    auto* bus = CardBattleNotification::getInstance();
    int judged = 0;
    std::vector<int> risen;
    bus->registe(CardBattleNotificationType::JudgeEnd, &judged, [&judged] { ++judged; });
    bus->registeEvent(CardBattleEventType::ReliveEnd, &judged, [&risen](void*, void* uid, void*) {
        risen.push_back(uid ? *static_cast<int*>(uid) : -1);
    });
    auto fall = [bus](_CARD_BATTLE_HERO_INFO* h) {
        h->stats.xue.value = 0;
        int uid = h->uid;
        bus->notificationEvent(CardBattleEventType::DieEnd, nullptr, &uid);
    };
    fall(x);
    EXPECT_TRUE(card(x)->isUnderTomb());
    EXPECT_FALSE(card(x)->getPortrait()->isVisible());
    EXPECT_FLOAT_EQ(below<eng::LoadingBar>(card(x), "LoadingBar_2")->getPercent(), 0);
    frames(40);
    EXPECT_EQ(judged, 0) << "one enemy still stands";
    fall(y);
    frames(40);
    EXPECT_EQ(judged, 1) << "the whole enemy side has fallen";

    x->stats.xue.value = x->maxHp() / 2;
    int uid = x->uid;
    bus->notificationEvent(CardBattleEventType::ReliveBegin, nullptr, &uid);
    EXPECT_TRUE(card(x)->isUnderTomb());
    frames(80);
    EXPECT_FALSE(card(x)->isUnderTomb());
    EXPECT_TRUE(card(x)->getPortrait()->isVisible());
    EXPECT_NEAR(below<eng::LoadingBar>(card(x), "LoadingBar_2")->getPercent(), 50, 0.01);
    EXPECT_EQ(risen, std::vector<int>{x->uid});
    bus->unregisteAll(&judged);
}
