/*
 * Turns the XML display files into CardBuffUIDef objects and hands them out by display id. The
 * manager's initBuffClientConfigs has to run before getBuffDef or collectAssets can find anything:
 * it walks the list, create reads one file for an entry, and readAnimates fills the three
 * animation maps. A failure travels back as a TableError through the optional pointer and ends up
 * in the manager's _error. Enum words and lookup keys are compared in lower case.
 */
#include "cardbattle/buffshow/CardBuffUIDef.h"

#include "cardbattle/core/CardContent.h"
#include "cscommon/Log.h"

#include <algorithm>
#include <cctype>

using cscommon::TableError;
using cscommon::XmlRow;
using cscommon::XmlTable;

namespace {

std::string lower(std::string word) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// Returns the holder itself by reference, so that getInstance can fill it and destroy can empty
// it.
std::unique_ptr<CardBuffUIDefMgr>& instance() {
    static std::unique_ptr<CardBuffUIDefMgr> manager;
    return manager;
}

// The display files come through the card battle's content reader; a file it does not have is reported
// like any table that is missing.
std::optional<XmlTable> openTable(const std::string& name, std::optional<TableError>* error) {
    std::string text;
    if (!cardbattle::readContent(name, text)) {
        const TableError missing{name, 0, "the file is missing"};
        cscommon::logf("table {}", missing.text());
        if (error) *error = missing;
        return std::nullopt;
    }
    XmlTable table = XmlTable::parse(name, text);
    if (!table.ok()) {
        if (error) *error = table.error();
        table.finish();
        return std::nullopt;
    }
    return table;
}

bool failAt(const XmlTable& table, int line, std::string reason, std::optional<TableError>* error) {
    table.fail(line, std::move(reason));
    if (error) *error = table.error();
    return table.finish();
}

} // namespace

// An unknown word gives kBuffArmNone; initBuffTrgShow makes no arm from such an entry.
CardBuffArmType CardBuffUIDef::armTypeOf(const std::string& word) {
    const std::string w = lower(word);
    if (w == "begin") return kBuffArmBegin;
    if (w == "moving") return kBuffArmMoving;
    if (w == "end") return kBuffArmEnd;
    return kBuffArmNone;
}

// Only "true" in any letter case counts: "TRUE" is true, while "1", "yes" and an empty text are
// false.
bool CardBuffUIDef::loopOf(const std::string& word) {
    return lower(word) == "true";
}

CardBuffPosType CardBuffUIDef::posTypeOf(const std::string& word) {
    static const std::map<std::string, CardBuffPosType> words = {
        {"single", kBuffPosSingle}, {"line", kBuffPosLine},     {"column", kBuffPosColumn},
        {"all", kBuffPosAll},       {"center", kBuffPosCenter}, {"jiangjunling", kBuffPosJiangJunLing}};
    const auto it = words.find(lower(word));
    return it == words.end() ? kBuffPosNone : it->second;
}

CardBuffAnimates CardBuffUIDef::readAnimates(XmlRow element) {
    CardBuffAnimates out;
    int index = 0;
    for (const XmlRow child : element.rows()) {
        // An animation without every required field is left out and takes no index.
        if (!child.has("filename", "animationName", "armType", "loop", "posType")) continue;
        CardBuffAnimateDef def;
        def.filename = child.text("filename");
        def.animationName = child.text("animationName");
        def.armType = armTypeOf(child.text("armType"));
        def.loop = loopOf(child.text("loop"));
        def.posType = posTypeOf(child.text("posType"));
        def.isIcon = loopOf(child.text("isIcon"));
        def.soundFileName = child.text("soundFileName");
        // With three children of which the second lacks "loop", the first and third get the
        // indexes 0 and 1.
        out.emplace(index++, std::move(def));
    }
    return out;
}

std::unique_ptr<CardBuffUIDef> CardBuffUIDef::create(const std::string& path,
                                                     std::optional<TableError>* error) {
    std::optional<XmlTable> table = openTable(path, error);
    if (!table) return nullptr;
    const XmlRow root = table->root();
    if (!root.hasAttribute("id")) {
        failAt(*table, root.line(), "the display has no \"id\"", error);
        return nullptr;
    }
    auto def = std::make_unique<CardBuffUIDef>();
    def->_id = root.text("id");
    def->_statePic = root.text("statePic");
    def->_get = readAnimates(root.child("animatesGet"));
    def->_trg = readAnimates(root.child("animatesTrg"));
    def->_remove = readAnimates(root.child("animatesRemove"));
    return def;
}

// After destroy the next call makes a new, empty manager, so the displays must be loaded again.
CardBuffUIDefMgr* CardBuffUIDefMgr::getInstance() {
    if (!instance()) instance() = std::make_unique<CardBuffUIDefMgr>();
    return instance().get();
}

void CardBuffUIDefMgr::destroy() {
    instance().reset();
}

// The folder is joined to the names as it stands and must end with its separator:
// "skillCard/buffCard/" and the id "A_client" read "skillCard/buffCard/A_client.xml", kept under
// "a_client". _defs is not emptied first, so a second load adds to it.
bool CardBuffUIDefMgr::initBuffClientConfigs(const std::string& folder) {
    CardBuffUIDef::card_configFileRoot = folder;
    _error.reset();
    std::optional<XmlTable> list = openTable(folder + kListFile, &_error);
    if (!list) return false;
    for (const XmlRow entry : list->rows()) {
        if (!entry.hasAttribute("id"))
            return failAt(*list, entry.line(), "a listed display has no \"id\"", &_error);
        const std::string id = entry.text("id");
        auto def = CardBuffUIDef::create(folder + id + ".xml", &_error);
        if (!def) return false;
        // The key is the id from the list, not the one in the display's root. A repeated entry has
        // its file read before it is dropped here, so a broken file fails the load even then.
        _defs.try_emplace(lower(id), std::move(def));
    }
    return true;
}

// Adds to whatever the sets already hold. Entries marked isIcon are collected too.
void CardBuffUIDefMgr::collectAssets(std::set<std::string>& effects, std::set<std::string>& sounds) const {
    for (const auto& [id, def] : _defs)
        for (const CardBuffAnimates& animates :
             {def->getCardAnimatesGetDef(), def->getCardAnimatesTrgDef(), def->getCardAnimatesRemoveDef()})
            for (const auto& [index, animate] : animates) {
                if (!animate.filename.empty()) effects.insert(animate.filename);
                if (!animate.soundFileName.empty()) sounds.insert(animate.soundFileName);
            }
}

// The manager keeps ownership: the pointer is good until cleanup or destroy.
const CardBuffUIDef* CardBuffUIDefMgr::getBuffDef(const std::string& displayId) const {
    const auto it = _defs.find(lower(displayId));
    return it == _defs.end() ? nullptr : it->second.get();
}
