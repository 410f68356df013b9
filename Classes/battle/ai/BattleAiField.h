#pragma once
// The decision trees' view of a running battle: a hero's controller as an AiActor, and the field (scene
// items, ground, the launch) as an AiField. A tree and its adapters live as long as the controller.

#include <functional>
#include <memory>

#include "battle/ai/AiActor.h"
#include "battle/ai/DecisionTree.h"

class Controller;

class ControllerAiActor : public AiActor {
public:
    explicit ControllerAiActor(Controller* controller = nullptr) : _controller(controller) {}
    void bind(Controller* controller) { _controller = controller; }
    Controller* controller() const { return _controller; }

    int uid() const override;
    eng::Vec2 position() const override;
    eng::Size size() const override;
    std::pair<eng::Vec2, eng::Vec2> weaponEnds() const override;
    bool takeAttackHit() override;
    AiPower power() const override;
    float blood() const override;
    float maxBlood() const override;

private:
    float rigid(int id) const;
    Controller* _controller;
};

class BattleAiField : public AiField {
public:
    // How a ranked room's AI launch reaches the server; installed by the ranked-room handler.
    using RankedPushSender = std::function<void(int delaySeconds, eng::Vec2 start, eng::Vec2 force)>;
    static RankedPushSender& rankedPushSender();

    static constexpr float kIndicatorSeconds = 0.61f; // the power indicator's short show before the launch
    static constexpr const char* kLaunchKey = "aiLaunchShow";
    ~BattleAiField() override;

    std::vector<AiObstacle> obstacles() const override;
    std::optional<AiObstacle> itemById(const std::string& id) const override;
    eng::Size groundSize() const override;
    int battleType() const override;
    bool isWatching() const override;
    void presentLaunch(const AiLaunch& launch) override;
    void applyLaunch(const AiLaunch& launch) override;
    void simulatePush(eng::Vec2 start) override;
    void endSimulate() override;
    bool isAllAI() const override;
    void sendRankedAiPush(int delaySeconds, eng::Vec2 start, eng::Vec2 force) override;
};

// A hero's tree with what it sees: made for a controller, moved against another controller's hero.
class ControllerTree {
public:
    ControllerTree(Controller& self, int type);
    // False when the type names no tree.
    bool valid() const { return _tree != nullptr; }
    void move(Controller* target);
    void cancelPending();
    DecisionTree* tree() const { return _tree.get(); }

private:
    ControllerAiActor _self;
    ControllerAiActor _target;
    BattleAiField _field;
    std::unique_ptr<DecisionTree> _tree;
};
