#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cscommon/battle/BattleTypes.h"

// The reward box of a live PvP battle, as the schema numbers it.
enum PvpBattleMsg_BoxType : int;

// One ranked-room player as the lists show it.
struct PWS_RecommendInfo {
    std::string headIcon;
    std::string name;
    int roleId = 0;
};

// A player who left a ranked-room battle, and who attacked him last.
struct PWS_EXIT_RecordInfo {
    int attackerId = 0;
    int attackerScore = 0;
    std::string leaverName;
    std::string attackerName;
};

// The state of networked PvP battles (live arena battles and ranked rooms) that must outlive a scene or
// pass between the arena's handlers, the battle and its presentation. A plain holder: the one thing it
// sets in motion is the kill effect when a role's kill count changes.
// The lobby a PvP battle came from, kept in PvpBattleStatistics::pvpMode.
enum class PvpBattleType : int {
    Arena = 0,
    RankedRooms = 1,
};

class PvpBattleStatistics {
public:
    // Battle modes the screens test for; the others are the battle's own types.
    static constexpr int kModeRankedFight = 3;
    static constexpr int kModeRankedWatch = 4;

    using KillEffect = std::function<void(int kills)>;
    using KillMsg = std::tuple<std::string, int, int>; // (text, role id, kills)

    static PvpBattleStatistics* create();
    static PvpBattleStatistics* getInstance();
    static void destroy();
    virtual ~PvpBattleStatistics() = default;
    bool init() { return true; }

    // The presentation installs how a changed kill count is shown.
    static void setKillEffect(KillEffect effect) { killEffect() = std::move(effect); }

    void pkWithVirtualPlayer(bool isVirtual) { _virtualOpponent = isVirtual; }
    bool isPkWithVirtualPlayer() const { return _virtualOpponent; }
    // Also forgets how the last battle ended.
    void setBattleBeginState(bool handled);
    bool isExcutedBattleBegin() const { return _beginHandled; }
    void setPkAgreeState(bool agreed) { _pkAgreed = agreed; }
    bool isExcutedPkAgree() const { return _pkAgreed; }
    void setBattleEndType(BattleEndType type) { _endType = type; }
    BattleEndType getBattleEndType() const { return _endType; }
    bool isBattleEndTypeInit() const { return _endType != BattleEndType::None; }
    void setCurHeroUid_PWS(int uid) { _curHeroUid = uid; }
    int getCurHeroUid_PWS() const { return _curHeroUid; }
    void setIsTimeOut_pwsWaitingForEnter(bool timedOut) { _enterTimedOut = timedOut; }
    bool getIsTimeOut_pwsWaitingForEnter() const { return _enterTimedOut; }

    // The battle type of the running battle; in ranked rooms the player's role: 3 fighter, 4 watcher.
    int battleMode = 0;
    // Which PvP screens a battle came from: a PvpBattleType, 0 the arena, 1 the ranked rooms.
    int pvpMode = 0;
    // The lobby of the running battle: the ranked rooms for a room's fighters and watchers and for the
    // matches of the ranked rooms' lobby, else the arena. Received emoticons rise on the players' cards in
    // the first, and stand over the heroes in the second.
    PvpBattleType lobbyMode() const {
        return battleMode >= kModeRankedFight || pvpMode == static_cast<int>(PvpBattleType::RankedRooms)
                   ? PvpBattleType::RankedRooms
                   : PvpBattleType::Arena;
    }
    // Ranked rooms: the room the battle runs in, the room asked to watch, whether the player made the
    // room, and whether a watcher asked to join the fight.
    int curRoomUid = 0;
    int watchedRoomUid = 0;
    bool roomCreator = false;
    bool joinFromWatch = false;

    bool initBattleGain(std::vector<std::pair<std::string, int>> gain);
    const std::vector<std::pair<std::string, int>>& getBattleGain() const { return _gain; }
    void setSelfTeamInServer(int roleId, int team) {
        _selfRoleId = roleId;
        _selfTeam = team;
    }
    bool isSelfTeam(int team) const { return team == _selfTeam; }
    void setBoxType(PvpBattleMsg_BoxType type) { _boxType = type; }
    PvpBattleMsg_BoxType getBoxType() const { return _boxType; }
    bool initBoxGoodsInfo(std::map<std::string, int> goods);
    const std::map<std::string, int>& getBoxGoods() const { return _boxGoods; }

