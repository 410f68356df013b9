#pragma once
// The inner court: every lady of the court as a card. A lady at court shows her intimacy and the favour
// she carries, and a tap asks whether to visit her (the favour game); one not yet at court shows the
// clue pieces gathered and when the next comes, and with all ten she can be sent for. The random visit
// lets chance pick one of the ladies at court; the pills panel restores visits.

#include <map>
#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Timeline;
class Widget;
} // namespace eng

class ConcubineListWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_hougong_liaoMei1.csb";
    static constexpr int kHaremBuilding = 20;
    static constexpr int kRandomButtonTag = 28000;
    static constexpr int kCellsPerItem = 3;
    static constexpr int kCluesToSummon = 10;

    // Null while the court's building is closed (the player is told why).
    static eng::Ptr<ConcubineListWnd> create();
    ConcubineListWnd();
    ~ConcubineListWnd() override;

    void open() override;
    void close(bool remove = true) override;
    // The visit hands the court back: z is the visit's own z-order.
    void backThisWnd(int z);

private:
    struct ConcubineDetail {
        int uid = 0;
        eng::Widget* cell = nullptr;
        eng::ImageView* portrait = nullptr;
        eng::Text* name = nullptr;
        eng::Text* desc = nullptr;
        eng::Widget* heartHolder = nullptr;
        eng::LoadingBar* heart = nullptr;
        eng::ImageView* glowHolder = nullptr;
        eng::ImageView* summonMark = nullptr;
        eng::ImageView* clueFrame = nullptr;
        std::vector<eng::Node*> cluePieces;
        bool summonable = false;
        eng::Node* glow = nullptr;
        eng::Timeline* glowTimeline = nullptr;
        eng::Text* countdown = nullptr;
        eng::Widget* badge = nullptr;
        eng::Text* badgeText = nullptr;
    };
    struct GoodsDetail {
        int index = 0;
        std::string id;
        int count = 0;
        std::string text;
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Text* countText = nullptr;
    };

    bool init() override;
    void update(float dt) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void buildCells();
    void buildPills();
    void buildSummonShow();
    void buildPillEffect();
    void refreshCell(ConcubineDetail& detail);
    void refreshAllCells();
    void refreshPillCounts();
    void refreshStamina();
    int stamina() const;

    void askSelect(const ConcubineDetail& detail);
    void confirmSelect();
    void hideSelect();
    void randomSelect();
    void enterFavourGame(bool preview);
    void openFavourGame();
    void summon(const ConcubineDetail& detail);
    void playSummonShow();
    void hideSummonShow();
    void showGoodsPanel();
    void showPill(int index);
    void usePill();
    void hideGoodsPanel();
    void shrinkAway(eng::Widget* panel);
    void setBusy(bool busy);

    std::map<int, ConcubineDetail> _cells;
    std::map<int, GoodsDetail> _pills;
    int _selectedUid = -1;
    int _summonedUid = -1;
    int _carriedFavour = 0;
    int _selectedPill = -1;

    eng::Widget* _main = nullptr;
    eng::ListView* _list = nullptr;
    eng::Text* _stamina = nullptr;
    eng::Button* _pillsButton = nullptr;
    eng::Button* _random = nullptr;
    eng::Button* _close = nullptr;
    eng::Widget* _selectPanel = nullptr;
    eng::Text* _selectText = nullptr;
    eng::Button* _selectConfirm = nullptr;
    eng::Text* _selectConfirmLabel = nullptr;
    eng::Button* _selectCancel = nullptr;
    eng::Button* _selectClose = nullptr;
    eng::ImageView* _preview = nullptr;
    eng::Text* _previewText = nullptr;
    eng::Widget* _backdrop = nullptr;     // "Panel_2"
    eng::Widget* _touchLayer = nullptr;   // "Panel_3"
    eng::Widget* _showBackdrop = nullptr; // "Panel_4"
    eng::Widget* _goodsPanel = nullptr;
    eng::ListView* _pillList = nullptr;
    eng::Text* _pillText = nullptr;
    eng::Button* _pillUse = nullptr;
    eng::Text* _pillUseLabel = nullptr;
    eng::Button* _pillCancel = nullptr;
    eng::Text* _pillGainTemplate = nullptr;

    eng::Node* _summonNode = nullptr;
    eng::ImageView* _summonPicture = nullptr;
    eng::Node* _summonEffect = nullptr;
    eng::Timeline* _summonTimeline = nullptr;
    eng::ImageView* _pillHolder = nullptr;
    eng::ImageView* _pillIcon = nullptr;
    eng::Timeline* _pillTimeline = nullptr;
};
