#pragma once
// One campaign stage ("chapter/c%dm%d.xml"): its texts, rewards, drops and first-pass gifts, and its battle
// scenes with a cursor over them: card scenes for a card stage, real-time scenes otherwise. The real-time
// scene reader belongs to the battle, which installs it (RealTimeScenes); until then such scenes are skipped.

#include "cardbattle/core/CardBattleSceneDef.h"
#include "data/model/WuJiangInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BattleSceneDef;

struct GainDef {
    int gaiLv = 100; // chance in percent
    int value = 1;   // count
    int goodsType = 0;
    std::string id;
};

// What the stage needs of the real-time battle's scenes.
struct RealTimeScenes {
    std::function<std::shared_ptr<BattleSceneDef>(const tinyxml2::XMLElement& scene)> read;
    std::function<void(BattleSceneDef& scene)> clearStartDialogues;
    std::function<void(BattleSceneDef& scene)> clearEndDialogues;
    // The scene's first key player, as a hero record; false when it has none.
    std::function<bool(const BattleSceneDef& scene, WuJiangInfo& out)> keyPlayer;
    // Takes the first battle player marked as the capture hero out of the scene.
    std::function<void(BattleSceneDef& scene)> removeCaptureHero;
};
RealTimeScenes& realTimeScenes();

class TollgateInfo {
public:
    virtual ~TollgateInfo() = default;
    static std::unique_ptr<TollgateInfo> create() { return std::make_unique<TollgateInfo>(); }
    // Null when the file is missing, empty, or its general element lacks liangCao, tongBi or enemyLv.
    static std::unique_ptr<TollgateInfo> createWithXml(const std::string& path, bool cardStage);
    virtual bool initWithXml(const std::string& path, bool cardStage);

    virtual bool isCanGotoNextScene() const;
    virtual bool gotoNextScene();
    virtual BattleSceneDef* getCurScene() const;
    virtual BattleSceneDef* getLastScene() const;
    virtual int getCurSceneIndex() const { return curSceneIndex + 1; }
    virtual void clearDialogues();
    virtual void clearDialogues(BattleSceneDef* scene);
    virtual void clearEndDialog(BattleSceneDef* scene);
    virtual void clearCurSceneEndDialog();
    virtual void resetSceneIndex() { curSceneIndex = 0; }
    virtual void resetCardSceneIndex() { curCardSceneIndex = 0; }
    virtual bool isCanGotoNextCardScene() const;
    virtual CardBattleSceneDef* getCurCardScene() const;
    virtual CardBattleSceneDef* getLastCardScene() const;
    virtual int getCurCardSceneIndex() const;
    virtual CardBattleSceneDef* getNextCardScene();
    virtual WuJiangInfo getBossHeroInfo() const;

    int liangCao = 0;
    int enemyLv = 1;
    int tongBi = 0;
    int playerExp = 0;
    int wuJiangExp = 0;
    std::string explainText;
    std::vector<GainDef> gains;
    std::vector<GainDef> firstPassGains;
    std::vector<std::shared_ptr<BattleSceneDef>> scenes;
    std::vector<std::unique_ptr<CardBattleSceneDef>> cardScenes;
    int curSceneIndex = 0;
    int curCardSceneIndex = 0;
};

class XZTollgateInfo : public TollgateInfo {
public:
    static std::unique_ptr<TollgateInfo> createWithXml(const std::string& path);
};
