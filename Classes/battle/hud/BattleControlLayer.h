#pragma once
// The root of the real-time battle's HUD. By battle type and mode it builds the aiming control, skill
// panel, wind, time and energy, bullet comments or emoticon chat, the ranked-room windows and the guild
// damage panel; it owns the power indicator shown while a hero aims, the escape button of PvE duels, the
// back key of ranked rooms and the waiting layer before a ranked-room battle; it hands field touches to
// the gestures (one finger aims, two drag or pinch the field, a spectator drags with one), and starts and
// stops everything together.
#include "battle/core/BattleParts.h"
#include "battle/hud/barrage/Barrage.h"
#include "battle/hud/battleLoadingLayer.h"
#include "battle/hud/chat/ChatInBattle.h"
#include "battle/hud/controls/EnergyControl.h"
#include "battle/hud/controls/TimeControl.h"
#include "battle/hud/controls/WindControl.h"
#include "battle/hud/novice/NoviceBadge.h"
#include "battle/launch/PendulumControl.h"
#include "battle/room/PWSKillTip.h"
#include "battle/room/ViewersListWnd.h"
#include "battle/skills/SkillControlLayer.h"
#include "engine/input/Listeners.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

class HudPartView;

class BattleControlLayer : public eng::Layer, public BattleHudView {
public:
    enum Gesture : int {
        GestureNone = 0,
        GesturePinch = 1,
        GestureDrag = 2,
        GestureAim = 3,
    };
    // Children: z-order and tag on the HUD.
    static constexpr int kAimZ = 999, kAimTag = 102;
    static constexpr int kSkillZ = 997, kSkillTag = 103;
    static constexpr int kWindZ = 996, kWindTag = 104;
    static constexpr int kTimeZ = 997, kTimeTag = 105;
    static constexpr int kEnergyZ = 998, kEnergyTag = 101;
    static constexpr int kGuideModifyZ = 999;
    static constexpr int kBarrageZ = 1000, kBarrageTag = 107;
    static constexpr int kEscapeZ = 1000;
    static constexpr int kGuideOperateZ = 1001;
    static constexpr int kChatInBattleZ = 995;
    static constexpr int kChatZ = 1000;
    static constexpr int kViewersZ = 1000;
    static constexpr int kKillTipZ = 1100;
    static constexpr int kWatchZ = 1011;
    static constexpr int kGuildDamageZ = 1002;
    static constexpr int kComputerFigureTag = 111;
    static constexpr int kBlowingFigureTag = 112;
    // Texts of the leave prompts.
    static constexpr int kTextEscape = 10420;
    static constexpr int kTextLeaveWatch = 10491;
    static constexpr int kTextLeaveFight = 10492;
    static constexpr int kTextEnterTimedOut = 10525;
    static constexpr int kTextBackToArena = 10526;
    static constexpr int kEscapeBehaviour = 1606;
    static constexpr unsigned kExitWaitSeconds = 20;
    // Gestures.
    static constexpr float kMinPinchSpan = 100; // two fingers must start this far apart
    static constexpr float kPinchDeadZone = 60; // spread before the field scales
    static constexpr float kPinchGain = 0.75f;
    static constexpr float kDragDeadZone = 100; // finger travel before the field moves
    static constexpr float kSpringBackSeconds = 0.5f;

    static eng::Ptr<BattleControlLayer> create(BattleType type);
    explicit BattleControlLayer(BattleType type) : _battleType(type) {}
    ~BattleControlLayer() override;
    bool init() override;
    void update(float) override {}

    // BattleHudView
    eng::Node* hudNode() override { return this; }
    void setKeyEnable(bool on) override;
    void startAction() override;
    void stopAction() override;
    void setTotalTime(int seconds) override;
    void enableEnergy(bool on) override;
    void increaseSelfAnger() override;
    void initChatPlayer(const BattlePlayerDef& player) override;
    // A watcher sees no room score and no exit on the kill tips; one who joins the fight gets them.
    void setNoWatch(bool noWatch) override {
        if (_killTip) _killTip->setIsNoWatch(noWatch);
    }
    bool getIsSwitchPendulum() const override { return _switching; }
    AimControlView* aimControl() override;

