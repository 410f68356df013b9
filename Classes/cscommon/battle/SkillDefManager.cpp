/*
 * Loads the skill definitions into a table keyed by lower-cased id and answers lookups from it. A
 * load empties the table, stores the two folder paths, reads the list with one file per skill, and
 * finally fetches the numbers that HuiBiGuLi copies when it is created. Everything hangs on one
 * instance, made at the first request.
 */
#include "cscommon/battle/SkillDefManager.h"

#include "cscommon/table/XmlTable.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace cscommon {
namespace {

std::unique_ptr<SkillDefManager>& slot() {
    static std::unique_ptr<SkillDefManager> instance;
    return instance;
}

std::string lower(std::string_view text) {
    // The lambda below takes unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

// After destroy() the next call makes a new, empty manager; pointers obtained earlier are dead by
// then.
SkillDefManager* SkillDefManager::getInstance() {
    if (!slot()) slot() = std::make_unique<SkillDefManager>();
    return slot().get();
}

void SkillDefManager::destroy() {
    slot().reset();
}

bool SkillDefManager::initSkillConfigs(const ContentFiles& files, const std::string& skillFolder,
                                       const std::string& buffFolder) {
    cleanup();
    // Set before anything is read, since initHuiBiGuLiConfig takes its path from here. Names are
    // appended directly, so a folder must end with its separator.
    BuffDef::g_skillConfigFileRootPath = skillFolder;
    BuffDef::g_buffConfigFileRootPath = buffFolder;
    XmlTable table = XmlTable::open(files, skillFolder + "skills.xml");
    if (!table.ok()) return table.finish();
    for (const XmlRow entry : table.rows()) {
        if (!entry.has("id", "type", "lifecycle")) {
            entry.fail("a skill needs \"id\", \"type\" and \"lifecycle\"");
            return table.finish();
        }
        const std::string id = entry.text("id");
        // The file name keeps the case of the id: "jn_quSan" in "skill/" is read from
        // "skill/jn_quSan.xml".
        std::unique_ptr<SkillDef> def = SkillDef::buildSkillDef(files, id, skillFolder + id + ".xml");
        if (!def) {
            entry.fail("the skill \"" + id + "\" cannot be read");
            return table.finish();
        }
        const std::string type = entry.text("type");
        const std::string lifecycle = entry.text("lifecycle");
        def->setSkillParamsWithExternConfig(type.c_str(), lifecycle.c_str());
        // The first entry wins when two ids differ only in case; the later definition is freed.
        _skills.try_emplace(lower(id), std::move(def));
    }
    initHuiBiGuLiConfig(files);
    return table.finish();
}

bool SkillDefManager::initHuiBiGuLiConfig(const ContentFiles& files) {
    XmlTable table = XmlTable::open(files, BuffDef::g_skillConfigFileRootPath + "HuiBiGuLiConfig.xml");
    const std::pair<const char*, int*> fields[] = {{"max", &max},
                                                   {"attackHead", &attackHead},
                                                   {"attackBody", &attackBody},
                                                   {"attackMount", &attackMount},
                                                   {"attackedHead", &attackedHead},
                                                   {"attackedBody", &attackedBody},
                                                   {"attackedMount", &attackedMount}};
    // A missing element or attribute leaves the field as it was, so a reload can keep an earlier
    // number.
    for (const auto& [name, field] : fields)
        if (const XmlRow row = table.child(name); row && row.hasAttribute("value"))
            *field = row.integer("value");
    return table.finish();
}

const SkillDef* SkillDefManager::getSkillDef(std::string_view id) const {
    const auto found = _skills.find(lower(id));
    return found == _skills.end() ? nullptr : found->second.get();
}

} // namespace cscommon
