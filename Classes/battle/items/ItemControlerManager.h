#pragma once
// The controllers of the scene items, so that items take part in the battle's round steps and frames
// like heroes do, and leave the field when their life ends. Items never take turns and do not react
// to hits themselves.

#include <map>
#include <vector>

#include "battle/control/Controller.h"

class ItemController : public Controller {
public:
    static eng::Ptr<ItemController> create(int uid);
    void controlBegan() override {}
    void controlEnd() override {}
    void onAttack(const AttackTargets&) override {}
    void onAttacked(const AttackTargets&) override {}
    void onCollision(int) override {}
};

class ItemControlerManager : public ControlGroup {
public:
    static eng::Ptr<ItemControlerManager> create() { return eng::make<ItemControlerManager>(); }
    // The item controllers of the running battle, or null.
    static ItemControlerManager* current();

    void start() override { _running = true; }
    void stop() override { _running = false; }
    bool isRunning() const { return _running; }
    // False, keeping the first, when the uid has a controller already.
    bool addControler(eng::Ptr<Controller> controller);
    // Gives an existing controller the body data and body, or makes one for them.
    void addControler(int uid, BodyData* data, RigidBody* body);
    Controller* getControler(int uid) const override { return getItemControler(uid); }
    Controller* getItemControler(int uid) const;
    void removeControler(int uid);
    std::vector<Controller*> getControllers() const;

    // Rounds, and seconds; only while running. A controller whose life ended leaves, with its element.
    void step(float rounds);
    void update(float dt) override;

private:
    template <class F> void each(F f);
    bool _running = false;
    std::map<int, eng::Ptr<Controller>> _controllers;
};
