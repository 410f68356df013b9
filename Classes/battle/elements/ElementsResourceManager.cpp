/*
 * Puts element bodies on the field by uid and owns the single ElementsManager of the running
 * battle. createWithSceneDef() installs the manager and builds a sub-manager for each kind the
 * scene defines. An ElemDie event later reaches erase(), which picks the sub-manager from the team
 * encoded in the uid.
 */
#include "battle/elements/ElementsResourceManager.h"

#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/PlayersManager.h"
#include "engine/base/Log.h"

#include <memory>

void ElementsResourceManager::addToBackGround() {
    for (const auto& [uid, element] : _elements)
        addToBackGround(uid);
}

// False means that no element has this uid. An element without a body, one already on a layer, or
// a missing field still gives true, though nothing is added.
bool ElementsResourceManager::addToBackGround(int uid) {
    BattleElement* element = getElement(uid);
    if (!element) return false;
    RigidBody* body = element->getRigidBody();
    BattleGroundView* ground = BattleGroundView::current();
    if (body && !body->getParent() && ground && ground->groundNode())
        ground->groundNode()->addChild(eng::Ptr<eng::Node>(body), kBodyZ);
    return true;
}

void ElementsResourceManager::removeFromBackGround(int uid) {
    BattleElement* element = getElement(uid);
    if (!element) return;
    if (RigidBody* body = element->getRigidBody(); body && body->getParent()) body->removeFromParent();
}

BattleElement* ElementsResourceManager::getElement(int uid) const {
    auto it = _elements.find(uid);
    return it == _elements.end() ? nullptr : it->second.get();
}

namespace {
std::unique_ptr<ElementsManager>& instance() {
    static std::unique_ptr<ElementsManager> manager;
    return manager;
}
} // namespace

ElementsManager* ElementsManager::createWithSceneDef(const BattleSceneDef& def, BattleType type) {
    auto manager = std::make_unique<ElementsManager>();
    // The new manager is installed before init() runs, so getInstance() already returns it while
    // the elements are being built. A manager left from an earlier battle is deleted by this
    // assignment.
    instance() = std::move(manager);
    if (!instance()->init(def, type)) {
        destroy();
        return nullptr;
    }
    return instance().get();
}

ElementsManager* ElementsManager::getInstance() {
    return instance().get();
}

void ElementsManager::destroy() {
    // Emptying the slot first makes getInstance() return null while the old manager's destructor
    // runs.
    auto old = std::move(instance());
    old.reset();
}

// A kind the scene does not define keeps a null sub-manager, which the rest of the class checks
// for. A false return makes createWithSceneDef() destroy what was built so far.
bool ElementsManager::init(const BattleSceneDef& def, BattleType type) {
    if (!def.players.empty()) {
        _players = PlayersManager::createWithSceneDef(def, type);
        if (!_players) return false;
    }
    if (!def.items.empty()) {
        if (!battleParts().makeItems) {
            eng::log::warn("battle", "scene {} has items, but no one builds them", def.sequence);
            return false;
        }
        _items = battleParts().makeItems(def);
        if (!_items) return false;
    }
    if (!def.units.empty()) {
        if (!battleParts().makeUnits) {
            eng::log::warn("battle", "scene {} has field units, but no one builds them", def.sequence);
            return false;
        }
        _units = battleParts().makeUnits(def);
        if (!_units) return false;
    }
    return BattleNotification::getInstance()->registeEvent(
        BattleEventType::ElemDie, this, [this](void*, void*, void* data) {
            if (auto* info = static_cast<ElemDieInfo*>(data)) erase(info->uid);
        });
}

ElementsManager::~ElementsManager() {
    // The callback registered in init() captures this, so it is withdrawn before the sub-managers
    // are cleaned up.
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteEvent(this);
    if (_players) _players->cleanup();
    if (_items) _items->cleanup();
    if (_units) _units->cleanup();
}

void ElementsManager::erase(int uid) {
    switch (ElementsUidMaker::teamOfUid(uid)) {
    case TeamSelf:
    case TeamFriend:
    case TeamEnemy:
    case TeamCapturable:
        if (_players) _players->erase(uid);
        break;
    case TeamItem:
        if (_items) _items->erase(uid);
        break;
    case TeamUnit:
        if (_units) _units->erase(uid);
        break;
    default:
        break;
    }
}

PlayersManager* ElementsManager::getPlayersManager() const {
    return static_cast<PlayersManager*>(_players.get());
}
