/*
 * Asks the skill table first; only an empty answer for a non-empty id goes on to the card rules'
 * texts, whose content is loaded just before the lookup.
 */
#include "features/heroes/wnd/HeroSkillTexts.h"

#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/view/CardBattleContent.h"
#include "data/tables/SkillsCfg.h"

namespace heroskills {

std::string name(const std::string& skillId) {
    std::string text = SkillsCfg::getInstance()->base.getSkillName(skillId);
    // An empty id returns here, without making the card content load.
    if (!text.empty() || skillId.empty()) return text;
    CardBattleContent::ensureLoaded();
    return CardRuleTexts::getInstance()->name(skillId);
}

std::string description(const std::string& skillId) {
    std::string text = SkillsCfg::getInstance()->base.getSkillDesc(skillId, 1);
    if (!text.empty() || skillId.empty()) return text;
    CardBattleContent::ensureLoaded();
    return CardRuleTexts::getInstance()->desc(skillId);
}

} // namespace heroskills
