/*
 * Shows a hero's picture and stars, the seats and bonuses of one group, and the list of his
 * groups. visitNode collects the widgets by name, init checks them, and onUpdateData redraws from
 * FettersCfg and FettersMgr whenever the page is shown. _viewedGroup is the group on the seats,
 * _selectedGroup the one marked as chosen; they can differ. Choosing a group or dropping a head on
 * another seat sends a request, and the result is written once success is reported. Handlers that
 * run later hold a WeakPtr, since the page may be gone by then.
 */
#include "features/heroes/fetters/FettersWnd.h"

#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/fetters/FettersCfg.h"
#include "features/heroes/fetters/FettersDataInteract.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"

#include <fmt/format.h>

namespace {

constexpr float kGlowScale = 0.85f;
constexpr float kScrollSeconds = 0.2f;
constexpr float kPictureDelay = 0.1f;
// seatShows returns a reference, so its answer for a bad seat number has to outlive the call.
const std::string kNobody;

int gradeOf(const std::string& heroId) {
    return cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(heroId);
}
const FettersGroupDetail* groupOf(const std::string& heroId, int group) {
    const HeroFetters* fetters = FettersCfg::getInstance()->getHeroFetters(heroId);
    return fetters ? fetters->getFettersDetail(group) : nullptr;
}
bool insideList(const eng::Node* node) {
    // The search starts at the parent, so a node does not count as inside itself. A row is known
    // by the name Panel_13 too, which also works while it hangs under no ListView.
    for (const eng::Node* up = node ? node->getParent() : nullptr; up; up = up->getParent())
        if (dynamic_cast<const eng::ListView*>(up) || up->getName() == "Panel_13") return true;
    return false;
}
} // namespace

// Called with one node at a time, this picks out the widgets by name. Seats and list rows share
// names such as Image_14, so insideList keeps the rows' copies from replacing the page's own
// widgets; the rows are searched later in initFettersHeroList.
void FettersWnd::visitNode(eng::Node* node, const std::string& name, int) {
    auto* widget = dynamic_cast<eng::Widget*>(node);
    if (name == "Button_17") {
        _rule = widget;
        listen(node);
    } else if (name == "Panel_51") {
        if (widget) widget->setTouchEnabled(false);
    } else if (name == "Image_1" && !insideList(node)) {
        _glow = widget;
        listen(node);
    } else if (name == "0") {
        if (widget) widget->setTouchEnabled(false);
    } else if (name == "Image_8" && !insideList(node)) {
        _picture = dynamic_cast<eng::ImageView*>(node);
        if (_picture) _picture->ignoreContentAdaptWithSize(true);
    } else if (name == "Image_9_1") {
        _name = findIn<eng::Text>(node, "Text_62");
    } else if (name == "Image_10" && !insideList(node)) {
        _bonusPanel = dynamic_cast<eng::ImageView*>(node);
        for (int i = 0; i < kBonusSlots; ++i) {
            JBAttrUiCtrl& slot = _bonus[static_cast<std::size_t>(i)];
            // Slots count from 0 but their widgets from 1: slot 0 is Image_10_1.
            slot.image = findIn<eng::ImageView>(node, fmt::format("Image_10_{}", i + 1));
            slot.value = findIn<eng::Text>(slot.image, fmt::format("Label_10_{}_2", i + 1));
            slot.second = findIn<eng::Text>(slot.image, fmt::format("Label_10_{}_1", i + 1));
        }
    } else if (name == "ListView_12") {
        _list = dynamic_cast<eng::ListView*>(node);
    } else if (name == "Image_13" && !insideList(node)) {
        _listHolder = widget;
    }
    if (name.rfind("Image_", 0) == 0 && !insideList(node)) {
        // atoi stops at the first character that is no digit, so Image_14_1 also gives 14.
        // Comparing the name with the rebuilt Image_14 keeps such children out.
        const int n = std::atoi(name.c_str() + 6);
        // Image_2 to Image_6 are the five stars, stored at 0 to 4.
        if (name == fmt::format("Image_{}", n) && n >= 2 && n <= 6)
            _stars[static_cast<std::size_t>(n - 2)] = dynamic_cast<eng::ImageView*>(node);
        if (name == fmt::format("Image_{}", n) && n >= 14 && n <= 16) {
            Seat& seat = _seats[static_cast<std::size_t>(n - 14)];
            seat.frame = dynamic_cast<eng::ImageView*>(node);
            seat.empty = findIn<eng::ImageView>(node, fmt::format("Image_{}_1", n));
            seat.head = findIn<eng::ImageView>(node, fmt::format("Image_{}_2", n));
            seat.head->setTouchEnabled(true);
            // The head carries its seat number, counted from 1: Image_14 is seat 1, at index 0 of
            // _seats.
            seat.head->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(n - 13)));
            listen(seat.head);
            if (seat.frame) {
                seat.frameSize = seat.frame->getContentSize();
                seat.framePosition = seat.frame->getPosition();
            }
            seat.headLayout = seat.head->getPosition();
            // Where the head rests, measured like the frame's own position: a frame at (300, 200)
            // with its head at (50, 50) gives (350, 250). dropTarget adds up the drop point in the
            // same way, so the two can be compared across seats.
            seat.home = seat.framePosition + seat.headLayout;
        }
    }
}

