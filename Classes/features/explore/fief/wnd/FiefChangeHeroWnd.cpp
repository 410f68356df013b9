/*
 * Lets the player give one office to a hero picked from a grid of candidates. Opening collects the
 * candidates for the office's grade and matches them to the grid cells by index, so cell and
 * candidate share a position throughout. A tap marks a cell; confirming then sends one request for
 * a hero without an office, or two in sequence for one who already holds another. The local office
 * tables change only after the last request succeeds, and a notification then tells other windows
 * to redraw.
 */
#include "features/explore/fief/wnd/FiefChangeHeroWnd.h"

#include <fmt/format.h>

#include "core/DataChangeNotification.h"
#include "cscommon/hero/HeroTables.h"
#include "data/model/WuJiangInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/fief/FiefDataInteract.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipTitle = 18000;
constexpr int kTipHint = 18001;
constexpr int kTipRefused = 18003;
constexpr int kTipNoChoice = 18007;
constexpr int kTipMoveAsk = 18009;
constexpr int kTextNoCandidate = 10140;
constexpr int kTextConfirm = 10141;
constexpr float kFrameScale = 1.1f;

int gradeOf(const std::string& heroId) {
    return cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(heroId);
}

} // namespace

eng::Ptr<FiefChangeHeroWnd> FiefChangeHeroWnd::create(const std::string& office, eng::Node*) {
    return make<FiefChangeHeroWnd>(office);
}

// Keeps two maps in step: holders leads from office to hero and money, offices from hero to
// office. If h1 holds A with 50 and h2 moves there from B, holders ends with A as h2 and 50 and
// without B, while offices maps h2 to A and no longer knows h1. An office that had no holder
// starts with money 0.
void FiefChangeHeroWnd::applyAppointment(FiefDataManager::OfficeHolders& holders,
                                         std::map<std::string, std::string>& offices,
                                         const std::string& office, const std::string& heroId,
                                         const std::string& oldOffice) {
    int money = 0;
    if (const auto held = holders.find(office); held != holders.end()) {
        money = held->second.second;
        // The former holder's id is read through the iterator, so this has to come before the
        // erase that invalidates it.
        offices.erase(held->second.first);
        holders.erase(held);
    }
    // The office left behind loses its whole entry, money included; nothing of it is added to the
    // new one.
    if (!oldOffice.empty()) holders.erase(oldOffice);
    offices.erase(heroId);
    holders[office] = {heroId, money};
    offices[heroId] = office;
}

bool FiefChangeHeroWnd::init() {
    FiefDataManager* data = FiefDataManager::getInstance();
    _grade = data->getOfficePinjie(_office);
    _candidates = data->getHeroInfoByPinjie(_grade, _office);
    // With nobody to choose, init gives up before it touches a widget. The grade's own text id is
    // the base plus the grade, so grade 3 reads 10143, and that text is filled into the base
    // message.
    if (_candidates.empty()) {
        const std::string grade = explore::uiText(kTextNoCandidate + _grade);
        MessageBoxKv::show(explore::fillText(explore::uiText(kTextNoCandidate), {grade}), BtnType::Ensure);
        return false;
    }
    find<eng::Text>("Text_402")->setString(explore::tipText(kTipTitle));
    find<eng::Text>("Text_1_1")->setString(explore::tipText(kTipHint));
    for (const char* hidden : {"Image_302", "Label_1", "Text_201", "Panel_4"})
        find<eng::Widget>(hidden)->setVisible(false);
    _list = find<eng::ListView>("ListView_1");
    _close = find<eng::Button>("Button_2");
    _confirm = find<eng::Button>("Button_1");
    _confirm->setTitleText(explore::uiText(kTextConfirm));
    listen(_close);
    listen(_confirm);
    initShow();
    return true;
}

// The layout's own row serves both as the template and as the first row, so only the rest are
// added: 9 candidates give (9 - 1) / 4 = 2 extra rows, three in all.
void FiefChangeHeroWnd::initShow() {
    eng::Widget* model = findIn<eng::Widget>(_list, "Panel_1");
    _list->setItemModel(model);
    for (int row = 0; row < extraRows(static_cast<int>(_candidates.size())); ++row)
        _list->pushBackDefaultItem();
    int rowNumber = 0;
    for (const auto& row : _list->getItems()) {
        row->setName(fmt::format("row_{}", rowNumber++));
        for (const auto& child : row->getChildren()) {
            // Row children that are not image views are passed over, so that they do not shift the
            // match between cells and candidates.
            auto* root = dynamic_cast<eng::ImageView*>(child.get());
            if (!root) continue;
            Cell cell;
            cell.root = root;
            cell.frame = findIn<eng::ImageView>(root, "Image_6_2");
            _cells.push_back(cell);
        }
    }
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        Cell& cell = _cells[i];
        // The last row can have more cells than there are candidates left. Those cells, and one
        // whose candidate has no hero data, are hidden and skipped before listen, so they cannot
        // be picked.
        if (i >= _candidates.size() || !_candidates[i].hero) {
            cell.root->setVisible(false);
            continue;
        }
        const WuJiangInfo& hero = *_candidates[i].hero;
        cell.heroId = hero.id;
        // The clamp keeps the file name within 1 to 6 even when the table gives a grade outside
        // that range.
        cell.root->loadTexture(fmt::format("xuiWPK{}.png", std::clamp(gradeOf(hero.id), 1, 6)));
        cell.frame->loadTexture("fbGH1.png");
        cell.frame->setScale(kFrameScale);
        cell.frame->setVisible(false);
        findIn<eng::Widget>(cell.root, "Image_6_3")->setVisible(false);
        const int z = cell.frame->getLocalZOrder();
        auto head = eng::ImageView::create(
            GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero.id, hero.shape)));
        const eng::Size size = cell.root->getContentSize();
        head->setPosition({size.width / 2, size.height / 2});
        // At least 1, so that a picture of zero width cannot cause a division by zero. The head
        // then fills the cell less 22 units: a cell 122 wide and a head 200 wide give a scale of
        // 0.5.
        const float width = std::max(head->getContentSize().width, 1.0f);
        head->setScale((size.width - 22) / width);
        cell.root->addChild(head, z);
        // The head has just taken the frame's former depth, so the frame moves above it and the
        // stamp goes one higher still; otherwise the head could cover both.
        cell.frame->setLocalZOrder(z + 5);
        findIn<eng::Text>(cell.root, "Label_6_1_6")->setString(hero.name);
        auto* stamp = findIn<eng::ImageView>(cell.root, "Image_6_1");
        stamp->ignoreContentAdaptWithSize(true);
        stamp->loadTexture(_candidates[i].free ? "weirenzhi.png" : "yirenzhi.png");
        stamp->setVisible(true);
        stamp->setLocalZOrder(z + 6);
        stamp->setPosition({size.width / 2, 18});
        cell.root->setTouchEnabled(true);
        listen(cell.root);
    }
    _list->refreshView();
}

