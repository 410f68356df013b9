/*
 * Parses a stage's XML into a TollgateInfo and keeps it in a cache keyed by chapter and mission.
 * Stages come in either through getTollgateInfoOrCreate, which reads the file on first use, or
 * ready-made through addTollgateInfo; both leave an existing entry alone. The cache owns the
 * stages, so raw pointers handed out die with removal or cleanup. Each stage carries its own
 * card-scene cursor, which keeps its position while cached until it is reset.
 */
#include "data/TollgateManager.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <cctype>

#include "core/PveScoreRecord.h"
#include "cscommon/Log.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/table/XmlTable.h"
#include "data/ClientContent.h"

namespace {

// Second-level names of a stage file are matched without regard to case.
const tinyxml2::XMLElement* childNoCase(const tinyxml2::XMLElement* root, std::string_view name) {
    // The first match in document order wins; DiaoLuo, for example, is found for diaoluo. The
    // unsigned char casts matter because passing a negative char to tolower is undefined.
    for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string_view n = e->Name();
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return e;
    }
    return nullptr;
}

// Appends a GainDef for each child that has an id, whatever the element is called, and adds
// nothing when the list is absent. An entry with only an id becomes count 1 at 100 percent.
void readGains(const tinyxml2::XMLElement* list, std::vector<GainDef>& out) {
    if (!list) return;
    for (const auto* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* id = e->Attribute("id");
        if (!id) continue;
        GainDef gain;
        gain.id = id;
        gain.value = e->IntAttribute("value", 1);
        gain.gaiLv = e->IntAttribute("gaiLv", 100);
        // The type is looked up only for ids of three or more characters; shorter ones get type 0.
        gain.goodsType =
            gain.id.size() > 2 ? static_cast<int>(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(gain.id)) : 0;
        out.push_back(std::move(gain));
    }
}

} // namespace

std::unique_ptr<TollgateInfo> TollgateInfo::createWithXml(const cscommon::ContentFiles& files,
                                                          const std::string& path, bool cardStage) {
    auto info = std::make_unique<TollgateInfo>();
    if (!info->initWithXml(files, path, cardStage)) return nullptr;
    return info;
}

bool TollgateInfo::initWithXml(const cscommon::ContentFiles& files, const std::string& path, bool cardStage) {
    const std::optional<std::string> text = files.read(path);
    if (!text || text->empty()) return false;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        cscommon::logf("stage {}: {}", path, doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (const auto* explain = childNoCase(root, "explain"); explain && explain->Attribute("text"))
        explainText = explain->Attribute("text");
    const auto* general = childNoCase(root, "general");
    // Only the presence of these three is tested: a value that is not a number reads as 0 and the
    // stage still loads.
    if (!general || !general->Attribute("liangCao") || !general->Attribute("tongBi") ||
        !general->Attribute("enemyLv"))
        return false;
    liangCao = general->IntAttribute("liangCao");
    tongBi = general->IntAttribute("tongBi");
    enemyLv = general->IntAttribute("enemyLv");
    if (general->Attribute("wuJiangExp")) {
        wuJiangExp = general->IntAttribute("wuJiangExp");
        playerExp = general->IntAttribute("playerExp");
    }
    readGains(childNoCase(root, "diaoluo"), gains);
    readGains(childNoCase(root, "firstPass"), firstPassGains);
    // Real-time scenes belong to the real-time battle; only card stages read their scenes here.
    if (const auto* scenes = childNoCase(root, "scenes"); scenes && cardStage) {
        for (const auto* e = scenes->FirstChildElement(); e; e = e->NextSiblingElement()) {
            CardBattleSceneDef scene;
            // A scene that fails to parse is dropped, so the cursor counts only the kept ones: if
            // the second of three is dropped, index 1 is the third.
            if (scene.initWithXMLElem(*e)) cardScenes.push_back(std::move(scene));
        }
    }
    return true;
}

bool TollgateInfo::isCanGotoNextCardScene() const {
    return !cardScenes.empty() && _curCardSceneIndex <= static_cast<int>(cardScenes.size()) - 1;
}

CardBattleSceneDef* TollgateInfo::getCurCardScene() {
    if (_curCardSceneIndex < 0 || _curCardSceneIndex >= static_cast<int>(cardScenes.size())) return nullptr;
    return &cardScenes[static_cast<size_t>(_curCardSceneIndex)];
}

CardBattleSceneDef* TollgateInfo::getLastCardScene() {
    return cardScenes.empty() ? nullptr : &cardScenes.back();
}

// The cursor is advanced first because isCanGotoNextCardScene tests the position it stands on.
// With three scenes and the cursor at 2, the step to 3 fails the test and is taken back, so
// getCurCardScene still gives the last scene.
CardBattleSceneDef* TollgateInfo::getNextCardScene() {
    ++_curCardSceneIndex;
    if (isCanGotoNextCardScene()) return getCurCardScene();
    --_curCardSceneIndex;
    return nullptr;
}

// Gives the scene's own sequence value, not the cursor position, and 0 when the cursor is on no
// scene.
int TollgateInfo::getCurCardSceneIndex() const {
    if (_curCardSceneIndex < 0 || _curCardSceneIndex >= static_cast<int>(cardScenes.size())) return 0;
    return cardScenes[static_cast<size_t>(_curCardSceneIndex)].sequence;
}

bool TollgateManager::initFirstPassGiftWithXMLFile(const cscommon::ContentFiles& files,
                                                   std::string_view path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, path);
    // Rows lacking either attribute are skipped, and try_emplace keeps the first row when a stage
    // is repeated.
    for (const cscommon::XmlRow row : table.rows("node"))
        if (row.has("stage", "reward")) _firstPassGifts.try_emplace(row.integer("stage"), row.text("reward"));
    return table.finish();
}

std::string TollgateManager::getFirstGoodsByStage(int stage) const {
    auto it = _firstPassGifts.find(stage);
    return it == _firstPassGifts.end() ? std::string() : it->second;
}

TollgateInfo* TollgateManager::getTollgateInfoOrCreate(int chapter, int mission) {
    auto it = _cache.find({chapter, mission});
    if (it != _cache.end()) return it->second.get();
    auto info = TollgateInfo::createWithXml(clientContent(),
                                            fmt::format("chapter/c{}m{}.xml", chapter, mission), true);
    // The pointer is taken before the move empties info. A failed load is stored as null too, so
    // the file is not read again until the entry is removed.
    TollgateInfo* raw = info.get();
    _cache.emplace(std::pair{chapter, mission}, std::move(info));
    return raw;
}

void TollgateManager::addTollgateInfo(int chapter, int mission, std::unique_ptr<TollgateInfo> info) {
    // A cached entry stays even if it is null; the stage passed in is then destroyed on return.
    if (_cache.count({chapter, mission})) return;
    // A finished stage replays without its story.
    if (info && PveScoreRecord::getInstance()->isMissionFinished(chapter, mission))
        for (CardBattleSceneDef& scene : info->cardScenes) {
            scene.startDialogue.clear();
            scene.endDialogue.clear();
        }
    _cache.emplace(std::pair{chapter, mission}, std::move(info));
}

TollgateInfo* TollgateManager::getTollgateInfo(int chapter, int mission) const {
    auto it = _cache.find({chapter, mission});
    return it == _cache.end() ? nullptr : it->second.get();
}

void TollgateManager::removeTollgateInfo(int chapter, int mission) {
    _cache.erase({chapter, mission});
}
