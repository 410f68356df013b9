/*
 * Shows one mail and lets the player take its goods or delete it. After create, setMailInfo drives
 * the display: it builds the goods rows, fills the texts and sets the buttons from _hasGoods, the
 * flag that also decides what a tap on _gain does. Taking and deleting each send a request through
 * MailDataInteract and wait for the matching DataChange. The buttons involved are off during the
 * wait and come back on failure or timeout.
 */
#include "features/social/mail/wnd/MailDetailWnd.h"

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/social/mail/MailDataInteract.h"
#include "features/social/mail/MailDataMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipDeleteWithGoods = 14000;
constexpr const char* kDeleteLook = "tyAN4.png";
constexpr eng::Size kPictureBox{100, 100};

void noAnswer() {
    MessageBoxKv::show(Tip::NoAnswer);
}

// Grades 2 to 5 have their own frame; 1 and values out of range share the first one.
const char* gradeFrame(int grade) {
    switch (grade) {
    case 2:
        return "xuiWPK2.png";
    case 3:
        return "xuiWPK3.png";
    case 4:
        return "xuiWPK4.png";
    case 5:
        return "xuiWPK5.png";
    default:
        return "xuiWPK1.png";
    }
}

} // namespace

eng::Ptr<MailDetailWnd> MailDetailWnd::create() {
    return make<MailDetailWnd>();
}

MailDetailWnd::GoodsLook MailDetailWnd::lookOf(const std::string& goodsId, int num) {
    GoodsLook look;
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    if (goods->getGoodsInfo(goodsId)) {
        if (GameTools::getGoodsTypeByGoodsId(goodsId) == GameTools::GoodsSoulStone) {
            look.frame = GameTools::kEmptyPicture;
        } else if (goodsId.find("zb_") != std::string::npos) {
            // For equipment num is used as a grade, not as an amount: an id containing "zb_" with
            // num 4 gets the hero frame of grade 4 and shows a count of 1.
            look.single = true;
            look.heroFrameGrade = num;
        } else {
            look.frame = gradeFrame(goods->getGoodsPinJie(goodsId));
        }
        look.picture = goodsId + ".png";
        GameTools::checkSpriteName(look.picture);
        return look;
    }
    // Ids that csGoodsCfg doesn't know end up here. Four fixed names have their own pictures, and
    // other ids show the missing picture.
    look.frame = "xuiWPK1.png";
    if (goodsId == "gameMoney") {
        look.picture = "djJB.png";
    } else if (goodsId == "realMoney") {
        look.picture = "djYB.png";
    } else if (goodsId == "naiLi") {
        look.picture = "dj_tieXueLingPai.png";
    } else if (goodsId == "tiLi") {
        look.picture = "zjmLC.png";
    } else {
        look.picture = GameTools::kMissingPicture;
    }
    return look;
}

bool MailDetailWnd::init() {
    _root = find<eng::Widget>("0");
    _root->setTouchEnabled(true);
    // The background listens too, because onTouchEnded closes the window for a touch on anything
    // but _delete and _gain.
    listen(_root);
    _list = find<eng::ListView>("ListView_1");
    _close = find<eng::Button>("Button_1_suoXiao_0");
    _delete = find<eng::Button>("Button_3");
    _gain = find<eng::Button>("Button_4_suoXiao");
    _gainLabel = find<eng::Text>("Text_4_1");
    _title = find<eng::Text>("Label_5");
    _content = find<eng::Text>("Label_6");
    _time = find<eng::Text>("Text_7_1");
    // The layout's own look of _gain is saved, since updateBtnState replaces it with the delete
    // look and may have to put it back for the next mail.
    _gainNormal = _gain->getNormalTextureName();
    _gainText = _gainLabel->getString();
    for (eng::Widget* button : {static_cast<eng::Widget*>(_close), static_cast<eng::Widget*>(_delete),
                                static_cast<eng::Widget*>(_gain)})
        listen(button);
    // initGoodsList adds its rows from this model, so it has to be set before the first
    // setMailInfo.
    _list->setItemModel(find<eng::Widget>("Panel_1"));
    _list->removeAllItems();
    setUIShowType(UIShowType::MailDetail);
    return true;
}

