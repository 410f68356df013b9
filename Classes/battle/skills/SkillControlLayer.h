#pragma once
// The strip of skill buttons at the bottom of the battle: the general skills the player's hero may use in
// this battle, one energy bar a button filled from the hero's energy, one skill per own round, and the
// skill's description on a long press. It rises into view at the start of each own round.

#include "battle/core/BattleDefs.h"
#include "ui/WndBase.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Button;
class LoadingBar;
class Text;
class Widget;
} // namespace eng
class Controller;
class UserInfo;

class SkillControlLayer : public WndBase {
public:
    // A part of the battle's HUD, shown in place: open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    static constexpr const char* kLayout = "ccsRes/ui_zhanChang_JiNengKuang.csb";
    static constexpr const char* kReadyRing = "tx_zhuDongJiNengGuangQuan.csb";
    static constexpr const char* kReadyRingName = "ready"; // shown while the energy pays for the skill
    static constexpr const char* kLowEnergy = "tx_xsydGQKFnengLiangBuZu.csb";
    static constexpr const char* kHintFile = "tx_xsydGQKFshiYongHuiMaQiang.csb";
    static constexpr const char* kTutorialSkill = "jn_huiMaQiang";
    static constexpr const char* kDirectSkill = "jn_miaoShouHuiChun";
    static constexpr int kButtons = 4;
    static constexpr float kHiddenY = -180, kShownY = 81, kShownYWithChat = 111, kBarX = 360;
    static constexpr float kLookSeconds = 0.5f;     // a press this long shows the description
    static constexpr float kOnlyLookSeconds = 1.0f; // a press longer than this only looks
    static constexpr float kApplyDelay = 2.0f;      // a PvE skill takes effect after its show
    static constexpr float kBarRate = 0.1f;         // share of the distance a bar moves each frame
    static constexpr int kNoHeroMaxEnergy = 500;

    static eng::Ptr<SkillControlLayer> create() { return make<SkillControlLayer>(); }
    SkillControlLayer() : WndBase(kLayout, Placement::ByCreator) {}
    ~SkillControlLayer() override;

    void setBattleType(BattleType type);
    void startAction();
    void stopAction();
    void updateEnergyInfo(int current, int maximum);
    // The energy a skill costs; 0 without a definition or a use condition.
    static int getEnergyCost(const std::string& skillId);
    // The bar's target percent: a skill that costs nothing is always full.
    static float barTarget(int current, int cost);
    // One frame of a bar moving from `start` towards `target`.
    static float barStep(float percent, float start, float target);
    bool isEnable() const;
    int getSelfEnergy() const;
    Controller* getSelf() const;
    void onBtnSkill(eng::Widget* button);
    // The skill ids on the buttons, for the HUD and the tutorials; an empty name is a button without skill.
    std::vector<std::string> shownSkills() const;
    eng::Widget* skillButton(int index) const;

private:
    bool init() override;
    void update(float dt) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;
    void registeFunc();
    void registeFunc_selfEnter();
    // The player's hero entered the ranked room's battle: its energy is heard from now on.
    void onHandleSelfEnter();
    void loadGeneralSkillInfo();
    void loadHeroSkillInfo();
    void onRoundBegin(int uid);
    void showSkillDesc(eng::Widget* button);
    void hideSkilLDesc();
    void playArmOfEnergyNotEnough();
    bool isEnergyEnough(eng::Widget* button) const;
    void hideBar(float seconds);
    void refreshEnergy();

    struct Slot {
        eng::Button* button = nullptr;
        eng::LoadingBar* bar = nullptr;
        eng::Widget* holder = nullptr;
        eng::Ptr<eng::Node> ring;
        eng::Text* label = nullptr;
        int cost = 0;
        bool hasCost = false;
        float start = 0, target = 0;
    };
    Slot* slotOf(eng::Widget* button);
    const Slot* slotOf(eng::Widget* button) const;

    eng::Widget* _bar = nullptr;
    eng::Widget* _heroSlot = nullptr;
    eng::Button* _heroButton = nullptr;
    eng::Widget* _desc = nullptr;
    eng::Text* _descText = nullptr;
    eng::Widget* _badge = nullptr;
    Slot _slots[kButtons];
    Slot _heroSkill;
    std::map<std::string, int> _levels;
    eng::Ptr<eng::Node> _hint;
    eng::Ptr<eng::Node> _lowEnergy;
    bool _started = false;
    int _usedThisRound = 0;
    int _selfUid = 0;
    float _pressTimer = 0;
    eng::Widget* _pressed = nullptr;
    BattleType _type = BattleType::Pve;
    bool _tutorial = false;
    UserInfo* _role = nullptr;
};
