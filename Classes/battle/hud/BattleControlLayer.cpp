/*
 * Builds the battle HUD and switches it on and off as one. init makes the power bar, then the
 * controls that fit the battle type and mode, then the input listeners, which stay disabled until
 * startAction; stopAction disables them again and stops or hides the parts without destroying
 * them. A required control that cannot be made fails init, while an optional one leaves its
 * pointer null, so later calls test the pointer first. The aiming control can be swapped during a
 * battle, and what it adds to the background must be withdrawn before it is dropped.
 */
#include "battle/hud/BattleControlLayer.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleWorld.h"
#include "battle/hud/HudParts.h"
#include "battle/hud/barrage/Barrage.h"
#include "battle/hud/chat/ChatInBattle.h"
#include "battle/hud/controls/EnergyControl.h"
#include "battle/hud/controls/TimeControl.h"
#include "battle/hud/controls/WindControl.h"
#include "battle/launch/PendulumControl_Type1.h"
#include "battle/skills/BattleCommonUi.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/base/Log.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/ui/Button.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/social/chat/Chat.h"
#include "features/social/guild/GuildCopyManager.h"
#include "ui/UICommonInterface.h"

#include <memory>
#include <set>

namespace {
constexpr const char* kTag = "hud";
constexpr const char* kPowerBar = "page/battle/general/liDu.png";
constexpr const char* kComputerFigure = "tx_dncqNv.csb";
constexpr const char* kComputerClip = "animation_dianNaoChui";
constexpr const char* kBlowingFigure = "page/animation/tx_chuiQiDeXiaoRen.csb";
// First and last frame of the loop for each sex; both loops lie in the one blowing figure file.
constexpr int kManFrames[2] = {112, 260};
constexpr int kWomanFrames[2] = {392, 540};
constexpr int kSpectatorGuide = 10001;
constexpr const char* kSpectatorHint = "tx_xsydGQKFhuaDongShouSuoFangZhanChang.csb";
constexpr const char* kSpectatorHintA = "animation_huaDongA";
constexpr const char* kSpectatorHintB = "animation_huaDongB";
constexpr int kHintZ = 9999;
constexpr int kBlowMode = static_cast<int>(PendulumType::Blow);
constexpr int kTouchMode = static_cast<int>(PendulumType::Touch);
constexpr int kBlowVolume = 1;
constexpr int kTouchVolume = 3;

PveChapterType chapterType() {
    return PveBattleStatistics::getInstance()->getPveChapterType();
}

// Gives 0 when there is no PvP statistics object, so callers need no null test.
int modeWord() {
    auto* pvp = PvpBattleStatistics::getInstance();
    return pvp ? pvp->battleMode : 0;
}

// Static, so the names outlast a single HUD and a part that is not installed is logged once per
// run, not once per battle.
std::set<std::string>& reportedMissing() {
    static std::set<std::string> names;
    return names;
}
} // namespace

eng::Ptr<BattleControlLayer> BattleControlLayer::create(BattleType type) {
    return eng::createNode<BattleControlLayer>(type);
}

// Undoes the addPendulumToBackGround call of makeAimControl. The pointer is null if init failed
// before an aiming control was made.
BattleControlLayer::~BattleControlLayer() {
    if (_aim) _aim->removePendulumFromBackGround();
}

// Null while there is no current field view; callers must test the result before they move or
// scale the field.
eng::Node* BattleControlLayer::ground() const {
    BattleGroundView* view = BattleGroundView::current();
    return view ? view->groundNode() : nullptr;
}

bool BattleControlLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initPowerIndicator()) return false;
    if (!initCtrlLayers()) return false;

    _touchListener = eng::MultiTouchListener::create();
    // These callbacks hold a plain this, so the listener must not fire after the layer is gone.
    _touchListener->onBegan = [this](const std::vector<eng::Touch*>& t) { onTouchesBegan(t); };
    _touchListener->onMoved = [this](const std::vector<eng::Touch*>& t) { onTouchesMoved(t); };
    _touchListener->onEnded = [this](const std::vector<eng::Touch*>& t) { onTouchesEnded(t); };
    // Off until startAction, so touches made before the battle starts cannot begin an aim.
    _touchListener->setEnabled(false);
    addMultiTouchListener(_touchListener);

    _keyListener = eng::KeyListener::create();
    // The key acts in ranked rooms alone, and a leave already in progress blocks a second one.
    _keyListener->onReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back && !_backing && battleUsers() &&
            battleUsers()->getBattleType() == BattleType::RankedRoom)
            onBtnBackByType();
    };
    _keyListener->setEnabled(false);
    addKeyListener(_keyListener);
    loadingBattle();
    return true;
}

