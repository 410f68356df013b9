/*
 * Holds the item controllers by uid and drives them while the battle runs. Both step and update go
 * through each, which calls every controller in a copy of the map and then removes those whose
 * life has ended, along with their elements. After stop the controllers stay in the map but are no
 * longer called.
 */
#include "battle/items/ItemControlerManager.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/elements/ElementsResourceManager.h"

eng::Ptr<ItemController> ItemController::create(int uid) {
    auto controller = eng::make<ItemController>();
    if (!controller || !controller->init(uid)) return nullptr;
    return controller;
}

ItemControlerManager* ItemControlerManager::current() {
    ElementsControlerManager* controls = ElementsControlerManager::getInstance();
    return controls ? dynamic_cast<ItemControlerManager*>(controls->getItemControlManager()) : nullptr;
}

bool ItemControlerManager::addControler(eng::Ptr<Controller> controller) {
    if (!controller) return false;
    return _controllers.try_emplace(controller->getHCtrl(), controller).second;
}

void ItemControlerManager::addControler(int uid, BodyData* data, RigidBody* body) {
    Controller* controller = getItemControler(uid);
    eng::Ptr<ItemController> made;
    if (!controller) {
        made = ItemController::create(uid);
        if (!made) return;
        controller = made.get();
    }
    // An existing controller is given the new data and body in place. A new one is stored only
    // after both are attached.
    controller->attachBodyData(data);
    controller->attachRigid(body);
    if (made) addControler(made);
}

Controller* ItemControlerManager::getItemControler(int uid) const {
    auto found = _controllers.find(uid);
    return found == _controllers.end() ? nullptr : found->second.get();
}

void ItemControlerManager::removeControler(int uid) {
    _controllers.erase(uid);
}

std::vector<Controller*> ItemControlerManager::getControllers() const {
    std::vector<Controller*> all;
    for (const auto& [uid, controller] : _controllers)
        all.push_back(controller.get());
    return all;
}

template <class F> void ItemControlerManager::each(F f) {
    if (!_running) return;
    // Over a copy: an ended item leaves the map, and its element the field, while we walk.
    const auto controllers = _controllers;
    // A controller added during the walk waits for the next call, while one removed by another's
    // step is still called this time.
    for (const auto& [uid, controller] : controllers) {
        f(*controller);
        if (!controller->isLifecycleEnd()) continue;
        // Erased before the element: if that erase comes back through removeControler, it finds
        // nothing left to remove.
        _controllers.erase(uid);
        if (ElementsManager* elements = ElementsManager::getInstance()) elements->erase(uid);
    }
}

void ItemControlerManager::step(float rounds) {
    each([rounds](Controller& c) { c.step(rounds); });
}

void ItemControlerManager::update(float dt) {
    each([dt](Controller& c) { c.update(dt); });
}