bool FettersWnd::init() {
    _userInfo = &userInfo();
    // The drawing code uses these widgets without testing them, so a layout that lacks one is
    // refused here.
    if (!_list || !_bonusPanel || !_picture) return false;
    for (const Seat& seat : _seats)
        if (!seat.frame) return false;
    // The row has to be found before the list is emptied, as it is one of the list's own
    // descendants. Without it no group could be listed, so init fails.
    if (auto* model = dynamic_cast<eng::Widget*>(_list->findDescendant("Panel_13"))) {
        _list->setItemModel(model);
        _list->removeAllItems();
    } else {
        return false;
    }
    UICommonInterface::bgHeroShow(dynamic_cast<eng::ImageView*>(_glow), kGlowScale, nullptr, false);
    return true;
}

void FettersWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    // Reloading at each showing picks up partners and choices that changed while the page was
    // hidden.
    if (visible) onUpdateData();
}

void FettersWnd::close(bool remove) {
    // As a page of another window it closes that window, not just itself.
    if (_parentWnd)
        _parentWnd->close(remove);
    else
        WndBase::close(remove);
}

void FettersWnd::onUpdateData() {
    const WuJiangInfo* h = hero();
    // Partners gained since the last visit take their seats first, because the steps below read
    // those seats.
    if (h) FettersMgr::getInstance()->updateHero(h->id);
    _viewedGroup = _selectedGroup = h ? FettersMgr::getInstance()->getSelectGroupIdx(h->id) : 1;
    loadHeroInfo();
    loadSelectedHeroInfos();
    // This brings the rows in line with the hero's groups, so it must run before correctListPos
    // and updateSelectedImg, which work on them.
    loadFettersHeroInfos();
    correctListPos();
    updateSelectedImg();
}

void FettersWnd::loadHeroInfo() {
    const WuJiangInfo* h = hero();
    // With no hero the picture and stars are hidden, and the old picture is not replaced.
    if (!h) {
        _picture->setVisible(false);
        for (eng::ImageView* star : _stars)
            if (star) star->setVisible(false);
        return;
    }
    _picture->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(h->id, h->shape)));
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(h->id, h->shape);
    // The layout's position is read once, on the first load. Later heroes are placed from this
    // saved point, each with his own anchor.
    if (!_pictureSaved) {
        _pictureSaved = true;
        _picturePosition = _picture->getPosition();
        _picture->setVisible(false);
        eng::WeakPtr<FettersWnd> self(this);
        const eng::Vec2 anchor{ax, ay};
        // The first picture stays hidden until the delay has passed and is placed just before it
        // appears. The anchor is copied into the call, because the local values are gone by then.
        _picture->runAction(
            eng::Sequence::create({eng::Delay::create(kPictureDelay), eng::Call::create([self, anchor] {
                                       FettersWnd* page = self.get();
                                       if (!page) return;
                                       page->_picture->setAnchorPoint(anchor);
                                       page->_picture->setPosition(page->_picturePosition);
                                       page->_picture->setVisible(true);
                                   })}));
    } else {
        _picture->setAnchorPoint({ax, ay});
        _picture->setPosition(_picturePosition);
        _picture->setVisible(true);
    }
    UICommonInterface::heroExpressionShow(_picture, true, h->id, h->shape);
    if (_name) _name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(h->id));
    std::vector<eng::ImageView*> stars(_stars.begin(), _stars.end());
    UICommonInterface::setStarImgsOfHero(stars, h->star, h->id, false, 0, 0, 0, 0);
}

