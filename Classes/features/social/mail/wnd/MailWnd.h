#pragma once

#include <vector>

#include "features/social/mail/MailDataMgr.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class GeneralMenuWnd;

// The mailbox: one page of mails at a time (system, friends), each cell with its title, a preview,
// the date and marks for an unopened mail and for goods; a tap opens the mail, the cell's cross deletes
// it (asking first when goods would be lost).
class MailWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_youXiang_LieBiao.csb";
    static constexpr const char* kPageOn = "rwYQ3.png";
    static constexpr const char* kPageOff = "rwYQ1.png";
    static constexpr int kMailBuilding = 22;
    static constexpr int kTipDeleteWithGoods = 14000;

    // Null when the mailbox is closed (the player is told why).
    static eng::Ptr<MailWnd> create();
    MailWnd() : WndBase(kLayout) {}

    // "title: text" previews as "title:" and "text" on two lines.
    static std::string previewOf(const std::string& content);
    // The date part of "date time".
    static std::string dateOf(const std::string& sendTime);

    MailType getPage() const { return _page; }
    void loadMailInfos(MailType page);

private:
    struct Cell {
        eng::Widget* cell = nullptr;
        eng::Button* del = nullptr;
        eng::Text* title = nullptr;
        eng::Text* preview = nullptr;
        eng::Text* date = nullptr;
        eng::ImageView* newMark = nullptr;
        eng::ImageView* goodsMark = nullptr;
        int mailId = -1;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void initMailList();
    void resetListState();
    void setCellInfo(Cell& cell, const MailInfo& mail);
    void updateMailInfo(Cell& cell, const MailInfo& mail);
    void updateMailInfos();
    void updateBtnState();
    void onBtnPageSelect(MailType page);
    void onCellTouched(Cell& cell);
    void onBtnDel(Cell& cell);
    void ensureForDel(int mailId);
    void onHandleDelSucc();
    void onQuit();
    Cell* cellOf(eng::Widget* widget);
    void setTouchable(eng::Widget* widget, bool on);

    int _openedMailId = -1;
    eng::Widget* _touchedCell = nullptr;
    eng::Button* _pendingDelBtn = nullptr;
    MailType _page = MailType::System;
    eng::Button* _close = nullptr;
    std::vector<std::pair<eng::Button*, MailType>> _pageButtons;
    eng::ListView* _list = nullptr;
    eng::Text* _count = nullptr;
    std::vector<Cell> _cells;
    GeneralMenuWnd* _menu = nullptr;
};
