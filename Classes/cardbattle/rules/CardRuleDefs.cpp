/*
 * Reads the XML files of card skills and buffs into Card_skillDef and Card_BuffDef objects. The
 * CardWords parsers turn attribute text into enum values and numbers, with a fallback for unknown
 * text instead of an error. Both initWithXMLFile methods share readCommonParts and differ in what
 * else they demand. Buffs entries are followed at once: initSubs loads a listed buff as an owned
 * child and passes a listed skill to Card_SkillDefManager, which may come back here for that
 * skill's file.
 */
#include "cardbattle/rules/CardRuleDefs.h"

#include "cardbattle/core/CardContent.h"
#include "cardbattle/rules/CardSkillDefManager.h"

#include <cctype>
#include <cstring>
#include <tinyxml2.h>
#include <unordered_map>

// Ids are appended directly, so both folders must end in a slash.
// Card_SkillDefManager::initSkillConfigs replaces these starting values before it reads the skill
// list.
std::string Card_BuffDef::card_skillConfigFileRootPath = "skillCard/";
std::string Card_BuffDef::card_buffConfigFileRootPath = "skillCard/CardBuff/";

namespace CardWords {

// Changes only A to Z, whatever the locale, and leaves the bytes of UTF-8 text alone. Null gives
// an empty word, so the parsers built on this accept a missing attribute.
std::string lower(const char* text) {
    std::string out = text ? text : "";
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Stops at the first character that is not a digit: "-12abc" gives -12, and " 5" gives 0 because
// spaces are not skipped. Null also gives 0, so callers test the pointer when absence matters.
int number(const char* text) {
    if (!text) return 0;
    long long value = 0;
    int sign = 1;
    const char* p = text;
    if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        // Clamping at each digit keeps the next multiplication well inside long long, however long
        // the text: "9999999999" ends as 2147483647, or as -2147483647 with a minus sign.
        if (value > 2147483647LL) value = 2147483647LL; // outside data never overflows
    }
    return static_cast<int>(sign * value);
}

// Only the text is lowered, so a table key with a capital letter could never match.
template <class T> T lookup(const char* text, const std::unordered_map<std::string, T>& table, T fallback) {
    auto it = table.find(lower(text));
    return it == table.end() ? fallback : it->second;
}

CardAttributeId attribute(const char* text) {
    static const std::unordered_map<std::string, CardAttributeId> table = {
        {"wugong", kAttrWuGong},
        {"fagong", kAttrFaGong},
        {"wufang", kAttrWuFang},
        {"fafang", kAttrFaFang},
        {"blood", kAttrBlood},
        {"speed", kAttrSpeed},
        {"agile", kAttrAgile},
        {"parry", kAttrParry},
        {"dodge", kAttrDodge},
        {"rigidity", kAttrRigidity},
        {"roundtimes", kAttrRoundTimes},
        {"skillbonus", kAttrSkillBonus},
        {"attackbonus", kAttrAttackBonus},
        {"damagebonus", kAttrDamageBonus},
        {"attack_ignoresleep", kAttrAttackIgnoreSleep},
        {"attack_damagetimes", kAttrAttackDamageTimes},
        {"forbid_skill", kAttrForbidSkill},
        {"forbid_attack", kAttrForbidAttack},
        {"chaofeng", kAttrChaoFeng},
    };
    return lookup(text, table, kAttrNone);
}

CardTargetType targetType(const char* text) {
    static const std::unordered_map<std::string, CardTargetType> table = {{"friends", kTargetFriends},
                                                                          {"enemy", kTargetEnemy}};
    return lookup(text, table, kTargetNone);
}

CardTargetAim targetAim(const char* text) {
    // Values from 1000 follow the order of kRanked in Card_SkillDefManager::getRanking, and a
    // _lowest word is its _highest value plus 9. "gedang_highest" is 1005, so offset 5 selects
    // kAttrParry there. Reordering one list without the other would rank heroes by the wrong
    // attribute. The table holds int because the enum names only the ends of this range.
    static const std::unordered_map<std::string, int> table = {
        {"all", 1},
        {"bloodlowest_front", 2},
        {"bloodlowest_back", 3},
        {"front", 4},
        {"back", 5},
        {"all_die", 6},
        {"bloodcur_lowest", 7},
        {"otherhero_list", 8},
        {"standard", 9},
        {"random_all", 10},
        {"random_front", 11},
        {"random_back", 12},
        {"face_front", 13},
        {"face_back", 14},
        {"random_die", 15},
        {"self", 16},
        {"wugong_highest", 1000},
        {"fagong_highest", 1001},
        {"wufang_highest", 1002},
        {"fafang_highest", 1003},
        {"speed_highest", 1004},
        {"gedang_highest", 1005},
        {"shanbi_highest", 1006},
        {"baoji_highest", 1007},
        {"blood_highest", 1008},
        {"wugong_lowest", 1009},
        {"fagong_lowest", 1010},
        {"wufang_lowest", 1011},
        {"fafang_lowest", 1012},
        {"speed_lowest", 1013},
        {"gedang_lowest", 1014},
        {"shanbi_lowest", 1015},
        {"baoji_lowest", 1016},
        {"blood_lowest", 1017},
    };
    return static_cast<CardTargetAim>(lookup(text, table, 0));
}

CardValueKind valueKind(const char* text) {
    static const std::unordered_map<std::string, CardValueKind> table = {
        {"percent", kValuePercent}, {"absolute", kValueAbsolute}, {"relative", kValueRelative}};
    return lookup(text, table, kValueNone);
}

CardUnitType unitType(const char* text) {
    return lower(text) == "wuli" ? kUnitPhysical : kUnitMagic;
}

CardConditionType conditionType(const char* text) {
    static const std::unordered_map<std::string, CardConditionType> table = {{"active", kConditionActive},
                                                                             {"passive", kConditionPassive}};
    return lookup(text, table, kConditionNone);
}

// An unknown word gives kBuffTypeOther; kBuffTypeNone remains when the root has no type attribute
// and this is not called.
CardBuffType buffType(const char* text) {
    static const std::unordered_map<std::string, CardBuffType> table = {{"buff", kBuffTypeBuff},
                                                                        {"debuff", kBuffTypeDebuff}};
    return lookup(text, table, kBuffTypeOther);
}

CardBuffStackType stackType(const char* text) {
    static const std::unordered_map<std::string, CardBuffStackType> table = {
        {"removeandadd", kStackReplace}, {"stacktimes", kStackTimes}, {"stackbuff", kStackBuff}};
    return lookup(text, table, kStackRefresh);
}

CardBuffPriority priority(const char* text) {
    const std::string word = lower(text);
    // One digit from 1 to 9 and three zeros: "3000" gives 3, while "300", "3500" and "0000" give
    // 1. Since 0 is never returned, it is left to a buff whose entry had no priority.
    if (word.size() == 4 && word[0] >= '1' && word[0] <= '9' && word.compare(1, 3, "000") == 0)
        return word[0] - '0';
    return 1;
}

CardSkillType skillType(const char* text) {
    static const std::unordered_map<std::string, CardSkillType> table = {{"active", kSkillActive},
                                                                         {"passive", kSkillPassive}};
    return lookup(text, table, kSkillTypeNone);
}

CardSkillForm skillForm(const char* text) {
    static const std::unordered_map<std::string, CardSkillForm> table = {{"damage", kFormDamage},
                                                                         {"defensive", kFormDefensive},
                                                                         {"treatment", kFormTreatment},
                                                                         {"resurrection", kFormResurrection}};
    return lookup(text, table, kFormNone);
}

} // namespace CardWords

