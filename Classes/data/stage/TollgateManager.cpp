/*
 * Loads campaign stages on demand, caches them by chapter and mission, and looks up the first-pass
 * gifts read in init. A request goes through getTollgateInfoOrCreate, which parses a stage not yet
 * cached and passes it to the manager's addTollgateInfo, where the story of a finished mission is
 * stripped before caching. The returned pointers belong to the cache and die with
 * removeTollgateInfo or cleanup.
 */
#include "data/stage/TollgateManager.h"

#include "battle/pve/PveStageStart.h"

#include "core/PveScoreRecord.h"
#include "cscommon/table/XmlTable.h"
#include "data/ClientContent.h"

#include <fmt/format.h>

void TollgateCache::addTollgateInfo(int chapter, int mission, std::unique_ptr<TollgateInfo> info) {
    _cache.try_emplace({chapter, mission}, std::move(info));
}

TollgateInfo* TollgateCache::getTollgateInfo(int chapter, int mission) const {
    auto it = _cache.find({chapter, mission});
    return it == _cache.end() ? nullptr : it->second.get();
}

TollgateManager* TollgateManager::create() {
    TollgateManager* manager = adopt(std::make_unique<TollgateManager>());
    manager->init();
    return manager;
}

bool TollgateManager::init() {
    initFirstPassGiftWithXMLFile("pve/PveFirstPass.xml");
    return true;
}

bool TollgateManager::initFirstPassGiftWithXMLFile(const std::string& path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(clientContent(), path);
    for (const cscommon::XmlRow node : table.rows("node"))
        _firstPassGifts.try_emplace(node.integer("stage"), node.text("reward"));
    return table.finish();
}

std::string TollgateManager::getFirstGoodsByStage(int stage) const {
    auto it = _firstPassGifts.find(stage);
    return it == _firstPassGifts.end() ? std::string() : it->second;
}

TollgateInfo* TollgateManager::getTollgateInfoOrCreate(int chapter, int mission) {
    const Key key{chapter, mission};
    // Tests for the entry, not the pointer, so a stage cached as null counts as found and its file
    // is not read again.
    if (auto it = _cache.find(key); it != _cache.end()) return it->second.get();
    // Chapters of the real-time kind hold field scenes; the others card scenes.
    const bool cardStage = !pvebattle::isRealTimeChapter(chapter);
    // Mission 5 of chapter 3 reads chapter/c3m5.xml.
    addTollgateInfo(
        chapter, mission,
        TollgateInfo::createWithXml(fmt::format("chapter/c{}m{}.xml", chapter, mission), cardStage));
    return getTollgateInfo(chapter, mission);
}

void TollgateManager::addTollgateInfo(int chapter, int mission, std::unique_ptr<TollgateInfo> info) {
    const Key key{chapter, mission};
    // Leaves the cached stage untouched; the new one is destroyed with the parameter.
    if (_cache.contains(key)) return;
    // Null must be tested first, since a failed load is cached too.
    if (info && PveScoreRecord::getInstance()->isMissionFinished(chapter, mission)) info->clearDialogues();
    _cache.emplace(key, std::move(info));
}
