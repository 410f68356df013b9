/*
 * Reads field units from XML into definition objects and copies such objects.
 * UnitDef::buildWithXmlElem picks the kind from the "type" attribute and calls that kind's create
 * function, which makes an empty definition and lets its init method fill it. The base numbers
 * come from the unit element itself for the bomb bird and the rolling stone, and from the children
 * of "configures" for the other kinds. An absent optional attribute leaves its field as it was, so
 * defaults and earlier configures show through. A definition whose init fails is logged and
 * dropped as null; a good one is handed out as a shared_ptr that holds one engine reference.
 */
#include "battle/units/UnitDef.h"

#include "cscommon/Log.h"

#include <tinyxml2.h>

#include <cstdlib>

namespace {

using tinyxml2::XMLElement;

// Presence is what counts: an attribute written with an empty value is present, and the numeric
// readers turn it into 0.
bool has(const XMLElement& e, const char* name) {
    return e.Attribute(name) != nullptr;
}
// As atoi and strtod read them; 0 when absent.
int whole(const XMLElement& e, const char* name) {
    // A fraction is cut off and trailing text ignored: "2.9" gives 2 and "12abc" gives 12.
    const char* v = e.Attribute(name);
    return v ? std::atoi(v) : 0;
}
float real(const XMLElement& e, const char* name) {
    const char* v = e.Attribute(name);
    return v ? static_cast<float>(std::strtod(v, nullptr)) : 0.f;
}
// Writes the field only when the attribute is there, so absent and 0 stay different: absent keeps
// the old value, "0" overwrites it. The methods that read several configures into the same fields
// depend on this.
void readWhole(const XMLElement& e, const char* name, int& field) {
    if (has(e, name)) field = whole(e, name);
}
void readReal(const XMLElement& e, const char* name, float& field) {
    if (has(e, name)) field = real(e, name);
}
std::string text(const XMLElement& e, const char* name) {
    const char* v = e.Attribute(name);
    return v ? v : "";
}

// The init may have filled some fields before it failed; returning null keeps such a half-read
// definition from the callers.
template <class T> eng::Ptr<T> accepted(eng::Ptr<T> def, bool ok, const char* kind) {
    if (ok) return def;
    cscommon::logf("a {} unit is missing what it needs and is left out", kind);
    return nullptr;
}

} // namespace

// Upper and lower case are equal, for ASCII letters only, so "BombBird" finds BOMBBIRD. Spaces are
// not trimmed, and a name that matches no entry gives UNIT_NONE.
UnitType UnitDef::getType(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static constexpr std::pair<std::string_view, UnitType> names[] = {
        {"BOMBBIRD", BOMBBIRD}, {"ROLLSTONE", ROLLSTONE}, {"ESCORT", ESCORT},
        {"TURRET", TURRET},     {"BOMBERMAN", BOMBERMAN}, {"COLLISIONMAN", COLLISIONMAN}};
    for (const auto& [n, t] : names)
        if (upper == n) return t;
    return UNIT_NONE;
}

// Bridges the engine's reference count and shared_ptr. The extra retain belongs to the shared_ptr
// and its deleter gives it back; without it the object would lose its last reference when `def`
// goes out of scope here. Null stays null, so a refused definition passes straight through.
std::shared_ptr<UnitDef> shareUnitDef(eng::Ptr<UnitDef> def) {
    if (!def) return nullptr;
    UnitDef* raw = def.get();
    raw->retain();
    return std::shared_ptr<UnitDef>(raw, [](UnitDef* d) { d->release(); });
}

std::shared_ptr<UnitDef> UnitDef::buildWithXmlElem(const XMLElement& elem) {
    const char* type = elem.Attribute("type");
    // An element without a type is passed over silently, while an unknown type is logged below.
    if (!type) return nullptr;
    switch (getType(type)) {
    case BOMBBIRD:
        return shareUnitDef(BombBirdDef::createWithXmlElem(elem));
    case ROLLSTONE:
        return shareUnitDef(RollStoneDef::createWithXmlElem(elem));
    case ESCORT:
        return shareUnitDef(EscortDef::createWithXMLElem(elem));
    case TURRET:
        return shareUnitDef(TurretUnitDef::createWithXMLElem(elem));
    case BOMBERMAN:
        return shareUnitDef(BombermanDef::createWithXMLElem(elem));
    case COLLISIONMAN:
        return shareUnitDef(CollisionManDef::createWithXMLElem(elem));
    default:
        cscommon::logf("unknown unit type \"{}\"", type);
        return nullptr;
    }
}