namespace {

void readTargetInto(const tinyxml2::XMLElement& element, Card_targetDef& target) {
    const char* type = element.Attribute("type");
    const char* aim = element.Attribute("aim");
    // type and aim count only as a pair; if one is missing, both keep their defaults. times is
    // read on its own.
    if (type && aim) {
        target.type = CardWords::targetType(type);
        target.aim = CardWords::targetAim(aim);
    }
    if (const char* times = element.Attribute("times")) target.times = CardWords::number(times);
}

} // namespace

std::unique_ptr<Card_BuffDef> Card_BuffDef::createWithXMLFile(const std::string& path) {
    auto def = std::make_unique<Card_BuffDef>();
    if (!def->initWithXMLFile(path)) return nullptr;
    return def;
}

// The base class spells its factory createWithXMLFile. That one is inherited too, and would build
// a plain Card_BuffDef even when called through Card_skillDef.
std::unique_ptr<Card_skillDef> Card_skillDef::createWithXmlFile(const std::string& path) {
    auto def = std::make_unique<Card_skillDef>();
    if (!def->initWithXMLFile(path)) return nullptr;
    return def;
}

bool Card_BuffDef::readCommonParts(const tinyxml2::XMLElement& root) {
    const auto* conditionsElem = root.FirstChildElement("Conditions");
    const auto* targetElem = root.FirstChildElement("Target");
    const auto* damageElem = root.FirstChildElement("Damage");
    const auto* effectsElem = root.FirstChildElement("Effects");
    // All four elements must exist, though they may be empty. The readers then run in this order
    // and the first failure ends the load.
    if (!conditionsElem || !targetElem || !damageElem || !effectsElem) return false;
    return initConditions(*conditionsElem) && initTarget(*targetElem) && initDamage(*damageElem) &&
           initEffects(*effectsElem, effects);
}

