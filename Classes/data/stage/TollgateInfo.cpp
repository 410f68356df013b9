/*
 * Reads a stage from an XML table and steps through its battle scenes. Real-time scenes and card
 * scenes are kept in two lists, each with its own current index. The real-time scenes are read and
 * edited through the hooks in realTimeScenes(), so those have to be set before a stage is loaded
 * or its dialogues are cleared. Card scenes are built here directly.
 */
#include "data/stage/TollgateInfo.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/table/XmlTable.h"
#include "data/ClientContent.h"

#include <cctype>

using cscommon::XmlRow;
using cscommon::XmlTable;

// The one shared set of hooks, created on the first call.
RealTimeScenes& realTimeScenes() {
    static RealTimeScenes scenes;
    return scenes;
}

namespace {

// Compares names without regard to letter case. The casts matter because std::tolower is undefined
// for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Turns the rows of a reward list into gains. A row without an id is skipped, a missing value
// becomes 1 and a missing gaiLv becomes 100.
std::vector<GainDef> gainsOf(const XmlRow& list) {
    std::vector<GainDef> gains;
    for (const XmlRow g : list.rows()) {
        if (!g.has("id")) continue;
        GainDef gain;
        gain.id = g.text("id");
        gain.value = g.integer("value", 1);
        gain.gaiLv = g.integer("gaiLv", 100);
        // Ids of one or two characters are not looked up: "12" gets type 0, while "123" is passed
        // to the goods table.
        gain.goodsType = gain.id.size() > 2 ? cscommon::csGoodsCfg::getGoodsTypeByGoodsId(gain.id) : 0;
        gains.push_back(std::move(gain));
    }
    return gains;
}

} // namespace

// A stage that fails to load is discarded and the caller gets null. The move is needed because a
// unique_ptr cannot be copied out of the conditional.
std::unique_ptr<TollgateInfo> TollgateInfo::createWithXml(const std::string& path, bool cardStage) {
    auto stage = create();
    return stage->initWithXml(path, cardStage) ? std::move(stage) : nullptr;
}

// Passes false for cardStage, so <scenes> is read as real-time scenes and card scenes can come
// only from <cardScenes>.
std::unique_ptr<TollgateInfo> XZTollgateInfo::createWithXml(const std::string& path) {
    auto stage = std::make_unique<XZTollgateInfo>();
    return stage->initWithXml(path, false) ? std::unique_ptr<TollgateInfo>(std::move(stage)) : nullptr;
}

// The sections may come in any order, and unknown names are ignored. A repeated reward section
// replaces the earlier one, whereas scenes are appended.
bool TollgateInfo::initWithXml(const std::string& path, bool cardStage) {
    XmlTable table = XmlTable::open(clientContent(), path);
    if (!table.ok()) return table.finish();
    for (const XmlRow part : table.rows()) {
        const std::string_view name = part.name();
        if (sameName(name, "explain")) {
            explainText = part.text("text");
        } else if (sameName(name, "general")) {
            if (!part.has("liangCao", "tongBi", "enemyLv")) {
                part.fail("<general> needs liangCao, tongBi and enemyLv");
                return table.finish();
            }
            liangCao = part.integer("liangCao");
            tongBi = part.integer("tongBi");
            enemyLv = part.integer("enemyLv");
            // wuJiangExp decides for both values: without it playerExp is not read either, and
            // both keep what they had.
            if (part.has("wuJiangExp")) {
                wuJiangExp = part.integer("wuJiangExp");
                playerExp = part.integer("playerExp");
            }
        } else if (sameName(name, "diaoluo")) {
            gains = gainsOf(part);
        } else if (sameName(name, "firstPass")) {
            firstPassGains = gainsOf(part);
        } else if (sameName(name, "cardScenes")) {
            // A tollgate of the blood battle may hold card scenes beside its field scenes; it is fought
            // as a card battle when it does.
            for (const XmlRow scene : part.rows()) {
                auto def = std::make_unique<CardBattleSceneDef>();
                // A scene that cannot be read is left out and the remaining ones still load, so
                // positions in the list can differ from those in the file.
                if (def->initWithXMLElem(*scene.element())) cardScenes.push_back(std::move(def));
            }
        } else if (sameName(name, "scenes")) {
            for (const XmlRow scene : part.rows()) {
                if (cardStage) {
                    auto def = std::make_unique<CardBattleSceneDef>();
                    if (def->initWithXMLElem(*scene.element())) cardScenes.push_back(std::move(def));
                } else if (realTimeScenes().read) {
                    // Without the read hook the real-time scenes are skipped, and a null result is
                    // not stored, so the list holds no null entries.
                    if (auto def = realTimeScenes().read(*scene.element())) scenes.push_back(std::move(def));
                }
            }
        }
    }
    return table.finish();
}