// Hiding the old frame first lets a second tap on the same cell end with its frame showing; the
// reverse order would leave the choice unmarked. The index must lie within _cells.
void FiefChangeHeroWnd::select(std::size_t index) {
    if (_selected >= 0) _cells[static_cast<std::size_t>(_selected)].frame->setVisible(false);
    _cells[index].frame->setVisible(true);
    _selected = static_cast<long>(index);
}

void FiefChangeHeroWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _close || widget == _confirm) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void FiefChangeHeroWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        close(true);
        return;
    }
    if (widget == _confirm) {
        onConfirm();
        return;
    }
    for (std::size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i].root == widget) select(i);
}

void FiefChangeHeroWnd::onConfirm() {
    if (_selected < 0) {
        MessageBoxKv::show(kTipNoChoice);
        return;
    }
    const std::string heroId = _cells[static_cast<std::size_t>(_selected)].heroId;
    // Whether the hero has to move is decided from the office map as it stands at this tap, not
    // from the stamp drawn when the window opened.
    const std::map<std::string, std::string> offices = FiefDataManager::getInstance()->getHeroOfficeMsg();
    const auto held = offices.find(heroId);
    if (held == offices.end()) {
        appoint(heroId, "");
        return;
    }
    const std::string oldOffice = held->second;
    // The question can outlive the window, so its answer comes back through a weak pointer and
    // carries its own copies of the ids.
    eng::WeakPtr<FiefChangeHeroWnd> self(this);
    MessageBoxKv::show(kTipMoveAsk, BtnType::EnsureCancel, [self, heroId, oldOffice] {
        if (FiefChangeHeroWnd* wnd = self.get()) wnd->appoint(heroId, oldOffice);
    });
}

// The office first; a moving hero's old office is vacated only once the server has taken the appointment.
void FiefChangeHeroWnd::appoint(const std::string& heroId, const std::string& oldOffice) {
    // When the request is not sent, no waiting starts and the window stays as it is.
    if (!FiefDataInteract::getInstance()->sendChangeHero(_office, heroId)) return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::FiefOfficeSet,
                      .onSuccess =
                          [this, heroId, oldOffice] {
                              if (oldOffice.empty())
                                  onAppointed(heroId, oldOffice);
                              else
                                  vacate(heroId, oldOffice);
                          },
                      .failure = DataChange::FiefOfficeSetFailed,
                      .onFailure = [this] { onRefused(); },
                      .onTimeout = [this] { onRefused(); }});
}

// The same request with an empty hero id empties an office. It waits for the same notifications as
// the appointment, so it goes out only after that one is answered; otherwise one answer could be
// taken for the other.
void FiefChangeHeroWnd::vacate(const std::string& heroId, const std::string& oldOffice) {
    if (!FiefDataInteract::getInstance()->sendChangeHero(oldOffice, "")) return;
    // The appointment stands whatever this answer: a failed vacating is learnt again from the server.
    auto relearn = [this] {
        // The local maps are still untouched at this point, so the data is asked for afresh
        // instead of recording half a move.
        MessageBoxKv::show(kTipRefused);
        FiefDataInteract::getInstance()->sendUpdateMsg();
        close(true);
    };
    WaitingFor::show({.owner = this,
                      .success = DataChange::FiefOfficeSet,
                      .onSuccess = [this, heroId, oldOffice] { onAppointed(heroId, oldOffice); },
                      .failure = DataChange::FiefOfficeSetFailed,
                      .onFailure = relearn,
                      .onTimeout = relearn});
}

// Both maps are edited as copies and stored before the notification goes out, because listeners
// such as FiefWnd redraw from the manager's data on hearing it.
void FiefChangeHeroWnd::onAppointed(const std::string& heroId, const std::string& oldOffice) {
    FiefDataManager* data = FiefDataManager::getInstance();
    FiefDataManager::OfficeHolders holders = data->getOfficeMsg();
    std::map<std::string, std::string> offices = data->getHeroOfficeMsg();
    applyAppointment(holders, offices, _office, heroId, oldOffice);
    data->setOfficeMsg(std::move(holders));
    data->setHeroOfficeMsg(std::move(offices));
    DataChangeNotification::getInstance()->notification(DataChange::FiefOfficeChanged);
    close(true);
}

// Leaves the window open with the choice still marked, so the player can confirm again or pick
// another hero. A timeout of the appointment ends here too.
void FiefChangeHeroWnd::onRefused() {
    MessageBoxKv::show(kTipRefused);
}
