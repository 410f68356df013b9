#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "features/rewards/welfare/WelfareTables.h"
#include "features/rewards/welfare/panel/FuLiWndMgr.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class TextField;
} // namespace eng

// What every window of the welfare panel shares: the tab bar with its red points, the close button, the
// show and hide of tab switches, and how a reward item is drawn in a cell.
class FuLiWnd : public WndBase {
public:
    // The layouts' own names of the fifth tab and of the close button.
    enum class Layout {
        FirstPay, // ui_fulizhongxin1: tab 5 "Button_7", close "Button_6"
        Tiers,    // ui_fulizhongxin2: tab 5 "Button_6", close "Button_5"
        GiftCode, // ui_fulizhongxin3: tab 5 "Button_6", close "Button_7"
    };

    ~FuLiWnd() override;

    FuLiWndType tab() const { return _tab; }
    // Shown by a tab switch: animated when it is the first of the panel, at once otherwise.
    virtual void open(bool first);
    void open() override { open(true); }
    void updateRedPoint();
    eng::ImageView* redPoint(FuLiWndType tab) const;

    // Fills a reward cell (frame, icon inside it, name, count) with an item; false when a goods item is
    // not in the goods table, which leaves the cell as the template shows it.
    static bool fillCell(const FuLiGoodsInfo& item, eng::ImageView* frame, eng::ImageView* icon,
                         eng::Text* name, eng::Text* count);

protected:
    FuLiWnd(const char* layout, Layout kind, FuLiWndType tab);
    // The tab bar and the close button.
    void bindTabs();
    bool registerFunc();
    virtual void updateDataInfo() {}
    virtual eng::ListView* mainList() const { return nullptr; }
    virtual void onShown() {}
    void onTouchBegan(eng::Widget* widget) override;
    // True when the tab bar or the close button took the touch.
    bool onTabTouched(eng::Widget* widget);

    Layout _kind;
    FuLiWndType _tab;
    std::map<FuLiWndType, eng::Button*> _tabButtons;
    eng::Button* _close = nullptr;
};

// The first-recharge reward: its items, one claim button and the claimed stamp.
class ShouChongWnd : public FuLiWnd {
public:
    static constexpr const char* kLayout = "ccsRes/ui_fulizhongxin1.csb";

    struct ShouChongGoodsInfo {
        eng::ImageView* frame = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Text* count = nullptr;
        eng::Text* name = nullptr;
    };

    static eng::Ptr<ShouChongWnd> create();
    ShouChongWnd() : FuLiWnd(kLayout, Layout::FirstPay, FuLiWndType::ShouChong) {}
    ~ShouChongWnd() override;

    const std::vector<ShouChongGoodsInfo>& cells() const { return _cells; }

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void updateDataInfo() override;
    eng::ListView* mainList() const override { return _list; }
    void initGoodsInfo();
    void onBtnSure();

    eng::Button* _claim = nullptr;
    eng::Text* _claimText = nullptr;
    eng::ImageView* _stamp = nullptr;
    eng::ListView* _list = nullptr;
    eng::Ptr<eng::Widget> _cellTemplate;
    std::vector<ShouChongGoodsInfo> _cells;
};

// One row of a tier list.
struct LeiChongListInfo {
    int amount = -1;
    eng::ImageView* picture = nullptr;
    eng::Text* title = nullptr;
    eng::Button* claim = nullptr;
    eng::Text* label = nullptr;
    eng::ImageView* stamp = nullptr;
    eng::ListView* goods = nullptr;
};

// A list of reward tiers: one row an amount of the tab's table, with its picture, title, items, claim
// button and claimed stamp, under an information line. The six tier tabs differ only in what they read,
// say and send (their TabRules); the time-limited ones count down to the end of their event.
class LeiChongTierWnd : public FuLiWnd {
public:
    static constexpr const char* kLayout = "ccsRes/ui_fulizhongxin2.csb";

    enum class States {
        Recharge,
        Consumption,
        DailyGift
    };

