/*
 * Drives one battle element by passing steps, attribute access and battle events on to its data,
 * rigid and skill sub-controls. An attribute id is first mapped to a side, then handed to that
 * side's control; the data side turns it into a field of the attached body data. Body data and
 * physics body are borrowed and may be absent, so the sub-controls answer with defaults then.
 * Pushes, collisions and attacks end in the skill presentations, which are told one after another.
 * A controller is usable only after init has succeeded, because its methods use the sub-controls
 * without checking them.
 */
#include "battle/control/Controller.h"

#include "battle/core/BattleNotification.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/BodyData.h"
#include "battle/elements/RigidBody.h"
#include "data/tables/SkillsCfg.h"

#include <cctype>
#include <cmath>
#include <vector>

// Both ranges include their ends: 56 is data, 57 is rigid. 0, 91 (AttrKill) and other ids belong
// to no side, which is what lets Controller::setAttribute treat AttrKill as a command.
ClientAttributeType attributeSideOf(int id) {
    // 39-42 set all three anger deltas at once; they belong with the data side like the deltas themselves.
    if (id >= 1 && id <= 56) return ClientAttributeType::Data;
    if (id >= 57 && id <= 90) return ClientAttributeType::Rigid;
    return ClientAttributeType::None;
}

namespace common {

double Value::getReal(double fallback) const {
    switch (_kind) {
    case Int32:
    case Int64:
        return static_cast<double>(_int);
    case UInt32:
    case UInt64:
        return static_cast<double>(static_cast<uint64_t>(_int));
    case Real:
        return _real;
    default:
        return fallback;
    }
}

int Value::getInt(int fallback) const {
    switch (_kind) {
    case Int32:
    case UInt32:
    case Int64:
    case UInt64:
        return static_cast<int>(static_cast<uint32_t>(_int));
    case Real:
        return std::isfinite(_real) ? static_cast<int>(_real) : fallback;
    default:
        return fallback;
    }
}

bool Value::getBool(bool fallback) const {
    switch (_kind) {
    case Int32:
    case UInt32:
    case Int64:
    case UInt64:
    case Bool:
        return _int != 0;
    case Real:
        return _real != 0.0;
    default:
        return fallback;
    }
}

} // namespace common

namespace {

// Base data ids: the threshold and which part of it (0 value, 1 minimum, 2 maximum, 3 add).
struct DataSlot {
    cscommon::FThreshold cscommon::HeroDataAttribute::*member = nullptr;
    int part = 0;
};

// Finds the group whose four consecutive ids contain the given one. AttrXue starts at 10, so id 12
// gives the xue threshold with part 2, its maximum. Ids outside the five groups, such as
// AttrBodyFlag, return false and leave slot untouched.
bool baseDataSlot(int id, DataSlot& slot) {
    using H = cscommon::HeroDataAttribute;
    static const std::map<int, cscommon::FThreshold H::*> groups = {{AttrGong, &H::gong},
                                                                    {AttrFang, &H::fang},
                                                                    {AttrXue, &H::xue},
                                                                    {AttrMinjie, &H::minjie},
                                                                    {AttrAnger, &H::anger}};
    for (const auto& [first, member] : groups) {
        if (id >= first && id < first + 4) {
            // Order within a group: value, minimum, maximum, add.
            slot = {member, id - first};
            return true;
        }
    }
    return false;
}

} // namespace

// ---- DataControl

void DataControl::step(float dt) {
    if (_data) _data->step(dt);
}

void DataControl::update(float dt) {
    if (_data) _data->update(dt);
}

bool DataControl::getAttribute(ClientAttributeId id, common::Value& value) const {
    if (!_data) return false;
    if (id == AttrBodyFlag) {
        value = common::Value::ofBool(_data->flag);
        return true;
    }
    DataSlot slot;
    if (!baseDataSlot(id, slot) || slot.part == 3) return false;
    const cscommon::FThreshold& t = _data->attribute.*slot.member;
    value = common::Value::ofReal(slot.part == 0 ? t.value : slot.part == 1 ? t.min : t.max);
    return true;
}

