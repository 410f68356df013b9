#pragma once

#include "cardbattle/control/CardDamage.h"
#include "cardbattle/rules/CardRuleDefs.h"

#include <map>
#include <memory>
#include <utility>

class CardSkillManager;
class CardBuffManager;
class CardTokenPool;

// What the round controller asks of the screen: aim rings on the hero cards, and the duel windows.
class CardControlView {
public:
    virtual ~CardControlView() = default;
    virtual void setSelectAimVisible(int uid, bool visible) {}
    virtual void hideCurHeroAim() {}
    // A duel is waiting to start (the challenge was accepted); starting it answers true.
    virtual bool hasPendingDuel() const { return false; }
    virtual bool startPendingDuel() { return false; }
    // The duel of the acting hero against a target, paid for by the player; false when none can start.
    virtual bool startActiveDuel(int attackerUid, int targetUid) { return false; }
};

// Runs the round of the hero whose icon reached the end of the time bar: fixes the acting hero, lets the
// AI or the player choose, hands the attack to the damage step, waits for the show and closes the round.
class Card_HeroControlMgr {
public:
    enum DuelReturn : int {
        kDuelReturnNone = 0,
        kDuelAtRoundEnd = 1,
        kDuelAtControlBegin = 2,
        kDuelAccepted = 3
    };
    static constexpr int kMaxAttacksBeforeTimeOut = 20;

    static Card_HeroControlMgr* getInstance();
    static void destroy();

    bool init();
    void setView(CardControlView* view) { _view = view; }

    static bool isCanAttackByAttr(const _CARD_BATTLE_HERO_INFO* hero);
    static bool isCanSkillByAttr(const _CARD_BATTLE_HERO_INFO* hero);
    int isWin() const;
    void setIsAutoFight(bool autoFight);
    bool isAutoFight() const { return _auto; }
    void handleAutoFight();
    void sendAttackInfo();
    void onAttack_auto();
    void onSkill_auto(bool enemy);
    bool judgeIsCanUseSkill(bool enemy) const;
    void initHeroPassiveSkill();
    CardAttackInfo calculateDamageByParm(_CARD_BATTLE_HERO_INFO* attacker, const CardTargetMap& targets,
                                         CardTargetType side, float factor, bool notRead = false);
    bool getAgile(float& factor, const _CARD_BATTLE_HERO_INFO* attacker) const;

    CardAttackInfo* getCardDanamgeDispose() { return &_damage.record; }
    CardSkillManager* getSkillManager() { return _skills.get(); }
    CardBuffManager* getBuffManager() { return _buffNumbers.get(); }
    CardTokenPool* getTokenPool() { return _tokens.get(); }
    CardHeroAttackMgr& attackBuilder() { return _builder; }
    _CARD_BATTLE_HERO_INFO* actingHero() const { return _acting; }
    bool inputLocked() const { return _locked; }
    void setInputLocked(bool locked) { _locked = locked; }
    int duelReturnPoint = kDuelReturnNone;
    bool inDuel = false;

    // Bus handlers, public for the flows that drive them directly.
    void setCurAttackHeroInfo(int uid);
    void onHandleControlBegin(int uid);
    void onRoundEnd();
    void onHandleAttackDamage(CardAttackInfo* record);
    void onHandleTouchHeroImg(int uid);
    void sureAttackMode(int mode);

private:
    Card_HeroControlMgr();
    ~Card_HeroControlMgr();
    friend struct std::default_delete<Card_HeroControlMgr>;

    void registerFunc();
    void unregisterFunc();
    void handleControlFight();
    void setRings(const std::map<int, int>& targets, bool visible);
    // The target rings of the heroes a normal attack or a duel may hit, and of those the skill may reach.
    void setSelectArmVisible_normal(bool visible) { setRings(_attackTargets, visible); }
    void setSelectAimVisible_skill(bool visible) { setRings(_skillTargets, visible); }
    bool isRandomOk(const _CARD_BATTLE_HERO_INFO* hero, bool enemy) const;
    bool isGenerelTokenEnougth(const _CARD_BATTLE_HERO_INFO* hero, bool enemy) const;
    bool isTargetEnough(const _CARD_BATTLE_HERO_INFO* hero, bool enemy) const;
    void startDuel(int attackerUid, int targetUid);
    void countRound();

    Card_DamageDispose _damage;
    CardHeroAttackMgr _builder;
    std::unique_ptr<CardSkillManager> _skills;
    std::unique_ptr<CardBuffManager> _buffNumbers;
    std::unique_ptr<CardTokenPool> _tokens;
    CardControlView* _view = nullptr;
    bool _auto = false;
    _CARD_BATTLE_HERO_INFO* _acting = nullptr;
    int _mode = kAttackModeNormal;
    int _chosen = -1;
    std::map<int, int> _attackTargets;
    std::map<int, int> _skillTargets;
    bool _singleTarget = false;
    bool _locked = true;
    int _counterPending = 0;
    int _counterDone = 0;
    int _attackCountAtRoundBegin = 0;
    int _attacksPosted = 0; // normal attacks posted, to tell whether a taunt attacked at round begin
};