    PendulumControl* getPendulumCtrl() const { return _aim.get(); }
    SkillControlLayer* getSkillCtrl() const { return _skill.get(); }
    EnergyControl* getEnergyCtrl() const { return _energy.get(); }
    WindControl* getWindCtrl() const { return _wind.get(); }
    TimeControl* getTimeCtrl() const { return _time.get(); }
    Barrage* getBarrageCtrl() const { return _barrage.get(); }
    ChatInBattle* getChatInBattle() const { return _chatInBattle.get(); }
    eng::Node* getGuideOperate() const { return _guideOperate.get(); }
    eng::Button* getBtnBackToCardBattle() const { return _escape.get(); }
    eng::Node* getChatWnd() const { return _chat.get(); }
    PWSKillTip* getPWSKillTip() const { return _killTip.get(); }
    eng::Node* getnewPlayerGuideLayer() const { return nullptr; }
    // The power bar, with the figure of whoever aims now showing on it.
    eng::NineSlice* getPowerSelect();
    BattleType getBattleType() const { return _battleType; }

    void enableTouchListener(bool on) override;
    void switchPendulumType(int pendulumType);
    void onBtnBackByType();
    void loadingBattle();
    void backToPVPPractive();
    bool isBackInProgress() const { return _backing; }

    // Field gestures (points in this layer's space).
    void onPendulumBegan(const eng::Vec2& p);
    void onPendulumMoved(const eng::Vec2& p);
    void onPendulumEnded(const eng::Vec2& p);
    void onPendulumCancel() {}
    void touchDelayCheck();
    void onDragBackgroundMoved();
    void onScaleBackgroundMoved();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches);

private:
    bool initPowerIndicator();
    bool initCtrlLayers();
    void initTaoPao();
    void onEscapeConfirmed();
    bool addPart(const std::function<eng::Ptr<eng::Node>()>& factory, const char* what, int z, int tag,
                 eng::Ptr<eng::Node>& slot, bool required);
    bool makeAimControl(int pendulumType);
    void showSpectatorHint();
    eng::Node* ground() const;

    BattleType _battleType;
    int _gesture = GestureNone;
    eng::Vec2 _twoStart[2];
    // The fingers of the gesture in the order they came down, with where each began and where it is now.
    // Our touches arrive one finger per event, so a two-finger move uses both fingers' latest points.
    std::vector<std::pair<int, eng::Vec2>> _starts;
    std::map<int, eng::Vec2> _current;
    eng::Ptr<eng::MultiTouchListener> _touchListener;
    eng::Ptr<eng::KeyListener> _keyListener;
    eng::Vec2 _groundAtTouchStart;
    eng::Vec2 _lastSingle;
    eng::Vec2 _curSingle;
    eng::Ptr<eng::NineSlice> _powerBar;
    eng::Ptr<PendulumControl> _aim;
    eng::Ptr<SkillControlLayer> _skill;
    eng::Ptr<NoviceBadge> _novice; // on the skill panel, in chapter stages
    eng::Ptr<WindControl> _wind;
    eng::Ptr<TimeControl> _time;
    eng::Ptr<EnergyControl> _energy;
    eng::Ptr<Barrage> _barrage;
    eng::Ptr<ChatInBattle> _chatInBattle;
    eng::Ptr<eng::Node> _guideOperate;
    eng::Ptr<eng::Node> _guideModifyPos;
    eng::Ptr<eng::Node> _guildDamage;
    eng::Ptr<eng::Button> _escape;
    eng::Ptr<eng::Node> _watch;
    eng::Ptr<PWSKillTip> _killTip;
    eng::Ptr<eng::Node> _chat;
    eng::Ptr<ViewersListWnd> _viewers;
    eng::WeakPtr<battleLoadingLayer> _loading;
    bool _backing = false;
    eng::Ptr<eng::Node> _computerFigure;
    eng::Ptr<eng::Node> _blowingFigure;
    bool _switching = false;
};