// Either condition is enough: BodyData's own end of life, or blood down to kDeadBlood.
bool UnitDef::isLifecycleEnd() const {
    return BodyData::isLifecycleEnd() || blood <= kDeadBlood;
}

// May run several times on one definition, once for each configure; a later element overrides just
// the attributes it names. Fails only on a null element.
bool UnitDef::initBaseWithXMLElem(const XMLElement* elem) {
    if (!elem) return false;
    readWhole(*elem, "round", round);
    // The position is taken as a pair; an element with just one coordinate leaves both unchanged.
    if (has(*elem, "x") && has(*elem, "y")) {
        x = real(*elem, "x");
        y = real(*elem, "y");
    }
    // One attribute sets both numbers, so a unit with blood="300" starts full at 300 of 300.
    if (has(*elem, "blood")) blood = maxBlood = real(*elem, "blood");
    readWhole(*elem, "slideBlood", slideBlood);
    readWhole(*elem, "slideTimes", slideTimes);
    readWhole(*elem, "slideInterval", slideInterval);
    readWhole(*elem, "anger", anger);
    return true;
}

// Copies the present blood, not the maximum, so the clone of a hurt unit is equally hurt. The
// clone methods start from a fresh object: a base field added later must be listed here too, or
// clones fall back to its default.
void UnitDef::copyBaseTo(UnitDef& o) const {
    o.flag = flag;
    o.attribute = attribute;
    o.type = type;
    o.round = round;
    o.lifecycle = lifecycle;
    o.slideTimes = slideTimes;
    o.slideBlood = slideBlood;
    o.slideInterval = slideInterval;
    o.anger = anger;
    o.blood = blood;
    o.maxBlood = maxBlood;
    o.x = x;
    o.y = y;
}

// Bomb bird: everything on the unit element; its configures only give the round and the countdown.
eng::Ptr<BombBirdDef> BombBirdDef::createWithXmlElem(const XMLElement& elem) {
    auto def = eng::make<BombBirdDef>();
    return accepted(def, def->initWithXmlElem(elem), "bomb bird");
}

bool BombBirdDef::initWithXmlElem(const XMLElement& elem) {
    if (!has(elem, "type")) return false;
    type = BOMBBIRD;
    readReal(elem, "range", range);
    readReal(elem, "hurtRatio", hurtRatio);
    // Must come before the configures are read, because their round replaces the one on the unit
    // element.
    initBaseWithXMLElem(&elem);
    if (const XMLElement* list = elem.FirstChildElement("configures"))
        for (const XMLElement* c = list->FirstChildElement("configure"); c;
             c = c->NextSiblingElement("configure"))
            if (has(*c, "round") && has(*c, "lifecycle")) {
                // Round and lifecycle are taken together, and the last configure that has both
                // wins: (2, 8) followed by (5, 6) leaves round 5 and lifecycle 6. A configure with
                // just one of them is ignored.
                round = whole(*c, "round");
                lifecycle = real(*c, "lifecycle");
            }
    return range > 0; // the circle needs a size
}

eng::Ptr<UnitDef> BombBirdDef::clone() const {
    auto c = eng::make<BombBirdDef>();
    copyBaseTo(*c);
    c->range = range;
    c->hurtRatio = hurtRatio;
    return c;
}

// Rolling stone: like the bird; its configures give the round and the speed.
eng::Ptr<RollStoneDef> RollStoneDef::createWithXmlElem(const XMLElement& elem) {
    auto def = eng::make<RollStoneDef>();
    return accepted(def, def->initWithXmlElem(elem), "rolling stone");
}

bool RollStoneDef::initWithXmlElem(const XMLElement& elem) {
    if (!has(elem, "type")) return false;
    type = ROLLSTONE;
    readReal(elem, "power", power);
    readReal(elem, "hurtRatio", hurtRatio);
    initBaseWithXMLElem(&elem);
    if (const XMLElement* list = elem.FirstChildElement("configures"))
        for (const XMLElement* c = list->FirstChildElement("configure"); c;
             c = c->NextSiblingElement("configure"))
            if (has(*c, "round") && has(*c, "speed")) {
                round = whole(*c, "round");
                speed = whole(*c, "speed");
            }
    // The speed of a configure is read as a whole number, so "0.8" becomes 0 and the stone is
    // refused.
    return speed > 0; // the roll needs a duration
}

eng::Ptr<UnitDef> RollStoneDef::clone() const {
    auto c = eng::make<RollStoneDef>();
    copyBaseTo(*c);
    c->power = power;
    c->hurtRatio = hurtRatio;
    c->speed = speed;
    return c;
}