// ---- the seats ----

void FettersWnd::loadSelectedHeroInfos() {
    // The seats are cleared first, so the early returns below leave an empty page and not the
    // seats of the hero or group shown before.
    for (Seat& seat : _seats) {
        seat.frame->setVisible(false);
        seat.empty->setVisible(true);
        seat.head->setVisible(false);
        seat.shows.clear();
        seat.lit = false;
    }
    _bonusPanel->setVisible(false);
    for (const JBAttrUiCtrl& slot : _bonus)
        slot.image->setVisible(false);
    const WuJiangInfo* h = hero();
    if (!h) return;
    const FettersGroupDetail* group = groupOf(h->id, _viewedGroup);
    if (!group || group->relation.empty()) return;
    FettersMgr* mgr = FettersMgr::getInstance();
    const FettersMgr::Seats* seats = mgr->getHeroFettersGroupDetail(h->id, _viewedGroup);
    int s = 1;
    // Frames appear only for partners the group has, three at most: a group of two leaves the
    // third frame hidden.
    for (auto partner = group->relation.begin(); partner != group->relation.end() && s <= kSeats;
         ++partner, ++s) {
        _seats[static_cast<std::size_t>(s - 1)].frame->setVisible(true);
        std::string seated;
        // A seat missing from the map is treated like one holding an empty id.
        if (seats)
            if (auto it = seats->find(s); it != seats->end()) seated = it->second;
        showSeat(s, seated, partner->second);
    }
    // The panel belongs to the viewed group, even if another one is chosen, and needs its partners
    // complete.
    if (seats && mgr->isFettersGroupAttrActive(h->id, _viewedGroup)) {
        _bonusPanel->setVisible(true);
        std::size_t slot = 0;
        for (const auto& [attribute, percent] : group->attrEffects) {
            // Bonuses beyond the panel's slots are not shown. They come in the order of the map's
            // keys, not in that of the table.
            if (slot >= _bonus.size()) break;
            setAttrInfo(_bonus[slot++], attribute, percent);
        }
    }
}

void FettersWnd::showSeat(int seat, const std::string& seated, const std::string& partner) {
    // An empty seat shows the partner meant for it in grey, so the player sees who is wanted; a
    // seated hero is shown in full colour.
    if (seated.empty())
        setSelectedHeroInfo(seat, partner, false);
    else
        setSelectedHeroInfo(seat, seated, true);
}

void FettersWnd::setSelectedHeroInfo(int seat, const std::string& heroId, bool lit) {
    // The seat is not tested here, so callers must pass 1 to 3.
    Seat& s = _seats[static_cast<std::size_t>(seat - 1)];
    s.empty->setVisible(false);
    s.head->setVisible(true);
    UICommonInterface::setImgFrameOfHero(gradeOf(heroId), s.frame);
    s.head->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(heroId, 1)));
    if (lit)
        GrayShader::resumeFromGray(s.head);
    else
        GrayShader::convertToGray(s.head);
    // shows and lit record what was drawn. For an unfilled seat shows holds the wanted partner, so
    // it does not prove that anyone sits there.
    s.shows = heroId;
    s.lit = lit;
}

const std::string& FettersWnd::seatShows(int seat) const {
    return seatOk(seat) ? _seats[static_cast<std::size_t>(seat - 1)].shows : kNobody;
}

bool FettersWnd::seatLit(int seat) const {
    return seatOk(seat) && _seats[static_cast<std::size_t>(seat - 1)].lit;
}

bool FettersWnd::bonusPanelShown() const {
    return _bonusPanel && _bonusPanel->isVisible();
}

void FettersWnd::setAttrInfo(const JBAttrUiCtrl& slot, int attributeId, int percent) {
    slot.image->setVisible(true);
    UICommonInterface::setAttrImg(slot.image, attributeId);
    slot.value->setString(fmt::format("{}", percent));
}

