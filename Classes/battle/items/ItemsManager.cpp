/*
 * Builds the items of a scene and takes them through their life on the field. For each placed
 * object initItems draws a uid, gets a copy of the table entry, builds the body from it and joins
 * both in an Item stored under that uid. addToControlManager then passes data and body on to the
 * item controllers, and erase takes an item out of the field, the controllers and the map.
 */
#include "battle/items/ItemsManager.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/items/ItemControlerManager.h"
#include "engine/base/Log.h"

namespace {
constexpr int kUnnamedElement = -1;
}

eng::Ptr<ItemsManager> ItemsManager::createWithSceneDef(const BattleSceneDef& def) {
    auto manager = eng::make<ItemsManager>();
    // When a later item fails, the manager is released here, and its destructor erases the items
    // already built and destroys the item table.
    if (!manager || !manager->initWithSceneDef(def)) return nullptr;
    return manager;
}

ItemsManager* ItemsManager::current() {
    ElementsManager* elements = ElementsManager::getInstance();
    return elements ? dynamic_cast<ItemsManager*>(elements->getItemsManager()) : nullptr;
}

ItemsManager::~ItemsManager() {
    // Called here because a virtual call from the base destructor would no longer reach this
    // class's erase.
    cleanup();
    ItemBodyBuilder::destroy();
}

bool ItemsManager::initWithSceneDef(const BattleSceneDef& def) {
    if (def.items.empty()) return false;
    return initItems(def.items);
}

bool ItemsManager::initItems(const std::vector<BattleObjectDef>& objects) {
    ItemBodyBuilder* table = ItemBodyBuilder::getInstance();
    // A table that is already loaded is used again. If loading fails, the first object is reported
    // as not in the table and the build stops.
    if (!table) table = ItemBodyBuilder::createWithXml(ItemBodyBuilder::kTable);
    ElementsUidMaker* uids = ElementsUidMaker::getInstance();
    if (!uids) return false;
    for (const BattleObjectDef& object : objects) {
        // The uid is taken before the item is known to be buildable, so each failure below has to
        // give it back.
        const int uid = uids->getElemUid(TeamItem, kUnnamedElement);
        eng::Ptr<ItemBodyData> data = table ? table->getBodyData(object.id) : nullptr;
        if (!data) {
            eng::log::warn("battle", "scene item {} is not in the item table", object.id);
            uids->eraseElemByUid(uid);
            return false;
        }
        eng::Ptr<ItemRigidBody> body = ItemRigidBody::create(data.get(), {object.x, object.y}, object.rotate);
        if (!body) {
            eng::log::warn("battle", "scene item {} cannot be built", object.id);
            uids->eraseElemByUid(uid);
            return false;
        }
        // The body carries the same uid under which its element is stored, so the two can be
        // matched.
        body->setUserData(uid);
        eng::Ptr<Item> item = Item::create();
        item->attachBodyData(data.get());
        item->attachRigidBody(body.get());
        _elements[uid] = item;
    }
    return true;
}

void ItemsManager::addToControlManager() {
    for (const auto& [uid, element] : _elements)
        addToControlManager(uid);
}

bool ItemsManager::addToControlManager(int uid) {
    BattleElement* element = getElement(uid);
    ItemControlerManager* controls = ItemControlerManager::current();
    if (!element || !controls) return false;
    controls->addControler(uid, element->getBodyData(), element->getRigidBody());
    return true;
}

void ItemsManager::removeFromControlManager(int uid) {
    if (ItemControlerManager* controls = ItemControlerManager::current()) controls->removeControler(uid);
}

void ItemsManager::erase(int uid) {
    auto found = _elements.find(uid);
    if (found == _elements.end()) return;
    // This reference keeps the element alive until the end of the method. Its data and body stay
    // attached while it leaves the field and the controllers, and are detached afterwards.
    eng::Ptr<BattleElement> element = found->second;
    removeFromBackGround(uid);
    removeFromControlManager(uid);
    element->detachBodyData();
    element->detachRigidBody();
    _elements.erase(uid);
}

void ItemsManager::cleanup() {
    // Takes the first element anew each time, since erase changes the map and would invalidate a
    // running iterator.
    while (!_elements.empty())
        erase(_elements.begin()->first);
}

std::vector<ItemRigidBody*> ItemsManager::getItemsRigid() const {
    std::vector<ItemRigidBody*> bodies;
    for (const auto& [uid, element] : _elements)
        if (auto* body = dynamic_cast<ItemRigidBody*>(element->getRigidBody())) bodies.push_back(body);
    return bodies;
}

ItemRigidBody* ItemsManager::getRigidById(const std::string& id) const {
    for (const auto& [uid, element] : _elements) {
        const auto* data = dynamic_cast<const ItemBodyData*>(element->getBodyData());
        // Case matters here, unlike in getBodyData: an object placed as "Rock" from a table entry
        // "rock" is found as "rock".
        if (data && data->id == id) return dynamic_cast<ItemRigidBody*>(element->getRigidBody());
    }
    return nullptr;
}