// The bar is essential and its absence fails init, but either figure may be missing. Both figures
// are children of the bar, so they disappear with it, and both start hidden until getPowerSelect
// picks one.
bool BattleControlLayer::initPowerIndicator() {
    _powerBar = eng::NineSlice::create(kPowerBar);
    if (!_powerBar) {
        eng::log::error(kTag, "the power bar {} is missing", kPowerBar);
        return false;
    }
    _powerBar->setAnchorPoint({0.5f, 0});
    _powerBar->setVisible(false);
    addChild(_powerBar);
    const float half = _powerBar->getContentSize().width / 2;
    _computerFigure = eng::EffectLoader::load(kComputerFigure);
    if (_computerFigure) {
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_computerFigure.get()))
            t->play(kComputerClip, true);
        _computerFigure->setVisible(false);
        _computerFigure->setPosition({half, 0.8f * _computerFigure->getContentSize().height});
        _powerBar->addChild(_computerFigure, 0, kComputerFigureTag);
    }
    _blowingFigure = eng::EffectLoader::load(kBlowingFigure);
    if (_blowingFigure) {
        const int* frames = userInfo().sex == cscommon::SexMale ? kManFrames : kWomanFrames;
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_blowingFigure.get()))
            t->gotoFrameAndPlay(frames[0], frames[1], true);
        _blowingFigure->setVisible(false);
        _blowingFigure->setPosition({half, 0.8f * _blowingFigure->getContentSize().height});
        _powerBar->addChild(_blowingFigure, 0, kBlowingFigureTag);
    }
    return true;
}

// An empty factory counts as success even for a required part: the slot stays null and the lack is
// logged once. The required flag matters only when an installed factory returns null, which then
// fails the HUD; for an optional part the battle simply goes on without it.
bool BattleControlLayer::addPart(const std::function<eng::Ptr<eng::Node>()>& factory, const char* what, int z,
                                 int tag, eng::Ptr<eng::Node>& slot, bool required) {
    if (!factory) {
        if (reportedMissing().insert(what).second)
            eng::log::info(kTag, "no {} is installed; the battle goes without it", what);
        return true;
    }
    slot = factory();
    if (!slot) {
        if (!required) return true;
        eng::log::error(kTag, "the {} could not be made", what);
        return false;
    }
    // A part may be a plain node; only one that is also a HudPartView is told the battle type, and
    // it learns it before it joins the HUD.
    if (auto* part = dynamic_cast<HudPartView*>(slot.get())) part->setBattleType(_battleType);
    addChild(slot, z, tag);
    return true;
}

