/*
 * Keeps the display texts of skills and buffs by id in a single shared object. getInstance creates
 * it empty, initWithXMLFile fills it, and after destroy earlier pointers dangle. Lookups report no
 * error: an unknown id gives a default value.
 */
#include "cardbattle/rules/CardRuleTexts.h"

#include "cardbattle/core/CardContent.h"

#include <memory>
#include <tinyxml2.h>

namespace {
std::unique_ptr<CardRuleTexts>& instance() {
    static std::unique_ptr<CardRuleTexts> texts;
    return texts;
}
const char* text(const tinyxml2::XMLElement* e, const char* name) {
    // Attribute returns null when the attribute is absent, and a std::string must not be built
    // from null.
    const char* value = e->Attribute(name);
    return value ? value : "";
}
} // namespace

CardRuleTexts* CardRuleTexts::getInstance() {
    if (!instance()) instance() = std::make_unique<CardRuleTexts>();
    return instance().get();
}

void CardRuleTexts::destroy() {
    instance().reset();
}

bool CardRuleTexts::initWithXMLFile(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (!cardbattle::loadXmlContent(path, document)) return false;
    for (auto* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* id = e->Attribute("id");
        if (!id) continue;
        // The first entry of an id wins, also across several files, since loading adds to _entries
        // without clearing it.
        _entries.try_emplace(
            id, Entry{text(e, "name"), text(e, "desc"), text(e, "mark"), e->BoolAttribute("harmful")});
    }
    return true;
}

std::string CardRuleTexts::name(const std::string& id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? std::string() : it->second.name;
}

std::string CardRuleTexts::desc(const std::string& id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? std::string() : it->second.desc;
}

std::string CardRuleTexts::mark(const std::string& id) const {
    auto it = _entries.find(id);
    // The question mark covers both an unknown id and an entry without a mark.
    return it == _entries.end() || it->second.mark.empty() ? std::string("?") : it->second.mark;
}

bool CardRuleTexts::harmful(const std::string& id) const {
    auto it = _entries.find(id);
    return it != _entries.end() && it->second.harmful;
}
