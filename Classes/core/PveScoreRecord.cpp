/*
 * Keeps the score and finished state of campaign stages in memory and in an XML file that nests
 * missions under chapters. setMissionState writes to both. readStateToMem loads the file and
 * accepts the result only if it fits the frontier its caller names; otherwise it empties both
 * sides and tells the caller to ask the server. The getters read memory alone, so what the file
 * holds shows up only after readStateToMem. Fight times, reset times and chapter boxes take no
 * part in the XML reading and writing here.
 */
#include "core/PveScoreRecord.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <set>

#include "core/AtomicFile.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "cscommon/Log.h"
#include "data/tables/ChapterTables.h"

namespace {

constexpr const char* kRootName = "pveScoreRecordRoot";
constexpr int kMaxStars = 3;

// A missing attribute and one without a number both read as 0, so callers that must tell them
// apart test Attribute first.
int valueOf(const tinyxml2::XMLElement* element, const char* attribute) {
    const char* text = element->Attribute(attribute);
    return text ? std::atoi(text) : 0;
}

tinyxml2::XMLElement* findByValue(tinyxml2::XMLElement* parent, const char* name, int value) {
    for (auto* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name)) {
        // Without the attribute test, an element lacking a value would read as 0 and match a
        // search for 0.
        if (e->Attribute("value") && valueOf(e, "value") == value) {
            return e;
        }
    }
    return nullptr;
}

tinyxml2::XMLElement* createValued(tinyxml2::XMLElement* parent, const char* name, int value) {
    tinyxml2::XMLElement* element = parent->InsertNewChildElement(name);
    element->SetAttribute("value", value);
    return element;
}

// A stage with no entry gives the type's default, 0 for a count and false for a flag, and the
// lookup adds nothing to the map.
template <class Map>
auto lookup(const Map& map, const PveScoreRecord::Stage& stage) -> typename Map::mapped_type {
    const auto it = map.find(stage);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

} // namespace

// The file's document; false when it is missing, empty, damaged or has no root.
bool PveScoreRecord::getXMLDoc(tinyxml2::XMLDocument& doc) const {
    return core::loadXmlFile(_filePath, doc) && getRootNode(doc);
}

tinyxml2::XMLElement* PveScoreRecord::getRootNode(tinyxml2::XMLDocument& doc) {
    return doc.RootElement();
}

tinyxml2::XMLElement* PveScoreRecord::getChapterNode(int chapter, tinyxml2::XMLElement* root) {
    return findByValue(root, "chapter", chapter);
}

tinyxml2::XMLElement* PveScoreRecord::getMissionNode(int mission, tinyxml2::XMLElement* chapter) {
    return findByValue(chapter, "mission", mission);
}

tinyxml2::XMLElement* PveScoreRecord::createChapterNode(int chapter, tinyxml2::XMLElement* root) {
    return createValued(root, "chapter", chapter);
}

tinyxml2::XMLElement* PveScoreRecord::createMissionNode(int mission, tinyxml2::XMLElement* chapter) {
    return createValued(chapter, "mission", mission);
}

PveScoreRecord* PveScoreRecord::getInstance() {
    return Singleton<PveScoreRecord>::getInstance();
}

void PveScoreRecord::destroy() {
    Singleton<PveScoreRecord>::destroy();
}

PveScoreRecord::PveScoreRecord() : _filePath(core::writablePath() / "pveScoreRecord.xml") {
    std::error_code error;
    const bool setAside = core::setAsideIfDamaged(_filePath, core::SavedFile::CampaignRecord);
    // True when an undamaged file was already there or a new one could be written; the short
    // circuit keeps an existing good file from being overwritten.
    _hasFile = (!setAside && std::filesystem::exists(_filePath, error)) || createXMLFile();
    if (!_hasFile) {
        cscommon::logf("pve record: {} cannot be created; scores are kept in memory", _filePath.string());
    }
}

bool PveScoreRecord::createXMLFile() {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    doc.InsertEndChild(doc.NewElement(kRootName));
    return core::saveXmlAtomically(doc, _filePath);
}

bool PveScoreRecord::setMissionState(int chapter, int mission, int score) {
    // Memory is updated before the file is touched, so the result counts for this run even if
    // saving fails and the function returns false.
    setScoreToMem(chapter, mission, score);
    setMissionStateToMem(chapter, mission, true);
    tinyxml2::XMLDocument doc;
    if (!getXMLDoc(doc)) {
        // Empty or damaged: start again from the empty record, a damaged one kept beside it first.
        core::setAsideIfDamaged(_filePath, core::SavedFile::CampaignRecord);
        // The new file is loaded back into doc because createXMLFile builds its own document and
        // leaves this one without a usable root.
        if (!createXMLFile() || !getXMLDoc(doc)) {
            return false;
        }
    }
    tinyxml2::XMLElement* root = getRootNode(doc);
    tinyxml2::XMLElement* chapterNode = getChapterNode(chapter, root);
    // Searching before creating keeps one element per chapter and per mission. A repeated stage
    // therefore overwrites its old score in the file, even with a lower one: 3 followed by 2
    // leaves 2.
    if (!chapterNode) chapterNode = createChapterNode(chapter, root);
    tinyxml2::XMLElement* missionNode = getMissionNode(mission, chapterNode);
    if (!missionNode) missionNode = createMissionNode(mission, chapterNode);
    missionNode->SetAttribute("score", score);
    missionNode->SetAttribute("finishedState", "true");
    _hasFile = core::saveXmlAtomically(doc, _filePath);
    return _hasFile;
}

