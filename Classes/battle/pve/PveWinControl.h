#pragma once
// Watches a PvE scene's win conditions for the PvE flows and reports an outcome through a callback: the
// key enemies (followed by uid), the round limit (survive it, or win before it), and the safe zone of a
// "playto" scene. It also plays the battle's opening animation and shows the condition panel.
// Judging that one side is wiped out is the flows' business.

#include <functional>
#include <vector>

#include "battle/pve/PveWinCondition.h"
#include "cscommon/battle/BattleTypes.h"
#include "engine/base/Geometry.h"

class TollgateInfo;
class BattleSceneDef;

class PveWinControl {
public:
    using Callback = std::function<bool(BattleEndType)>;
    static constexpr const char* kStartEffect = "tx_kaiZhan.csb";
    static constexpr const char* kStartClip = "animation_kaiZhan";
    static constexpr const char* kSafeItem = "dj_Safe";
    static constexpr float kPanelSeconds = 2.0f;

    // Null without a tollgate or a current scene.
    static std::unique_ptr<PveWinControl> createWithTollgateInfo(TollgateInfo* stage);
    ~PveWinControl();

    void setCallback(Callback callback) { _callback = std::move(callback); }
    void startAction();
    void stopAction() { _running = false; }
    void step(float) {}
    void onRoundBegin(void*, void*, void*) {}
    void onRoundEnd(void* uid, void*, void*);
    void onElemDie(void*, void*, void* info);

    void checkSelfPos();
    bool checkTargetEnemys();
    void checkRound();

    cscommon::BattleWinType winType() const { return _winType; }
    bool isRunning() const { return _running; }

private:
    bool initWithTollgateInfo(TollgateInfo* stage);
    // The key enemies are known by their place among the scene's enemies until the field is built.
    void resolveTargets();
    void report(BattleEndType type);

    bool _running = false;
    bool _hasPanel = false;
    int _roundLimit = -1;
    int _ownRounds = 0;
    float _safeRadius = 0;
    eng::Vec2 _safeCentre;
    std::vector<int> _keyOrdinals; // places of the key heroes among the scene's enemies
    std::vector<int> _targets;     // uids of the key heroes still alive
    bool _targetsResolved = false;
    cscommon::BattleWinType _winType = cscommon::BattleWinType::None;
    Callback _callback;
    eng::Ptr<eng::Node> _startEffect;
    eng::Ptr<PveWinCondition> _panel;
};
