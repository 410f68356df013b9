#include "EngineFixture.h"

#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace eng;
using engtest::EngineTest;

namespace {
class Touches : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // A node with a listener that logs "<name>.<phase>", claims when `claim` and swallows when `swallow`.
    Ptr<Node> listening(Node* parent, std::string name, int z, bool claim, bool swallow) {
        Ptr<Node> n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, name, claim](Touch&) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onMoved = [this, name](Touch&) { log.push_back(name + ".moved"); };
        l->onEnded = [this, name](Touch&) { log.push_back(name + ".ended"); };
        n->addTouchListener(l);
        listeners[name] = l;
        return n;
    }
    EventDispatcher& events() { return Director::get().getEventDispatcher(); }
    void tap(Vec2 p = {10, 10}) {
        events().touchBegan(1, p);
        events().touchMoved(1, p + Vec2{1, 1});
        events().touchEnded(1, p);
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
    std::map<std::string, Ptr<TouchListener>> listeners;
};
} // namespace

TEST_F(Touches, TopmostFirstAndSwallowOnlyWhenClaimed) {
    Ptr<Node> back = listening(scene, "back", 0, true, false);
    listening(scene, "front", 5, false, true); // swallows, but does not claim: passes on
    Ptr<Node> panel = listening(scene, "panel", 1, true, true);
    listening(panel, "button", 0, true, false); // a child draws above its parent: asked first
    listening(scene, "behind", -1, true, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front.began", "button.began", "panel.began", "button.moved",
                                             "panel.moved", "button.ended", "panel.ended"}));
}

TEST_F(Touches, SwallowingMayBeSwitchedInsideBeganAndDisabledListenersAreSkipped) {
    listening(scene, "low", 0, true, false);
    listening(scene, "high", 1, true, true);
    listeners["high"]->onBegan = [this](Touch& t) {
        log.push_back("high.began");
        listeners["high"]->setSwallowTouches(t.location.x > 100);
        return true;
    };
    tap({10, 10});
    EXPECT_EQ(log[1], "low.began");
    log.clear();
    tap({200, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"high.began", "high.moved", "high.ended"}));
    log.clear();
    listeners["high"]->setEnabled(false);
    tap();
    EXPECT_EQ(log.front(), "low.began");
}

TEST_F(Touches, ANodeRemovedInsideItsCallbackHearsNothingMoreAndItsListenerDies) {
    Ptr<Node> low = listening(scene, "low", 0, true, false);
    Ptr<Node> high = listening(scene, "high", 1, true, false);
    WeakPtr<TouchListener> weakListener(listeners["high"]);
    listeners["high"]->onBegan = [&](Touch&) {
        log.push_back("high.began");
        high->removeFromParent();
        high.reset(); // destroyed while its own callback runs
        return true;
    };
    listeners.erase("high");
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"high.began", "low.began", "low.moved", "low.ended"}));
    EXPECT_TRUE(weakListener.expired());
}

TEST_F(Touches, NodesOutsideTheRunningSceneGetNoTouches) {
    Ptr<Node> loose = Node::create();
    auto l = TouchListener::create();
    l->onBegan = [&](Touch&) { return log.emplace_back("loose"), true; };
    loose->addTouchListener(l);
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(loose);
    tap();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Touches, KeysReachEveryListenerWithBackAsSix) {
    Ptr<Node> n = Node::create();
    scene->addChild(n);
    std::vector<int> released;
    auto k = KeyListener::create();
    k->onReleased = [&](KeyCode c) { released.push_back(int(c)); };
    n->addKeyListener(k);
    events().keyPressed(KeyCode::Back);
    events().keyReleased(KeyCode::Back);
    EXPECT_EQ(released, std::vector<int>{6});
}

TEST_F(Touches, MultiTouchGetsOnlyUnswallowedTouchesAndEveryBeginEnds) {
    listening(scene, "button", 1, true, true);
    listeners["button"]->onBegan = [](Touch& t) { return t.location.x < 100; }; // claims the left strip
    Ptr<Node> n = Node::create();
    scene->addChild(n);
    int fingers = 0, began = 0;
    auto multi = MultiTouchListener::create();
    multi->onBegan = [&](const std::vector<Touch*>& ts) {
        fingers += int(ts.size()), began += int(ts.size());
    };
    multi->onEnded = [&](const std::vector<Touch*>& ts) { fingers -= int(ts.size()); };
    n->addMultiTouchListener(multi);
    events().touchBegan(1, {50, 50});  // swallowed by the button
    events().touchBegan(2, {300, 50}); // pinch fingers
    events().touchBegan(3, {400, 50});
    EXPECT_EQ(began, 2);
    events().cancelAllTouches(); // no cancel handler: the count still comes back to zero
    EXPECT_EQ(fingers, 0);
}

