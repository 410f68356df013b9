#pragma once
// The game's asset folders in search order, after the root itself. The client's search paths and the folder
// lookups of the sandbox and the tests use the same list, so a name resolves to the same file everywhere.

#include <string>
#include <vector>

namespace cscommon {

inline const std::vector<std::string>& assetFolders() {
    static const std::vector<std::string> folders = {
        "",
        "music",
        "music/skillEffect",
        "commonCfg",
        "config",
        "ccsRes",
        "ccsRes/resource",
        "page",
        "page/animation",
        "page/animation/loginAnimate",
        "page/animation/home",
        "page/animation/discovery",
        "page/guides",
        "page/general",
        "page/general/wuJiangHeader",
        "page/general/zhuangBei",
        "page/general/caiLiao",
        "page/general/hunshi",
        "page/general/daoJu",
        "page/general/skillBook",
        "page/battle/animation",
        "page/battle/general",
        "page/battle/heros",
        "page/battle/heroExpression",
        "page/battle/bg",
        "page/battle/bg/animation",
        "page/battle/props",
        "page/battle/units",
        "page/battle/units/rigid",
        "page/battle/units/bombBird",
        "page/battle/units/rollStone",
        "page/battle/skills",
        "page/battle/skills/animate",
        "page/battle/skills/state",
        "page/battle/weather",
        "page/battleComplete",
        "page/battle/biaoQingLiaoTian",
        "page/battle/pvpResult",
        "config/captureHero",
        "page/guides/homeLayer",
        "page/guides/fontAnimation",
        "page/fief",
        "page/cardBattle/general",
        "page/cardBattle/skills/animate",
        "page/cardBattle/skills/buffStatePic",
        "page/cardBattle/skills/skillsPic",
        "page/cardBattle/animation",
        "page/harem",
        "page/harem/animation",
        "page/harem/conClues",
    };
    return folders;
}

} // namespace cscommon