bool Card_BuffDef::initWithXMLFile(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (!cardbattle::loadXmlContent(path, document)) return false;
    const auto* root = document.RootElement();
    const char* rootId = root->Attribute("id");
    if (!rootId) return false;
    id = rootId;
    if (const char* rootType = root->Attribute("type")) type = CardWords::buffType(rootType);
    if (!readCommonParts(*root)) return false;
    if (const auto* oe = root->FirstChildElement("OthersE")) initOEffects(*oe);
    // A buff needs a Buffs element, even an empty one. A sub buff that cannot be loaded fails this
    // buff, and so on upwards until a skill, which ignores the failure.
    const auto* buffs = root->FirstChildElement("Buffs");
    if (!buffs || !initSubs(*buffs)) return false;
    if (const auto* o = root->FirstChildElement("Others")) initOtherMsg(*o);
    return true;
}

// More lenient than the buff reader: Buffs may be missing, and the result of initSubs is dropped,
// so sub buffs read before a bad entry stay. skillType, skillForm and lifecycle are not read here;
// Card_SkillDefManager::initSkill sets them from the list entry afterwards.
bool Card_skillDef::initWithXMLFile(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (!cardbattle::loadXmlContent(path, document)) return false;
    const auto* root = document.RootElement();
    const char* rootId = root->Attribute("id");
    if (!rootId) return false;
    // Set before Buffs is read, because initSubs compares entries with it to recognise a skill
    // that lists itself.
    id = rootId;
    if (const char* t = root->Attribute("times")) times = CardWords::number(t);
    if (!readCommonParts(*root)) return false;
    if (const auto* buffs = root->FirstChildElement("Buffs")) initSubs(*buffs);
    if (const auto* o = root->FirstChildElement("Others")) initOtherMsg(*o);
    return true;
}

bool Card_BuffDef::initConditions(const tinyxml2::XMLElement& element) {
    int index = 0;
    for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        Card_ConditionDef condition;
        if (const char* t = child->Attribute("type")) condition.type = CardWords::conditionType(t);
        if (const char* v = child->Attribute("value")) condition.value = CardWords::number(v);
        // Each child takes an index, even without attributes, so tokenCost reads the first child
        // in the file.
        conditions[index++] = condition;
    }
    return true;
}

bool Card_BuffDef::initTarget(const tinyxml2::XMLElement& element) {
    readTargetInto(element, target);
    return true;
}

bool Card_BuffDef::initDamage(const tinyxml2::XMLElement& element) {
    const char* value = element.Attribute("value");
    // Without a value, damage stays empty and damageValue returns 0. With one, the other two
    // attributes may be missing and become kValueNone and kUnitMagic.
    if (!value) return true;
    Card_DamageDef def;
    def.valueType = CardWords::valueKind(element.Attribute("valueType"));
    def.unitType = CardWords::unitType(element.Attribute("unitType"));
    def.value = CardWords::number(value);
    damage = def;
    return true;
}

bool Card_BuffDef::initEffects(const tinyxml2::XMLElement& element, std::map<int, Card_effectDef>& out) {
    int index = 0;
    for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* attr = child->Attribute("attrId");
        const char* kind = child->Attribute("valueType");
        const char* value = child->Attribute("value");
        // One missing attribute rejects the list, with the entries before it already in out. An
        // unknown word does not: it is stored as kAttrNone or kValueNone.
        if (!attr || !kind || !value) return false;
        Card_effectDef effect;
        effect.attrId = CardWords::attribute(attr);
        effect.valueType = CardWords::valueKind(kind);
        effect.value = CardWords::number(value);
        if (const auto* t = child->FirstChildElement("Target")) {
            Card_targetDef target;
            readTargetInto(*t, target);
            effect.target = target;
        }
        out[index++] = effect;
    }
    return true;
}

