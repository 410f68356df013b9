/*
 * Builds buff and skill definitions from XML files. initWithXMLFile reads the root's attributes
 * and then the sections in a fixed order, each into its own member, and gives up at the first that
 * fails. The "Buffs" section names further files that are read by the same method, so a definition
 * owns a whole tree of others, and one ReadChain is handed down that recursion to stop loops.
 * After a sub-buff is read, the entry that named it may override some of its values; a null text
 * there leaves the value as it was.
 */
#include "cscommon/battle/BuffDef.h"

#include "cscommon/Log.h"
#include "cscommon/battle/AgentTypes.h"
#include "cscommon/table/XmlTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace cscommon {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

int wordOf(std::string_view text, std::initializer_list<std::pair<std::string_view, int>> words) {
    // Only the text is lowered, so the words in the lists must be in lower case. An unknown word
    // gives 0 without any report; a caller that wants to reject it has to check.
    const std::string key = lower(text);
    for (const auto& [word, value] : words)
        if (key == word) return value;
    return 0;
}

// The attribute as atoi reads it; 0 when absent.
int atoiOf(const XmlRow& row, const char* attr) {
    // The copy gives atoi the terminating null that a view does not promise. "12x" reads as 12,
    // and text without a leading number as 0.
    return std::atoi(std::string(row.view(attr)).c_str());
}

// The attribute's text, or null when it is absent (the overrides leave such fields alone).
struct OptionalText {
    std::string text;
    bool present = false;
    // The pointer is good only while this object lives. Calling get() on a temporary inside an
    // argument list is enough, since the temporary lasts until the end of the whole call
    // expression; storing the pointer would leave it dangling.
    const char* get() const { return present ? text.c_str() : nullptr; }
};
OptionalText optionalText(const XmlRow& row, const char* attr) {
    if (!row.hasAttribute(attr)) return {};
    return {std::string(row.view(attr)), true};
}

// An attribute that is present but empty is not null: it sets the field to 0.
void setInt(int& field, const char* text) {
    if (text) field = std::atoi(text);
}

} // namespace

int createAttributeIdWithString(std::string_view text) {
    return attributeIdOf(text);
}

int createBuffEffectTypeWithString(std::string_view text) {
    return wordOf(text, {{"liuxue", BuffEffectLiuXue},
                         {"zhongdu", BuffEffectZhongDu},
                         {"xuanyun", BuffEffectXuanYun},
                         {"mabi", BuffEffectMaBi},
                         {"shihun", BuffEffectShiHun},
                         {"jiansu", BuffEffectJianSu},
                         {"wudi", BuffEffectWuDi},
                         {"bumie", BuffEffectBuMie}});
}

// Anything but "true", in any case, is false, and so is "1".
bool createBooleanWithString(std::string_view text) {
    return lower(text) == "true";
}

int createEventTypeWithString(std::string_view text) {
    return wordOf(text, {{"round_begin", EventRoundBegin},
                         {"push", EventPush},
                         {"attack_begin", EventAttackBegin},
                         {"attack", EventAttack},
                         {"attack_end", EventAttackEnd},
                         {"round_end", EventRoundEnd}});
}

int createValueTypeWithString(std::string_view text) {
    return wordOf(text,
                  {{"percent", ValuePercent}, {"absolute", ValueAbsolute}, {"relative", ValueRelative}});
}

int createTargetTypeWithString(std::string_view text) {
    return wordOf(text, {{"self", TargetSelf},
                         {"enemy", TargetEnemy},
                         {"enemys", TargetEnemys},
                         {"friends", TargetFriends},
                         {"collision_source", TargetCollisionSource},
                         {"collision_target", TargetCollisionTarget}});
}

int createTargetRangeCenterWithString(std::string_view text) {
    return wordOf(text, {{"self", CenterSelf},
                         {"enemy", CenterEnemy},
                         {"collision_source", CenterCollisionSource},
                         {"collision_target", CenterCollisionTarget},
                         {"designated", CenterDesignated}});
}

int createBuffTypeWithString(std::string_view text) {
    return wordOf(text, {{"buff", BuffTypeHelpful}, {"debuff", BuffTypeHarmful}});
}

int createConditionTypeWithString(std::string_view text) {
    return wordOf(text, {{"active", ConditionActive}, {"passive", ConditionPassive}});
}

int createConditionSourceWithString(std::string_view text) {
    return wordOf(text, {{"attribute", SourceAttribute}, {"event", SourceEvent}, {"buff", SourceBuff}});
}

int createJudgeWithString(std::string_view text) {
    return wordOf(text, {{"equal", JudgeEqual}, {"atleast", JudgeAtLeast}, {"atmost", JudgeAtMost}});
}

