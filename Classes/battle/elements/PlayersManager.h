#pragma once
// The heroes of a battle: built from the definition (uid, start place, body data, body, blood bar, offline
// mark, physics scale), kept by uid and by side, put on the field and given controllers, and removed
// again. It also shows the emoticon bubbles of the PvP in-battle chat above the heroes.

#include "battle/core/BattleSceneDef.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/Hero.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class PlayersManager : public ElementsResourceManager {
public:
    static constexpr int kBloodBarTag = 10;
    static constexpr int kBubbleTag = 20;
    static constexpr int kOfflineTag = 30;
    static constexpr int kBubbleTimerTag = 105;
    static constexpr int kBubbleZ = 10001;
    static constexpr float kCaptureServerPoint = 3200.0f;

    static eng::Ptr<PlayersManager> createWithSceneDef(const BattleSceneDef& def, BattleType type);
    ~PlayersManager() override;

    bool initWithSceneDef(const BattleSceneDef& def, BattleType type);
    bool initPlayers(const BattleSceneDef& def, BattleType type);
    bool initPlayInfo_Single(BattlePlayerDef& def, BattleType type);
    bool registerFunc(BattleType type);
    void unregisterFunc();

    void addToControlManager() override;
    bool addToControlManager(int uid) override;
    void removeFromControlManager(int uid) override;
    void erase(int uid) override;
    void cleanup() override;

    std::optional<std::pair<int, Hero*>> getSelf() const;
    const std::unordered_map<int, eng::Ptr<Hero>>& getFriends() const { return _friends; }
    const std::unordered_map<int, eng::Ptr<Hero>>& getEnemys() const { return _enemys; }
    HeroRigidBody* getSelfRigid() const;
    std::vector<HeroRigidBody*> getFriendRigids() const;
    std::vector<HeroRigidBody*> getEnemyRigids() const;
    Hero* getHero(int uid) const;

    // The blood bar's name: the level, a blank, then the name (for the own hero in PvP, the player's word
    // for himself); and its stars: the hero's, or a PvE scene enemy's shape number.
    static std::string bloodBarName(const BattlePlayerDef& def, BattleType type);
    static int bloodBarStars(const BattlePlayerDef& def, BattleType type);
    static std::pair<eng::Vec2, float> initPos_Angle(const BattlePlayerDef& def, bool isCaptureHero,
                                                     BattleType type);
    // Scales every polygon's vertices in use and the picture; the powerGain threshold follows the scale.
    static void setScaleOfRigid(HeroRigidBody* body, float scale);
    // Shows the pending emoticons of the in-battle chat; a code that names no existing effect is skipped.
    void addChatInBattle();
    // Shows one emoticon bubble on a hero; false when the code names no effect that exists.
    bool showEmoticon(int uid, int code);

    // The steps of building one hero: its blood bar on the body (false when the bar cannot be made), and
    // the element kept by uid and by side.
    bool initHeroBloodBar(BattlePlayerDef& def, HeroBodyData* data, HeroRigidBody* body, BattleType type,
                          int uid);
    Hero* initHeroInfo(BattlePlayerDef& def, HeroBodyData* data, HeroRigidBody* body, int uid);

private:
    void addOfflineImg(HeroRigidBody* body);

    int _selfUid = 0;
    eng::Ptr<Hero> _self;
    std::unordered_map<int, eng::Ptr<Hero>> _friends;
    std::unordered_map<int, eng::Ptr<Hero>> _enemys;
};
