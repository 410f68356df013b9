#pragma once
// The one place that knows every controller of a battle: the heroes' turn manager, the scene items' and
// the field units' groups. Steps them each frame while the battle runs, finds a controller by uid, and
// receives the contact listener's collisions and attacks: in PvE it applies them (skill hooks, collision
// damage, the shared round rules), in PvP it reports them to the server, which decides.

#include "battle/control/Controller.h"
#include "battle/core/BattleDefs.h"

#include <map>
#include <memory>
#include <set>

class UserControlerManager;

class ElementsControlerManager {
public:
    static ElementsControlerManager* create(BattleType type);
    static ElementsControlerManager* getInstance(); // null outside a battle
    static void destroy();

    ElementsControlerManager() = default;
    ~ElementsControlerManager();
    ElementsControlerManager(const ElementsControlerManager&) = delete;
    ElementsControlerManager& operator=(const ElementsControlerManager&) = delete;

    bool init(BattleType type);
    void start();
    void stop();
    void update(float dt);
    bool isRunning() const { return _running; }
    BattleType getBattleType() const { return _type; }

    Controller* getControler(int uid) const;
    bool isElemStopMove(int uid) const;
    // A collision reported by the contact listener, `a` being the mover; `info` is set for outlines.
    void collision(int a, int b, const AttackInfo* info);
    void handleAttack(const std::map<EventCache, std::set<int>>& attacks);
    // The attacks of one detection, or of a server's ruling: battle event 2 for each pair (with the zone
    // that counts most), then every attacker and target told.
    void notificationAttackEvent(const std::map<EventCache, std::set<int>>& attacks);
    void onAttack(const std::map<EventCache, std::set<int>>& attacks);
    void setCollisionHurt(int hurt) { _collisionHurt = hurt; }
    int getCollisionHurt() const { return _collisionHurt; }

    UserControlerManager* getUserControlManager() const { return _users.get(); }
    ControlGroup* getItemControlManager() const { return _items.get(); }
    ControlGroup* getUnitControlManager() const { return _units.get(); }

    bool registeEventFunc() { return true; }
    void unregisteEventFunc();

private:
    void collisionDamage(int mover, int hit);
    void handlePveAttack(const std::map<EventCache, std::set<int>>& attacks);
    // The attacks a networked battle reports: live PvP always, a ranked room when this client speaks.
    void handlePvpAttack(const std::map<EventCache, std::set<int>>& attacks);
    void handleAllStatePvPAttack(const std::map<EventCache, std::set<int>>& attacks);
    std::map<std::pair<int, int>, std::set<int>>
    byElementIds(const std::map<EventCache, std::set<int>>& attacks) const;
    // In a ranked room: whether this client reports for the current controller.
    bool rankedRoomSends() const;
    int currentRound() const;

    bool _running = false;
    BattleType _type = BattleType::Pve;
    eng::Ptr<UserControlerManager> _users;
    eng::Ptr<ControlGroup> _items;
    eng::Ptr<ControlGroup> _units;
    std::map<int, AttackTargets> _attackTargets;
    std::map<int, AttackTargets> _attackSources;
    int _collisionHurt = 0;
};

// The players of the running battle (its heroes' turn manager), or null outside a battle.
UserControlerManager* battleUsers();
