#include "EngineFixture.h"

using namespace eng;
using engtest::EngineTest;

namespace {

// A node that, as it enters, adds a sibling to its parent (as a window opening a wait in its onEnter does).
class AddsSibling : public Node {
public:
    Node* added = nullptr;
    void onEnter() override {
        Node::onEnter();
        auto sibling = Node::create();
        added = sibling.get();
        getParent()->addChild(sibling);
        sibling->scheduleOnce([this](float) { fired = true; }, 0.1f, "late");
    }
    bool fired = false;
};

TEST_F(EngineTest, AChildAddedWhileItsSceneEntersEntersAndRunsItsTimers) {
    auto scene = Scene::create();
    auto first = createNode<AddsSibling>();
    scene->addChild(first);
    Director::get().runWithScene(scene);
    frames(10);
    ASSERT_NE(first->added, nullptr);
    EXPECT_TRUE(first->added->isRunning());
    EXPECT_TRUE(first->fired) << "the late child's timer runs";
}

} // namespace
