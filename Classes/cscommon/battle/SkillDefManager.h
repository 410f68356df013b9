#pragma once
// The skill definitions of the real-time battle, loaded once at start from the skill folder: "skills.xml"
// lists every skill with its type and lifecycle, each skill has its own definition file, and
// "HuiBiGuLiConfig.xml" holds the numbers of the dodging skill. Definitions live until the next load, so a
// load must not run during a battle (skills in use point at their definitions).

#include "cscommon/battle/BuffDef.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace cscommon {

class SkillDefManager {
public:
    static SkillDefManager* getInstance();
    static void destroy();

    // Replaces every definition. Stops with false at the first skill that cannot be read (those before it
    // stay); the dodging numbers are read only after a complete load.
    bool initSkillConfigs(const ContentFiles& files, const std::string& skillFolder,
                          const std::string& buffFolder);
    bool initHuiBiGuLiConfig(const ContentFiles& files);
    // Without regard to case; null for an unknown id.
    const SkillDef* getSkillDef(std::string_view id) const;
    void cleanup() { _skills.clear(); }
    std::size_t size() const { return _skills.size(); }

    // Bonus changes of the dodging skill, in hundredths, by the part that hits or is hit.
    int attackHead = 0;
    int attackBody = 0;
    int attackMount = 0;
    int attackedHead = 0;
    int attackedBody = 0;
    int attackedMount = 0;
    int max = 0;

private:
    std::map<std::string, std::unique_ptr<SkillDef>, std::less<>> _skills; // by lower-cased id
};

} // namespace cscommon
