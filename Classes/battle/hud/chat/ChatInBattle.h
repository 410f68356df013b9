#pragma once
// Quick emoticons in networked battles: a panel of six groups sends one random emoticon of the group, at
// most one a second. In ranked rooms the emoticons others send rise on the players' cards from the
// bottom of the screen to the top, each card's arrow pointing at that player's hero.
#include "battle/core/BattleDefs.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "ui/WndBase.h"

#include <map>

namespace eng {
class ImageView;
class Text;
class TouchListener;
class Widget;
} // namespace eng
struct BattlePlayerDef;
class ChatInBattleMgr;

// One player's card.
struct CIBPlayerInfo {
    eng::Ptr<eng::Widget> card;
    eng::Widget* arrow = nullptr;
    eng::ImageView* head = nullptr;
    eng::Text* name = nullptr;
    eng::Widget* holder = nullptr;
    eng::WeakPtr<eng::Node> emoticon;
};

class ChatInBattle : public WndBase {
public:
    static constexpr int kButtons = 6;
    static constexpr float kRiseSeconds = 5;
    static constexpr eng::Vec2 kStart{64, -60};
    static constexpr eng::Vec2 kEnd{64, 1380};

    static eng::Ptr<ChatInBattle> create();
    ChatInBattle() : WndBase("ccsRes/ui_zhangChang_FaBiaoQin.csb", Placement::ByCreator) {}
    ~ChatInBattle() override;

    // Shown over the battle while started, without being opened as a window.
    bool isOpened() const override { return isRunning() && isVisible(); }
    void setBattleType(BattleType type) { _battleType = type; }
    void startAction();
    void stopAction();
    void initPlayerInfo(const BattlePlayerDef& def);
    void deletePlayerInfo(int roleId);
    void sendMsg(int emoticonId);
    void onHandleRoleMsg();
    void update(float dt) override;

    bool isCooling() const { return _cooling; }
    // The clockwise angle in degrees from straight up to a point (the card's arrow).
    static float arrowRotation(const eng::Vec2& toHero);

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onElemDie(const ElemDieInfo& info);
    void closePanel();
    eng::Ptr<eng::Node> makeEmoticon(int emoticonId) const;
    static bool isIdle(const eng::Node* card);

    BattleType _battleType = BattleType::Pve;
    eng::Widget* _panel = nullptr;
    eng::Widget* _toggle = nullptr;
    eng::Widget* _buttons[kButtons] = {};
    eng::Widget* _template = nullptr;
    ChatInBattleMgr* _store = nullptr;
    int _seconds = 0;
    int _cooldownStart = 0;
    bool _cooling = false;
    eng::Ptr<eng::TouchListener> _panelListener;
    std::map<int, CIBPlayerInfo> _cards;
};
