/*
 * Loads two XML tables into maps and answers lookups from them: the seat table gives the opening
 * level and two numbers per seat, the relation table the heroes with their groups, partners and
 * bonuses. initWithXMLFile runs the two loaders in turn. A key that is not found gives null, 0 or
 * an empty string instead of an error. The returned pointers refer to objects the maps own, so
 * they end when the relations are loaded again.
 */
#include "features/heroes/fetters/FettersCfg.h"

#include <algorithm>
#include <cctype>

#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because tolower with a negative char value is undefined
    // behaviour.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::string FettersGroupDetail::getHeroId(int seat) const {
    const auto found = relation.find(seat);
    return found == relation.end() ? std::string() : found->second;
}

int FettersGroupDetail::getAttrEffect(cscommon::AttributeId id) const {
    const auto found = attrEffects.find(id);
    return found == attrEffects.end() ? 0 : found->second;
}

cscommon::AttributeId FettersGroupDetail::getAttrIdFromString(std::string_view text) {
    const std::string name = lowered(text);
    if (name == "gong") return cscommon::AttrOffence;
    if (name == "fang") return cscommon::AttrDefence;
    if (name == "xue") return cscommon::AttrBlood;
    if (name == "bao") return cscommon::AttrCrit;
    return cscommon::AttrNone;
}

const FettersGroupDetail* HeroFetters::getFettersDetail(int group) const {
    const auto found = groups.find(group);
    return found == groups.end() ? nullptr : found->second.get();
}

FettersCfg* FettersCfg::getInstance() {
    return Singleton<FettersCfg>::getInstance();
}

void FettersCfg::destroy() {
    Singleton<FettersCfg>::destroy();
}

bool FettersCfg::initWithXMLFile(const cscommon::ContentFiles& files, const char* relationPath,
                                 const char* addPath) {
    // A failed seat table stops here, so the heroes loaded earlier stay as they were.
    return initAdd(files, addPath) && initRelation(files, relationPath);
}

bool FettersCfg::initAdd(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) {
        return false;
    }
    const auto seats = table.root().child("seat");
    if (!seats) {
        table.root().fail("the seat table is missing");
        return false;
    }
    // Old values are dropped only after both checks, so an unreadable file or a missing seat table
    // leaves them in force.
    m_openLevel = table.root().child("openLv").integer("level");
    m_bloodResume.clear();
    m_probability.clear();
    for (const auto seat : seats.rows()) {
        if (!seat.has("index", "blood", "probability")) continue;
        const int index = seat.integer("index");
        // emplace keeps the first row of a repeated index.
        m_bloodResume.emplace(index, seat.integer("blood"));
        m_probability.emplace(index, seat.integer("probability"));
    }
    return true;
}

bool FettersCfg::initRelation(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) {
        return false;
    }
    m_heroes.clear();
    for (const auto heroRow : table.rows()) {
        if (!heroRow.has("id")) continue;
        auto hero = std::make_unique<HeroFetters>();
        hero->heroId = heroRow.text("id");
        for (const auto groupRow : heroRow.rows()) {
            if (!groupRow.has("index", "desc")) continue;
            auto group = std::make_unique<FettersGroupDetail>();
            group->index = groupRow.integer("index");
            group->desc = groupRow.text("desc");
            int seat = 1;
            for (const auto partner : groupRow.child("relation").rows()) {
                // Seats are counted, not read from the table: a row without an id uses up no
                // number, so A, no id, B puts A on seat 1 and B on seat 2.
                if (partner.has("id")) group->relation.emplace(seat++, partner.text("id"));
            }
            for (const auto bonus : groupRow.child("attribute").rows()) {
                if (!bonus.has("type", "value")) continue;
                // Unknown names share the one key AttrNone, which FettersMgr::setAttr ignores; a
                // type listed twice keeps its first value.
                group->attrEffects.emplace(FettersGroupDetail::getAttrIdFromString(bonus.view("type")),
                                           bonus.integer("value"));
            }
            // emplace binds both arguments by reference, so the index can still be read through
            // group although it is being moved.
            hero->groups.emplace(group->index, std::move(group));
        }
        m_heroes.emplace(hero->heroId, std::move(hero));
    }
    return true;
}

const HeroFetters* FettersCfg::getHeroFetters(std::string_view heroId) const {
    const auto found = m_heroes.find(heroId);
    return found == m_heroes.end() ? nullptr : found->second.get();
}

int FettersCfg::getBloodResume(int seat) const {
    const auto found = m_bloodResume.find(seat);
    return found == m_bloodResume.end() ? 0 : found->second;
}

int FettersCfg::getProbability(int seat) const {
    const auto found = m_probability.find(seat);
    return found == m_probability.end() ? 0 : found->second;
}