int createSkillTypeWithString(std::string_view text) {
    return wordOf(text, {{"active", BattleSkillActive}, {"passive", BattleSkillPassive}});
}

void DamageDef::setParamsWithExternConfig(const char* type, const char* v, const char* d) {
    // A type word that is present but unknown still replaces the old type, with ValueNone.
    if (type) valueType = createValueTypeWithString(type);
    setInt(value, v);
    setInt(delta, d);
}

void EffectDef::setParamsWithExternConfig(const char* type, const char* v, const char* d) {
    if (type) valueType = createValueTypeWithString(type);
    setInt(value, v);
    setInt(delta, d);
}

void BuffDef::setBuffParamsWithExternConfig(const char* p, const char* life, const char* over,
                                            const char* times) {
    setInt(probability, p);
    setInt(lifecycle, life);
    if (over) overlap = createBooleanWithString(over);
    setInt(overlapTimes, times);
}

void BuffDef::setEffectParamsWithExternConfig(const char* index, const char* valueType, const char* value,
                                              const char* delta) {
    if (!index) return;
    // The key is the effect's own "index" attribute, not its position in the file. An index that
    // the definition lacks changes nothing.
    const auto found = effects.find(std::atoi(index));
    if (found != effects.end() && found->second)
        found->second->setParamsWithExternConfig(valueType, value, delta);
}

// Conditions are numbered in file order, so the first entry of "Conditions" is the one for use and
// the second the one for the trigger. Swapping two entries in a file swaps their roles; null means
// that the file has no such entry.
const ConditionDef* BuffDef::getConditionOfUse() const {
    const auto found = conditions.find(0);
    return found == conditions.end() ? nullptr : found->second.get();
}

const ConditionDef* BuffDef::getConditionOfTrigger() const {
    const auto found = conditions.find(1);
    return found == conditions.end() ? nullptr : found->second.get();
}

std::unique_ptr<BuffDef> BuffDef::createWithXMLFile(const ContentFiles& files, const std::string& path) {
    auto def = std::make_unique<BuffDef>();
    // Each read from outside starts with an empty chain; only nested reads share one.
    ReadChain chain;
    if (!def->initWithXMLFile(files, path, chain)) return nullptr;
    return def;
}

bool BuffDef::readRootAttributes(const XmlRow& root) {
    if (!root.has("id", "lifecycle")) {
        root.fail("a definition needs \"id\" and \"lifecycle\"");
        return false;
    }
    id = root.text("id");
    lifecycle = atoiOf(root, "lifecycle");
    // The attributes from here on are optional, and an absent one leaves the field at its default.
    // The probability is not read from the file at all: it comes through
    // setBuffParamsWithExternConfig.
    if (root.hasAttribute("buffType")) buffType = createBuffTypeWithString(root.view("buffType"));
    if (root.hasAttribute("buffEffectType"))
        buffEffectType = createBuffEffectTypeWithString(root.view("buffEffectType"));
    if (root.hasAttribute("overlap")) overlap = createBooleanWithString(root.view("overlap"));
    if (root.hasAttribute("overlapTimes")) overlapTimes = atoiOf(root, "overlapTimes");
    return true;
}

bool BuffDef::initWithXMLFile(const ContentFiles& files, const std::string& path, ReadChain& chain) {
    // The chain holds the files being read at this moment, outermost first. If a.xml names b.xml
    // and that names a.xml again, the third call finds a.xml in the chain and fails, where it
    // would otherwise recurse without end. The report then reads "a.xml -> b.xml -> a.xml".
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
        std::string loop;
        for (const std::string& p : chain)
            loop += p + " -> ";
        logLine(loop + path + ": a definition that refers to itself");
        return false;
    }
    // Nothing returns between this and the pop_back below, so the chain leaves as it came. Thanks
    // to that, two sibling entries may name the same buff without being taken for a loop.
    chain.push_back(path);
    XmlTable table = XmlTable::open(files, path);
    const XmlRow root = table.root();
    bool ok = table.ok() && root && readRootAttributes(root);
    // The sections are all required before any is read. "Conditions", "Effects", "Buffs" and
    // "Correlation" may be without rows, and "Damage" without values.
    for (const char* part : {"Conditions", "Target", "Damage", "Effects", "Buffs", "Correlation"})
        if (ok && !table.require(part)) ok = false;
    // The && chain stops at the first section that fails, and what was read before it stays in
    // this object. The callers here drop the object on false.
    ok = ok && initConditions(root.child("Conditions")) && initTarget(root.child("Target")) &&
         initDamage(root.child("Damage")) && initEffects(root.child("Effects")) &&
         initSubs(files, root.child("Buffs"), chain) && initCorrelations(root.child("Correlation"));
    chain.pop_back();
    // Added only while the table still counts as good, so that a failure it already knows of is
    // not followed by this general one.
    if (!ok && table.ok()) table.fail(root.line(), "the definition is incomplete");
    table.finish();
    return ok;
}