bool Card_BuffDef::initSubs(const tinyxml2::XMLElement& element) {
    int buffIndex = 0;
    for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* subId = child->Attribute("id");
        if (!subId) return false;
        const std::string sub = subId;
        // The test is case-sensitive and matches cjn_ anywhere in the id; all other ids name buff
        // files.
        if (sub.find("cjn_") != std::string::npos) {
            const int probability = CardWords::number(child->Attribute("probability"));
            // A skill is linked by id and probability, not owned. The self test comes first, as
            // initSkill demands type, lifecycle and skillForm even for a known skill, and an entry
            // naming its own skill may omit them. A skill that fails to load is left out without
            // failing this definition. A missing probability is stored as 0, and a repeated id
            // keeps its first one.
            if (sub == id || Card_SkillDefManager::getInstance()->initSkill(*child))
                subSkills.try_emplace(sub, probability);
            continue;
        }
        // This loads the whole tree below the buff too. Each listing builds its own object, so two
        // skills can give one buff file different probabilities or lifecycles.
        auto buff = Card_BuffDef::createWithXMLFile(card_buffConfigFileRootPath + sub + ".xml");
        if (!buff) return false;
        buff->setBuffParamsWithExternConfig(child->Attribute("probability"), child->Attribute("lifecycle"),
                                            child->Attribute("overloop"), child->Attribute("overlooptimes"),
                                            child->Attribute("stackType"), child->Attribute("priority"));
        // With a skill entry and then two buffs, the buffs get 0 and 1, so firstSubBuff skips the
        // skill.
        subBuffs[buffIndex++] = std::move(buff);
    }
    return true;
}

bool Card_BuffDef::initOtherMsg(const tinyxml2::XMLElement& element) {
    int index = 0;
    for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* type = child->Attribute("type");
        const char* aim = child->Attribute("aim");
        const char* times = child->Attribute("times");
        const char* damageBonus = child->Attribute("damageBonus");
        const char* roundBonus = child->Attribute("roundBonus");
        // Entries with none of the five attributes take no index, so firstOther returns the first
        // that carries one. An absent times becomes 0 here, whereas a Target keeps 1.
        if (!type && !aim && !times && !damageBonus && !roundBonus) continue;
        Card_OtherMsgDef other;
        if (type && aim) {
            other.type = CardWords::targetType(type);
            other.aim = CardWords::targetAim(aim);
        }
        other.times = CardWords::number(times);
        other.damageBonus = CardWords::number(damageBonus);
        other.roundBonus = CardWords::number(roundBonus);
        others[index++] = other;
    }
    return true;
}

void Card_BuffDef::setBuffParamsWithExternConfig(const char* probabilityText, const char* lifecycleText,
                                                 const char* overloopText, const char* overlooptimesText,
                                                 const char* stackTypeText, const char* priorityText) {
    // Null leaves a field as it is, so a buff listed without a probability attribute keeps 100.
    if (probabilityText) probability = CardWords::number(probabilityText);
    if (lifecycleText) lifecycle = CardWords::number(lifecycleText);
    if (overloopText) overloop = CardWords::lower(overloopText) == "true";
    if (overlooptimesText) overlooptimes = CardWords::number(overlooptimesText);
    if (stackTypeText) stackType = CardWords::stackType(stackTypeText);
    if (priorityText) priority = CardWords::priority(priorityText);
}

void Card_skillDef::setSkillParamsWithExternConfig(const char* typeText, const char* lifecycleText,
                                                   const char* formText) {
    // Only null keeps a field; an unknown word overwrites it with kSkillTypeNone or kFormNone.
    if (typeText) skillType = CardWords::skillType(typeText);
    if (lifecycleText) lifecycle = CardWords::number(lifecycleText);
    if (formText) skillForm = CardWords::skillForm(formText);
}

// Keeps id, type, target and the plain numbers. Clearing subBuffs destroys the owned buffs below,
// and pointers obtained from effect, firstOther or firstSubBuff dangle afterwards.
void Card_BuffDef::cleanup() {
    damage.reset();
    effects.clear();
    othersEffects.clear();
    subBuffs.clear();
    others.clear();
    subSkills.clear();
    conditions.clear();
}

// Indices run from 0 without gaps, so a caller can count up until null.
const Card_effectDef* Card_BuffDef::effect(int index) const {
    auto it = effects.find(index);
    return it == effects.end() ? nullptr : &it->second;
}

const Card_OtherMsgDef* Card_BuffDef::firstOther() const {
    auto it = others.find(0);
    return it == others.end() ? nullptr : &it->second;
}

const Card_BuffDef* Card_BuffDef::firstSubBuff() const {
    auto it = subBuffs.find(0);
    return it == subBuffs.end() ? nullptr : it->second.get();
}
