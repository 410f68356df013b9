#pragma once
// The rankings: four lists on tabs (the arena, the season's weekly and monthly lists, the friends), the
// player's own standing beside them in a panel of the tab, and the claims of the arena gift and of the
// season's weekly and monthly rewards. Rows are built the first time their tab shows: five at once,
// then one a frame.

#include <array>
#include <map>
#include <string>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng
struct RankingListUserInfo;
class RankingEntries;

class RankingListWnd : public WndBase {
public:
    enum Tab : int {
        Arena = 0,
        Weekly = 1,
        Friends = 2,
        Monthly = 3
    };
    enum Period : int {
        Week = 0,
        Month = 1
    };
    static constexpr int kTabs = 4;
    static constexpr int kRowsAtOnce = 5;
    static constexpr float kIconSize = 60;
    static constexpr unsigned kClaimSeconds = 1000;
    static constexpr const char* kLayout = "ccsRes/ui_paiHangBang_XianShi.csb";

    static eng::Ptr<RankingListWnd> create() { return make<RankingListWnd>(); }
    RankingListWnd();
    ~RankingListWnd() override;

    int currentTab() const { return _tab; }
    int period() const { return _period; }
    void showTab(int tab);
    void onSendGetGift();
    // How many rows of the tab are built so far.
    int rowsBuilt(int tab) const { return static_cast<int>(_rows[tab].size()); }

private:
    struct Row {
        eng::ImageView* head = nullptr;
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
        eng::Text* score = nullptr;
        eng::ImageView* medal = nullptr;
        eng::Text* rank = nullptr;
        eng::Node* stage = nullptr;
        eng::ImageView* stageMarks[3] = {};
        eng::Widget* reward = nullptr;
        eng::ImageView* rewardIcon = nullptr;
        eng::Text* rewardCount = nullptr;
        eng::Text* key = nullptr;
        eng::Text* friendPlace = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void updateType();
    void loadRow(int tab, int i);
    void fillRow(int tab, int i);
    const RankingEntries* entriesOf(int tab) const;
    void initSelfInfo();
    void updateRewardInfo();
    void updateQlfSelfInfo();
    void onUpdateGift();
    void showRank(eng::ImageView* medal, eng::Text* text, int rank, bool textWithMedal);
    void showStage(eng::Node* stage, eng::ImageView* const marks[3], std::pair<int, int> value);
    void showIcon(eng::ImageView* icon, const std::string& picture);

    int _tab = Weekly;
    int _period = Week;
    std::array<bool, kTabs> _built{};
    std::array<std::map<int, Row>, kTabs> _rows;
    std::array<eng::Button*, kTabs> _tabButtons{};
    std::array<eng::ListView*, kTabs> _lists{};
    std::array<eng::Widget*, kTabs> _templates{};
    eng::Button* _weekButton = nullptr;
    eng::Button* _monthButton = nullptr;
    eng::Node* _arenaPanel = nullptr;
    eng::Node* _qualifyingPanel = nullptr;
    eng::Node* _friendsPanel = nullptr;
    eng::Widget* _arenaGift = nullptr;
    eng::Text* _arenaGiftLabel = nullptr;
    eng::Widget* _qlfGift = nullptr;
    eng::ImageView* _qlfGiftIcon = nullptr;
    eng::Text* _qlfGiftLabel = nullptr;
    eng::Text* _qlfGiftCount = nullptr;
    eng::ImageView* _qlfMedal = nullptr;
    eng::Text* _qlfRank = nullptr;
    eng::Text* _qlfScore = nullptr;
    eng::Text* _qlfPeriod = nullptr;
};
