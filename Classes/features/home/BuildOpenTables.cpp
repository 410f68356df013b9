/*
 * Loads three building tables from XML and answers lookups of their texts and pictures. A numeric
 * building id is first turned into a name through a fixed array, and that name is the key into the
 * loaded records. The loaders must run before the lookups, which otherwise find nothing and return
 * empty strings. In all three tables the first record with a key wins.
 */
#include "features/home/BuildOpenTables.h"

#include "cscommon/table/XmlTable.h"
#include "features/home/IsBuildOpen.h"

namespace {
// The position of a row is its building id, so rows cannot be reordered or dropped alone. The two
// names can differ: id 21 is looked up as "Button_2_11" but takes its text from "Button_33", and
// id 12 has no text name.
struct BuildNames {
    const char* lookedUp;
    const char* text;
};

// By IsBuildOpen id.
constexpr BuildNames kNames[kBuildIdCount] = {
    {"Button_1_fangDa", "Button_1_fangDa"},
    {"Button_2_2", "Button_2_2"},
    {"Button_2_1", "Button_2_1"},
    {"Button_4_fangDa", "Button_4_fangDa"},
    {"Button_5_fangDa", "Button_5_fangDa"},
    {"Button_2_11", "Button_2_11"},
    {"Button_2_6_3", "Button_2_6_3"},
    {"Button_2_7", "Button_2_7"},
    {"Button_2_13", "Button_2_13"},
    {"Button_2_12", "Button_2_12"},
    {"Button_11_fangDa", "Button_11_fangDa"},
    {"Button_2_8", "Button_2_8"},
    {"Button_13_fangDa", ""},
    {"Button_14_fangDa", ""},
    {"Button_2_6_4", "Button_2_6_4"},
    {"Button_2_9", "Button_2_9"},
    {"Button_26", "Button_26"},
    {"zjmAnNiuHaoYou", "zjmAnNiuHaoYou"},
    {"chuiQi_open", ""},
    {"Button_2_14", ""},
    {"Button_2_14", "Button_2_14"},
    {"Button_2_11", "Button_33"},
    {"Button_100", "Button_100"},
    {"", ""},
};

// Guards the array index; an id outside 0 to kBuildIdCount - 1 gets an empty name instead.
bool validId(IsBuildOpen id) {
    const int n = static_cast<int>(id);
    return n >= 0 && n < kBuildIdCount;
}
} // namespace

const char* buildNameOf(IsBuildOpen id) {
    return validId(id) ? kNames[static_cast<int>(id)].lookedUp : "";
}

const char* buildTextNameOf(IsBuildOpen id) {
    return validId(id) ? kNames[static_cast<int>(id)].text : "";
}

bool BuildOpenConfig::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto row : table.rows()) {
        if (!row.hasAttribute("id")) {
            continue; // a record needs its key
        }
        BuildMsg msg{row.text("id"), row.text("openLv"), row.text("desc"), row.text("noOpenDesc")};
        _builds.try_emplace(msg.id, std::move(msg));
    }
    return table.finish();
}

std::string BuildOpenConfig::getBuildFunction(const std::string& name) const {
    auto found = _builds.find(name);
    // An empty name is refused even if a record with an empty id was loaded, because ids without a
    // text arrive here as empty names.
    return name.empty() || found == _builds.end() ? std::string() : found->second.noOpenDesc;
}

// Any int may be passed: 21 reads the record "Button_33", while 12 and -1 both become an empty
// name and give an empty text.
std::string BuildOpenConfig::getBuildFunction(int buildId) const {
    return getBuildFunction(std::string(buildTextNameOf(static_cast<IsBuildOpen>(buildId))));
}

bool BuildOpenTipCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto row : table.rows()) {
        if (row.has("lev", "desc")) {
            _tips.try_emplace(row.text("lev"), row.text("desc"));
        }
    }
    return table.finish();
}

// The level is compared as text, so "7" finds the record "7" but "07" does not.
std::string BuildOpenTipCfg::getBuildTipDescByLev(const std::string& level) const {
    auto found = _tips.find(level);
    return found == _tips.end() ? std::string() : found->second;
}

bool HomeBuildsImgOfNotOpenCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto row : table.rows()) {
        // A record is taken only with its id and both pictures, so a building never appears with
        // half a pair.
        if (row.has("buildId", "buildImg", "buildImgHui")) {
            _imgs.try_emplace(row.text("buildId"), row.text("buildImg"), row.text("buildImgHui"));
        }
    }
    return table.finish();
}
