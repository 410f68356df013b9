#pragma once
// Controllers that drive a hero by a decision tree alone: the PvE enemies (team 4001), which always go
// for the player's own hero, and the virtual PvP fighters, whose aim shows before they launch.

#include <memory>

#include "battle/ai/BattleAiField.h"
#include "battle/control/UserController.h"

class AiController : public UserController {
public:
    static eng::Ptr<AiController> create(int uid);
    bool init(int uid) override;
    void controlBegan() override;
    void controlBegan(const eng::Vec2& pushStart) override;
    // No death voice and no fetters: the life-ended flag alone.
    bool isLifecycleEnd() override { return _lifecycleEnd; }
    ControllerTree* aiTree() const { return _aiTree.get(); }

protected:
    void moveAgainstSelf();
    std::unique_ptr<ControllerTree> _aiTree;
};

class NetAiController : public AiController {
public:
    static eng::Ptr<NetAiController> create(int uid);
    void controlBegan() override {}
    void controlBegan(const eng::Vec2& pushStart) override;
    void controlEnd() override;
    // Whom this fighter goes for. Against the player: his own hero while it stands, then the nearest
    // standing hero of his side. Beside the player, in a team fight: the nearest standing enemy. Null
    // when nobody is left.
    Controller* opponent() const;
};

// The player's auto-fight tree for a hero controller: the trees' default for auto-fight (type 6).
std::function<void(int enemyUid)> makeAutoFightTree(UserController& hero);
