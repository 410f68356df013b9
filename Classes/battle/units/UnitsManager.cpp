/*
 * Brings the scene's field units into battle and keeps the registry of those that have entered.
 * UnitsManager sets up one shared UnitsBuilderManager, which holds a builder for each usable
 * definition and passes frame updates and round steps on to them while running. When a builder's
 * round comes, it has UnitRigid build a body and gives it to UnitsManager::addUnit, which clones
 * the definition, adds a blood bar and registers the unit with background and controls.
 * unitparts::install hooks all this into the battle, and stepRound drives the builders first and
 * the controls second.
 */
#include "battle/units/UnitsManager.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/items/BloodBar.h"
#include "battle/units/UnitController.h"
#include "engine/base/Log.h"

#include <memory>

namespace {

// Entry rounds below this are due at the first update; that covers 0 and negative rounds.
constexpr float kSpawnAtOnce = 0.000001f;
constexpr int kTurretZ = 50;
constexpr float kBarX = -70;
constexpr float kBarAbove = 20;

std::unique_ptr<UnitsBuilderManager>& builders() {
    static std::unique_ptr<UnitsBuilderManager> instance;
    return instance;
}

// Null when there is no battle or the manager is of another type, so callers must test the result.
UnitControlManager* unitControls() {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    return m ? dynamic_cast<UnitControlManager*>(m->getUnitControlManager()) : nullptr;
}

// Where each kind's blood bar sits over its body (x, y above the centre) and whether it shows.
struct BarPlace {
    float x;
    float dy;
    bool shown;
};
BarPlace barPlaceOf(UnitType type) {
    switch (type) {
    case BOMBBIRD:
        return {-50, kBarAbove, false};
    case ROLLSTONE:
        return {60, kBarAbove, false};
    case TURRET:
        return {-50, kBarAbove, true};
    case COLLISIONMAN:
        return {kBarX, -60, true};
    default:
        return {kBarX, kBarAbove, true};
    }
}

} // namespace

// Builders ------------------------------------------------------------------------------------------------

eng::Ptr<BattleUnitBuilder> BattleUnitBuilder::buildWithUnitDef(const UnitDef& def) {
    eng::Ptr<BattleUnitBuilder> b = eng::make<BattleUnitBuilder>();
    if (!b->initWithUnitDef(def)) return nullptr;
    return b;
}

bool BattleUnitBuilder::initWithUnitDef(const UnitDef& def) {
    if (!eng::Node::init()) return false;
    // The definition is not copied: the builder points into the scene's definition, which must
    // outlive it.
    _def = &def;
    // A kind outside the known range gets no entry time, so the first update finds nothing to wait
    // for and marks the builder done.
    if (def.type >= BOMBBIRD && def.type <= COLLISIONMAN) _times.push_back(static_cast<float>(def.round));
    return true;
}

