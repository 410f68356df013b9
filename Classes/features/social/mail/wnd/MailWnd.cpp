/*
 * Lists the mails of one page and starts opening and deleting them. loadMailInfos is the full
 * rebuild: it fits the number of rows to the store, collects the row widgets in _cells and fills
 * them in id order, while updateMailInfos only refreshes the marks. A touched widget is traced
 * back to its cell by cellOf, and answers arrive through WaitingFor or the data changes subscribed
 * in init. A rebuild replaces _cells, so later callbacks work with ids and widget pointers instead
 * of cell references.
 */
#include "features/social/mail/wnd/MailWnd.h"

#include <fmt/format.h>

#include "core/DataChange.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/social/mail/MailDataInteract.h"
#include "features/social/mail/wnd/MailDetailWnd.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/menu/GeneralMenuWnd.h"

namespace {

constexpr int kMenuZ = 100;
constexpr float kScrollSeconds = 0.1f;
// Two lines of preview: the title line ends at the colon, the text follows.
constexpr eng::Size kPreviewArea{440, 56};

constexpr const char* kEllipsis = "\u2026";

// The text without its last word (or, in a run without spaces, its last character).
std::string shorter(const std::string& text) {
    // Cutting at the last space also drops the spaces next to it: "one two  three" becomes "one
    // two". A space at index 0 is no word break, as nothing would remain before it.
    const auto space = text.find_last_of(' ');
    if (space != std::string::npos && space > 0) return text.substr(0, text.find_last_not_of(' ', space) + 1);
    std::size_t end = text.size();
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop steps back to its first
    // byte. For "ab" plus a three-byte character the size is 5, end stops at 3 and two bytes
    // remain; cutting elsewhere would leave a broken character.
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

// A preview keeps its font size: a longer mail is cut at a word and ends with an ellipsis.
void showPreview(eng::Text& preview, const std::string& text) {
    // Height 0 lets the text grow freely while it is measured at width 440; the fixed area is set
    // again after the loop.
    preview.setTextAreaSize({kPreviewArea.width, 0});
    preview.setString(text);
    std::string shown = text;
    // Each pass shortens the text without its ellipsis, so shown shrinks every time and the loop
    // ends, at the latest with the ellipsis alone. A height of exactly 56 still fits.
    while (!shown.empty() && preview.getAutoRenderSize().height > kPreviewArea.height) {
        shown = shorter(shown);
        preview.setString(shown + kEllipsis);
    }
    preview.setTextAreaSize(kPreviewArea);
}

void noAnswer() {
    MessageBoxKv::show(Tip::NoAnswer);
}

} // namespace

eng::Ptr<MailWnd> MailWnd::create() {
    if (!UICommonInterface::checkBuildOpenByType(kMailBuilding, true)) return nullptr;
    return make<MailWnd>();
}

// Only the first colon splits: "Prize:at 10:30" becomes "Prize:" and "at 10:30". Text without a
// colon comes back unchanged.
std::string MailWnd::previewOf(const std::string& content) {
    const auto colon = content.find(':');
    if (colon == std::string::npos) return content;
    return content.substr(0, colon + 1) + "\n" + content.substr(colon + 1);
}

// Without a space find gives npos, and substr then returns the whole string.
std::string MailWnd::dateOf(const std::string& sendTime) {
    return sendTime.substr(0, sendTime.find(' '));
}

bool MailWnd::init() {
    // MailDeleted is handled for the window as a whole, so a delete sent from MailDetailWnd
    // refreshes the list as well. Taken goods leave the set of mails alone, so refreshing the
    // marks is enough and the list doesn't scroll.
    listenTo(DataChange::MailNew, [this] { loadMailInfos(_page); });
    listenTo(DataChange::MailDeleted, [this] { onHandleDelSucc(); });
    listenTo(DataChange::MailGoodsTaken, [this] { updateMailInfos(); });

    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (!menu) return false;
    _menu = menu.get();
    addChild(menu, kMenuZ);
    _menu->setTitleType(GenWndTitleType::Mail);
    _menu->setQuitCallBack([this] { onQuit(); });

    _close = find<eng::Button>("Button_1");
    listen(_close);
    const std::pair<const char*, MailType> pages[] = {{"Button_2", MailType::System},
                                                      {"Button_3", MailType::Friend}};
    for (const auto& [name, page] : pages) {
        auto* button = find<eng::Button>(name);
        listen(button);
        _pageButtons.emplace_back(button, page);
    }
    // A name that is absent or belongs to no widget gives null in the cast and is skipped.
    for (const char* name : {"Button_4", "Button_5", "Button_6"}) {
        if (auto* spare = dynamic_cast<eng::Widget*>(findNode(name))) spare->setTouchEnabled(false);
    }
    _list = find<eng::ListView>("ListView_7");
    _count = find<eng::Text>("Label_8_2_3");
    auto* row = find<eng::Widget>("Panel_7_1");
    _list->setItemModel(row);
    _list->removeAllItems();
    loadMailInfos(_page);

    // Returning true claims the touch and swallowing stops it there, so it doesn't go on to what
    // lies below the window.
    auto swallow = eng::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onBegan = [](eng::Touch&) { return true; };
    addTouchListener(swallow);
    setUIShowType(UIShowType::Mail);
    return true;
}

void MailWnd::onQuit() {
    close(true);
}

void MailWnd::loadMailInfos(MailType page) {
    _page = page;
    // The copy is sorted by mail id, so the rows run in ascending id order.
    const MailDataMgr::MailMap mails = MailDataMgr::getInstance()->getMails(page);
    const std::size_t n = mails.size();
    // Rows are reused: going from 5 mails to 3 removes two and keeps the rest. A kept row may now
    // stand for another mail, so all cells are reset and filled again below.
    while (_list->getItemCount() > n)
        _list->removeLastItem();
    while (_list->getItemCount() < n)
        _list->pushBackDefaultItem();
    // Has to follow the resizing, or _cells would hold pointers into removed rows and miss the new
    // ones.
    initMailList();
    _list->refreshView();
    _list->scrollToTop(kScrollSeconds, true);
    resetListState();
    std::size_t i = 0;
    for (const auto& [id, mail] : mails) {
        if (i >= _cells.size()) break;
        setCellInfo(_cells[i++], *mail);
    }
    updateBtnState();
    _count->setString(fmt::format("{}", n));
}

// Touches are switched on for every row, which also frees a row that a request had switched off
// before the rebuild.
void MailWnd::initMailList() {
    _cells.clear();
    for (const auto& row : _list->getItems()) {
        Cell cell;
        cell.cell = findIn<eng::Widget>(row.get(), "Image_7_1_1");
        cell.title = findIn<eng::Text>(cell.cell, "Label_1");
        cell.preview = findIn<eng::Text>(cell.cell, "Label_2");
        cell.date = findIn<eng::Text>(cell.cell, "Label_3");
        cell.newMark = findIn<eng::ImageView>(cell.cell, "Image_7_1_1_4");
        cell.goodsMark = findIn<eng::ImageView>(cell.cell, "Image_7_1_1_6");
        cell.del = findIn<eng::Button>(cell.cell, "Button_7_1_1_5_suoXiao");
        cell.cell->setTouchEnabled(true);
        cell.del->setTouchEnabled(true);
        listen(cell.cell);
        listen(cell.del);
        _cells.push_back(cell);
    }
}

// Id -1 marks a cell that shows no mail, so a reused row can't act on the mail it showed before.
void MailWnd::resetListState() {
    for (Cell& cell : _cells) {
        cell.cell->setVisible(false);
        cell.mailId = -1;
    }
}

void MailWnd::setCellInfo(Cell& cell, const MailInfo& mail) {
    cell.cell->setVisible(true);
    cell.mailId = mail.mailId;
    cell.title->setString(mail.title);
    showPreview(*cell.preview, previewOf(mail.content));
    cell.date->setString(dateOf(mail.sendTime));
    updateMailInfo(cell, mail);
}

void MailWnd::updateMailInfo(Cell& cell, const MailInfo& mail) {
    cell.newMark->setVisible(mail.mailState == MailState::New);
    cell.goodsMark->setVisible(!mail.goods.empty());
}

// Pairs cells and mails by position. This holds only while the page has the same mails as at the
// last loadMailInfos; an added or deleted mail needs the full rebuild.
void MailWnd::updateMailInfos() {
    const MailDataMgr::MailMap mails = MailDataMgr::getInstance()->getMails(_page);
    std::size_t i = 0;
    for (const auto& [id, mail] : mails) {
        if (i >= _cells.size()) break;
        updateMailInfo(_cells[i++], *mail);
    }
}

void MailWnd::updateBtnState() {
    for (auto& [button, page] : _pageButtons) {
        button->loadTextureNormal(page == _page ? kPageOn : kPageOff);
    }
}

void MailWnd::onBtnPageSelect(MailType page) {
    if (page == _page) return;
    loadMailInfos(page);
    UICommonInterface::playEffectOfpageTurn();
}

// The pointer is only compared until a match turns up in _cells; calling it before that could
// reach a destroyed widget.
void MailWnd::setTouchable(eng::Widget* widget, bool on) {
    // The cell may have been rebuilt away while the request ran.
    for (const Cell& cell : _cells) {
        if (cell.cell == widget || cell.del == widget) {
            widget->setTouchEnabled(on);
            return;
        }
    }
}

void MailWnd::onCellTouched(Cell& cell) {
    const int id = cell.mailId;
    if (!MailDataMgr::getInstance()->getMail(id)) return;
    // Id and widget are kept in members for the callbacks, which run later, when the Cell
    // reference may no longer be valid. Switching the cell off keeps a second tap from sending the
    // request again.
    _openedMailId = id;
    _touchedCell = cell.cell;
    cell.cell->setTouchEnabled(false);
    MailDataInteract::getInstance()->sendOpen(id);
    // A refusal comes as the common failure; either way the cell takes touches again.
    WaitingFor::show({.owner = this,
                      .success = DataChange::MailOpened,
                      .onSuccess =
                          [this] {
                              // The mail may have been deleted during the wait and create can
                              // return null, so both are checked. setMailInfo fills the window
                              // before it opens.
                              if (MailDataMgr::getInstance()->getMail(_openedMailId)) {
                                  if (eng::Ptr<MailDetailWnd> detail = MailDetailWnd::create()) {
                                      detail->setMailInfo(_openedMailId);
                                      detail->open();
                                  }
                              }
                              setTouchable(_touchedCell, true);
                              updateMailInfos();
                          },
                      .onFailure = [this] { setTouchable(_touchedCell, true); },
                      .onTimeout =
                          [this] {
                              setTouchable(_touchedCell, true);
                              noAnswer();
                          }});
}

void MailWnd::onBtnDel(Cell& cell) {
    const int id = cell.mailId;
    const MailInfo* mail = MailDataMgr::getInstance()->getMail(id);
    if (!mail) return;
    // Remembered so that cancel, failure and timeout can give this button its touches back.
    _pendingDelBtn = cell.del;
    cell.del->setTouchEnabled(false);
    if (mail->goods.empty()) {
        ensureForDel(id);
        return;
    }
    // The id is captured instead of the cell, because _cells can be rebuilt while the question is
    // open. The weak pointer covers a window closed in that time.
    eng::WeakPtr<MailWnd> self(this);
    MessageBoxKv::show(
        kTipDeleteWithGoods, BtnType::EnsureCancel,
        [self, id] {
            if (MailWnd* wnd = self.get()) wnd->ensureForDel(id);
        },
        [self] {
            MailWnd* wnd = self.get();
            if (!wnd) return;
            wnd->setTouchable(wnd->_pendingDelBtn, true);
            wnd->_pendingDelBtn = nullptr;
        });
}

// There is no onSuccess here: the MailDeleted listener from init calls onHandleDelSucc, which
// reloads the page.
void MailWnd::ensureForDel(int mailId) {
    MailDataInteract::getInstance()->sendDel(mailId);
    WaitingFor::show({.owner = this,
                      .success = DataChange::MailDeleted,
                      .onFailure = [this] { setTouchable(_pendingDelBtn, true); },
                      .onTimeout =
                          [this] {
                              setTouchable(_pendingDelBtn, true);
                              noAnswer();
                          }});
}

void MailWnd::onHandleDelSucc() {
    // Cleared before the reload, which can remove the row the button belongs to.
    _pendingDelBtn = nullptr;
    loadMailInfos(_page);
}

// Gives null for a widget outside the rows. The pointer stays good only until _cells is rebuilt.
MailWnd::Cell* MailWnd::cellOf(eng::Widget* widget) {
    for (Cell& cell : _cells) {
        if (cell.cell == widget || cell.del == widget) return &cell;
    }
    return nullptr;
}

// Page buttons make no click sound here; onBtnPageSelect plays the page-turn effect when the page
// really changes.
void MailWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _close || cellOf(widget)) playClickSound();
}

void MailWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        onQuit();
        return;
    }
    for (const auto& [button, page] : _pageButtons) {
        if (button == widget) {
            onBtnPageSelect(page);
            return;
        }
    }
    if (Cell* cell = cellOf(widget)) {
        if (widget == cell->del) {
            onBtnDel(*cell);
        } else {
            onCellTouched(*cell);
        }
    }
}