// Escort cart: every configure gives base numbers, the cart and its part of the path.
eng::Ptr<EscortDef> EscortDef::createWithXMLElem(const XMLElement& elem) {
    auto def = eng::make<EscortDef>();
    return accepted(def, def->initWithXMLElem(elem), "escort");
}

// Stricter than the other kinds: a single configure without its speed, density, image or path
// image refuses the whole cart, even if earlier ones were complete.
bool EscortDef::initWithXMLElem(const XMLElement& elem) {
    const XMLElement* list = elem.FirstChildElement("configures");
    if (!has(elem, "type") || !list) return false;
    type = ESCORT;
    // Child elements count whatever their name is, unlike the bird and the stone, which look for
    // "configure".
    for (const XMLElement* c = list->FirstChildElement(); c; c = c->NextSiblingElement()) {
        initBaseWithXMLElem(c);
        const XMLElement* paths = c->FirstChildElement("paths");
        if (!has(*c, "speed") || !has(*c, "density") || !has(*c, "image") || !paths || !has(*paths, "image"))
            return false;
        speed = real(*c, "speed");
        density = real(*c, "density");
        image = text(*c, "image");
        pathImage = text(*paths, "image");
        // Waypoints are appended across configures, while speed, density and the images are
        // replaced. Two configures with 3 and 2 points give a path of 5 points with the second
        // one's speed. A point lacking a coordinate is skipped.
        for (const XMLElement* p = paths->FirstChildElement(); p; p = p->NextSiblingElement())
            if (has(*p, "x") && has(*p, "y")) path.emplace_back(real(*p, "x"), real(*p, "y"));
    }
    return true;
}

eng::Ptr<UnitDef> EscortDef::clone() const {
    auto c = eng::make<EscortDef>();
    copyBaseTo(*c);
    c->speed = speed;
    c->density = density;
    c->image = image;
    c->pathImage = pathImage;
    c->path = path;
    return c;
}

// Turret: the first configure with an interval, a radius and a readable volley decides.
eng::Ptr<TurretUnitDef> TurretUnitDef::createWithXMLElem(const XMLElement& elem) {
    auto def = eng::make<TurretUnitDef>();
    return accepted(def, def->initWithXMLElem(elem), "turret");
}

bool TurretUnitDef::initWithXMLElem(const XMLElement& elem) {
    const XMLElement* list = elem.FirstChildElement("configures");
    if (!has(elem, "type") || !list) return false;
    type = TURRET;
    for (const XMLElement* c = list->FirstChildElement(); c; c = c->NextSiblingElement()) {
        // Read before the checks, so a configure that is then passed over still leaves its base
        // numbers behind for the next one to override.
        initBaseWithXMLElem(c);
        if (!has(*c, "interval") || !has(*c, "radius")) continue;
        interval = real(*c, "interval");
        radius = real(*c, "radius");
        readReal(*c, "lifecycle", lifecycle);
        const XMLElement* shells = c->FirstChildElement("subShells");
        // A volley that cannot be read sends the search on to the next configure; the first
        // readable one ends it at the break below.
        if (!shells || !initShellInfoWithXMLElem(*shells)) continue;
        // Optional: the result is not looked at, and heiHa stays null when the element is absent
        // or incomplete.
        if (const XMLElement* game = c->FirstChildElement("heiHaCfg")) initHeiHaInfoWithXMLElem(*game);
        break;
    }
    // A turret is accepted even when no configure had a readable volley. shellInfo is then null,
    // so code using it has to test it, as clone does.
    return true;
}

// Fills a local object and stores it at the end, so a failed read leaves shellInfo untouched. A
// sequence must have an interval and type 1 an angle; other types need neither. Shells that lack
// type, speed or gong are skipped without failing the volley, which may therefore end up empty.
bool TurretUnitDef::initShellInfoWithXMLElem(const XMLElement& elem) {
    auto info = std::make_unique<TurretShellInfo>();
    info->type = whole(elem, "type");
    if (info->type == TurretShellInfo::kSequence) {
        if (!has(elem, "interval")) return false;
        info->interval = real(elem, "interval");
    } else if (info->type == 1) {
        if (!has(elem, "angle")) return false;
        info->angle = real(elem, "angle");
    }
    for (const XMLElement* s = elem.FirstChildElement(); s; s = s->NextSiblingElement()) {
        if (!has(*s, "type") || !has(*s, "speed") || !has(*s, "gong")) continue;
        SubShellInfo shell;
        shell.type = whole(*s, "type");
        shell.speed = real(*s, "speed");
        shell.gong = real(*s, "gong");
        readReal(*s, "radius", shell.radius);
        readReal(*s, "dangerRadius", shell.dangerRadius);
        readWhole(*s, "anger", shell.anger);
        if (shell.speed <= 0) {
            cscommon::logf("a turret shell without a positive speed is left out");
            continue;
        }
        // "num" is a repeat count: num="3" adds three equal shells, no attribute adds one, and
        // zero or a negative number adds none.
        const int count = has(*s, "num") ? whole(*s, "num") : 1;
        for (int i = 0; i < count; ++i)
            info->shells.push_back(shell);
    }
    shellInfo = std::move(info);
    return true;
}