TEST_F(Touches, PinchesReachOnlyTheAllAtOnceListeners) {
    listening(scene, "button", 1, true, false);
    Ptr<Node> n = Node::create();
    scene->addChild(n);
    float startGap = 0, endGap = 0;
    std::map<int, Vec2> at;
    auto multi = MultiTouchListener::create();
    multi->onBegan = [&](const std::vector<Touch*>& ts) {
        for (Touch* t : ts)
            at[t->id] = t->location;
        if (at.size() == 2) startGap = at.rbegin()->second.x - at.begin()->second.x;
    };
    multi->onMoved = [&](const std::vector<Touch*>& ts) {
        for (Touch* t : ts)
            at[t->id] = t->location;
        endGap = at.rbegin()->second.x - at.begin()->second.x;
    };
    n->addMultiTouchListener(multi);
    events().pinch({360, 640}, 100, 160);
    EXPECT_FLOAT_EQ(startGap, 100);
    EXPECT_FLOAT_EQ(endGap, 160);
    EXPECT_TRUE(log.empty()); // the button heard nothing
}

// A modal dialog over a battle: the battle's own listeners (a non-swallowing field and an all-at-once
// one) hear nothing while it shows, a toast drawn above it still does, and a hidden dialog blocks
// nothing. A touch the field held when the dialog opened ends for it as cancelled, keys stop too.
TEST_F(Touches, AModalNodeTakesEveryTouchAndKeyFromWhatLiesBelowIt) {
    listening(scene, "field", 0, true, false);
    int multiBegan = 0, multiCancelled = 0;
    auto multi = MultiTouchListener::create();
    multi->onBegan = [&](const std::vector<Touch*>&) { ++multiBegan; };
    multi->onCancelled = [&](const std::vector<Touch*>&) { ++multiCancelled; };
    scene->addMultiTouchListener(multi);
    std::vector<std::string> keys;
    auto fieldKeys = KeyListener::create();
    fieldKeys->onReleased = [&](KeyCode) { keys.push_back("field"); };
    scene->addKeyListener(fieldKeys);
    listeners["field"]->onCancelled = [this](Touch&) { log.push_back("field.cancelled"); };

    events().touchBegan(1, {10, 10}); // the field holds this one as the dialog opens
    log.clear();
    Ptr<Node> dialog = Node::create();
    events().setModal(dialog.get(), true);
    scene->addChild(dialog, 5);
    Ptr<Node> button = listening(dialog.get(), "button", 0, false, false); // misses: the touch is elsewhere
    Ptr<Node> toast = listening(scene, "toast", 9, false, false);
    auto dialogKeys = KeyListener::create();
    dialogKeys->onReleased = [&](KeyCode) { keys.push_back("dialog"); };
    dialog->addKeyListener(dialogKeys);

    events().touchMoved(1, {12, 12});
    events().touchEnded(1, {12, 12});
    EXPECT_EQ(log, std::vector<std::string>{"field.cancelled"});
    EXPECT_EQ(multiCancelled, 1);
    log.clear();
    multiBegan = 0;
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"toast.began", "button.began"}));
    EXPECT_EQ(multiBegan, 0);
    EXPECT_TRUE(events().lastTouchHeardBy().empty());
    events().keyReleased(KeyCode::Back);
    EXPECT_EQ(keys, std::vector<std::string>{"dialog"});
    EXPECT_EQ(events().touchListenerNodesInOrder(), (std::vector<Node*>{toast.get(), button.get()}));

    dialog->setVisible(false);
    log.clear();
    keys.clear();
    tap();
    EXPECT_EQ(log.back(), "field.ended");
    EXPECT_EQ(multiBegan, 1);
    events().keyReleased(KeyCode::Back);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "field"), keys.end());
}

// A touch costs by the branches that lead to listeners and modal nodes, not by the scene: a crowd of
// three thousand silent nodes is passed by, while a modal node inside it still holds back what lies below
// it and the order of the rest is kept.
TEST_F(Touches, ATouchWalksOnlyTheBranchesThatLeadToListenersOrModalNodes) {
    Ptr<Node> crowd = Node::create();
    scene->addChild(crowd, 0);
    for (int i = 0; i < 1000; ++i) {
        Ptr<Node> n = Node::create();
        crowd->addChild(n, i);
        n->addChild(Node::create(), -1);
        n->addChild(Node::create(), 1);
    }
    listening(scene, "front", 5, true, false);
    Ptr<Node> panel = Node::create();
    scene->addChild(panel, 1);
    listening(panel.get(), "button", 0, true, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front.began", "button.began", "front.moved", "button.moved",
                                             "front.ended", "button.ended"}));
    EXPECT_LT(events().lastRankingWalk(), 16u);

    // Among the crowd's first children: one that listens, and a modal node drawn above it.
    Node* under = crowd->getChildren()[10].get();
    Node* dialog = crowd->getChildren()[20].get();
    listening(under, "under", 0, true, false);
    listening(dialog, "dialog", 0, true, false);
    events().setModal(dialog, true);
    log.clear();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front.began", "button.began", "dialog.began", "front.moved",
                                             "button.moved", "dialog.moved", "front.ended", "button.ended",
                                             "dialog.ended"}));
    EXPECT_LT(events().lastRankingWalk(), 80u);
    events().setModal(dialog, false);
}