bool BuffDef::initConditions(const XmlRow& element) {
    int position = 0;
    for (const XmlRow entry : element.rows()) {
        if (!entry.has("type", "sourceType")) {
            entry.fail("a condition needs \"type\" and \"sourceType\"");
            return false;
        }
        auto c = std::make_unique<ConditionDef>();
        c->type = createConditionTypeWithString(entry.view("type"));
        c->sourceType = createConditionSourceWithString(entry.view("sourceType"));
        // The source decides which further attributes the entry must have. An unknown source word
        // fails the whole definition, whereas an unknown "type", "judge" or "eventType" passes as
        // 0.
        switch (c->sourceType) {
        case SourceAttribute:
            if (!entry.has("attrId", "judge", "value")) {
                entry.fail("an attribute condition needs \"attrId\", \"judge\" and \"value\"");
                return false;
            }
            c->attrId = createAttributeIdWithString(entry.view("attrId"));
            c->judge = createJudgeWithString(entry.view("judge"));
            // Read as a decimal number, so "0.5" keeps its fraction; the values of effects and
            // damage go through atoi and would lose it.
            c->value = static_cast<float>(std::strtod(std::string(entry.view("value")).c_str(), nullptr));
            break;
        case SourceEvent:
            if (!entry.hasAttribute("eventType")) {
                entry.fail("an event condition needs \"eventType\"");
                return false;
            }
            c->eventType = createEventTypeWithString(entry.view("eventType"));
            break;
        case SourceBuff:
            if (!entry.hasAttribute("buffId")) {
                entry.fail("a buff condition needs \"buffId\"");
                return false;
            }
            c->buffId = entry.text("buffId");
            break;
        default:
            entry.fail("unknown condition source \"" + entry.text("sourceType") + "\"");
            return false;
        }
        // A bad entry ends the read at once, so the positions run from 0 without gaps, as the two
        // getters of conditions expect.
        conditions[position++] = std::move(c);
    }
    return true;
}

bool BuffDef::initTarget(const XmlRow& element) {
    if (!element.hasAttribute("type")) {
        element.fail("a target needs \"type\"");
        return false;
    }
    auto t = std::make_unique<TargetDef>();
    t->type = createTargetTypeWithString(element.view("type"));
    // Only this target type reads a number, a range and a center; for the others the fields keep
    // their defaults, whatever the file says.
    if (t->type == TargetEnemys) {
        if (!element.hasAttribute("num")) {
            element.fail("an \"enemys\" target needs \"num\"");
            return false;
        }
        t->num = atoiOf(element, "num");
        // With num="3" both "range" and "center" must be given; with num="-1" neither is needed or
        // looked at.
        if (t->num != -1) {
            if (!element.has("range", "center")) {
                element.fail("an \"enemys\" target needs \"range\" and \"center\"");
                return false;
            }
            t->range = atoiOf(element, "range");
            t->center = createTargetRangeCenterWithString(element.view("center"));
        }
    }
    target = std::move(t);
    return true;
}

bool BuffDef::initDamage(const XmlRow& element) {
    if (!element.has("valueType", "value")) return true; // no damage record
    auto d = std::make_unique<DamageDef>();
    d->valueType = createValueTypeWithString(element.view("valueType"));
    d->value = atoiOf(element, "value");
    // The delta is optional, and 0 when absent.
    d->delta = atoiOf(element, "delta");
    damage = std::move(d);
    return true;
}

bool BuffDef::initEffects(const XmlRow& element) {
    for (const XmlRow entry : element.rows()) {
        if (!entry.has("index", "attrId", "valueType", "value")) {
            entry.fail("an effect needs \"index\", \"attrId\", \"valueType\" and \"value\"");
            return false;
        }
        auto e = std::make_shared<EffectDef>();
        e->index = atoiOf(entry, "index");
        e->attrId = createAttributeIdWithString(entry.view("attrId"));
        e->valueType = createValueTypeWithString(entry.view("valueType"));
        e->value = atoiOf(entry, "value");
        e->delta = atoiOf(entry, "delta");
        // Keyed by the index because the overrides in a referring file use it. When two effects
        // share an index, the first stays and the second is dropped without a report.
        effects.try_emplace(e->index, std::move(e));
    }
    return true;
}

