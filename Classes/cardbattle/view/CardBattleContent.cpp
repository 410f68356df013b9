#include "cardbattle/view/CardBattleContent.h"

#include "cardbattle/core/CardContent.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/game/CardHeroSourceOfGame.h"
#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/view/CardSkillUIDef.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

bool CardBattleContent::loadAll() {
    CardHeroSourceOfGame::install();
    cardbattle::setContentReader([](const std::string& name, std::string& text) {
        auto* files = eng::FileUtils::getInstance();
        if (!files->isFileExist(name)) return false;
        text = files->getStringFromFile(name);
        return true;
    });
    bool ok = Card_SkillDefManager::getInstance()->initSkillConfigs("skillCard/", "skillCard/CardBuff/");
    ok = CardHeroSkillCfg::getInstance()->initWithXMLFile("hero/cardHeroSkillInfo.xml") && ok;
    ok = CardRuleTexts::getInstance()->initWithXMLFile("skillCard/cardRuleTexts.xml") && ok;
    CardFormatPosCfg::getInstance()->initWithXMLFile("battle/heroFormatPos.xml");
    ok = CardSkillUIDefMgr::getInstance()->initSkillClientConfigs("skillCard/cardClient_config/") && ok;
    if (!ok) eng::log::warn("cardbattle", "some card battle rule files are missing");
    return ok;
}

bool CardBattleContent::ensureLoaded() {
    static bool loaded = false;
    if (loaded) return true;
    loaded = true;
    return loadAll();
}