// ---- the group list ----

void FettersWnd::loadFettersHeroInfos() {
    const WuJiangInfo* h = hero();
    if (!h) return;
    const HeroFetters* fetters = FettersCfg::getInstance()->getHeroFetters(h->id);
    // A hero without fetters has the list and its holder hidden, and the rows inside are left
    // alone.
    if (!fetters) {
        if (_listHolder) _listHolder->setVisible(false);
        _list->setVisible(false);
        return;
    }
    if (_listHolder) _listHolder->setVisible(true);
    _list->setVisible(true);
    const std::size_t n = fetters->groups.size();
    // Rows are kept and only the difference is added or removed: going from five groups to three
    // drops two rows and refills the rest.
    while (_list->getItemCount() > n)
        _list->removeLastItem();
    while (_list->getItemCount() < n)
        _list->pushBackDefaultItem();
    // The pointers in _items are gathered anew, since rows may just have been removed or added.
    initFettersHeroList();
    // Row k shows group k + 1, so the table's group numbers must run from 1 without gaps. With
    // groups 1, 2 and 4 the third row would find no detail and stay blank.
    for (std::size_t k = 0; k < _items.size(); ++k)
        setGroupInfo(_items[k], static_cast<int>(k) + 1);
}

void FettersWnd::initFettersHeroList() {
    _items.clear();
    for (std::size_t k = 0; k < _list->getItemCount(); ++k) {
        eng::Widget* root = _list->getItem(k);
        GroupItem item;
        // The group number, from 1, sits in the user data of cell and toggle; onTouchEnded reads
        // it back.
        void* number = reinterpret_cast<void*>(static_cast<std::intptr_t>(k + 1));
        item.cell = findIn<eng::ImageView>(root, "Image_11");
        item.cell->setTouchEnabled(true);
        item.cell->setUserData(number);
        listen(item.cell);
        item.desc = findIn<eng::Text>(item.cell, "Label_11_1");
        item.toggle = findIn<eng::ImageView>(root, "Image_38");
        item.toggle->setTouchEnabled(true);
        item.toggle->setUserData(number);
        listen(item.toggle);
        item.selectedMark = findIn<eng::ImageView>(item.toggle, "Image_38_1");
        item.activeMark = findIn<eng::ImageView>(root, "Image_37");
        for (int b = 0; b < kGroupBonusSlots; ++b) {
            JBAttrUiCtrl& slot = item.bonus[static_cast<std::size_t>(b)];
            // These are the row's own Image_14 and onwards, found below root, and not the page's
            // seats of the same names.
            slot.image = findIn<eng::ImageView>(root, fmt::format("Image_{}", 14 + b));
            slot.value = findIn<eng::Text>(slot.image, fmt::format("Label_{}_2", 14 + b));
            slot.second = findIn<eng::Text>(slot.image, fmt::format("Label_{}_1", 14 + b));
        }
        for (int s = 0; s < kSeats; ++s) {
            const auto i = static_cast<std::size_t>(s);
            // Partner widgets are numbered from 2: the first is Image_13_2, with Image_13_2_1 as
            // its head.
            item.partnerFrame[i] = findIn<eng::ImageView>(root, fmt::format("Image_13_{}", s + 2));
            item.partnerHead[i] =
                findIn<eng::ImageView>(item.partnerFrame[i], fmt::format("Image_13_{}_1", s + 2));
            item.partnerName[i] =
                findIn<eng::Text>(item.partnerFrame[i], fmt::format("Label_13_{}_3", s + 2));
        }
        _items.push_back(item);
    }
}

