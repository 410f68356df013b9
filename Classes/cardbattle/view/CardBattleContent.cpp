#include "cardbattle/view/CardBattleContent.h"

#include "cardbattle/core/CardContent.h"
#include "cardbattle/game/CardHeroSourceOfGame.h"
#include "cardbattle/rules/CardRuleTexts.h"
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
    // The rule files, skill shows, hero skill table and formation positions are tables of the bootstrap,
    // loaded at start-up; only the rule texts are the card battle's own.
    const bool ok = CardRuleTexts::getInstance()->initWithXMLFile("skillCard/cardRuleTexts.xml");
    if (!ok) eng::log::warn("cardbattle", "the card battle's rule texts are missing");
    return ok;
}

bool CardBattleContent::ensureLoaded() {
    static bool loaded = false;
    if (loaded) return true;
    loaded = true;
    return loadAll();
}
