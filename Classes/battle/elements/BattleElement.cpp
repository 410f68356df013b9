/*
 * Builds a battle element and releases both its parts when it is destroyed.
 */
#include "battle/elements/BattleElement.h"

eng::Ptr<BattleElement> BattleElement::create() {
    auto element = eng::make<BattleElement>();
    element->init();
    return element;
}

BattleElement::~BattleElement() {
    detachBodyData();
    detachRigidBody();
}
