/*
 * Loads the harem's dialog and scoring tables from XML into maps and answers lookups from them.
 * Loaders turn the behavior and personality words of the tables into numbers, and the getters take
 * those same numbers, so both sides depend on the two word lists here. Each loader must run before
 * its getters give more than their neutral defaults. With repeated keys the first entry read is
 * kept. Separately, a successful gift use is recorded here and announced to listeners.
 */
#include "features/harem/HaremDataMgr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "core/DataChangeNotification.h"
#include "cscommon/battle/Random.h"
#include "cscommon/table/XmlTable.h"

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        // std::tolower needs a value in the unsigned char range, hence the unsigned parameter.
        // Bytes from 0x80 up are passed through, so multi-byte UTF-8 characters are not altered.
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    return out;
}

// Only the name being looked up is lowered, so the words in a list must be written in lower case.
// An unknown name gives 0, a number neither list uses.
template <std::size_t N>
int lookUp(const std::array<std::pair<std::string_view, int>, N>& words, std::string_view name) {
    const std::string word = lowerAscii(name);
    for (const auto& [text, number] : words) {
        if (word == text) {
            return number;
        }
    }
    return 0;
}

// Reads like atoi: "12a" gives 12, and text without a leading number gives 0.
int leadingInt(const cscommon::XmlRow& row, const char* attr) {
    return std::atoi(row.text(attr).c_str());
}

// A row that lacks a required attribute fails its table; the caller returns table.finish().
bool require(const cscommon::XmlRow& row, std::initializer_list<const char*> attrs) {
    for (const char* attr : attrs) {
        if (!row.hasAttribute(attr)) {
            row.fail(std::string("missing attribute ") + attr);
            return false;
        }
    }
    return true;
}

} // namespace

// Personalities and behaviors are numbered separately, and a word can be in both lists: "langman"
// is 4 here but 13 as a behavior. Numbers from one list must not be used as keys for the other.
int HaremDataMgr::createConcubineTypeByString(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 14> kPersonalities{{
        {"huachi", 1},
        {"lianai", 2},
        {"luoli", 3},
        {"langman", 4},
        {"yujie", 5},
        {"wanpi", 6},
        {"hanzi", 7},
        {"shounve", 8},
        {"muai", 9},
        {"les", 10},
        {"shinve", 11},
        {"lvcha", 12},
        {"shengmu", 13},
        {"lengdan", 14},
    }};
    return lookUp(kPersonalities, name);
}

int HaremDataMgr::createBehaviorTypeByString(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 9> kBehaviors{{
        {"liaotian", 10},
        {"meishi", 11},
        {"xixi", 12},
        {"langman", 13},
        {"aimei", 14},
        {"yongbao", 15},
        {"qinwen", 16},
        {"mianfeiliwu", 17},
        {"fufeiliwu", 18},
    }};
    return lookUp(kBehaviors, name);
}

bool HaremDataMgr::initBehaviorsGearWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto kind : table.rows()) {
        if (!require(kind, {"haremType"})) return table.finish();
        const int personality = createConcubineTypeByString(kind.view("haremType"));
        std::map<int, int> fresh; // a repeated personality keeps its first element's gears
        for (const auto behavior : kind.rows()) {
            if (!require(behavior, {"behaviorType"})) return table.finish();
            const int type = createBehaviorTypeByString(behavior.view("behaviorType"));
            for (const auto option : behavior.rows()) {
                if (!require(option, {"behaviorId", "gear"})) return table.finish();
                // The key joins behavior and option: "meishi" is 11, so its behaviorId 3 is stored
                // under 1103. Ids have to stay below 100, since 11 with id 100 would give 1200,
                // which falls in the range of behavior 12.
                fresh.try_emplace(type * 100 + leadingInt(option, "behaviorId"), leadingInt(option, "gear"));
            }
        }
        // Stored only after the whole element was read, so a missing attribute inside it leaves
        // this personality out, while those before it remain.
        _gear.try_emplace(personality, std::move(fresh));
    }
    return table.finish();
}

