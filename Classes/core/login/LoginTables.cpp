/*
 * Fills three tables from XML content and answers lookups from them: the web login address with
 * the platform number derived from it, platform entries keyed by id, and two numbered lists of
 * announcement texts. Each loader opens its table and asks fileFails first, so a file that cannot
 * be used leaves the members as they were. The known platform addresses live outside the instances
 * in one static, so they can be replaced before or after a table is loaded.
 */
#include "core/login/LoginTables.h"

#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"
#include "ui/UIText.h"

#include <utility>

namespace {

// True means the caller has to stop. finish() is called here on the failure path only; a loader
// that wants the table's final verdict after reading its rows calls it itself, as loadXML does.
bool fileFails(cscommon::XmlTable& table) {
    if (!table.ok() || !table.root()) {
        table.finish(); // logs the file and the reason
        return true;
    }
    return false;
}

// Built on first use and returned by reference, so setPlatformAddresses can assign into the same
// array the lookups read.
ServerCfgXML::PlatformAddresses& addresses() {
    // The local stand-in's web login first; the two others name no host until the host sets them.
    static ServerCfgXML::PlatformAddresses known = {"127.0.0.1:8700", "login.platform-two.invalid",
                                                    "login.platform-three.invalid"};
    return known;
}

void appendTexts(std::string& out, const std::map<int, std::string>& texts) {
    for (const auto& [position, text] : texts) {
        out += uitext::withFirstLineBreak(text);
        out += '\n';
    }
}

} // namespace

ServerCfgXML* ServerCfgXML::getInstance() {
    return Singleton<ServerCfgXML>::getInstance();
}

bool ServerCfgXML::initDataWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, path);
    if (fileFails(table)) {
        return false;
    }
    _webLoginIp = table.child("webLoginIp").text("value");
    return true;
}

int ServerCfgXML::getAimPlatformType() const {
    constexpr int kWhenUnknown = 2;
    const PlatformAddresses& known = platformAddresses();
    for (std::size_t i = 0; i < known.size(); ++i) {
        // Searching for an empty string succeeds at position 0, so without the empty check a blank
        // entry would claim every address. An address that contains only the second entry fails at
        // i = 0, matches at i = 1 and gives 2.
        if (!known[i].empty() && _webLoginIp.find(known[i]) != std::string::npos) {
            return static_cast<int>(i) + 1;
        }
    }
    return kWhenUnknown;
}

void ServerCfgXML::setPlatformAddresses(PlatformAddresses known) {
    addresses() = std::move(known);
}

const ServerCfgXML::PlatformAddresses& ServerCfgXML::platformAddresses() {
    return addresses();
}

PlatformIdPreFixCfg* PlatformIdPreFixCfg::getInstance() {
    return Singleton<PlatformIdPreFixCfg>::getInstance();
}

bool PlatformIdPreFixCfg::loadXML(const cscommon::ContentFiles& files, std::string_view path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, path);
    if (fileFails(table)) {
        return false;
    }
    for (const cscommon::XmlRow row : table.rows("platforminfo")) {
        Entry entry;
        entry.platformId = row.text("platformId");
        entry.name = row.text("name");
        entry.roleIdPreFix = row.text("roleIdPreFix");
        entry.isShowLoginoutMessageBox = row.integer("isShowLoginoutMessageBox") != 0;
        // try_emplace keeps the first row of a repeated platformId and drops later ones; a second
        // load likewise leaves ids already known unchanged.
        _entries.try_emplace(entry.platformId, std::move(entry));
    }
    return table.finish();
}

// An unknown id and an entry with an empty prefix both give an empty string; checkPlatformId tells
// them apart.
std::string PlatformIdPreFixCfg::getRolePlatformIdPreFix(const std::string& platformId) const {
    const auto it = _entries.find(platformId);
    return it == _entries.end() ? std::string() : it->second.roleIdPreFix;
}

bool PlatformIdPreFixCfg::getPlatformIsShowLoginOutMsgBox(const std::string& platformId) const {
    const auto it = _entries.find(platformId);
    return it != _entries.end() && it->second.isShowLoginoutMessageBox;
}

bool PlatformIdPreFixCfg::checkPlatformId(const std::string& platformId) const {
    return !platformId.empty() && _entries.count(platformId) > 0;
}

AnnouncementTip* AnnouncementTip::getInstance() {
    return Singleton<AnnouncementTip>::getInstance();
}

void AnnouncementTip::destroy() {
    Singleton<AnnouncementTip>::destroy();
}

bool AnnouncementTip::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, path);
    if (fileFails(table)) {
        return false;
    }
    // The key is the number of texts stored so far, so map order is file order and a row without
    // "value" leaves no gap: of three rows with the middle one lacking it, the keys are 0 and 1.
    const auto fill = [](cscommon::XmlRow group, std::map<int, std::string>& texts) {
        for (const cscommon::XmlRow row : group.rows()) {
            if (row.has("value")) {
                texts.emplace(static_cast<int>(texts.size()), row.text("value"));
            }
        }
    };
    fill(table.child("huoDong"), _activity);
    fill(table.child("gengXin"), _update);
    return true;
}

// Each text already ends in a line break, so the single extra one makes the blank line: activity A
// and B with update C gives A, B, an empty line, C.
std::string AnnouncementTip::getShowStr() const {
    std::string out;
    appendTexts(out, _activity);
    out += '\n';
    appendTexts(out, _update);
    return out;
}
