#pragma once
// The turn manager of a ranked room: several players and computer-driven heroes on one field, coming and
// going while it runs. As in the live arena the server names every turn; this client reports the turns it
// speaks for (its own hero's, and the computer's while a player is here; a watcher only reports when no
// player is left), and a hero who falls is forgotten so that its player re-enters with a fresh uid.

#include "battle/pvp/NetUserControlManager.h"
#include "engine/scene/Node.h"

#include <memory>

class ControllerTree;

class NetAllStateUserControlManager : public NetUserControlManager {
public:
    static constexpr int kMaxEnemiesToShow = 6;
    static constexpr float kEnemyShowSeconds = 1.5f;

    static eng::Ptr<NetAllStateUserControlManager> create();
    ~NetAllStateUserControlManager() override;

    bool init() override;
    bool registeFunc() override;
    void unregisteFunc() override;
    void startCurControl() override;
    void onPush(void* a, void* b, void* power) override;
    void onUseSkill(int uid, const std::string& skillId, int n) override;
    void onAllPlayerStopMove() override;
    bool addControlerWithHero(int uid, Hero* hero) override;
    void update(float dt) override;

    // True when every hero is computer-driven, fallen or played automatically.
    bool isAllAI() const;
    // The living controller nearest to the current one (of equal distances the first in turn order).
    Controller* getAimController_PWS() const;
    // When a player enters while the same hero moves twice: the camera shows the newcomers, then the
    // turn begins (a turn already begun is not begun again).
    void move2Enemy();
    void setCurRound_Pws(int round) { _roomRound = round; }
    int getCurRound_Pws() const { return _roomRound; }

protected:
    eng::Ptr<Controller> makeController(int uid) override;
    bool isWatching() const;
    void beginTurn(int uid);

    int _roomRound = -1;
    bool _turnBegun = false;
    eng::Ptr<eng::Node> _carrier; // runs the timed steps of move2Enemy
};

// The controller of every hero of a ranked room. A computer-driven hero (or another player's hero on
// automatic play) is launched from the AI push that the server relayed, by the room's tree.
class NetAllStateController : public NetUserController {
public:
    static eng::Ptr<NetAllStateController> create(int uid);
    ~NetAllStateController() override;
    bool init(int uid) override;
    void controlBegan(const eng::Vec2& pushStart) override;
    void controlEnd() override;
    void csChangePowerPoint(const eng::Vec2& point) override;
    void scChangePowerPoint(const eng::Vec2& point) override;
    void onPush(PowerInfo* info) override;
    ControllerTree* aiTree() const { return _aiTree.get(); }

private:
    std::unique_ptr<ControllerTree> _aiTree;
};