void BattleUnitBuilder::update(float) {
    for (std::size_t i = 0; i < _times.size();) {
        if (_times[i] < kSpawnAtOnce) {
            spawn(static_cast<int>(i));
            // The next entry moves into slot i, so the index stays where it is after an erase.
            _times.erase(_times.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (_times.empty()) _done = true;
}

void BattleUnitBuilder::step(double dt) {
    Interval::step(dt);
    for (std::size_t i = 0; i < _times.size(); ++i)
        if (static_cast<double>(_times[i]) == getEscaped()) spawn(static_cast<int>(i));
}

bool BattleUnitBuilder::isDone() const {
    // A negative duration means no time limit, and the emptied list of entry times decides
    // instead.
    return getDuration() < 0 ? _done : getEscaped() >= getDuration();
}

void BattleUnitBuilder::spawn(int index) {
    ElementsManager* elements = ElementsManager::getInstance();
    auto* units = elements ? dynamic_cast<UnitsManager*>(elements->getUnitsManager()) : nullptr;
    // The registry is looked up at the moment of entry; without it the unit does not appear.
    if (!_def || !units) return;
    eng::Ptr<UnitRigid> body = UnitRigid::buildWithDef(*_def, index);
    if (!body) {
        eng::log::warn("battle", "a field unit of kind {} cannot be built and is left out",
                       static_cast<int>(_def->type));
        return;
    }
    units->addUnit(*_def, body.get());
}

UnitsBuilderManager* UnitsBuilderManager::createWithBattleDef(const BattleSceneDef& def) {
    builders() = std::make_unique<UnitsBuilderManager>();
    UnitsBuilderManager* m = builders().get();
    // A scene without units returns null here, while getInstance still gives the stored manager,
    // whose walks find no builders.
    return m->initWithBattleDef(def) ? m : nullptr;
}

UnitsBuilderManager* UnitsBuilderManager::getInstance() {
    return builders().get();
}

void UnitsBuilderManager::destroy() {
    // The pointer is moved out first, so getInstance already answers null while the old manager
    // and its builders are being destroyed.
    auto old = std::move(builders());
}

bool UnitsBuilderManager::initWithBattleDef(const BattleSceneDef& def) {
    if (def.units.empty()) return false;
    for (const std::shared_ptr<UnitDef>& unit : def.units)
        if (unit)
            if (eng::Ptr<BattleUnitBuilder> b = BattleUnitBuilder::buildWithUnitDef(*unit))
                _builders.push_back(b);
    return true;
}

template <class F> void UnitsBuilderManager::walk(F f) {
    if (!_running) return;
    for (std::size_t i = 0; i < _builders.size();) {
        // This reference keeps the builder alive while f runs, since a spawn reaches far into the
        // battle and may change the list. For the same reason the slot is compared with b again
        // before it is erased.
        eng::Ptr<BattleUnitBuilder> b = _builders[i];
        f(*b);
        if (b->isDone() && i < _builders.size() && _builders[i] == b)
            _builders.erase(_builders.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void UnitsBuilderManager::update(float dt) {
    walk([dt](BattleUnitBuilder& b) { b.update(dt); });
}

void UnitsBuilderManager::step(float dt) {
    walk([dt](BattleUnitBuilder& b) { b.step(dt); });
}

void UnitsBuilderManager::startAction() {
    if (_running) return;
    // Updates and steps are ignored until this is set, so no unit enters before the battle starts
    // its builders.
    _running = true;
    for (const auto& b : _builders)
        b->startAction();
}

void UnitsBuilderManager::stopAction() {
    if (!_running) return;
    _running = false;
    for (const auto& b : _builders)
        b->stopAction();
}

// The registry ------------------------------------------------------------------------------------------

eng::Ptr<UnitsManager> UnitsManager::createWithSceneDef(const BattleSceneDef& def) {
    eng::Ptr<UnitsManager> m = eng::make<UnitsManager>();
    if (!m->initWithSceneDef(def)) return nullptr;
    return m;
}

UnitsManager::~UnitsManager() {
    // The builders go first, so that none can spawn into a registry that is being emptied.
    UnitsBuilderManager::destroy();
    cleanup();
}

bool UnitsManager::initWithSceneDef(const BattleSceneDef& def) {
    // The result is ignored on purpose: a scene without units is valid, and initUnits decides
    // about success.
    UnitsBuilderManager::createWithBattleDef(def);
    return initUnits(def.units);
}

bool UnitsManager::addUnit(const UnitDef& def, UnitRigid* body) {
    ElementsUidMaker* uids = ElementsUidMaker::getInstance();
    if (!body || !uids) return false;
    const int uid = uids->getElemUid(TeamUnit, 0);
    eng::Ptr<BloodBar> bar = BloodBar::create();
    if (!bar) return false;
    const float h = body->getContentSize().height;
    const BarPlace place = barPlaceOf(def.type);
    bar->setHeroInfo(uid, static_cast<int>(def.blood), static_cast<int>(def.blood));
    bar->setStarNum(0);
    bar->setHeroName(""); // a unit has no name: no empty plaque over it
    // Placed from the body's height: a turret 200 high has its bar at (-50, 100 + 20 = 120).
    bar->setPosition({place.x, h / 2 + place.dy});
    bar->setVisible(place.shown);
    body->addChild(bar);
    eng::Ptr<Unit> element = Unit::create();
    if (!element) return false;
    // The clone gives the unit its own blood; damage to it leaves the scene's definition unchanged
    // for other spawns.
    eng::Ptr<UnitDef> own = def.clone();
    element->attachBodyData(own.get());
    element->attachRigidBody(body);
    body->setUserData(uid);
    // The element must be in the map, with data and body attached, before the next two calls:
    // addToControlManager finds it by uid and reads both from it.
    _elements[uid] = element;
    addToBackGround(uid);
    addToControlManager(uid);
    if (def.type == TURRET) body->setLocalZOrder(kTurretZ);
    return true;
}

bool UnitsManager::addToControlManager(int uid) {
    UnitControlManager* controls = unitControls();
    BattleElement* element = getElement(uid);
    if (!controls || !element) return false;
    auto* data = dynamic_cast<UnitDef*>(element->getBodyData());
    if (!data) return false;
    // The control receives the unit's clone, not the scene's definition, and so works on this
    // unit's blood.
    return controls->addControler(uid, data->type, data, element->getRigidBody());
}

void UnitsManager::removeFromControlManager(int uid) {
    if (UnitControlManager* controls = unitControls()) controls->removeControler(uid);
}

void UnitsManager::erase(int uid) {
    // Background and controls let go while the uid is still registered, so a lookup by uid made
    // there can still succeed.
    removeFromBackGround(uid);
    removeFromControlManager(uid);
    auto it = _elements.find(uid);
    if (it == _elements.end()) return;
    // Holds the element past its removal from the map, so that body data and rigid body can be
    // detached from a live object.
    eng::Ptr<BattleElement> gone = it->second;
    _elements.erase(it);
    gone->detachBodyData();
    gone->detachRigidBody();
}

void UnitsManager::cleanup() {
    // The uids are copied first because erase() removes entries from the map, which would break a
    // loop running over it.
    std::vector<int> uids;
    for (const auto& [uid, element] : _elements)
        uids.push_back(uid);
    for (int uid : uids)
        erase(uid);
}

// Installation --------------------------------------------------------------------------------------------

namespace unitparts {

// Must run before a scene is read and a battle is made, since both depend on the reader and the
// factories set here. The start and stop hooks look the builder manager up when called, so a
// battle without one passes quietly.
void install() {
    BattleSceneDef::setUnitReader(
        [](const tinyxml2::XMLElement& elem) { return UnitDef::buildWithXmlElem(elem); });
    BattleParts& parts = battleParts();
    parts.makeUnits = [](const BattleSceneDef& def) -> eng::Ptr<ElementsResourceManager> {
        return UnitsManager::createWithSceneDef(def);
    };
    parts.makeUnitControls = []() -> eng::Ptr<ControlGroup> { return UnitControlManager::create(); };
    parts.startUnitBuilders = [] {
        if (UnitsBuilderManager* m = UnitsBuilderManager::getInstance()) m->startAction();
    };
    parts.stopUnitBuilders = [] {
        if (UnitsBuilderManager* m = UnitsBuilderManager::getInstance()) m->stopAction();
    };
}

void stepRound(float rounds) {
    // The builders step first, so a unit that enters in this round is registered with the controls
    // before they step.
    if (UnitsBuilderManager* m = UnitsBuilderManager::getInstance()) m->step(rounds);
    if (UnitControlManager* controls = unitControls()) controls->step(rounds);
}

} // namespace unitparts