bool HaremDataMgr::initBehaviorsMarkWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto behavior : table.rows()) {
        if (!require(behavior, {"behaviorType"})) return table.finish();
        // Marks go straight into the shared map, so a repeated behavior element adds its new
        // levels to the earlier ones, and an existing level keeps its first score.
        auto& marks = _mark[createBehaviorTypeByString(behavior.view("behaviorType"))];
        for (const auto level : behavior.rows()) {
            if (!require(level, {"value", "score"})) return table.finish();
            marks.try_emplace(leadingInt(level, "value"), level.real("score"));
        }
    }
    return table.finish();
}

bool HaremDataMgr::initBehaviorDampingWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    const auto repeat = table.require("repeatDamping");
    const auto outOf = table.require("outOfDamping");
    for (const auto row : repeat.rows()) {
        if (!require(row, {"type", "power"})) return table.finish();
        _repeatDamping.try_emplace(createBehaviorTypeByString(row.view("type")), row.real("power"));
    }
    // Each entry pairs request with power, in the order getOutOfDamping() returns them.
    for (const auto row : outOf.rows()) {
        if (!require(row, {"type", "request", "power"})) return table.finish();
        _outOfDamping.try_emplace(createBehaviorTypeByString(row.view("type")),
                                  std::pair{row.real("request"), row.real("power")});
    }
    return table.finish();
}

bool HaremDataMgr::initConductDialog_questionWithXml(const cscommon::ContentFiles& files,
                                                     std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto behavior : table.rows()) {
        if (!require(behavior, {"id"})) return table.finish();
        const int type = createBehaviorTypeByString(behavior.view("id"));
        if (behavior.hasAttribute("type")) {
            _behaviorNames.try_emplace(type, behavior.text("type"));
        }
        std::vector<std::string> labels;
        // Options count from 1 while labels sit in a vector from 0: the phrasings of
        // getQuestionByIndex(11, 2) belong to the label at index 1 of
        // getQuestionByBehaviorType_big(11).
        int option = 0;
        for (const auto row : behavior.rows()) {
            if (!require(row, {"about"})) return table.finish();
            labels.push_back(row.text("about"));
            ++option;
            std::vector<std::string> phrasings;
            for (const auto phrasing : row.rows()) {
                if (phrasing.hasAttribute("value")) {
                    phrasings.push_back(phrasing.text("value"));
                }
            }
            // An option without phrasings still gets its label and an empty entry, so the numbers
            // of the options after it don't shift.
            _optionPhrasings.try_emplace({type, option}, std::move(phrasings));
        }
        _optionLabels.try_emplace(type, std::move(labels));
    }
    return table.finish();
}

bool HaremDataMgr::initConduceDialog_answerWithXml(const cscommon::ContentFiles& files,
                                                   std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto item : table.rows("Item")) {
        if (!require(item, {"id"})) return table.finish();
        const int type = createBehaviorTypeByString(item.view("id"));
        for (const auto level : item.rows()) {
            // A level without a value has no key to be stored under and is skipped; it does not
            // fail the table.
            if (!level.hasAttribute("value")) continue;
            std::vector<std::string> lines;
            for (const auto line : level.rows()) {
                if (line.hasAttribute("dialog")) lines.push_back(line.text("dialog"));
            }
            // All lines of a level are kept in file order, though getAnswer_behavior() returns
            // just the first.
            _answers.try_emplace({type, leadingInt(level, "value")}, std::move(lines));
        }
    }
    return table.finish();
}

bool HaremDataMgr::initConduceDialog_beginWithXMl(const cscommon::ContentFiles& files,
                                                  std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto kind : table.rows()) {
        if (!require(kind, {"id"})) return table.finish();
        std::vector<std::string> lines;
        for (const auto line : kind.rows()) {
            if (line.hasAttribute("value")) lines.push_back(line.text("value"));
        }
        // A personality without lines is stored with an empty list, which getBeginTip() has to
        // check for.
        _openingLines.try_emplace(createConcubineTypeByString(kind.view("id")), std::move(lines));
    }
    return table.finish();
}

