#pragma once

#include <map>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace eng

enum class SignType : int {
    Daily = 0,  // the monthly calendar
    Novice = 1, // the seven-day calendar
};

// The sign-in window: one layout for both calendars; each page shows its own part of it.
class Sign : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_huoDong_QianDao.csb";

    // Null for another type, or when the page cannot be built.
    static eng::Ptr<Sign> create(SignType type);

protected:
    Sign() : WndBase(kLayout) {}
    bool init() override;
    void showUIDailySign();
    void writeDailyHeader();
    void showUINoviceSign();
    // True when the touch ended outside the panel.
    bool endedOutsidePanel(const eng::Widget* widget) const;

    eng::ImageView* _panel = nullptr;
    eng::Node* _root = nullptr;
    eng::ListView* _noviceList = nullptr;
    eng::ListView* _dailyList = nullptr;
    eng::ImageView* _dailyTitle = nullptr;
    eng::ImageView* _noviceTitle = nullptr;
    eng::Text* _noviceHeader = nullptr;
    eng::Text* _dailyHeader = nullptr;
    eng::Button* _extraButton = nullptr;
    eng::Text* _extraText = nullptr;
    eng::Button* _close = nullptr;
};

// One monthly cell.
struct DailyGoodsInfoUI {
    eng::ImageView* cell = nullptr;
    eng::ImageView* picture = nullptr;
    eng::ImageView* mark = nullptr;
    eng::ImageView* hidden = nullptr;
    eng::Text* amount = nullptr;
    eng::Text* name = nullptr;
};

// The monthly calendar: a grid of days, today's signed by touching it.
class DailySign : public Sign {
public:
    static constexpr int kCellsPerRow = 4;
    static constexpr int kGlowTag = 110;

    static eng::Ptr<DailySign> create();
    DailySign() = default;
    ~DailySign() override;

    const std::map<int, DailyGoodsInfoUI>& cells() const { return _cells; }

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void initDailyList();
    void loadDailyList();
    void addGlow(const DailyGoodsInfoUI& cell, const std::string& goodsId, bool isHero, int grade);
    void onBtnRev(int day);
    void onSigned(int day);
    void onSignFailed(int day);
    void copyState();

    int _total = 0;
    int _day = 0;
    std::map<int, DailyGoodsInfoUI> _cells;
    eng::Node* _glow = nullptr;
    bool _signing = false;
};

// One reward slot of a novice row.
struct NoviceGoodsInfoUI {
    eng::ImageView* slot = nullptr;
    eng::ImageView* picture = nullptr;
    eng::Text* name = nullptr;
    eng::Text* amount = nullptr;
};

// One novice row.
struct NoviceShowInfoUI {
    std::map<int, NoviceGoodsInfoUI> slots;
    eng::Button* signButton = nullptr;
    eng::ImageView* dayFrame = nullptr;
    eng::ImageView* stamp = nullptr;
    eng::Text* dayTitle = nullptr;
    eng::Text* buttonText = nullptr;
};

// The seven-day calendar: one row a day with its rewards and a sign button.
class NoviceSign : public Sign {
public:
    static constexpr int kSlots = 3;

    static eng::Ptr<NoviceSign> create();
    NoviceSign() = default;
    ~NoviceSign() override;

    const std::map<int, NoviceShowInfoUI>& rows() const { return _rows; }

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void initNoviceList();
    void loadNoviceListInfo();
    void showSignInfo(bool isSign, int day, int noviceDay, int total, const NoviceShowInfoUI& row);
    void onSigned(int day);
    void enableCurrentButton();

    std::map<int, NoviceShowInfoUI> _rows;
};
