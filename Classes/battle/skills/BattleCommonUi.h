#pragma once
// The battle's effects layer: damage and healing digits that rise one after another over each hero, blood
// splashes and hit words, the round banner, tombstones (a death's turn waits for its end), the novice
// contact and hit counts, and in ranked rooms the kill banner and the growth of heroes with kills.

#include "battle/core/BattleDefs.h"
#include "battle/core/BattleNotification.h"
#include "core/Singleton.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

class NumberCache;
class RigidBody;
class HeroRigidBody;
class UserInfo;
namespace eng {
class Sprite;
class Timeline;
} // namespace eng

class BattleCommonUi : public eng::Layer {
public:
    static constexpr float kDigitStep = 0.125f; // a digit of the same hero starts this long after the last
    static constexpr int kDigitZ = 10000;
    static constexpr int kTombZ = 1000;
    static constexpr int kSplashZ = 100;
    static constexpr float kKillGrowth = 1.05f;
    static constexpr float kKillCap = 1.27f;

    static eng::Ptr<BattleCommonUi> create();
    static BattleCommonUi* getInstance(); // null outside a battle
    // Installs the layer as the battle's effects layer.
    static void install();
    ~BattleCommonUi() override;

    void setLayerVisible(bool on) { setVisible(on); }
    void setScaleOfRigid(RigidBody* body, float kills);
    // The scale a hero with kills grows to, or none when it must not change (it never shrinks).
    static std::optional<float> killScale(float baseScale, float kills, float currentScale);
    // The splash angle of a hit from one position onto another, degrees.
    static float calculateRotationForBlood(eng::Vec2 attacker, eng::Vec2 attacked);
    void showKillUI(const std::string& killed, int killerRoleId, int kills);
    size_t queuedDigits(int uid) const;

    bool init() override;

private:
    bool initNumberCache();
    void registeFunc();
    void unrigisteFunc();
    void backPos();
    void onAttack(int attacker, int attacked, const AttackInfo* info);
    void onCollision(int first, int second);
    void onDamage(int target, const DamageShow* damage);
    void onElemDie(const ElemDieInfo* info);
    void onRoundBegin();
    void kill_PWS();
    void startScollSp(int uid);
    void scollNumSp(int uid);
    void stopScollSp(int uid);
    void playArmOfBlood(RigidBody* body, float angle);
    // The hit word on the hero hit: what it shows depends on where the blow landed.
    void playDamageArm(int attacker, int attacked, int category);
    void recordContackTimes(int uid);
    void recordAttackTimes(int uid);
    bool countsForNovice(int uid) const;

    std::unique_ptr<NumberCache> _own, _other, _heal;
    std::map<int, bool> _scrolling;
    std::map<int, std::deque<eng::Ptr<eng::Node>>> _digits;
    eng::Ptr<eng::Node> _banner;
    UserInfo* _role = nullptr;
};