    void setRoleScore_PWS(int roleId, int kills, int score);
    void setRoleScore_PWS(std::map<int, std::pair<int, int>> scores) { _roleScores = std::move(scores); }
    void addRoleScore_PWS(int roleId, int n);
    std::pair<int, int> getRoleScore_PWS(int roleId) const;
    // Emptied by the ranked-room update before each round of scores.
    std::map<int, std::pair<int, int>> roleScoreChanges;

    // The launch of an all-state AI player, relayed between its tree and the ranked-room handler.
    // The uid of the hero the launch is for.
    void setAiControl(int uid) { _aiControl = uid; }
    int getAiControl() const { return _aiControl; }
    void setPowerScale(float scale) { _powerScale = scale; }
    float getPowerScale() const { return _powerScale; }
    void setPower(std::pair<float, float> power) { _power = power; }
    std::pair<float, float> getPower() const { return _power; }
    void setPos(std::pair<float, float> pos) { _pos = pos; }
    std::pair<float, float> getPos() const { return _pos; }
    void setAGAngle(float angle) { _angle = angle; }
    float getAGAngle() const { return _angle; }
    void setTimeDelta(int delta) { _timeDelta = delta; }
    int getTimeDelta() const { return _timeDelta; }

    void setKillMsg_PWS(int roleId, int kills, const std::string& text);
    std::deque<KillMsg> getKillMsg_PWS() const { return _killMsgs; }
    void killMsg_pop();
    void clearKillMsg() { _killMsgs.clear(); }

    void addNewRoleName(const std::string& name) { _newRoleNames.push_back(name); }
    std::deque<std::string> getNewRoleNameInfo() const { return _newRoleNames; }
    void popNewRoleName();

    void setGainExp_Pws(std::pair<int, int> exp) { _gainExp = exp; }
    std::pair<int, int> getGainExp_Pws() const { return _gainExp; }

    void setLastInfo(int attackerId, int attackerScore, const std::string& attackerName,
                     const std::string& leaverName);
    // The oldest record, or an empty one whose attacker id is -1.
    PWS_EXIT_RecordInfo getFrontInfo_ExitFight() const;
    void popLastInfo();
    void clearLastInfo() { _exitRecords.clear(); }

    // Appends unless the role is listed already.
    void addInfo_PwsRecommend(const PWS_RecommendInfo& info);
    std::vector<PWS_RecommendInfo> getInfo_PwsRecommend() const { return _recommendations; }
    void clearInfo_PwsRecommend() { _recommendations.clear(); }
    void addHero_Watch(const PWS_RecommendInfo& info);
    void deleteHero_Watch(int roleId);
    std::vector<PWS_RecommendInfo> getHero_Watch() const { return _watchers; }
    void clearHero_Watch() { _watchers.clear(); }
    // A known role is renamed and given the new head in place.
    void addBattleRoleInfo_PWS(const PWS_RecommendInfo& info);
    PWS_RecommendInfo getIconByName(const std::string& name) const;
    PWS_RecommendInfo getIconByRoleId(int roleId) const;
    void clearRoleInfo() { _battleRoles.clear(); }

private:
    static KillEffect& killEffect();
    static void playKillEffect(int kills);

    bool _virtualOpponent = false;
    bool _beginHandled = false;
    bool _pkAgreed = false;
    BattleEndType _endType = BattleEndType::None;
    int _curHeroUid = 0;
    bool _enterTimedOut = false;
    std::vector<std::pair<std::string, int>> _gain;
    int _selfRoleId = 0;
    int _selfTeam = 0;
    PvpBattleMsg_BoxType _boxType{};
    std::map<std::string, int> _boxGoods;
    std::map<int, std::pair<int, int>> _roleScores;
    int _aiControl = 0;
    float _powerScale = 0;
    std::pair<float, float> _power{0, 0};
    std::pair<float, float> _pos{0, 0};
    float _angle = 0;
    int _timeDelta = 0;
    std::deque<KillMsg> _killMsgs;
    std::deque<std::string> _newRoleNames;
    std::pair<int, int> _gainExp{0, 0};
    std::deque<PWS_EXIT_RecordInfo> _exitRecords;
    std::vector<PWS_RecommendInfo> _recommendations;
    std::vector<PWS_RecommendInfo> _watchers;
    std::vector<PWS_RecommendInfo> _battleRoles;
};
