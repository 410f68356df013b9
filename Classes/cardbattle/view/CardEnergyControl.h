#pragma once

#include "ui/WndBase.h"

#include <array>
#include <deque>
#include <map>
#include <string>

namespace eng {
class Button;
class ImageView;
class Text;
class Timeline;
class Widget;
} // namespace eng
class _CARD_BATTLE_HERO_INFO;

// The bottom panel of the card battle: the player's general tokens and the energy points that turn into
// them, the switch between manual and automatic play, in manual rounds the sliding row of actions
// (attack, the acting hero's skill, a duel), in automatic play the heads that choose whose skill comes
// first, the skill descriptions and the hint of the hero the next levels bring. The tokens themselves are
// kept by the round controller's token pool; the panel draws every change of it.
class CardEnergyControl : public WndBase {
public:
    static eng::Ptr<CardEnergyControl> create() { return make<CardEnergyControl>(); }
    CardEnergyControl();
    ~CardEnergyControl() override;

    static constexpr const char* kLayout = "ccsRes/ui_kaPai_nengLiang.csb";
    static constexpr int kSkillTag = 22001;
    static constexpr int kToggleTag = 30000;
    static constexpr float kPanelX = 620, kPanelHiddenY = -50, kPanelShownY = 42;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kLongPress = 0.2f;

    int getGeneralToken() const;
    void setAuto(bool autoFight);
    void toggleAuto(); // the player's switch, remembered for the next battle
    bool isAuto() const { return _auto; }
    void handleBtnVisible(); // the player's action is committed: the buttons go away
    void showSkillDesc(int uid, float x, float y);
    void cancelSkillDesc();
    void startAction() { setVisible(true); }
    void stopAction() { setVisible(false); }

private:
    struct ActionButton {
        eng::ImageView* button = nullptr;
        eng::Widget* forbidden = nullptr;
        eng::Widget* short_ = nullptr;
        eng::Text* cost = nullptr;
    };
    struct PriorityHeaderInfo {
        int uid = -1;
        int position = -1;
        float descX = -100, descY = -100;
        eng::Button* button = nullptr;
        eng::ImageView* head = nullptr;
        eng::Widget* on = nullptr;
        eng::Widget* off = nullptr;
    };
    struct TokenSlot {
        eng::ImageView* slot = nullptr;
        eng::Ptr<eng::Node> flag;
        eng::Timeline* timeline = nullptr;
    };

    bool init() override;
    void update(float dt) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    ActionButton bindAction(const char* name);
    bool initBtnSelectArm();
    bool initGeneralTokenArm();
    bool initPriorityInfo();
    void initModeToggle();
    void initLvRewardInfo();
    // Notification 5: the tokens drawn as they stand, and the priority heads as the heroes choose. The
    // dormant strip of automatic heroes that the layout also holds is left out (its set-ups,
    // `initAutoFightHeroInfo` and `initSkillInfo`, were never called), so this does no more.
    void updateAutoHeroInfos();
    void onTokensChanged();
    void updateGeneralTokenUI(int change);
    void jiangJunLingFadeTo();
    void showSlot(int key, bool grow);
    void updateLoadingBar();
    void onRoundBegin(int uid);
    void onRoundEnd(int uid);
    void handleSkillInfo(int uid);
    // The skill and duel buttons of the acting hero: usable, short of tokens, or barred by a buff.
    void handleIsCanSkill(const _CARD_BATTLE_HERO_INFO& hero);
    void handleCouldDanTiao(const _CARD_BATTLE_HERO_INFO& hero);
    void setActionState(ActionButton& action, bool tooDear, bool barred);
    void moveHighlight(eng::Node* onto);
    void choose(int mode, eng::Node* button);
    void updateModeOfAction();
    void onBtnPriorityHeader(PriorityHeaderInfo& head);
    void endPress();
    PriorityHeaderInfo* headOf(eng::Widget* widget);
    void hideLater(eng::Node* node, float seconds);
    bool tellIfShort(eng::Vec2 at);

    bool _auto = true;
    bool _toggleOpen = false;
    int _mode = 1;
    int _actingUid = -1;
    int _shownTokens = 0;
    bool _pointsSeen = false;
    bool _animating = false;
    std::deque<int> _appearing;
    std::map<int, TokenSlot> _slots;
    std::array<eng::ImageView*, 5> _pips{};
    eng::Widget* _background = nullptr;
    eng::Widget* _actions = nullptr;
    eng::Button* _attack = nullptr;
    ActionButton _skill, _duel;
    eng::Widget* _skillPanel = nullptr;
    eng::Text* _skillName = nullptr;
    eng::Text* _skillText = nullptr;
    eng::Widget* _duelPanel = nullptr;
    eng::Widget* _bubble = nullptr;
    eng::Text* _bubbleName = nullptr;
    eng::Text* _bubbleText = nullptr;
    eng::Text* _bubbleCost = nullptr;
    eng::Button* _toggle = nullptr;
    eng::Widget* _lockTip = nullptr;
    eng::Widget* _shortTip = nullptr; // a tap on a skill or duel the tokens cannot pay for says so
    eng::Text* _shortTipText = nullptr;
    eng::Widget* _priorityPanel = nullptr;
    eng::Button* _priorityToggle = nullptr;
    eng::Button* _reward = nullptr;
    eng::Node* _rewardTip = nullptr;
    eng::Ptr<eng::Node> _highlight;
    eng::Timeline* _toggleTimeline = nullptr;
    std::array<PriorityHeaderInfo, 6> _heads{};
    int _pressedUid = -1;
    float _pressTime = 0;
    float _pressX = 0, _pressY = 0;
    bool _descShown = false;
};