void FettersWnd::setGroupInfo(GroupItem& item, int group) {
    const WuJiangInfo* h = hero();
    const FettersGroupDetail* detail = h ? groupOf(h->id, group) : nullptr;
    item.cell->setVisible(true);
    // The mark shows whether the partners are complete, whichever group is chosen.
    item.activeMark->setVisible(h && FettersMgr::getInstance()->isFettersGroupAttrActive(h->id, group));
    item.desc->setString(detail ? detail->desc : std::string());
    std::size_t slot = 0;
    if (detail)
        for (const auto& [attribute, percent] : detail->attrEffects) {
            if (slot >= item.bonus.size()) break;
            setAttrInfo(item.bonus[slot++], attribute, percent);
        }
    // A kept row may still show another hero's bonuses, so the slots left over are hidden. The
    // partner frames below are treated the same way.
    for (; slot < item.bonus.size(); ++slot)
        item.bonus[slot].image->setVisible(false);
    std::size_t s = 0;
    if (detail)
        for (const auto& [seat, partner] : detail->relation) {
            if (s >= item.partnerFrame.size()) break;
            item.partnerFrame[s]->setVisible(true);
            UICommonInterface::setImgFrameOfHero(gradeOf(partner), item.partnerFrame[s]);
            item.partnerHead[s]->loadTexture(
                GameTools::checkedSpriteName(GameTools::getHeroHeaderName(partner, 1)));
            // Grey here means that the player does not own the partner; on the seats it means that
            // the partner is not seated.
            if (wuJiangManager().isHeroOfSelf(partner))
                GrayShader::resumeFromGray(item.partnerHead[s]);
            else
                GrayShader::convertToGray(item.partnerHead[s]);
            item.partnerName[s]->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(partner));
            ++s;
        }
    for (; s < item.partnerFrame.size(); ++s)
        item.partnerFrame[s]->setVisible(false);
}

std::size_t FettersWnd::groupItems() const {
    return _list ? _list->getItemCount() : 0;
}

void FettersWnd::correctListPos() {
    // A group among the first kVisibleGroups needs no scrolling.
    if (_viewedGroup < kVisibleGroups + 1 || _list->getItemCount() == 0) return;
    // The layout is brought up to date before the sizes are read, because rows may just have been
    // added.
    _list->doLayout();
    const float itemHeight = _list->getItem(0)->getContentSize().height;
    const float range = _list->getInnerContainerSize().height - _list->getContentSize().height;
    // With nothing to scroll there is no place to go, and the division below would have no valid
    // divisor.
    if (range <= 0) return;
    // The rows to pass above the view, as a percent of the scroll range: one row of height 100 in
    // a range of 200 gives 50.
    _list->scrollToPercentVertical(static_cast<float>(_viewedGroup - kVisibleGroups) * itemHeight / range *
                                       100.0f,
                                   kScrollSeconds, true);
}

void FettersWnd::updateSelectedImg() {
    for (std::size_t k = 0; k < _items.size(); ++k)
        _items[k].selectedMark->setVisible(static_cast<int>(k) + 1 == _selectedGroup);
}

// ---- choosing and swapping ----

void FettersWnd::onGroupCellTouched(int group) {
    // Looking at a group changes only the seats on the page; the mark stays and nothing is sent.
    _viewedGroup = group;
    loadSelectedHeroInfos();
}

void FettersWnd::onGroupSelectTouched(int group) {
    const WuJiangInfo* h = hero();
    if (!h) return;
    _viewedGroup = group;
    loadSelectedHeroInfos();
    const FettersMgr::Seats* seats = FettersMgr::getInstance()->getHeroFettersGroupDetail(h->id, group);
    // A group with no stored seats is sent with an empty seat list.
    FettersDataInteract::getInstance()->sendSelectGroup(h->id, group, seats ? *seats : FettersMgr::Seats{});
    // The id is copied for the callback, so the answer is stored for the hero who asked, even if
    // the page has turned to another.
    const std::string heroId = h->id;
    eng::WeakPtr<FettersWnd> self(this);
    // The mark moves only on success. After a timeout the viewed group stays on the seats while
    // the old mark remains in the list.
    WaitingFor::show({.owner = this,
                      .success = DataChange::FettersGroupSelected,
                      .onSuccess =
                          [self, heroId] {
                              FettersWnd* page = self.get();
                              if (!page) return;
                              page->_selectedGroup = page->_viewedGroup;
                              FettersMgr::getInstance()->updateSelectGroupIndex(heroId, page->_selectedGroup);
                              page->updateSelectedImg();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure); }});
}