// Returns false at the first required control that cannot be made, which makes init fail too; the
// pointers for the controls after it then stay null.
bool BattleControlLayer::initCtrlLayers() {
    BattleHudParts& parts = battleHudParts();
    if (!makeAimControl(static_cast<int>(PendulumControl::settingType()))) return false;
    _skill = SkillControlLayer::create();
    if (!_skill) return false;
    _skill->setBattleType(_battleType);
    addChild(_skill, kSkillZ, kSkillTag);
    // The badge is given the skill panel's raw pointer, so the panel has to be made first.
    if (_battleType == BattleType::Pve && chapterType() == PveChapterType::Chapter) {
        _novice = NoviceBadge::create(_skill.get());
        if (_novice) addChild(_novice);
    }

    _wind = WindControl::create();
    if (!_wind) return false;
    _wind->setBattleType(_battleType);
    addChild(_wind, kWindZ, kWindTag);
    _time = TimeControl::create();
    if (!_time) return false;
    _time->setBattleType(_battleType);
    addChild(_time, kTimeZ, kTimeTag);
    _energy = EnergyControl::create();
    if (!_energy) return false;
    _energy->setBattleType(_battleType);
    addChild(_energy, kEnergyZ, kEnergyTag);
    if (!addPart(parts.makeGuideModifyPos, "position guide", kGuideModifyZ, eng::Node::kInvalidTag,
                 _guideModifyPos, false))
        return false;

    const PveChapterType chapter = chapterType();
    if (_battleType == BattleType::Pve) {
        _barrage = Barrage::create();
        if (!_barrage) return false;
        _barrage->setBattleType(static_cast<int>(_battleType));
        // The HUD owns the bullet comments, so a strong pointer in their hooks would form a cycle
        // and keep both alive. The weak one reads as null once the HUD is gone, and the hooks then
        // leave it alone.
        eng::WeakPtr<BattleControlLayer> self(this);
        _barrage->setHooks({
            .ownHeroAutoFights =
                [] {
                    // This self is the player's own controller, not the weak HUD pointer outside.
                    // If there is no manager, or the controller is of another class, the answer is
                    // false.
                    auto* self =
                        battleUsers() ? dynamic_cast<UserController*>(battleUsers()->getSelf()) : nullptr;
                    return self && self->getIsAutoFightAi();
                },
            .pauseForInput =
                [self](bool paused) {
                    BattleControlLayer* hud = self.get();
                    if (!hud) return;
                    // Pausing first runs the world one step and then halts the energy control;
                    // resuming only restarts the energy control.
                    if (paused)
                        if (auto* world = BattleWorld::getInstance()) world->update(BattleWorld::kStep);
                    if (eng::Node* energy = hud->getChildByTag(kEnergyTag))
                        paused ? energy->pause() : energy->resume();
                },
            .switchPendulumType =
                [self](int type) {
                    if (BattleControlLayer* hud = self.get()) hud->switchPendulumType(type);
                },
            .operationGuide =
                [self](bool running) {
                    BattleControlLayer* hud = self.get();
                    // Looked up when the hook runs and not captured, because the operation guide
                    // is made further down, after these hooks are set, and may stay null.
                    auto* guide = hud ? dynamic_cast<HudPartView*>(hud->_guideOperate.get()) : nullptr;
                    if (guide) running ? guide->startAction() : guide->stopAction();
                },
        });
        addChild(_barrage, kBarrageZ, kBarrageTag);
        if (chapter == PveChapterType::Chapter || chapter == PveChapterType::BanditSuppression) initTaoPao();
        if (chapter == PveChapterType::Chapter &&
            !addPart(parts.makeGuideOperate, "operation guide", kGuideOperateZ, eng::Node::kInvalidTag,
                     _guideOperate, true))
            return false;
    }
    // The hook may be empty, which counts as not all AI.
    const bool allAi = battleParts().isAllAI && battleParts().isAllAI();
    // The three live types get the emoticon chat in any mode. Other types get it only at or above
    // the ranked watch value, in ranked watch mode, and with every fighter run by AI.
    if (_battleType == BattleType::LivePvp || _battleType == BattleType::VirtualPvp ||
        _battleType == BattleType::RankedRoom ||
        (static_cast<int>(_battleType) >= static_cast<int>(kBattleTypeRankedWatch) &&
         modeWord() == PvpBattleStatistics::kModeRankedWatch && allAi)) {
        _chatInBattle = ChatInBattle::create();
        if (!_chatInBattle) return false;
        _chatInBattle->setBattleType(_battleType);
        addChild(_chatInBattle, kChatInBattleZ);
    }
    if (_battleType == BattleType::RankedRoom) {
        eng::Ptr<Chat> chat = Chat::create(Chat::RootType::RealTimeBattle);
        if (!chat) return false;
        // Hidden here because startAction shows it together with the rest of the HUD.
        chat->setVisible(false);
        addChild(chat, kChatZ);
        _chat = chat;
        _viewers = ViewersListWnd::create();
        if (!_viewers) return false;
        _viewers->setBattleType(_battleType);
        _viewers->addViewers();
        addChild(_viewers, kViewersZ);
        _killTip = PWSKillTip::create();
        if (_killTip) addChild(_killTip, kKillTipZ); // the battle goes on without kill tips
    }
    if (modeWord() == PvpBattleStatistics::kModeRankedWatch &&
        !addPart(parts.makeWatchLayer, "watch layer", kWatchZ, eng::Node::kInvalidTag, _watch, false))
        return false;
    // Asking exists first means that a battle without a guild copy manager never reaches
    // getInstance.
    if (GuildCopyManager::exists() && GuildCopyManager::getInstance()->isGuildFight) {
        if (!addPart(parts.makeGuildDamage, "guild damage panel", kGuildDamageZ, eng::Node::kInvalidTag,
                     _guildDamage, true))
            return false;
        initTaoPao();
    }
    return true;
}