PveScoreRecord::Check PveScoreRecord::readStateToMem(int frontierChapter, int frontierMission) {
    _missionState.clear();
    tinyxml2::XMLDocument doc;
    if (getXMLDoc(doc)) {
        tinyxml2::XMLElement* root = getRootNode(doc);
        std::set<Stage> seen;
        for (auto* c = root->FirstChildElement("chapter"); c; c = c->NextSiblingElement("chapter")) {
            if (!c->Attribute("value")) {
                continue;
            }
            const int chapter = valueOf(c, "value");
            for (auto* m = c->FirstChildElement("mission"); m; m = m->NextSiblingElement("mission")) {
                // A stage written twice (a damaged or edited file) counts once, as the writer updates it:
                // the first entry, so that a later stale one does not hide the last result.
                if (!m->Attribute("value") || !m->Attribute("score") ||
                    !seen.insert({chapter, valueOf(m, "value")}).second) {
                    // The insert into seen is tested last, so an entry lacking its value or score
                    // does not claim the stage, and a later complete entry for it still counts.
                    continue;
                }
                setScoreToMem(chapter, valueOf(m, "value"), valueOf(m, "score"));
                // Having a score is what makes a stage finished here; the finishedState attribute
                // in the file is not consulted.
                setMissionStateToMem(chapter, valueOf(m, "value"), true);
            }
        }
        // The frontier is the stage the player has yet to clear. For chapter 3, mission 5, the
        // record fits when 3-4 has an entry and 3-5 has none. Entries are counted instead of
        // scores compared, because getScoreFromMem gives 0 both for a missing stage and for a
        // stored 0.
        const bool lastCleared = _scoreInfo.count({frontierChapter, frontierMission - 1}) > 0;
        const bool frontierOpen = _scoreInfo.count({frontierChapter, frontierMission}) == 0;
        if (lastCleared && frontierOpen) {
            return Check::Consistent;
        }
    }
    // Missing, empty, damaged or not fitting the frontier: start from an empty record.
    _scoreInfo.clear();
    _missionState.clear();
    // A file that still loads is only emptied. If that fails, a damaged one is set aside and a new
    // file is written, and _hasFile then tells whether that worked.
    if (!delateAllChilds()) {
        core::setAsideIfDamaged(_filePath, core::SavedFile::CampaignRecord);
        _hasFile = createXMLFile();
    }
    return Check::AskTheServer;
}

// False when the file does not load or the emptied document cannot be saved; readStateToMem then
// falls back to creating a new file.
bool PveScoreRecord::delateAllChilds() {
    tinyxml2::XMLDocument doc;
    if (!getXMLDoc(doc)) {
        return false;
    }
    getRootNode(doc)->DeleteChildren();
    return core::saveXmlAtomically(doc, _filePath);
}

int PveScoreRecord::getScoreFromMem(int chapter, int mission) const {
    return lookup(_scoreInfo, {chapter, mission});
}

bool PveScoreRecord::isMissionFinished(int chapter, int mission) const {
    return lookup(_missionState, {chapter, mission});
}

bool PveScoreRecord::isBossMissionStarMeetMax(int chapter, int mission) const {
    // Walks back from the preceding stage to the nearest boss stage of the chapter, which alone
    // decides. With bosses at 3 and 6, mission 7 depends on mission 6. Mission 3 finds no earlier
    // boss and gets true at the first number without a layout, so the loop relies on getMission
    // returning null below the first stage.
    for (int m = mission - 1;; --m) {
        const MissionLayout* layout = ChapterCfg::getInstance()->getMission(chapter, m);
        if (!layout) return true;
        // A boss stage with no recorded score reads as 0 and so fails the test.
        if (layout->gqType == MissionLayout::BossStage) return getScoreFromMem(chapter, m) == kMaxStars;
    }
}

int PveScoreRecord::getFightTimes(int chapter, int mission) const {
    return lookup(_fightTimes, {chapter, mission});
}

int PveScoreRecord::getResetTimes(int chapter, int mission) const {
    return lookup(_resetTimes, {chapter, mission});
}

// Returns a copy, or a default one for a chapter with no entry; changes to it reach the record
// only through setChapterBoxInfo.
ChapterBoxInfo PveScoreRecord::getChapterBoxInfo(int chapter) const {
    const auto it = _chapterBoxInfo.find(chapter);
    return it == _chapterBoxInfo.end() ? ChapterBoxInfo{} : it->second;
}

void PveScoreRecord::setChapterBoxInfo(int chapter, const ChapterBoxInfo& info) {
    _chapterBoxInfo[chapter] = info;
}
