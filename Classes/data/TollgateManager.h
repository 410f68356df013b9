#pragma once
// A campaign stage ("chapter/c%dm%d.xml"): its texts, costs, rewards, drops, first-pass gifts and its
// card scenes with a cursor over them; and the cache of loaded stages with the current one and the
// first-pass gift table ("pve/PveFirstPass.xml").

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cardbattle/core/CardBattleSceneDef.h"
#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// One drop or gift of a stage.
struct GainDef {
    int gaiLv = 100; // chance in percent
    int value = 1;   // count
    int goodsType = 0;
    std::string id;
};

class TollgateInfo {
public:
    // Null when the file is missing, empty, or its "general" lacks liangCao, tongBi or enemyLv.
    static std::unique_ptr<TollgateInfo> createWithXml(const cscommon::ContentFiles& files,
                                                       const std::string& path, bool cardStage);
    virtual ~TollgateInfo() = default;

    int liangCao = 0; // stamina
    int enemyLv = 1;
    int tongBi = 0; // copper
    int playerExp = 0;
    int wuJiangExp = 0;
    std::string explainText;
    std::vector<GainDef> gains;
    std::vector<GainDef> firstPassGains;
    std::vector<CardBattleSceneDef> cardScenes;

    void resetSceneIndex() { _curSceneIndex = 0; }
    void resetCardSceneIndex() { _curCardSceneIndex = 0; }
    bool isCanGotoNextCardScene() const;
    CardBattleSceneDef* getCurCardScene();
    CardBattleSceneDef* getLastCardScene();
    // Moves on to the next card scene and returns it; at the last scene nothing moves and null comes back.
    CardBattleSceneDef* getNextCardScene();
    int getCurCardSceneIndex() const;

private:
    bool initWithXml(const cscommon::ContentFiles& files, const std::string& path, bool cardStage);

    int _curSceneIndex = 0;
    int _curCardSceneIndex = 0;
};

class TollgateManager : public Singleton<TollgateManager> {
public:
    static TollgateManager* getInstance() { return Singleton<TollgateManager>::getInstance(); }

    // Reads the first-pass table; false when the file is missing or broken.
    bool initFirstPassGiftWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // The goods id of a stage's first-pass gift (stage = chapter x 100 + mission), empty when none.
    std::string getFirstGoodsByStage(int stage) const;

    // The cached stage, read as a card stage on first use; a stage that failed stays null.
    TollgateInfo* getTollgateInfoOrCreate(int chapter, int mission);
    // Keeps the stage unless one is cached already.
    void addTollgateInfo(int chapter, int mission, std::unique_ptr<TollgateInfo> info);
    TollgateInfo* getTollgateInfo(int chapter, int mission) const;
    void removeTollgateInfo(int chapter, int mission);
    void cleanup() { _cache.clear(); }

    void setCurTollgateIndex(int chapter, int mission) { _current = {chapter, mission}; }
    TollgateInfo* getCurTollgate() const { return getTollgateInfo(_current.first, _current.second); }
    std::pair<int, int> getCurMissionSequence() const { return _current; }

private:
    std::pair<int, int> _current{0, 0};
    std::map<std::pair<int, int>, std::unique_ptr<TollgateInfo>> _cache;
    std::map<int, std::string> _firstPassGifts;
};
