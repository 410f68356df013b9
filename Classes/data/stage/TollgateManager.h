#pragma once
// Loaded stages by (chapter, mission), the current stage, and the first-pass gifts of the campaign; and the
// same cache for the blood battle.

#include "core/Singleton.h"
#include "data/stage/TollgateInfo.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

class TollgateCache {
public:
    using Key = std::pair<int, int>; // (chapter, mission)

    // Keeps the first stage cached under a key.
    virtual void addTollgateInfo(int chapter, int mission, std::unique_ptr<TollgateInfo> info);
    TollgateInfo* getTollgateInfo(int chapter, int mission) const;
    void removeTollgateInfo(int chapter, int mission) { _cache.erase({chapter, mission}); }
    void cleanup() { _cache.clear(); }
    void setCurTollgateIndex(int chapter, int mission) { _current = {chapter, mission}; }
    TollgateInfo* getCurTollgate() const { return getTollgateInfo(_current.first, _current.second); }
    Key getCurMissionSequence() const { return _current; }
    virtual ~TollgateCache() = default;

protected:
    std::map<Key, std::unique_ptr<TollgateInfo>> _cache; // an entry may hold null: the file did not load
    Key _current{0, 0};
};

class TollgateManager : public TollgateCache, public Singleton<TollgateManager> {
public:
    static TollgateManager* create();
    bool init();
    bool initFirstPassGiftWithXMLFile(const std::string& path);
    std::string getFirstGoodsByStage(int stage) const;
    // The cached card stage, loaded on first use (a stage that fails to load stays cached as null).
    TollgateInfo* getTollgateInfoOrCreate(int chapter, int mission);
    // A finished stage replays without its story.
    void addTollgateInfo(int chapter, int mission, std::unique_ptr<TollgateInfo> info) override;

private:
    std::map<int, std::string> _firstPassGifts;
};

class XZTollgateManager : public TollgateCache, public Singleton<XZTollgateManager> {
public:
    static XZTollgateManager* create() { return adopt(std::make_unique<XZTollgateManager>()); }
    bool init() { return true; }
};