int FettersWnd::seatOfHead(const eng::Widget* widget) const {
    for (int s = 1; s <= kSeats; ++s)
        if (_seats[static_cast<std::size_t>(s - 1)].head == widget) return s;
    // Seats count from 1, so 0 can mean that the widget is no head, and callers test the result as
    // a condition.
    return 0;
}

int FettersWnd::dropTarget(int seat, eng::Vec2 headPosition) const {
    if (!seatOk(seat)) return 0;
    // The head's position is relative to its frame, so the frame's position is added before
    // comparing with other seats.
    const eng::Vec2 drop = _seats[static_cast<std::size_t>(seat - 1)].framePosition + headPosition;
    int target = seat;
    for (int t = 1; t <= kSeats; ++t) {
        const Seat& other = _seats[static_cast<std::size_t>(t - 1)];
        // A seat is hit when the drop lies nearer to its home than half its frame's width, so
        // under 50 for a width of 100. If two seats are hit the later one wins; if none is, the
        // head's own seat is the answer.
        if (drop.distance(other.home) < other.frameSize.width / 2) target = t;
    }
    return target;
}

void FettersWnd::moveHeadHome(int seat, float seconds) {
    if (!seatOk(seat)) return;
    const Seat& s = _seats[static_cast<std::size_t>(seat - 1)];
    // A movement still running would go on shifting the head after it has been placed.
    s.head->stopAllActions();
    // Zero seconds puts the head back at once, for when its picture is about to change; otherwise
    // it glides.
    if (seconds <= 0)
        s.head->setPosition(s.headLayout);
    else
        s.head->runAction(eng::MoveTo::create(seconds, s.headLayout));
}

void FettersWnd::dropHead(eng::Widget* head) {
    const int seat = seatOfHead(head);
    if (!seat) return;
    Seat& s = _seats[static_cast<std::size_t>(seat - 1)];
    // The frame was raised for the drag and goes back to its resting height whatever the drop
    // leads to.
    s.frame->setLocalZOrder(kRestZ);
    const int target = dropTarget(seat, head->getPosition());
    // On another seat the head stays where it was dropped until the answer comes; on its own it
    // glides back.
    if (target != seat)
        onSwitchSelectedHero(seat, target);
    else
        moveHeadHome(seat, kBackSeconds);
}

void FettersWnd::onSwitchSelectedHero(int a, int b) {
    const WuJiangInfo* h = hero();
    if (!h || !seatOk(a) || !seatOk(b)) return;
    FettersMgr* mgr = FettersMgr::getInstance();
    // The ids come from FettersMgr and not from shows, because an empty seat also shows its wanted
    // partner. For such a seat the id is empty.
    const std::string idA = mgr->getHeroFettersHeroId(h->id, _viewedGroup, a);
    const std::string idB = mgr->getHeroFettersHeroId(h->id, _viewedGroup, b);
    // The heroes are sent crosswise: with X on seat 1 and seat 2 empty, dragging 1 onto 2 sends
    // seat 2 with X and seat 1 with an empty id.
    FettersDataInteract::getInstance()->sendChange(h->id, _viewedGroup, b, idA, a, idB);
    // Hero and group are fixed now, as the player may view another group before the answer comes.
    const std::string heroId = h->id;
    const int group = _viewedGroup;
    eng::WeakPtr<FettersWnd> self(this);
    // Failure and timeout share this: the stored seats were not touched, so moving the head back
    // restores the page.
    auto back = [self, a] {
        if (FettersWnd* page = self.get()) page->moveHeadHome(a, kTimeoutBackSeconds);
    };
    WaitingFor::show({.owner = this,
                      .success = DataChange::FettersChanged,
                      .onSuccess =
                          [self, heroId, group, a, b, idA, idB] {
                              FettersWnd* page = self.get();
                              if (!page) return;
                              FettersMgr* fetters = FettersMgr::getInstance();
                              // The new seats must be stored before the redraw below, which reads
                              // them from FettersMgr.
                              fetters->updateHeroGroupInfos(heroId, group, a, idB);
                              fetters->updateHeroGroupInfos(heroId, group, b, idA);
                              // Heads stay with their frames; only the pictures change places. The
                              // dragged head therefore jumps home and then shows the hero from the
                              // other seat.
                              page->moveHeadHome(a, 0);
                              const FettersGroupDetail* detail = groupOf(heroId, group);
                              page->showSeat(a, idB, detail ? detail->getHeroId(a) : std::string());
                              page->showSeat(b, idA, detail ? detail->getHeroId(b) : std::string());
                              page->loadSelectedHeroInfos();
                              // The rows are refilled too, since their active marks depend on the
                              // stored seats.
                              page->loadFettersHeroInfos();
                          },
                      .onFailure = back,
                      .onTimeout =
                          [back] {
                              back();
                              MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure);
                          }});
}