// Writes one part of a threshold. A value or add write is clamped into the bounds, while a new
// minimum or maximum is stored as given and leaves the value alone until its next write.
bool DataControl::setAttribute(ClientAttributeId id, const common::Value& value) {
    if (!_data) return false;
    if (id == AttrBodyFlag) {
        _data->flag = value.getBool(false);
        return true;
    }
    DataSlot slot;
    if (!baseDataSlot(id, slot)) return false;
    cscommon::FThreshold& t = _data->attribute.*slot.member;
    const float v = static_cast<float>(value.getReal(0));
    switch (slot.part) {
    case 1:
        t.min = v;
        return true;
    case 2:
        t.max = v;
        return true;
    default:
        // Add moves the value, so a negative amount lowers it. With value 80 and maximum 100,
        // adding 30 gives 110, which the clamp brings back to 100.
        t.value = slot.part == 3 ? t.value + v : v;
        if (t.value >= t.max)
            t.value = t.max;
        else if (t.value <= t.min)
            t.value = t.min;
        return true;
    }
}

void DataControl::setDataAttribute(const cscommon::HeroDataAttribute& attr) {
    if (_data) _data->attribute = attr;
}

cscommon::HeroDataAttribute DataControl::getDataAttribute() const {
    return _data ? _data->attribute : cscommon::HeroDataAttribute{};
}

// Without body data the element counts as dead, so Controller reports its lifecycle end from the
// next step or update after a detach.
bool DataControl::isElemDie() const {
    return !_data || _data->isLifecycleEnd();
}

// ---- RigidControl

void RigidControl::step(float dt) {
    if (_body) _body->step(dt);
}

void RigidControl::update(float dt) {
    if (_body) _body->update(dt);
}

bool RigidControl::isRigidStopMove() {
    return !_body || _body->isStop();
}

void RigidControl::setLocalOrder(int z) {
    if (_body) _body->setLocalZOrder(z);
}

eng::Vec2 RigidControl::getRigidPos() const {
    return _body ? _body->getPosition() : eng::Vec2();
}

void RigidControl::setRigidAttribute(const cscommon::HeroRigidAttribute&) {}

cscommon::HeroRigidAttribute RigidControl::getRigidAttribute() const {
    return {};
}

// ---- SkillControl

SkillControl::~SkillControl() = default;

// Calls f on each skill held when the walk starts. The copied shared pointers keep a skill alive
// if it is removed midway, and it still hears this event; one added midway hears only later ones.
template <class F> void SkillControl::each(F f) {
    // Skills may add or remove skills while they hear; walk a copy.
    std::vector<std::shared_ptr<SkillPresentation>> skills;
    for (const auto& [id, skill] : _skills)
        skills.push_back(skill);
    for (const auto& skill : skills)
        f(*skill);
}

bool SkillControl::addSkill(std::shared_ptr<SkillPresentation> skill) {
    if (!skill) return false;
    skill->onUse();
    _skills.try_emplace(skill->getId(), skill);
    return true;
}

bool SkillControl::removeSkill(const std::string& id) {
    auto it = _skills.find(id);
    if (it != _skills.end()) {
        // This copy keeps the skill alive past the erase, so onRemove runs on a live object that
        // is already out of the map.
        auto skill = it->second;
        _skills.erase(it);
        skill->onRemove();
    }
    return true;
}

bool SkillControl::addBuff(const std::string& name) {
    _buffs.insert(name);
    each([&](SkillPresentation& s) { s.onBuff(name); });
    return true;
}

void SkillControl::onPush() {
    each([](SkillPresentation& s) { s.onPush(); });
}
void SkillControl::onMove() {
    each([](SkillPresentation& s) { s.onMove(); });
}
void SkillControl::onStopMove() {
    each([](SkillPresentation& s) { s.onStopMove(); });
}
void SkillControl::onCollision(int uid) {
    each([uid](SkillPresentation& s) { s.onCollision(uid); });
}
void SkillControl::onCollisioned(int uid) {
    each([uid](SkillPresentation& s) { s.onCollisioned(uid); });
}
void SkillControl::onAttack(const AttackTargets& targets) {
    each([targets](SkillPresentation& s) { s.onAttack(targets); });
}
void SkillControl::onAttacked(const AttackTargets& sources) {
    each([sources](SkillPresentation& s) { s.onAttacked(sources); });
}

void SkillControl::onStatePic(int uid, bool shown, const std::string& stateId) {
    if (!SkillsCfg::exists()) return;
    // The table keeps its ids lower-cased; skills and buffs name theirs in mixed case (buff_liuXue).
    std::string id;
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes outside ASCII can be.
    for (char c : stateId)
        id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string picture = SkillsCfg::getInstance()->statePics.getStatePic(id);
    if (picture.empty()) return;
    // A local passed by address: it is valid only until this call returns, so a listener that
    // needs it longer must copy it.
    StatePicChange change{shown, picture};
    BattleNotification::getInstance()->notification(BattleNotificationType::StatePicChanged, uid, &change);
}