// The blowing figure stands for the player's own turn and the computer figure for anyone else's,
// including when there is no current controller. The figures are swapped only if the wanted one is
// hidden, so repeated calls during one aim change nothing. The bar's own visibility is left to the
// caller.
eng::NineSlice* BattleControlLayer::getPowerSelect() {
    UserControlerManager* manager = battleUsers();
    const bool own = manager && manager->getCur() && manager->getCur() == manager->getSelf();
    eng::Node* show = own ? _blowingFigure.get() : _computerFigure.get();
    eng::Node* hide = own ? _computerFigure.get() : _blowingFigure.get();
    if (show && !show->isVisible()) {
        show->setVisible(true);
        if (hide) hide->setVisible(false);
    }
    return _powerBar.get();
}

AimControlView* BattleControlLayer::aimControl() {
    return _aim.get();
}

// Does nothing before the listener exists, as when init stopped early; the small forwarding
// methods below guard their controls in the same way.
void BattleControlLayer::setKeyEnable(bool on) {
    if (_keyListener) _keyListener->setEnabled(on);
}

void BattleControlLayer::enableTouchListener(bool on) {
    if (_touchListener) _touchListener->setEnabled(on);
}

void BattleControlLayer::setTotalTime(int seconds) {
    if (_time) _time->setTotalTime(seconds);
}

void BattleControlLayer::enableEnergy(bool on) {
    if (_energy) _energy->enableEnergy(on);
}

void BattleControlLayer::increaseSelfAnger() {
    if (_energy) _energy->increaseSelfAnger();
}

void BattleControlLayer::initChatPlayer(const BattlePlayerDef& player) {
    if (_chatInBattle) _chatInBattle->initPlayerInfo(player);
}

// Any type other than blowing gives the touch control. On failure the pointer is left null, which
// the other methods accept.
bool BattleControlLayer::makeAimControl(int type) {
    if (type == kBlowMode)
        _aim = PendulumControl::create();
    else
        _aim = PendulumControl_Type1::create();
    if (!_aim) {
        eng::log::error(kTag, "the aiming control could not be made");
        return false;
    }
    addChild(_aim, kAimZ, kAimTag);
    _aim->addPendulumToBackGround();
    return true;
}

// Replaces the aiming control in place. The order matters: the enabled state is read while the old
// control still exists, the old one is stopped and withdrawn from the background before it is
// released, and only then is the new one built. The switching flag is up throughout, for
// getIsSwitchPendulum to report, and drops before the turn is resumed.
void BattleControlLayer::switchPendulumType(int type) {
    _switching = true;
    const bool wasEnabled = _aim && _aim->isEnable();
    // Folds every other value into touch, so only one of the two known modes can reach the saved
    // setting.
    const int mode = type == kBlowMode ? kBlowMode : kTouchMode;
    if (_aim) {
        // Blowing ends with the old control's aim cleared; touch has no guide arrow, so the blow control's
        // arrow leaves the own hero's body, where it would otherwise stay.
        if (mode == kBlowMode)
            _aim->clearPushResult();
        else if (eng::Node* guide = _aim->getArmAuxiliary())
            guide->removeFromParent();
        _aim->stopAction();
        _aim->removePendulumFromBackGround();
        _aim->removeFromParent();
        _aim = nullptr;
    }
    // Stored in the user defaults, so the choice outlasts this battle.
    MyUserDefault::getInstance()->setIntegerForKey(PendulumControl::kTypeKey, mode);
    UICommonInterface::setEffectVolume(mode == kBlowMode ? kBlowVolume : kTouchVolume);
    makeAimControl(mode);
    _switching = false;
    // If the old control was enabled, someone was in the middle of aiming; the current controller
    // begins again from its push start position, so that the turn carries on with the new control.
    if (wasEnabled)
        if (UserControlerManager* manager = battleUsers(); manager && manager->getCur())
            manager->getCur()->controlBegan(manager->getPushStartPos());
}