// Reads the definition that an entry refers to and applies the overrides common to both versions
// of initSubs. Null means failure, already noted on the entry, and the caller then gives up its
// own definition too.
std::unique_ptr<BuffDef> BuffDef::readSub(const ContentFiles& files, const XmlRow& entry, ReadChain& chain) {
    if (!entry.hasAttribute("id")) {
        entry.fail("a buff reference needs \"id\"");
        return nullptr;
    }
    auto sub = std::make_unique<BuffDef>();
    // The root path is joined as it stands, so any separator must be part of it: "buffs/" and the
    // id "b1" give "buffs/b1.xml".
    if (!sub->initWithXMLFile(files, g_buffConfigFileRootPath + entry.text("id") + ".xml", chain)) {
        entry.fail("the buff \"" + entry.text("id") + "\" cannot be read");
        return nullptr;
    }
    // This must follow the read, which sets the lifecycle from the buff's own file. If that file
    // says 3 and the entry lifecycle="5", the result is 5; without the attribute it stays 3. The
    // two nulls mean that a reference cannot change the overlap settings.
    sub->setBuffParamsWithExternConfig(optionalText(entry, "probability").get(),
                                       optionalText(entry, "lifecycle").get(), nullptr, nullptr);
    return sub;
}

bool BuffDef::initSubs(const ContentFiles& files, const XmlRow& element, ReadChain& chain) {
    int position = 0;
    for (const XmlRow entry : element.rows()) {
        std::unique_ptr<BuffDef> sub = readSub(files, entry, chain);
        if (!sub) return false;
        // Each child row changes one effect of this copy alone, since every reference reads its
        // file anew. A row with index="2" and value="30" sets the value of effect 2 and leaves its
        // type and delta.
        for (const XmlRow change : entry.rows())
            sub->setEffectParamsWithExternConfig(
                optionalText(change, "index").get(), optionalText(change, "valueType").get(),
                optionalText(change, "value").get(), optionalText(change, "delta").get());
        subs[position++] = std::move(sub);
    }
    return true;
}

bool BuffDef::initCorrelations(const XmlRow& element) {
    int position = 0;
    for (const XmlRow entry : element.rows()) {
        (void)entry;
        correlations[position++] = std::make_unique<CorrelationDef>();
    }
    return true;
}

// A skill takes only these two from its root; overlap and buff types are not read for it.
bool SkillDef::readRootAttributes(const XmlRow& root) {
    if (!root.has("id", "lifecycle")) {
        root.fail("a definition needs \"id\" and \"lifecycle\"");
        return false;
    }
    id = root.text("id");
    lifecycle = atoiOf(root, "lifecycle");
    return true;
}

bool SkillDef::loadFrom(const ContentFiles& files, const std::string& path) {
    ReadChain chain;
    return initWithXMLFile(files, path, chain);
}

void SkillDef::setSkillParamsWithExternConfig(const char* type, const char* life) {
    // The skill type is set only here, from the caller's text, not from the definition file.
    if (type) skillType = createSkillTypeWithString(type);
    setInt(lifecycle, life);
}

std::unique_ptr<SkillDef> SkillDef::createWithXMLFile(const ContentFiles& files, const std::string& path) {
    auto def = std::make_unique<SkillDef>();
    if (!def->loadFrom(files, path)) return nullptr;
    return def;
}

std::unique_ptr<SkillDef> SkillDef::buildSkillDef(const ContentFiles& files, const std::string& id,
                                                  const std::string& path) {
    // The id is compared exactly, case included, and only picks the class; the id kept in the
    // definition comes from the file.
    return id == "jn_chuanYun" ? ChuanYunDef::createWithXMLFile(files, path) : createWithXMLFile(files, path);
}

std::unique_ptr<SkillDef> ChuanYunDef::createWithXMLFile(const ContentFiles& files, const std::string& path) {
    auto def = std::make_unique<ChuanYunDef>();
    if (!def->loadFrom(files, path)) return nullptr;
    return def;
}

// Differs from the general version in what an entry may override: the sub-buff's damage, through
// attributes of the entry itself. Child rows are not looked at, so effects keep the values of the
// buff's own file.
bool ChuanYunDef::initSubs(const ContentFiles& files, const XmlRow& element, ReadChain& chain) {
    int position = 0;
    for (const XmlRow entry : element.rows()) {
        std::unique_ptr<BuffDef> sub = readSub(files, entry, chain);
        if (!sub) return false;
        // An override changes a damage record but never creates one: a sub-buff whose file has
        // none stays without.
        if (sub->damage)
            sub->damage->setParamsWithExternConfig(optionalText(entry, "damageValueType").get(),
                                                   optionalText(entry, "damageValue").get(),
                                                   optionalText(entry, "damageDelta").get());
        subs[position++] = std::move(sub);
    }
    return true;
}

} // namespace cscommon
