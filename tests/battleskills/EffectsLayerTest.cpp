// The effects layer on a field of its own: a death's tombstone rises, ends and only then lets the turn go
// on; without a field the turn goes on at once.
#include "../ui/UiFixture.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/skills/BattleCommonUi.h"

namespace {
class TestField : public eng::Layer, public BattleGroundView {
public:
    eng::Node* groundNode() override { return this; }
    eng::Vec2 convertToViewPort(const eng::Vec2& p) const override { return p; }
};

class EffectsLayer : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        layer = BattleCommonUi::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
    }
    void TearDown() override {
        layer->removeFromParent();
        layer.reset();
        BattleNotification::destory();
        UiFixture::TearDown();
    }
    void die(int& done) {
        ElemDieInfo info{3001, 200, 300, [&done] { ++done; }};
        BattleNotification::getInstance()->notificationEvent(BattleEventType::ElemDie, nullptr, nullptr,
                                                             &info);
    }
    eng::Ptr<BattleCommonUi> layer;
};
} // namespace

TEST_F(EffectsLayer, TheTurnWaitsForTheTombstone) {
    int done = 0;
    die(done);
    EXPECT_EQ(done, 1); // no field: nothing to wait for

    auto field = eng::createNode<TestField>();
    scene->addChild(field);
    done = 0;
    die(done);
    EXPECT_EQ(done, 0);
    ASSERT_EQ(field->getChildren().size(), 1u);
    EXPECT_EQ(field->getChildren().front()->getPosition(), (eng::Vec2{200, 300}));
    frame(80);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(field->getChildren().empty());
    frame(40);
    EXPECT_EQ(done, 1); // once
    field->removeFromParent();
}
