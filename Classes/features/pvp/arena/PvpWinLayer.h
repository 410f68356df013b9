#pragma once
// The result of an arena battle or a friend duel: the outcome with its animation, the gains (an item,
// role and hero experience), the chest the server granted, opened by a tap, with its goods shown when
// they come, and after a tie or a loss four ways to grow stronger. Its confirm button leads back to the
// screen the battle was started from.

#include "cscommon/battle/BattleTypes.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Node;
class Text;
class Widget;
} // namespace eng

class PvpWinLayer : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_pvpJieSuan.csb";
    static constexpr unsigned kChestSeconds = 20;
    static constexpr unsigned kArenaListSeconds = 10;
    static constexpr unsigned kFriendsSeconds = 100;
    static constexpr float kChestAreaW = 166, kChestAreaH = 156;
    static constexpr float kChestPressed = 1.2f;

    static eng::Ptr<PvpWinLayer> create(BattleEndType type) { return make<PvpWinLayer>(type); }
    explicit PvpWinLayer(BattleEndType type);
    ~PvpWinLayer() override;

    // Opens the result of an END that came while no battle ran.
    static void showResult(BattleEndType type);

    BattleEndType endType() const { return _type; }
    void onBtnSure();
    // Where the player goes after the result, by the return code.
    static void onBackFromBattle();
    // The chest was tapped: its opening plays, then its goods are asked for.
    void openChest();
    bool chestOpened() const { return _chestOpened; }
    eng::Node* chestPanel() const { return _chestPanel; }

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onShow();
    void showGoodsNormal();
    void showGoodsBox();
    void showGoodsUI();
    void onArmatureWin();
    void onArmatureFail();
    void onChestOpened();
    void onBoxGoods();
    void dropChestPanel();

    BattleEndType _type;
    bool _chestOpened = false;
    eng::Button* _sure = nullptr;
    eng::ImageView* _heroImage = nullptr;
    eng::Node* _resultPanel = nullptr;
    eng::Node* _chestPanel = nullptr;
    eng::Node* _animPanel = nullptr;
    eng::Text* _winTitle = nullptr;
    eng::Text* _loseTitle = nullptr;
    eng::ImageView* _itemIcon = nullptr;
    eng::Text* _itemCount = nullptr;
    eng::Text* _itemLabel = nullptr;
    eng::Text* _roleExp = nullptr;
    eng::Text* _heroExp = nullptr;
    eng::Node* _shortcuts = nullptr;
    eng::Widget* _shortcut[4] = {};
    eng::Ptr<eng::Node> _chest;
    std::string _openClip;
};