// ---- Controller

eng::Ptr<Controller> Controller::create(int uid) {
    auto c = eng::make<Controller>();
    if (!c->init(uid)) return nullptr;
    return c;
}

bool Controller::init(int uid) {
    _uid = uid;
    int team = TeamNone;
    if (auto* uids = ElementsUidMaker::getInstance(); uids && uids->getTeam(uid, team)) _team = team;
    // The factories are virtual and run here rather than in the constructor, where a subclass's
    // overrides would not yet take effect.
    _data = makeDataControl();
    _rigid = makeRigidControl();
    _skills = SkillControl::create();
    return _data && _rigid && _skills;
}

void Controller::step(float dt) {
    _data->step(dt);
    _rigid->step(dt);
    // Only sets the flag, while update assigns it afresh from the data control and can clear it
    // again.
    if (_data->isElemDie()) _lifecycleEnd = true;
    Interval::step(dt);
}

void Controller::update(float dt) {
    _data->update(dt);
    _rigid->update(dt);
    _lifecycleEnd = _data->isElemDie();
}

bool Controller::attachBodyData(BodyData* data) {
    _data->attachBodyData(data);
    return true;
}

void Controller::detachDodyData() {
    _data->detachBodyData();
}

bool Controller::attachRigid(RigidBody* body) {
    _rigid->attachRigidBody(body);
    return true;
}

void Controller::detachRigid() {
    _rigid->detachRigidBody();
}

bool Controller::setAttribute(ClientAttributeType type, ClientAttributeId id, const common::Value& value) {
    switch (type) {
    case ClientAttributeType::Data:
        return _data->setAttribute(id, value);
    case ClientAttributeType::Rigid:
        return _rigid->setAttribute(id, value);
    default:
        // AttrKill has no side, so it lands here; xue is set to 0 through the normal write and so
        // still obeys its minimum.
        if (id == AttrKill) {
            _data->setAttribute(AttrXue, common::Value::ofInt(0));
            return true;
        }
        return false;
    }
}

bool Controller::setAttribute(ClientAttributeId id, const common::Value& value) {
    return setAttribute(attributeSideOf(id), id, value);
}

bool Controller::getAttribute(ClientAttributeType type, ClientAttributeId id, common::Value& value) const {
    switch (type) {
    case ClientAttributeType::Data:
        return _data->getAttribute(id, value);
    case ClientAttributeType::Rigid:
        return _rigid->getAttribute(id, value);
    default:
        return false;
    }
}

bool Controller::getAttribute(ClientAttributeId id, common::Value& value) const {
    return getAttribute(attributeSideOf(id), id, value);
}

// The fallback also covers a value that is read but is not a number: the base DataControl gives
// AttrBodyFlag as a Bool, for which getReal returns the fallback.
float Controller::readReal(ClientAttributeId id, float fallback) const {
    common::Value v;
    if (!getAttribute(id, v)) return fallback;
    return static_cast<float>(v.getReal(fallback));
}

void Controller::onPush(PowerInfo*) {
    _skills->onPush();
}

void Controller::onAttack(const AttackTargets& targets) {
    _isAttackHit = false;
    for (const auto& [uid, categories] : targets)
        for (int c : categories)
            if (c < kFixtureHitMax) _isAttackHit = true;
    _skills->onAttack(targets);
}

void Controller::onAttacked(const AttackTargets& sources) {
    _skills->onAttacked(sources);
}

void Controller::onCollision(int uid) {
    _skills->onCollision(uid);
}

void Controller::onCollisioned(int uid) {
    _skills->onCollisioned(uid);
}

// More than a query: each call tells the skills onStopMove or onMove, and a moving element is
// marked as having moved. Calling it twice in a frame therefore sends the event twice.
bool Controller::isStopMove() {
    const bool stopped = _rigid->isRigidStopMove();
    if (stopped) {
        _skills->onStopMove();
    } else {
        _hasMoved = true;
        _skills->onMove();
    }
    return stopped;
}

void Controller::setLocalOrder(int z) {
    _rigid->setLocalOrder(z);
}