// Which parts exist depends on battle type and mode, so each is tested before use. It can follow
// stopAction, since that keeps the parts.
void BattleControlLayer::startAction() {
    enableTouchListener(true);
    setKeyEnable(true);
    if (_guildDamage) _guildDamage->setVisible(true);
    if (_escape) _escape->setVisible(true);
    if (_aim) _aim->startAction();
    if (_wind) _wind->startAction();
    if (_skill) _skill->startAction();
    if (_novice) _novice->initContact_hitState();
    if (_time) _time->startAction();
    if (_energy) _energy->startAction();
    if (_barrage) _barrage->startAction();
    if (_chatInBattle) _chatInBattle->startAction();
    // dynamic_cast on a null pointer gives null, so this one test covers both a missing guide and
    // a plain node.
    if (auto* guide = dynamic_cast<HudPartView*>(_guideOperate.get())) guide->startAction();
    if (_chat) _chat->setVisible(true);
    if (_viewers) _viewers->startAction();
    if (auto* watch = dynamic_cast<HudPartView*>(_watch.get())) watch->startAction();
    // The common effects layer is reached through its own instance and is shown and hidden in step
    // with the HUD.
    if (BattleCommonUi* effects = BattleCommonUi::getInstance()) effects->setLayerVisible(true);
    if (!GuidesMgr::getInstance()->isGuidePlayed(kSpectatorGuide) && _battleType == BattleType::RankedRoom &&
        modeWord() == PvpBattleStatistics::kModeRankedWatch) {
        // Marked as played and reported before the hint is shown, so it is offered once even if
        // its effect cannot be loaded.
        GuidesMgr::getInstance()->addGuideIdxPlayed(kSpectatorGuide);
        GuidesInteract::getInstance()->sendGuidePlayed(kSpectatorGuide);
        showSpectatorHint();
    }
}

// Mirrors startAction, except that the novice badge has no stop step. Input goes first, so no new
// gesture begins while the parts are stopping.
void BattleControlLayer::stopAction() {
    enableTouchListener(false);
    setKeyEnable(false);
    if (_guildDamage) _guildDamage->setVisible(false);
    if (_escape) _escape->setVisible(false);
    if (_aim) _aim->stopAction();
    if (_wind) _wind->stopAction();
    if (_skill) _skill->stopAction();
    if (_time) _time->stopAction();
    if (_energy) _energy->stopAction();
    if (_barrage) _barrage->stopAction();
    if (_chatInBattle) _chatInBattle->stopAction();
    if (auto* guide = dynamic_cast<HudPartView*>(_guideOperate.get())) guide->stopAction();
    if (_chat) _chat->setVisible(false);
    if (_viewers) _viewers->stopAction();
    if (auto* watch = dynamic_cast<HudPartView*>(_watch.get())) watch->stopAction();
    if (BattleCommonUi* effects = BattleCommonUi::getInstance()) effects->setLayerVisible(false);
}

// Lays a hint over the running scene rather than over the HUD. Without a scene or without the
// effect file it returns before anything is attached, and the unused layer is freed with its
// pointer.
void BattleControlLayer::showSpectatorHint() {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    const eng::Size win = eng::Director::get().getWinSize();
    eng::Ptr<eng::Layer> hint = eng::Layer::create();
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kSpectatorHint);
    if (!effect) return;
    effect->setPosition({win.width / 2, win.height / 2});
    hint->addChild(effect);
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    // Shared because the touch callback and the timeline callback both use the flag after this
    // function has returned.
    auto ready = std::make_shared<bool>(false); // touches close the hint once its first part has played
    // Every touch is claimed, and with swallowing on it does not pass to the field beneath, even
    // while the hint cannot yet be closed.
    listener->onBegan = [](eng::Touch&) { return true; };
    // A raw pointer, since the layer holds the listener and a strong one in the callback would
    // keep the layer alive for good.
    eng::Layer* raw = hint.get();
    listener->onEnded = [raw, ready](eng::Touch&) {
        if (!*ready) return;
        // Removal may drop the last outside reference to the layer and so destroy this running
        // callback with it; the extra reference holds the layer until the callback ends.
        eng::Ptr<eng::Node> keep(raw);
        raw->removeFromParent();
    };
    hint->addTouchListener(listener);
    // The first clip plays once, and its end allows closing and starts the second clip as a loop.
    // Without a timeline no end would ever be reported, so the else branch lets the first touch
    // close the hint.
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(effect.get())) {
        t->setAnimationEndCallback(kSpectatorHintA, [t, ready] {
            *ready = true;
            t->play(kSpectatorHintB, true);
        });
        t->play(kSpectatorHintA, false);
    } else {
        *ready = true;
    }
    scene->addChild(hint, kHintZ);
}