    struct TabRules {
        FuLiWndType tab;
        const FuLiTiers& (*tiers)();
        int titleText;
        bool titleBreak; // the first "^~^" of the title becomes a line break
        int infoText;    // with a total: filled with it; else a fixed line
        bool infoBreak;
        int (*total)(); // null: no total
        States states;
        int (*state)(int amount);
        DataChange claimEvent;
        bool (*claim)(int amount); // null: the tab claims nothing
        std::int64_t (*endTime)(); // null: no countdown
    };

    ~LeiChongTierWnd() override;
    const std::vector<LeiChongListInfo>& rows() const { return _rows; }
    const TabRules& rules() const { return _rules; }
    // Days, hours and minutes left, as the countdown shows them.
    static std::string countdownText(std::int64_t remaining);

protected:
    explicit LeiChongTierWnd(const TabRules& rules)
        : FuLiWnd(kLayout, Layout::Tiers, rules.tab), _rules(rules) {}

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void updateDataInfo() override;
    eng::ListView* mainList() const override { return _list; }
    void onShown() override;
    void initGoodsInfo();
    void onBtnLingQu(const LeiChongListInfo& row);
    void timeCnt();

    const TabRules& _rules;
    eng::ListView* _list = nullptr;
    eng::Ptr<eng::Widget> _rowTemplate;
    eng::Ptr<eng::Widget> _cellTemplate;
    eng::Text* _info = nullptr;
    eng::ImageView* _clockPlate = nullptr;
    eng::Text* _clockLabel = nullptr;
    eng::Text* _clock = nullptr;
    bool _counting = false;
    std::vector<LeiChongListInfo> _rows;
};

class LeiJiChongWnd : public LeiChongTierWnd {
public:
    static const TabRules kRules;
    static eng::Ptr<LeiJiChongWnd> create() { return make<LeiJiChongWnd>(); }
    LeiJiChongWnd() : LeiChongTierWnd(kRules) {}
};

class DingChongWnd : public LeiChongTierWnd {
public:
    static const TabRules kRules;
    static eng::Ptr<DingChongWnd> create() { return make<DingChongWnd>(); }
    DingChongWnd() : LeiChongTierWnd(kRules) {}
};

class MeiRiChongWnd : public LeiChongTierWnd {
public:
    static const TabRules kRules;
    static eng::Ptr<MeiRiChongWnd> create() { return make<MeiRiChongWnd>(); }
    MeiRiChongWnd() : LeiChongTierWnd(kRules) {}
};

class LeiJiChongWnd_TimeLimit : public LeiChongTierWnd {
public:
    static const TabRules kRules;
    static eng::Ptr<LeiJiChongWnd_TimeLimit> create() { return make<LeiJiChongWnd_TimeLimit>(); }
    LeiJiChongWnd_TimeLimit() : LeiChongTierWnd(kRules) {}
};

class LeiJiConsumeWnd : public LeiChongTierWnd {
public:
    static const TabRules kRules;
    static eng::Ptr<LeiJiConsumeWnd> create() { return make<LeiJiConsumeWnd>(); }
    LeiJiConsumeWnd() : LeiChongTierWnd(kRules) {}
};

class LeiJiConsumeWnd_TimeLimit : public LeiChongTierWnd {
public:
    static const TabRules kRules;
    static eng::Ptr<LeiJiConsumeWnd_TimeLimit> create() { return make<LeiJiConsumeWnd_TimeLimit>(); }
    LeiJiConsumeWnd_TimeLimit() : LeiChongTierWnd(kRules) {}
};

// The gift code: a code as typed is sent, and what it grants shows in the reward popup.
class LiBaoDuiHuang : public FuLiWnd {
public:
    static constexpr const char* kLayout = "ccsRes/ui_fulizhongxin3.csb";

    static eng::Ptr<LiBaoDuiHuang> create();
    LiBaoDuiHuang() : FuLiWnd(kLayout, Layout::GiftCode, FuLiWndType::LiBaoDuiHuang) {}

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void onBtnSure();

    eng::TextField* _field = nullptr;
    eng::Button* _confirm = nullptr;
};
