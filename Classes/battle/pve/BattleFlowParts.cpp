/*
 * Fills the battle core's table of factories, so that the core can make flows, AI, items and blood
 * bars without knowing their classes. installParts only stores the functions; they run later, when
 * the core calls a slot. The battle type then decides which flow is made and how a hero's bar is
 * named and starred. Two hooks lie outside the table: the stage hooks of BattleSceneDef and the
 * sender for AI pushes in ranked rooms.
 */
#include "battle/pve/BattleFlowParts.h"

#include <fmt/format.h>

#include "battle/ai/AiController.h"
#include "battle/ai/BattleAiField.h"
#include "battle/ai/DecisionTree.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/elements/Hero.h"
#include "battle/items/BloodBar.h"
#include "battle/items/ItemControlerManager.h"
#include "battle/items/ItemsManager.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/pve/CaptureOpening.h"
#include "battle/pve/PveBattleControl.h"
#include "battle/pvp/PvpBattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "engine/anim/EffectLoader.h"
#include "engine/base/Log.h"
#include "engine/ui/LoadingBar.h"

namespace battleflow {
namespace {
constexpr int kOwnNameText = 10040; // "Me", shown for the player's own hero in PvP
constexpr const char* kCaptureMark = "tx_NEWzi.csb";
constexpr const char* kCaptureMarkClip = "animation_new";
constexpr float kCaptureMarkGap = 4;

// The hero to be captured in this fight carries a pulsing mark beside his blood.
void addCaptureMark(BloodBar& bar) {
    eng::LoadingBar* blood = bar.getLoadingBar();
    // The bar's parent is needed because the mark is placed beside the bar, not inside it. A
    // missing bar, parent or effect all end in the one warning, and the blood bar is then shown
    // without the mark.
    eng::Node* holder = blood ? blood->getParent() : nullptr;
    eng::Ptr<eng::Node> mark = holder ? eng::EffectLoader::load(kCaptureMark) : nullptr;
    if (!mark) {
        eng::log::warn("battle", "the capture mark {} cannot be shown", kCaptureMark);
        return;
    }
    const eng::Rect box = blood->getBoundingBox();
    // The bar's box is in its parent's coordinates, and the mark joins that same parent, so the
    // numbers fit without conversion. A bar ending at x 100 and a mark 20 wide give 100 + 4 + 10 =
    // 114, which leaves the gap of 4 when the mark is centred on its position.
    mark->setPosition({box.maxX() + kCaptureMarkGap + mark->getContentSize().width / 2, box.midY()});
    mark->setName(kCaptureMark);
    holder->addChild(mark);
    // Without a timeline the mark stays on screen but does not move.
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(mark.get()))
        timeline->play(kCaptureMarkClip, true);
}

std::unique_ptr<BattleControl> makeFlow(BattleType type, PveChapterType chapter) {
    switch (type) {
    case BattleType::Pve:
        (void)chapter; // every PvE mode fights on the stage flow
        return PveBattleControl::create();
    case BattleType::LivePvp:
        return std::make_unique<PvpBattleControl>();
    // Both this flow and the ranked room's need their AI type set before they are handed over as a
    // plain BattleControl, which is all the caller sees.
    case BattleType::VirtualPvp: {
        auto flow = std::make_unique<PvpVirtualBattleControl>();
        flow->setAiType(static_cast<int>(DecisionType::NetAi));
        return flow;
    }
    case BattleType::RankedRoom: {
        auto flow = std::make_unique<PvpAllStateBattleControl>();
        flow->setAiType(static_cast<int>(DecisionType::NetAllState));
        return flow;
    }
    }
    // Reached only by a value that none of the cases names; the caller then gets no flow.
    return nullptr;
}

eng::Ptr<eng::Node> makeBloodBar(const BattlePlayerDef& def, HeroBodyData& data, HeroRigidBody&,
                                 BattleType type, int uid) {
    eng::Ptr<BloodBar> bar = BloodBar::create();
    if (!bar) return nullptr;
    const auto& xue = data.attribute.xue;
    // The casts drop any fraction, so the bar counts in whole points.
    bar->setHeroInfo(uid, static_cast<int>(xue.value), static_cast<int>(xue.max));
    // In PvE the own hero keeps his real name; in the other battle types he gets the text for
    // "Me". A level 35 hero thus shows as "35 Me" there.
    const bool ownInPvp = def.team == TeamSelf && type != BattleType::Pve;
    // The level, a blank, then the name: the bar shows the level apart.
    const std::string name = ownInPvp ? ChineseCfg::getInstance()->getChinese(kOwnNameText) : def.name;
    if (ownInPvp) bar->setNameType(BloodBar::kSecondNameType); // before the name, which it then shows
    bar->setHeroName(fmt::format("{} {}", def.hero.level, name));
    // A capturable PvE hero shows his shape as stars, any other hero his star value: shape 3 and
    // star 5 give 3 stars for the first and 5 for the second.
    const bool sceneEnemy = type == BattleType::Pve && def.team == TeamCapturable;
    bar->setStarNum(sceneEnemy ? def.hero.shape : def.hero.star);
    if (def.isCaptureHero) addCaptureMark(*bar);
    return bar;
}
} // namespace

void installParts() {
    BattleSceneDef::installStageHooks();
    // A reference to the shared table, so the assignments below outlast this call; a slot left
    // unset here would stay as the core made it.
    BattleParts& parts = battleParts();
    parts.makeFlow = makeFlow;
    parts.makeAiController = [](int uid) -> eng::Ptr<UserController> { return AiController::create(uid); };
    parts.makeAutoFight = [](UserController& hero) { return makeAutoFightTree(hero); };
    parts.makeItems = [](const BattleSceneDef& def) -> eng::Ptr<ElementsResourceManager> {
        return ItemsManager::createWithSceneDef(def);
    };
    parts.makeItemControls = []() -> eng::Ptr<ControlGroup> { return ItemControlerManager::create(); };
    parts.makeBloodBar = makeBloodBar;
    // The core holds the bar as a plain node, so the cast finds the real type and ignores other
    // nodes. The name is set as given, without the level that makeBloodBar puts before it.
    parts.renameBloodBar = [](eng::Node& bar, const std::string& name) {
        if (auto* blood = dynamic_cast<BloodBar*>(&bar)) blood->setHeroName(name);
    };
    // Does nothing when the hero to be captured has no body on the field; otherwise he blinks, and
    // his line is shown if the stage has one.
    parts.addCapHeroOpeningWhite = [] { pvebattle::addCapHeroOpeningWhite(); };
    // The slot is reached through a returned reference, so this assignment replaces the sender
    // itself. The interact is looked up at each push, not at installation, so nothing is created
    // for it here.
    BattleAiField::rankedPushSender() = [](int delay, eng::Vec2 start, eng::Vec2 force) {
        PWSBattleInteract::getInstance()->sendAiPush(delay, start, force);
    };
}

} // namespace battleflow
