#pragma once
// How the battle's core reaches the parts that others build on it: the field layer, the HUD and its aiming
// control, the flows, the networked and AI controllers, scene items, field units and blood bars. Each of
// those classes derives from the view named here (the field from BattleGroundView, the HUD from
// BattleHudView, the aiming control from AimControlView) or installs its factory in battleParts() at
// start-up. The assembly treats a missing factory as a part that cannot be built: the battle is not entered.

#include "battle/core/BattleDefs.h"
#include "engine/base/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Node;
class Scene;
} // namespace eng
class BattleControl;
class BattleSceneDef;
struct BattleBackGroundDef;
struct BattlePlayerDef;
class UserControlerManager;
class UserController;
class ElementsResourceManager;
class ControlGroup;
class HeroBodyData;
class HeroRigidBody;
class SkillPresentation;
enum class PveChapterType : int;

// The field: the layer that holds the bodies (z 9999), whose content size is the field's and whose
// position and scale the camera moves. One at a time; it registers itself while it lives.
class BattleGroundView {
public:
    static BattleGroundView* current();
    virtual eng::Node* groundNode() = 0;
    // The screen point of a field point.
    virtual eng::Vec2 convertToViewPort(const eng::Vec2& fieldPoint) const = 0;

protected:
    BattleGroundView();
    virtual ~BattleGroundView();
    BattleGroundView(const BattleGroundView&) = delete;
    BattleGroundView& operator=(const BattleGroundView&) = delete;
};

// The hand-aiming control of the HUD (blow or touch mode).
class AimControlView {
public:
    virtual ~AimControlView() = default;
    virtual void setEnable(bool on) = 0;
    virtual bool isEnable() const = 0;
    virtual void setCurPlayerSex(int sex) = 0;
    virtual void setCurHeroSex(int sex) = 0;
    // The start of a hand-aimed turn: the hero controller raises the control's turn flag first.
    virtual void raiseTurnFlag() = 0;
    virtual void onPendulumBegan(const eng::Vec2& pushStart) = 0;
    virtual void clearPushResult() = 0;
    virtual void resetMusicDelay(float seconds) = 0;
    // Another side's aim, shown swinging at a launch start until its launch goes.
    virtual void simulatePush(const eng::Vec2& pushStart) = 0;
    virtual void endSimulate() = 0;
};

// The HUD root as the core drives it.
class BattleHudView {
public:
    static BattleHudView* current();
    virtual eng::Node* hudNode() = 0;
    virtual void setKeyEnable(bool on) = 0;
    virtual void startAction() = 0;
    virtual void stopAction() = 0;
    virtual void setTotalTime(int seconds) = 0;
    virtual void enableEnergy(bool on) = 0;
    virtual void increaseSelfAnger() = 0;
    virtual void initChatPlayer(const BattlePlayerDef& player) = 0;
    virtual void setNoWatch(bool noWatch) = 0;
    virtual bool getIsSwitchPendulum() const = 0;
    virtual AimControlView* aimControl() = 0; // null before aiming exists
    // The HUD's own dragging and pinching of the field: off while the player swipes a field unit.
    virtual void enableTouchListener(bool on) = 0;

protected:
    BattleHudView();
    virtual ~BattleHudView();
    BattleHudView(const BattleHudView&) = delete;
    BattleHudView& operator=(const BattleHudView&) = delete;
};

// The factories of parts built by their owners.
struct BattleParts {
    // The flow of a battle: for PvE by chapter type (1 and 7 the stage flow, 2 blood battle, 3 bandit
    // suppression), otherwise by battle type. Null when that kind has no flow.
    std::function<std::unique_ptr<BattleControl>(BattleType type, PveChapterType chapter)> makeFlow;
    // The turn manager of a networked battle (types 1, 2, 3; 4 and above in watch mode).
    std::function<eng::Ptr<UserControlerManager>(BattleType type)> makeNetUserManager;
    // The controller of a computer-driven hero (team 4001).
    std::function<eng::Ptr<UserController>(int uid)> makeAiController;
    // The auto-fight decision tree of a hero controller: started with the first enemy's uid at the hero's
    // turn. Null when there is no tree for it.
    std::function<std::function<void(int enemyUid)>(UserController& hero)> makeAutoFight;
    // Scene items and field units: their resource managers and controller groups.
    std::function<eng::Ptr<ElementsResourceManager>(const BattleSceneDef& def)> makeItems;
    std::function<eng::Ptr<ElementsResourceManager>(const BattleSceneDef& def)> makeUnits;
    std::function<eng::Ptr<ControlGroup>()> makeItemControls;
    std::function<eng::Ptr<ControlGroup>()> makeUnitControls;
    // The scene's layers: backdrop, field, effects layer and HUD. Each returns the node to add.
    std::function<eng::Ptr<eng::Node>(const BattleBackGroundDef& bg)> makeBackdrop;
    std::function<eng::Ptr<eng::Node>(const BattleBackGroundDef& bg)> makeGround;
    std::function<eng::Ptr<eng::Node>()> makeEffectsLayer;
    std::function<eng::Ptr<eng::Node>(BattleType type)> makeHud;
    // The blood bar of a hero: added to its body by the players manager. Null when it cannot be made.
    std::function<eng::Ptr<eng::Node>(const BattlePlayerDef& def, HeroBodyData& data, HeroRigidBody& body,
                                      BattleType type, int uid)>
        makeBloodBar;
    // Renames a hero's blood bar (the fetters' bonded hero takes the bar over).
    std::function<void(eng::Node& bar, const std::string& name)> renameBloodBar;
    // The pending emoticons of the in-battle chat, each (role id, emoticon code), their marks cleared.
    std::function<std::vector<std::pair<int, int>>()> takeEmoticons;
    // The lobby of the running PvP battle, a PvpBattleType: emoticons are shown over the heroes in the
    // arena's (0), on the players' cards in the ranked rooms' (1).
    std::function<int()> arenaMatchKind;
    // The presentation of a skill on a hero (ids "jn_..._client"); null when it has none.
    std::function<std::shared_ptr<SkillPresentation>(int uid, const std::string& clientSkillId)> makeSkill;
    // Field units enter the field at their rounds once the battle runs.
    std::function<void()> startUnitBuilders;
    std::function<void()> stopUnitBuilders;
    // What a networked battle reports to the server (element ids, not uids): the own hero's plain
    // collision (live PvP), a collision of outlines, and the attacks of one detection.
    std::function<void(int moverId, int otherId)> sendSelfCrash;
    std::function<void(BattleType type, int moverId, int otherId)> sendCrashInfo;
    std::function<void(BattleType type, const std::map<std::pair<int, int>, std::set<int>>& attacks)>
        sendSelfAttack;
    // Whether every hero of a ranked room is computer-driven (a watcher then reports for them).
    std::function<bool()> isAllAI;
    // The PvE capture fight's opening line, when the capture state reports the battle won.
    std::function<void()> addCapHeroOpeningWhite;
};

BattleParts& battleParts();