MailInfo* MailDetailWnd::mail() const {
    return _mailId < 0 ? nullptr : MailDataMgr::getInstance()->getMail(_mailId);
}

void MailDetailWnd::setMailInfo(int mailId) {
    // Both buttons stay off until the mail is known to exist; for an id that isn't in the store
    // the method returns with them off.
    _delete->setTouchEnabled(false);
    _gain->setTouchEnabled(false);
    _mailId = mailId;
    const MailInfo* shown = mail();
    if (!shown) return;
    // The cells come first, as hideGoods and loadMailGainsInfo work on _goodsCells. In the same
    // way _hasGoods has to be set before updateBtnState reads it.
    initGoodsList(shown->goods.size());
    _title->setString("");
    _content->setString("");
    _time->setString("");
    hideGoods();
    _hasGoods = !shown->goods.empty();
    updateBtnState();
    _delete->setTouchEnabled(true);
    _gain->setTouchEnabled(true);
    _title->setString(shown->title);
    _content->setString(shown->content);
    _time->setString(shown->sendTime);
    loadMailGainsInfo();
}

// Rebuilds the rows for a number of goods. _goodsCells is cleared along with them, since its
// pointers refer to widgets inside the removed rows.
void MailDetailWnd::initGoodsList(std::size_t goods) {
    _list->removeAllItems();
    _goodsCells.clear();
    // One row more than whole rows, so a fourth goods gets its own row (and three leave an empty one).
    const std::size_t rows = goods / kGoodsPerRow + 1;
    for (std::size_t r = 0; r < rows; ++r)
        _list->pushBackDefaultItem();
    int r = 0;
    for (const auto& row : _list->getItems()) {
        for (int position = 0; position < kGoodsPerRow; ++position) {
            // The names in a row are numbered from 3, so positions 0, 1 and 2 look up Image_3_2,
            // Image_4_2 and Image_5_2.
            const int place = position + kGoodsPerRow;
            GoodsCell cell;
            cell.cell = findIn<eng::ImageView>(row.get(), fmt::format("Image_{}_2", place));
            cell.picture = findIn<eng::ImageView>(row.get(), fmt::format("Image_{}_1", place));
            cell.count = findIn<eng::Text>(cell.cell, fmt::format("Label_{}_2_1", place));
            cell.picture->ignoreContentAdaptWithSize(false);
            cell.picture->setContentSize(kPictureBox);
            // The key counts on through the rows: row 1, position 2 gives 1 * 3 + 2 = 5. The map
            // therefore iterates row by row, which is the order loadMailGainsInfo fills.
            _goodsCells[r * kGoodsPerRow + position] = cell;
        }
        ++r;
    }
    _list->refreshView();
}

// The count text is found inside the cell and disappears with it; the picture is looked up in the
// row and is switched separately.
void MailDetailWnd::hideGoods() {
    for (auto& [index, cell] : _goodsCells) {
        cell.cell->setVisible(false);
        cell.picture->setVisible(false);
    }
}

// With goods there are two buttons, take and delete. Without goods _delete hides and _gain becomes
// the delete button, in step with onTouchEnded, which then sends its tap to onBtnDel. Call this
// after each change of _hasGoods, or look and action drift apart.
void MailDetailWnd::updateBtnState() {
    _delete->setVisible(_hasGoods);
    _gain->setVisible(true);
    if (_hasGoods) {
        _gain->loadTextureNormal(_gainNormal);
        _gainLabel->setString(_gainText);
    } else {
        _gain->loadTextureNormal(kDeleteLook);
        _gainLabel->setString(ChineseCfg::getInstance()->getChinese(kTextDelete));
    }
}

