/*
 * Checks the node tree: child order and lookups, conversions between node, parent and world space,
 * opacity passed down, and running state as subtrees join and leave a scene. The first three tests
 * work on trees outside any running scene; the last starts one with runScene(). order() joins the
 * child names into one string so that a single comparison covers the whole order, and expectNear()
 * allows for rounding in rotated and scaled points.
 */
#include "EngineFixture.h"

#include <cmath>

using namespace eng;
using engtest::EngineTest;

namespace {
class Nodes : public EngineTest {};

Ptr<Node> named(const char* name, int tag = Node::kInvalidTag) {
    Ptr<Node> n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
}

std::string order(const Node* parent) {
    std::string s;
    for (auto& c : parent->getChildren())
        s += c->getName();
    return s;
}

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
} // namespace

TEST_F(Nodes, ChildrenSortByZThenArrivalAndLookupsTakeTheFirst) {
    Ptr<Node> root = Node::create();
    Ptr<Node> b = named("b", 1);
    b->setLocalZOrder(3);
    root->addChild(named("a", 1));
    root->addChild(b); // keeps its own z
    root->addChild(named("c", 2), -1);
    root->addChild(named("a", 4));
    // The z values are c -1, a 0, a 0 and b 3; the two equal ones stay in the order they were
    // added.
    EXPECT_EQ(order(root), "caab");
    EXPECT_EQ(root->getChildByTag(1)->getName(), "a");
    EXPECT_EQ(root->getChildByName("a")->getTag(), 1);
    EXPECT_EQ(root->getChildByName("zz"), nullptr);
    root->getChildByTag(1)->setLocalZOrder(0); // set later: above the other z 0
    EXPECT_EQ(order(root), "caab");
    // Both z 0 children are called "a", so the string cannot show the swap. The tag at index 2
    // does: the tags now run 2, 4, 1, 1.
    EXPECT_EQ(root->getChildren()[2]->getTag(), 1);

    Ptr<Node> other = Node::create();
    other->addChild(b); // still has a parent: refused
    EXPECT_EQ(b->getParent(), root.get());
    b->addChild(root); // a cycle: refused
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(Nodes, TransformsFollowClockwiseRotationMirrorAndAnchor) {
    Ptr<Node> parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90); // clockwise: local +x points down the screen
    Ptr<Node> child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setScale(-2, 1); // mirrored
    parent->addChild(child);

    // A clockwise quarter turn takes (10, 0) to (0, -10), and the parent's position (100, 200)
    // makes that (100, 190). The child's anchor sits at the same parent point, so the next line
    // expects the same result.
    expectNear(parent->convertToWorldSpace({10, 0}), {100, 190});
    expectNear(child->convertToWorldSpaceAR({0, 0}), {100, 190});
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3, 4})), {3, 4});
    // Mirrored: the local right edge lies to the left of the anchor in the parent.
    expectNear(child->getNodeToParentTransform().apply(Vec2{20, 5}), {-10, 0});
    // The width stays positive under the negative scale: 20 x 2 = 40, from 10 - 20 = -10 to 10 +
    // 20 = 30.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3f);
    EXPECT_NEAR(box.size.height, 10, 1e-3f);
    EXPECT_NEAR(box.minX(), -10, 1e-3f);
}

TEST_F(Nodes, OpacityCascadesAndLayersScaleAboutTheirCentre) {
    Ptr<Node> parent = Node::create();
    Ptr<Node> child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 x 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    Ptr<Layer> layer = Layer::create();
    layer->setScale(0.5f);
    expectNear(layer->convertToWorldSpace({360, 640}), {360, 640});
    // The corner keeps half its distance from the centre (360, 640), which gives (180, 320).
    expectNear(layer->convertToWorldSpace({0, 0}), {180, 320});
}

TEST_F(Nodes, EnterAndExitReachTheSubtreeAndDetachKeepsTheNode) {
    Scene* scene = runScene();
    Ptr<Node> a = Node::create();
    Ptr<Node> b = Node::create();
    a->addChild(b);
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent(false);
    EXPECT_FALSE(b->isRunning());
    Ptr<Node> elsewhere = Node::create();
    scene->addChild(elsewhere);
    // Only a is added, to a node already in the scene, yet b one level further down must enter
    // too.
    elsewhere->addChild(a);
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->getScene(), scene);
}