bool HaremDataMgr::initConduceDialog_usePropWithXml(const cscommon::ContentFiles& files,
                                                    std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto prop : table.rows()) {
        if (!require(prop, {"id"})) return table.finish();
        std::map<int, std::string> answers;
        for (const auto line : prop.rows()) {
            // Lines lacking either attribute are passed over. The map sorts the rest by index,
            // whatever their order in the file.
            if (line.has("index", "value"))
                answers.try_emplace(leadingInt(line, "index"), line.text("value"));
        }
        _propAnswers.try_emplace(prop.text("id"), std::move(answers));
    }
    return table.finish();
}

// The key is the joined one built by the loader, behavior * 100 + option id, not a bare behavior
// number. An unknown personality or key gives gear 1.
int HaremDataMgr::getHaremBehaviorGear(int personality, int key) const {
    auto kind = _gear.find(personality);
    if (kind == _gear.end()) return 1;
    auto gear = kind->second.find(key);
    return gear == kind->second.end() ? 1 : gear->second;
}

// An unknown behavior or level scores 0, so the caller can't tell it from a level listed with
// score 0.
float HaremDataMgr::getHaremBehaviorMark(int behavior, int level) const {
    auto marks = _mark.find(behavior);
    if (marks == _mark.end()) return 0;
    auto mark = marks->second.find(level);
    return mark == marks->second.end() ? 0 : mark->second;
}

// An unlisted behavior gives 1, the factor that changes nothing when multiplied.
float HaremDataMgr::getRepeatDamping(int behavior) const {
    auto found = _repeatDamping.find(behavior);
    return found == _repeatDamping.end() ? 1.0f : found->second;
}

// Returns request first and power second; an unlisted behavior gives a request of 0 and a power of
// 1.
std::pair<float, float> HaremDataMgr::getOutOfDamping(int behavior) const {
    auto found = _outOfDamping.find(behavior);
    return found == _outOfDamping.end() ? std::pair{0.0f, 1.0f} : found->second;
}

std::string HaremDataMgr::getBehaviorTypeNameByType(int behavior) const {
    auto found = _behaviorNames.find(behavior);
    return found == _behaviorNames.end() ? std::string() : found->second;
}

std::vector<std::string> HaremDataMgr::getQuestionByBehaviorType_big(int behavior) const {
    auto found = _optionLabels.find(behavior);
    return found == _optionLabels.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> HaremDataMgr::getQuestionByIndex(int behavior, int option) const {
    auto found = _optionPhrasings.find({behavior, option});
    return found == _optionPhrasings.end() ? std::vector<std::string>{} : found->second;
}

// The empty test runs only after the key was found, and it guards front(), which is undefined on
// an empty vector.
std::string HaremDataMgr::getAnswer_behavior(int behavior, int level) const {
    auto found = _answers.find({behavior, level});
    return found == _answers.end() || found->second.empty() ? std::string() : found->second.front();
}

std::string HaremDataMgr::getBeginTip(int personality) const {
    auto found = _openingLines.find(personality);
    // Without this check an empty list would ask for a number between 0 and -1. With three lines
    // the range is 0 to 2, matching the valid indexes.
    if (found == _openingLines.end() || found->second.empty()) return {};
    const int pick = cscommon::RANDOM(0, static_cast<int>(found->second.size()) - 1);
    return found->second.at(static_cast<std::size_t>(pick));
}

std::map<int, std::string> HaremDataMgr::getAnswer_usePropById(const std::string& propId) const {
    auto found = _propAnswers.find(propId);
    return found == _propAnswers.end() ? std::map<int, std::string>{} : found->second;
}

void HaremDataMgr::updatePropUseSucc(const std::string& propId, int count) {
    // Stored before the notification, so a listener that reacts to it finds this use and not the
    // previous one. Called from ConcubineDataInteract::handle() when the server confirms the gift.
    _lastPropUse = {propId, count};
    DataChangeNotification::getInstance()->notification(DataChange::GoodsUseSucceeded);
}