bool TurretUnitDef::initHeiHaInfoWithXMLElem(const XMLElement& elem) {
    if (!has(elem, "min") || !has(elem, "max") || !has(elem, "gong") || !has(elem, "interval")) return false;
    // The four values are passed by position, so their order here has to follow UnitHeiHaInfo's.
    heiHa = std::make_unique<UnitHeiHaInfo>(
        UnitHeiHaInfo{whole(elem, "min"), whole(elem, "max"), whole(elem, "gong"), whole(elem, "interval")});
    return true;
}

eng::Ptr<UnitDef> TurretUnitDef::clone() const {
    auto c = eng::make<TurretUnitDef>();
    copyBaseTo(*c);
    c->interval = interval;
    c->radius = radius;
    c->lifecycle = lifecycle;
    // Both infos are held by unique_ptr, so the clone gets its own copies and shares nothing with
    // the source; null stays null.
    if (shellInfo) c->shellInfo = std::make_unique<TurretShellInfo>(*shellInfo);
    if (heiHa) c->heiHa = std::make_unique<UnitHeiHaInfo>(*heiHa);
    return c;
}

// Bomberman and collision man: every configure gives base numbers and those of the walker.
eng::Ptr<BombermanDef> BombermanDef::createWithXMLElem(const XMLElement& elem) {
    auto def = eng::make<BombermanDef>();
    return accepted(def, def->initWithXMLElem(elem), "bomberman");
}

// Configures add up field by field: one with speed 30 followed by one with only gong 5 gives speed
// 30 and gong 5. Of the walker's numbers just the speed is required, and it must be positive in
// the end.
bool BombermanDef::initWithXMLElem(const XMLElement& elem) {
    const XMLElement* list = elem.FirstChildElement("configures");
    if (!has(elem, "type") || !list) return false;
    type = BOMBERMAN;
    for (const XMLElement* c = list->FirstChildElement(); c; c = c->NextSiblingElement()) {
        initBaseWithXMLElem(c);
        readWhole(*c, "dangerRadius", dangerRadius);
        readWhole(*c, "gong", gong);
        readWhole(*c, "speed", speed);
        readWhole(*c, "time", time);
        readWhole(*c, "delayTime", delayTime);
        readReal(*c, "power", power);
    }
    return speed > 0;
}

eng::Ptr<UnitDef> BombermanDef::clone() const {
    auto c = eng::make<BombermanDef>();
    copyBaseTo(*c);
    c->power = power;
    c->dangerRadius = dangerRadius;
    c->gong = gong;
    c->speed = speed;
    c->time = time;
    c->delayTime = delayTime;
    return c;
}

eng::Ptr<CollisionManDef> CollisionManDef::createWithXMLElem(const XMLElement& elem) {
    auto def = eng::make<CollisionManDef>();
    return accepted(def, def->initWithXMLElem(elem), "collision man");
}

bool CollisionManDef::initWithXMLElem(const XMLElement& elem) {
    const XMLElement* list = elem.FirstChildElement("configures");
    if (!has(elem, "type") || !list) return false;
    type = COLLISIONMAN;
    for (const XMLElement* c = list->FirstChildElement(); c; c = c->NextSiblingElement()) {
        initBaseWithXMLElem(c);
        readWhole(*c, "speed", speed);
        // A whole number here, whereas the bomberman's power keeps its fraction: "1.5" is read as
        // 1.
        readWhole(*c, "power", power);
        readWhole(*c, "gong", gong);
        readWhole(*c, "dizzinessTime", dizzinessTime);
    }
    // Judged after the last configure, so a later speed of 0 refuses the unit even if an earlier
    // one was positive.
    return speed > 0;
}

eng::Ptr<UnitDef> CollisionManDef::clone() const {
    auto c = eng::make<CollisionManDef>();
    copyBaseTo(*c);
    c->speed = speed;
    c->power = power;
    c->gong = gong;
    c->dizzinessTime = dizzinessTime;
    return c;
}