void FettersWnd::onRemoveSelectedHero(int seat) {
    const WuJiangInfo* h = hero();
    if (!h || !seatOk(seat)) return;
    // Both seats are the same, so sendChange sends one entry, with an empty id that clears the
    // seat.
    FettersDataInteract::getInstance()->sendChange(h->id, _viewedGroup, seat, "", seat, "");
    const std::string heroId = h->id;
    const int group = _viewedGroup;
    eng::WeakPtr<FettersWnd> self(this);
    WaitingFor::show({.owner = this,
                      .success = DataChange::FettersChanged,
                      .onSuccess =
                          [self, heroId, group, seat] {
                              FettersWnd* page = self.get();
                              if (!page) return;
                              // An empty id is stored instead of erasing the seat; updateHeroGroup
                              // counts both as free.
                              FettersMgr::getInstance()->updateHeroGroupInfos(heroId, group, seat, "");
                              Seat& s = page->_seats[static_cast<std::size_t>(seat - 1)];
                              s.empty->setVisible(true);
                              s.head->setVisible(false);
                              page->moveHeadHome(seat, 0);
                          },
                      .onFailure =
                          [self, seat] {
                              // The hero is still seated, so his head only glides back.
                              if (FettersWnd* page = self.get()) page->moveHeadHome(seat, kBackSeconds);
                          },
                      .onTimeout =
                          [self, seat] {
                              if (FettersWnd* page = self.get()) page->moveHeadHome(seat, kBackSeconds);
                              MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure);
                          }});
}

// ---- touches ----

void FettersWnd::onTouchBegan(eng::Widget* widget) {
    rememberTouchStart(widget);
    if (const int seat = seatOfHead(widget)) {
        _dragging = widget;
        // The whole frame is raised, as the head inside it has to pass over the neighbouring
        // seats.
        _seats[static_cast<std::size_t>(seat - 1)].frame->setLocalZOrder(kDragZ);
        // A head still gliding home is stopped, or that movement would pull against the finger.
        widget->stopAllActions();
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        return;
    }
    for (const GroupItem& item : _items)
        if (item.toggle == widget) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// A dragged head follows the finger, so that it can be dropped on another seat.
void FettersWnd::onTouchMoved(eng::Widget* widget) {
    const int seat = seatOfHead(widget);
    // Only the head whose touch began the drag may move.
    if (!seat || widget != _dragging) return;
    const eng::Vec2 moved = widget->getTouchMovePosition() - widget->getTouchBeganPosition();
    // The place is worked out from the resting point and the whole way since the touch began, so
    // errors do not add up from one move to the next.
    widget->setPosition(_seats[static_cast<std::size_t>(seat - 1)].headLayout + moved);
}

void FettersWnd::onTouchCanceled(eng::Widget* widget) {
    // A cancelled touch counts as a drop for a head, so a drag that is cut short still ends on a
    // seat or back home.
    if (seatOfHead(widget)) {
        _dragging = nullptr;
        dropHead(widget);
    }
}

void FettersWnd::onTouchEnded(eng::Widget* widget) {
    if (seatOfHead(widget)) {
        _dragging = nullptr;
        dropHead(widget);
        // Returning here keeps the drag of a head from being read as a swipe to another hero.
        return;
    }
    for (const GroupItem& item : _items) {
        const int group = static_cast<int>(reinterpret_cast<std::intptr_t>(widget->getUserData()));
        if (item.toggle == widget) {
            onGroupSelectTouched(group);
            // The toggle has used up the touch, so it does not go on to the swipe test below.
            return;
        }
    }
    // What is neither a head nor a toggle may have been a swipe, which turns the page to another
    // hero.
    turnHero(swipedTo(widget));
}
