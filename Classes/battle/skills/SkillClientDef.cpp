/*
 * Reads client skill definitions from XML into objects that the manager keeps under their
 * lower-case ids. The folder load sets the root path before anything else, because ids are turned
 * into file names through it. Loading a definition also reads its shared sound file and, by
 * recursion, its sub-definitions, and a failure in any of them fails the whole definition and
 * stops the folder load. Each level adds its own failure on the way up, so a deep error can be
 * followed from the list down to the element. The lists of skills opened by hero level come from a
 * separate call.
 */
#include "battle/skills/SkillClientDef.h"

#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"

#include <cctype>
#include <charconv>

using cscommon::XmlRow;
using cscommon::XmlTable;

namespace {
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Leading decimal digits, as the sound distances are written; a text without digits reads 0.
int leadingInt(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    int value = 0;
    // Stops at the first character that is no digit: " 120m" gives 120. A minus sign is taken, a
    // plus sign is not, so "+5" gives 0. A number too large for int also leaves 0.
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

// The result points into `keep`, so several calls in one expression need a string each, and those
// must live until the result has been used. An attribute that is present but empty gives an empty
// text, not null.
const char* attrOrNull(const XmlRow& row, const char* name, std::string& keep) {
    if (!row.hasAttribute(name)) return nullptr;
    keep = row.text(name);
    return keep.c_str();
}

// A failed table is logged once with its file and line; the caller only needs to know it failed.
bool opened(const XmlTable& table) {
    if (table.ok() && table.root()) return true;
    // A file can open without having a root. That is recorded as a failure here, so finish has
    // something to report.
    if (table.ok()) table.fail(0, "the file has no root element");
    table.finish();
    return false;
}
} // namespace

PosType posTypeFromText(std::string_view text) {
    // Letter case does not matter. Any other text, a number included, becomes None without an
    // error.
    const std::string t = lowered(text);
    if (t == "mid_width") return PosType::MidWidth;
    if (t == "mid_height") return PosType::MidHeight;
    if (t == "mid_wnd_width") return PosType::MidWndWidth;
    if (t == "mid_wnd_height") return PosType::MidWndHeight;
    return PosType::None;
}

std::unique_ptr<SoundDef> SoundDef::createWithXMLFile(const cscommon::ContentFiles& files,
                                                      std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    if (!opened(table)) return nullptr;
    const XmlRow root = table.root();
    // The shared file has to be complete, because it supplies the base values; a definition's own
    // sound element may then replace just some of them.
    if (!root.has("filename", "extension", "random", "disMin", "disMax")) {
        root.fail("a shared sound needs filename, extension, random, disMin and disMax");
        table.finish();
        return nullptr;
    }
    auto sound = std::make_unique<SoundDef>();
    std::string a, b, c, d, e;
    sound->setParamsWithExternConfig(attrOrNull(root, "filename", a), attrOrNull(root, "extension", b),
                                     attrOrNull(root, "random", c), attrOrNull(root, "disMin", d),
                                     attrOrNull(root, "disMax", e));
    return sound;
}

void SoundDef::setParamsWithExternConfig(const char* fileName_, const char* extension_, const char* random_,
                                         const char* disMin_, const char* disMax_) {
    // Null means "keep", but an empty text counts as given: it clears a name, turns random off and
    // sets a distance to 0.
    if (fileName_) fileName = fileName_;
    if (extension_) extension = extension_;
    if (random_) random = lowered(random_) == "true";
    if (disMin_) disMin = leadingInt(disMin_);
    if (disMax_) disMax = leadingInt(disMax_);
}

std::unique_ptr<AnimateDef> AnimateDef::createWithXMLElem(const XmlRow& elem) {
    const XmlRow pos = elem.child("pos");
    if (!elem.has("filename") || !pos || !pos.has("x", "y")) {
        elem.fail("an animation needs filename and a pos with x and y");
        return nullptr;
    }
    auto def = std::make_unique<AnimateDef>();
    def->fileName = elem.text("filename");
    // The two attributes count as a pair. With just one of them the clip name stays empty, and
    // playSkillArmOnUser ends its chain at such an entry.
    if (elem.has("animationName", "loop")) {
        def->animationName = elem.text("animationName");
        def->loop = elem.view("loop") == "true"; // exactly: "TRUE" does not loop
    }
    def->xType = posTypeFromText(pos.view("x"));
    def->yType = posTypeFromText(pos.view("y"));
    return def;
}

std::unique_ptr<SkillClientDef> SkillClientDef::create(const cscommon::ContentFiles& files,
                                                       std::string_view path) {
    // Each top-level load starts with an empty set, so definitions loaded one after another cannot
    // block each other.
    std::set<std::string> loading;
    return load(files, path, loading);
}

std::unique_ptr<SkillClientDef> SkillClientDef::buildSkillClientDef(const cscommon::ContentFiles& files,
                                                                    std::string_view, std::string_view path) {
    // The id argument is not used; the definition takes its id from its own file.
    return create(files, path);
}

std::unique_ptr<SkillClientDef> SkillClientDef::load(const cscommon::ContentFiles& files,
                                                     std::string_view path, std::set<std::string>& loading) {
    // A sub-definition that leads back to a file still being read would never end.
    if (!loading.insert(std::string(path)).second) {
        cscommon::logf("{}: the sub-definitions refer back to this file", path);
        return nullptr;
    }
    // Takes the path out again on every way out, so the set holds just the files on the current
    // branch. A with subs B and C that both refer to D is fine and reads D twice, while A to B to
    // A is refused. The refused call returns before this object exists, so it does not erase the
    // outer entry.
    struct Leave {
        std::set<std::string>& set;
        std::string key;
        ~Leave() { set.erase(key); }
    } leave{loading, std::string(path)};

    XmlTable table = XmlTable::open(files, path);
    if (!opened(table)) return nullptr;
    const XmlRow root = table.root();
    // Records the reason at the given row, closes the table and gives a null that converts to the
    // return type, so a check can end in one statement.
    auto fail = [&](const XmlRow& at, const char* reason) {
        at.fail(reason);
        table.finish();
        return nullptr;
    };
    if (!root.has("id")) return fail(root, "a client skill needs an id");
    auto def = std::make_unique<SkillClientDef>();
    def->id = root.text("id");

    const XmlRow sounds = root.child("sounds");
    // The sounds, animates, actions and subs elements must be present but may be empty.
    if (!sounds) return fail(root, "a client skill needs a sounds element");
    if (const XmlRow sound = sounds.child("sound")) {
        if (!sound.has("id")) return fail(sound, "a sound needs an id");
        def->sound = SoundDef::createWithXMLFile(files, fileOfId(sound.view("id")));
        if (!def->sound) return fail(sound, "its shared sound file did not load");
        std::string a, b, c, d, e;
        // The element's own attributes go on top of the shared file. If the file says disMin 100
        // and the element gives just disMax, disMin stays 100.
        def->sound->setParamsWithExternConfig(
            attrOrNull(sound, "filename", a), attrOrNull(sound, "extension", b),
            attrOrNull(sound, "random", c), attrOrNull(sound, "disMin", d), attrOrNull(sound, "disMax", e));
    }

    const XmlRow animates = root.child("animates");
    if (!animates) return fail(root, "a client skill needs an animates element");
    int index = 0;
    for (const XmlRow a : animates.rows()) {
        auto animate = AnimateDef::createWithXMLElem(a);
        if (!animate) {
            // The animation has already recorded its own failure, so the table just has to be
            // finished here.
            table.finish();
            return nullptr;
        }
        // The keys are positions counted from 0 without gaps, which suits the chains that step
        // from i to i + 1.
        def->animates.emplace(index++, std::move(animate));
    }

    const XmlRow actions = root.child("actions");
    if (!actions) return fail(root, "a client skill needs an actions element");
    index = 0;
    for (const XmlRow a : actions.rows()) {
        (void)a;
        // What remains of an action is its place in the order; its attributes are not read.
        def->actions.emplace(index++, ActionDef{});
    }

    const XmlRow subs = root.child("subs");
    if (!subs) return fail(root, "a client skill needs a subs element");
    index = 0;
    for (const XmlRow s : subs.rows()) {
        if (!s.has("id")) return fail(s, "a sub-definition needs an id");
        // Passing the same set down is what lets a loop be noticed at any depth.
        auto sub = load(files, fileOfId(s.view("id")), loading);
        if (!sub) return fail(s, "its sub-definition did not load");
        def->subs.emplace(index++, std::move(sub));
    }

    // Unlike the elements above, the show may be missing; the name then stays empty and
    // playQuanpShow goes straight to its end.
    if (const XmlRow show = root.child("animatesOfQuanp"); show && show.has("filename"))
        def->animatesOfQuanp = show.text("filename");
    // A failure noted while reading can surface here even though every check passed, and the
    // definition is then dropped.
    if (!table.finish()) return nullptr;
    return def;
}

bool SkillClientDefMgr::initGeneralSkillId(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    if (!opened(table)) return false;
    for (const XmlRow row : table.rows()) {
        if (!row.has("id")) {
            row.fail("a general skill needs an id");
            table.finish();
            return false;
        }
        // Ids are appended as written, without lowering, so a second call adds to the list, and
        // ids read before a failure remain.
        _generalSkills.push_back(row.text("id"));
    }
    return table.finish();
}

bool SkillClientDefMgr::initSkillClientConfigs(const cscommon::ContentFiles& files, std::string_view folder) {
    // Must come first, since fileOfId reads it for every definition, sound and sub-definition.
    // Paths are joined as plain text: "x/" gives "x/skills_client.xml".
    SkillClientDef::g_configFileRoot = std::string(folder);
    if (!initGeneralSkillId(files, SkillClientDef::g_configFileRoot + "generalSkills.xml")) return false;
    XmlTable table = XmlTable::open(files, SkillClientDef::g_configFileRoot + "skills_client.xml");
    if (!opened(table)) return false;
    for (const XmlRow row : table.rows()) {
        if (!row.has("id")) {
            row.fail("a client skill needs an id");
            table.finish();
            return false;
        }
        auto def = SkillClientDef::buildSkillClientDef(files, row.view("id"),
                                                       SkillClientDef::fileOfId(row.view("id")));
        if (!def) {
            row.fail("its definition did not load");
            table.finish();
            return false;
        }
        // The key is the id in the list, not the one inside the file. For a repeated id the new
        // definition is discarded and pointers to the first stay valid, yet its file was read all
        // the same, so a broken duplicate still fails the load.
        _defs.try_emplace(lowered(row.view("id")), std::move(def)); // the first of one id stays
    }
    return table.finish();
}

bool SkillClientDefMgr::initGenSkillsOpenWithChapter(const cscommon::ContentFiles& files,
                                                     std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    if (!opened(table)) return false;
    for (const XmlRow level : table.rows()) {
        // Unlike in the other tables, a row without its attribute is passed over without an error,
        // and so is a skill without an id.
        if (!level.has("heroLevel")) continue;
        // Rows with the same level add to one list in file order. A level without skills still
        // gets an empty entry.
        std::vector<std::string>& list = _openWithLevel[level.integer("heroLevel")];
        for (const XmlRow skill : level.rows())
            if (skill.has("id")) list.push_back(skill.text("id"));
    }
    return table.finish();
}

const SkillClientDef* SkillClientDefMgr::getSkillDef(std::string_view clientId) const {
    // Keys were stored in lower case, so the id has to be lowered the same way. The manager keeps
    // ownership of what is returned.
    auto it = _defs.find(lowered(clientId));
    return it == _defs.end() ? nullptr : it->second.get();
}

std::vector<std::string> SkillClientDefMgr::getOwnGenSkillsOfCurChapter(int, int heroLevel) const {
    auto it = _openWithLevel.find(heroLevel);
    return it == _openWithLevel.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> SkillClientDefMgr::getGenSkillsOfChapter(int, int heroLevel) const {
    std::vector<std::string> out;
    // Starting at 1 leaves out levels of 0 and below. With lists at 0, 1, 3 and 5, level 3 gives
    // those of 1 and 3, and level 0 gives none. A skill listed at two levels appears twice.
    for (auto it = _openWithLevel.lower_bound(1); it != _openWithLevel.end() && it->first <= heroLevel; ++it)
        out.insert(out.end(), it->second.begin(), it->second.end());
    return out;
}