// Walks goods and cells side by side. initGoodsList makes more cells than goods, for instance 6
// for 4, so the last loop hides the remaining two. The break covers a record that has gained goods
// since the rows were built.
void MailDetailWnd::loadMailGainsInfo() {
    const MailInfo* shown = mail();
    if (!shown) return;
    auto cell = _goodsCells.begin();
    for (const MailGoodsInfo& goods : shown->goods) {
        if (cell == _goodsCells.end()) break;
        GoodsCell& slot = cell->second;
        const GoodsLook look = lookOf(goods.goodsId, goods.num);
        slot.cell->setVisible(true);
        slot.picture->setVisible(true);
        // A grade above 0 means equipment: lookOf leaves look.frame empty for it, and the frame
        // comes from setImgFrameOfHero instead.
        if (look.heroFrameGrade > 0) {
            UICommonInterface::setImgFrameOfHero(look.heroFrameGrade, slot.cell);
        } else {
            slot.cell->loadTexture(look.frame);
        }
        slot.picture->loadTexture(look.picture);
        UICommonInterface::correctGoodSize(slot.picture, kGoodsSize);
        slot.count->setString(fmt::format("{}", look.single ? 1 : goods.num));
        ++cell;
    }
    for (; cell != _goodsCells.end(); ++cell) {
        cell->second.cell->setVisible(false);
        cell->second.picture->setVisible(false);
    }
}

void MailDetailWnd::onBtnDel() {
    const MailInfo* shown = mail();
    if (!shown) return;
    _delete->setTouchEnabled(false);
    if (shown->goods.empty()) {
        deleteMail();
        return;
    }
    // If the window is gone before the player answers, the weak pointer turns both answers into
    // nothing. Cancel only has to free _delete, because _gain is not switched off until
    // deleteMail.
    eng::WeakPtr<MailDetailWnd> self(this);
    MessageBoxKv::show(
        kTipDeleteWithGoods, BtnType::EnsureCancel,
        [self] {
            if (MailDetailWnd* wnd = self.get()) wnd->deleteMail();
        },
        [self] {
            if (MailDetailWnd* wnd = self.get()) wnd->_delete->setTouchEnabled(true);
        });
}

void MailDetailWnd::deleteMail() {
    if (!mail()) return;
    // For a mail without goods _gain is the button that was tapped, and for one with goods taking
    // them must not overlap the delete request. Failure and timeout therefore turn both buttons on
    // again.
    _gain->setTouchEnabled(false);
    MailDataInteract::getInstance()->sendDel(_mailId);
    WaitingFor::show({.owner = this,
                      .success = DataChange::MailDeleted,
                      .onSuccess = [this] { close(true); },
                      .onFailure =
                          [this] {
                              _delete->setTouchEnabled(true);
                              _gain->setTouchEnabled(true);
                          },
                      .onTimeout =
                          [this] {
                              _delete->setTouchEnabled(true);
                              _gain->setTouchEnabled(true);
                              noAnswer();
                          }});
}

void MailDetailWnd::onBtnGain() {
    if (!mail()) return;
    _gain->setTouchEnabled(false);
    MailDataInteract::getInstance()->sendGetGain(_mailId);
    WaitingFor::show({.owner = this,
                      .success = DataChange::MailGoodsTaken,
                      .onSuccess =
                          [this] {
                              // The record is read again because the answer can have changed its
                              // goods; a mail that is gone counts as having none. With none left
                              // updateBtnState turns _gain into the delete button, and only then
                              // does it take touches again.
                              const MailInfo* shown = mail();
                              _hasGoods = shown && !shown->goods.empty();
                              updateBtnState();
                              _gain->setTouchEnabled(true);
                              hideGoods();
                              UICommonInterface::playEffectOfGetOrClickGoods();
                          },
                      .onFailure = [this] { _gain->setTouchEnabled(true); },
                      .onTimeout =
                          [this] {
                              _gain->setTouchEnabled(true);
                              noAnswer();
                          }});
}

// A touch on the background closes the window without the click sound.
void MailDetailWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _close || widget == _delete || widget == _gain) playClickSound();
}

void MailDetailWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _delete) {
        onBtnDel();
    } else if (widget == _gain) {
        if (_hasGoods) {
            onBtnGain();
        } else {
            onBtnDel();
        }
    } else {
        // _close and _root both arrive here.
        close(true);
    }
}