// With 3 scenes the indexes 0 and 1 allow a step and 2 does not. A stage with a single scene has
// no next one.
bool TollgateInfo::isCanGotoNextScene() const {
    return scenes.size() >= 2 && static_cast<size_t>(curSceneIndex) + 1 < scenes.size();
}

bool TollgateInfo::gotoNextScene() {
    if (!isCanGotoNextScene()) return false;
    ++curSceneIndex;
    return true;
}

// The sign is tested before the cast, since a negative index would turn into a huge unsigned
// number.
BattleSceneDef* TollgateInfo::getCurScene() const {
    return curSceneIndex >= 0 && static_cast<size_t>(curSceneIndex) < scenes.size()
               ? scenes[curSceneIndex].get()
               : nullptr;
}

BattleSceneDef* TollgateInfo::getLastScene() const {
    return scenes.empty() ? nullptr : scenes.back().get();
}

// Clears the start and end dialogues of every real-time scene; card scenes are not touched.
void TollgateInfo::clearDialogues() {
    for (auto& scene : scenes) {
        clearDialogues(scene.get());
        clearEndDialog(scene.get());
    }
}

void TollgateInfo::clearDialogues(BattleSceneDef* scene) {
    if (scene && realTimeScenes().clearStartDialogues) realTimeScenes().clearStartDialogues(*scene);
}

void TollgateInfo::clearEndDialog(BattleSceneDef* scene) {
    if (scene && realTimeScenes().clearEndDialogues) realTimeScenes().clearEndDialogues(*scene);
}

void TollgateInfo::clearCurSceneEndDialog() {
    clearEndDialog(getCurScene());
}

// Tests whether the current index itself points at a card scene, not the one after it.
// getNextCardScene() therefore moves the index first and asks afterwards.
bool TollgateInfo::isCanGotoNextCardScene() const {
    return !cardScenes.empty() && curCardSceneIndex >= 0 &&
           static_cast<size_t>(curCardSceneIndex) < cardScenes.size();
}

CardBattleSceneDef* TollgateInfo::getCurCardScene() const {
    return isCanGotoNextCardScene() ? cardScenes[curCardSceneIndex].get() : nullptr;
}

CardBattleSceneDef* TollgateInfo::getLastCardScene() const {
    return cardScenes.empty() ? nullptr : cardScenes.back().get();
}

// Gives the scene's own sequence number rather than its place in the list, and 0 when there is no
// current scene.
int TollgateInfo::getCurCardSceneIndex() const {
    const CardBattleSceneDef* scene = getCurCardScene();
    return scene ? scene->sequence : 0;
}

CardBattleSceneDef* TollgateInfo::getNextCardScene() {
    ++curCardSceneIndex;
    if (isCanGotoNextCardScene()) return cardScenes[curCardSceneIndex].get();
    // Undoes the step when there is no further scene. On the last of 3 the index goes from 2 to 3
    // and back, so the current scene stays valid.
    --curCardSceneIndex;
    return nullptr;
}

// Card scenes take precedence: if there are any, the first hero marked isKey in the last one is
// the boss. If none is marked, the result keeps its default values and the real-time scenes are
// not tried.
WuJiangInfo TollgateInfo::getBossHeroInfo() const {
    WuJiangInfo boss;
    if (const CardBattleSceneDef* last = getLastCardScene()) {
        for (const auto& player : last->heroes) {
            if (!player->isKey) continue;
            boss.id = player->hero.heroId;
            boss.name = player->hero.name;
            boss.level = player->hero.level;
            boss.star = player->hero.star;
            boss.grade = player->hero.base.grade;
            break;
        }
        return boss;
    }
    // The keyPlayer hook fills in the boss from the last real-time scene. Without a scene or the
    // hook, the default values are returned.
    if (const BattleSceneDef* last = getLastScene(); last && realTimeScenes().keyPlayer)
        realTimeScenes().keyPlayer(*last, boss);
    return boss;
}
