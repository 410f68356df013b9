/*
 * Shows the merchant's offer as rows of cells and turns a tap on a cell into a purchase dialog.
 * init first builds the cells in visitGoodsList, then loadGoodsInfos fills them, and fills them
 * again whenever MerchantGoodsReceived arrives. A cell's root carries the slot number of its goods
 * as user data; onTouchEnded reads it back, fetches the goods from MZSRDataManager and checks the
 * money before it opens the dialog. The free functions in the merchant namespace do the price and
 * text arithmetic and touch no window state.
 */
#include "features/items/merchant/MZSRWindow.h"

#include <fmt/format.h>

#include <ctime>

#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "core/GloableSchedule.h"
#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/tavern/PubManager.h"
#include "features/home/IsBuildOpen.h"
#include "features/items/merchant/MZSRDataManager.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/menu/GeneralMenuWnd.h"

namespace {

constexpr int kTipSoldOut = 8002;
constexpr int kTipShortOfCopper = 8003;
constexpr int kTipShortOfIngots = 8004;
constexpr int kWholeDiscountText = 10710;
constexpr int kFractionDiscountText = 10711;
constexpr int kSoulStoneType = 3;
constexpr float kCellPictureSize = 75;
constexpr int kMenuZ = 100;

// The text's one number, put in by hand: the table's text is never a format string.
std::string withNumber(std::string text, const std::string& number) {
    // The marks are tried in this order, not in the order they stand in the text, and the first
    // one found is replaced once. A text without a mark gets the number at its end.
    for (const char* mark : {"%d", "%.1f", "%s"})
        if (const auto at = text.find(mark); at != std::string::npos)
            return text.replace(at, std::string_view(mark).size(), number);
    return text + number;
}

// The slot number is stored in the pointer value itself, so the user data must never be
// dereferenced; -1 means the cell has no goods.
int slotOf(const eng::Node* node) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(node->getUserData()));
}

} // namespace

namespace merchant {

// The discount is the percentage still to be paid, and the cast drops the fraction: price 55 at
// discount 85 gives 4675 / 100 = 46.75, so 46.
int unitPrice(int price, int discount) {
    return static_cast<int>(static_cast<float>(price * discount) / 100);
}

// A discount of 100 or more means the full price and gives no text. Otherwise the percentage is
// shown in tenths: 85 leaves a remainder of 5 and becomes 8.5, while 80 becomes 8.
std::string discountText(int discount) {
    if (discount >= 100) return {};
    const ChineseCfg* texts = ChineseCfg::getInstance();
    if (discount % 10 != 0)
        return withNumber(texts->getChinese(kFractionDiscountText), fmt::format("{:.1f}", discount / 10.0f));
    return withNumber(texts->getChinese(kWholeDiscountText), fmt::format("{}", discount / 10));
}

// Prices up to 9999 are written out; larger ones are given in units of ten thousand with two
// decimals, and the flag tells the caller to show the unit: 12345 gives 1.23 and true.
std::pair<std::string, bool> cellPriceText(int price) {
    if (price > 9999) return {fmt::format("{:.2f}", price / 10000.0f), true};
    return {fmt::format("{}", price), false};
}

// The product is formed in long long because it may exceed an int. With stock 5, unit 30 and money
// 100, an amount of 2 may grow (90 is covered), but 3 may not (120 is not).
bool canAddOne(int amount, int stock, int unit, int money) {
    return amount < stock && static_cast<long long>(unit) * (amount + 1) <= money;
}

int maximumAmount(int stock, int listPrice, int money) {
    if (listPrice <= 0) return stock;
    return std::min(stock, money / listPrice);
}

// The size test makes a bare "hero_" count as no hero: hero_12 gives 12, while hero_ alone gives
// an empty string.
std::string heroOfSlot(const std::string& goodsId) {
    constexpr std::string_view kHero = "hero_";
    return goodsId.find(kHero) != std::string::npos && goodsId.size() > kHero.size()
               ? goodsId.substr(kHero.size())
               : std::string();
}

} // namespace merchant

eng::Ptr<MZSRWindow> MZSRWindow::create() {
    if (!UICommonInterface::checkBuildOpenByType(static_cast<int>(IsBuildOpen::Merchant), true))
        return nullptr;
    return make<MZSRWindow>();
}

// The timer's callback captures this, so it is stopped under the same name init gave it.
MZSRWindow::~MZSRWindow() {
    unschedule("countdown");
    if (MZSRDataManager* store = MZSRDataManager::getInstance()) store->cleanup();
}

bool MZSRWindow::init() {
    listenTo(DataChange::MerchantGoodsReceived, [this] { loadGoodsInfos(); });
    _countdown = find<eng::Text>("Label_3_300");
    _refresh = find<eng::Button>("Button_2_3_suoXiao");
    _list = find<eng::ListView>("ListView_3");
    listen(_countdown);
    listen(_refresh);
    for (const char* name : {"Image_2_2", "Image_2_2_0", "Image_433"}) {
        auto* deco = find<eng::ImageView>(name);
        deco->setVisible(false);
        listen(deco);
    }
    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (menu) {
        addChild(menu, kMenuZ, kMenuZ);
        menu->setTitleType(GenWndTitleType::Merchant);
        menu->setQuitCallBack([this] { onQiuck(); });
    }
    // The cells must exist first, since loadGoodsInfos walks _cells and would fill nothing while
    // it is empty.
    visitGoodsList();
    loadGoodsInfos();
    UICommonInterface::playAnimateOfBeautifulGirl(find<eng::ImageView>("Image_2_1"), false);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_3"), 1, 1);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_1_3_1"), 2, 1);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_1_4_1"), 3, 1);
    schedule([this](float) { timeCnt(); }, 0.1f, "countdown");
    timeCnt();
    _countdown->setVisible(true);
    setUIShowType(UIShowType::MZSRWindow);
    return true;
}

void MZSRWindow::visitGoodsList() {
    // Rounds up, as the added 2 is one less than the cells in a row: 7 goods give 9 / 3 = 3 rows,
    // 6 give 8 / 3 = 2.
    _rows = (static_cast<int>(MZSRDataManager::getInstance()->getGoodsInfos().size()) + 2) / kCellsPerRow;
    eng::Widget* model = _list->getItemCount() > 0 ? _list->getItem(0) : nullptr;
    if (!model) return;
    _list->setItemModel(model);
    // Starts at 1 because the model row is itself the first row of the list.
    for (int row = 1; row < _rows; ++row)
        _list->pushBackDefaultItem();
    for (const auto& row : _list->getItems()) {
        for (eng::Node* child : row->getChildren()) {
            auto* root = dynamic_cast<eng::ImageView*>(child);
            if (!root) continue;
            Cell cell;
            cell.root = root;
            auto* body = findIn<eng::ImageView>(root, "Image_3_1_1_1");
            auto* tag = findIn<eng::ImageView>(body, "Image_3_1_1_1_1");
            cell.currency = findIn<eng::ImageView>(tag, "Image_3_1_1_1_1_1");
            cell.currency->ignoreContentAdaptWithSize(false);
            cell.price = findIn<eng::Text>(tag, "Label_3_1_1_1_1_2");
            cell.priceUnit = findIn<eng::Text>(cell.price, "Label_3_1_1_1_1_3");
            cell.frame = findIn<eng::ImageView>(body, "Image_3_1_1_1_2");
            cell.picture = findIn<eng::ImageView>(cell.frame, "Image_3_1_1_1_2_1");
            cell.name = findIn<eng::Text>(body, "Label_3_1_1_1_3");
            cell.stock = findIn<eng::Text>(body, "Label_3_1_1_1_4");
            cell.soldOut = findIn<eng::ImageView>(root, "Image_3_1_1_2");
            cell.badge = findIn<eng::ImageView>(root, "Image_3_1_2_1");
            cell.badgeText = findIn<eng::Text>(cell.badge, "Label__3_1_2_1");
            cell.heroMark = findIn<eng::ImageView>(root, "Image_3_1_2");
            // The reset in loadGoodsInfos does not touch these two, so they start hidden here and
            // are set for each cell that gets goods.
            cell.badge->setVisible(false);
            cell.heroMark->setVisible(false);
            root->setTouchEnabled(true);
            listen(root);
            _cells.push_back(cell);
        }
    }
    _list->refreshView();
}

void MZSRWindow::loadGoodsInfos() {
    // Every cell is emptied first, so that an offer shorter than the last one leaves no old goods
    // on view or open to a tap.
    for (const Cell& cell : _cells) {
        for (eng::Node* node : std::initializer_list<eng::Node*>{cell.root, cell.frame, cell.currency,
                                                                 cell.picture, cell.soldOut})
            node->setVisible(false);
        cell.name->setString("");
        cell.stock->setString("");
        cell.price->setString("");
        cell.root->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(-1)));
    }
    const auto& goods = MZSRDataManager::getInstance()->getGoodsInfos();
    const auto* goodsCfg = cscommon::csGoodsCfg::getInstance();
    auto cell = _cells.begin();
    // Goods and cells are walked side by side until either runs out. The cell keeps the goods' own
    // idx, not its position, because the purchase dialog is opened with that number.
    for (auto slot = goods.begin(); slot != goods.end() && cell != _cells.end(); ++slot, ++cell) {
        const MZSRGoodsInfo& info = *slot->second;
        cell->root->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(info.idx)));
        const std::string hero = merchant::heroOfSlot(info.id);
        std::string picture = hero.empty() ? info.id + ".png" : "tx_" + hero + ".png";
        GameTools::checkSpriteName(picture);
        cell->picture->loadTexture(picture);
        const int type = GameTools::getGoodsTypeByGoodsId(info.id);
        if (type == kSoulStoneType)
            cell->picture->setContentSize(cell->frame->getContentSize());
        else
            UICommonInterface::correctGoodSize(cell->picture, kCellPictureSize);
        cell->picture->setVisible(true);
        cell->name->setString(hero.empty() ? goodsCfg->getGoodsName(info.id)
                                           : cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(hero));
        const int grade = hero.empty() ? goodsCfg->getGoodsPinJie(info.id)
                                       : cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(hero);
        UICommonInterface::setImgBgOfGoods(grade, cell->frame, type);
        // Comes after setImgBgOfGoods, so a soul stone's frame ends with this texture whatever
        // that call put there.
        if (type == kSoulStoneType) cell->frame->loadTexture("xxxxx.png");
        cell->frame->setVisible(true);
        const std::string badge = merchant::discountText(info.discount);
        cell->badge->setVisible(!badge.empty());
        cell->badgeText->setString(badge);
        const auto [price, tenThousands] =
            merchant::cellPriceText(merchant::unitPrice(info.price, info.discount));
        cell->priceUnit->setVisible(tenThousands);
        cell->price->setString(price);
        cell->stock->setString(fmt::format("x{}", info.num));
        // This mark doubles as state: the touch handlers read its visibility to tell whether the
        // cell is sold out.
        cell->soldOut->setVisible(info.num == 0);
        UICommonInterface::setMoneyTypeImg(cell->currency,
                                           info.isYuanbao ? cscommon::MoneyIngot : cscommon::MoneyCopper);
        UICommonInterface::moneyShow(cell->currency, info.isYuanbao ? 3 : 2, 1);
        cell->currency->setVisible(true);
        cell->heroMark->setVisible(!hero.empty());
        cell->root->setVisible(true);
    }
}

// The time left until the merchant's next day: the next local midnight.
void MZSRWindow::timeCnt() {
    const std::time_t now = static_cast<std::time_t>(GloableSchedule::getInstance()->serverTime);
    std::tm local{};
    localtime_r(&now, &local);
    // Counts to the last second of the day: 21:30:15 shows 02:29:44, and 23:59:59 shows 00:00:00.
    // The moment is the server's, but localtime_r splits it in the device's time zone.
    _countdown->setString(
        fmt::format("{:02d}:{:02d}:{:02d}", 23 - local.tm_hour, 59 - local.tm_min, 59 - local.tm_sec));
}

// Matches by widget address and gives null for the other widgets that listen, such as the
// countdown. The result points into _cells, which grows only in visitGoodsList.
const MZSRWindow::Cell* MZSRWindow::cellOf(eng::Widget* widget) const {
    for (const Cell& cell : _cells)
        if (cell.root == widget) return &cell;
    return nullptr;
}

void MZSRWindow::onTouchBegan(eng::Widget* widget) {
    if (widget == _refresh) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        return;
    }
    if (const Cell* cell = cellOf(widget); cell && !cell->soldOut->isVisible())
        UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void MZSRWindow::onTouchEnded(eng::Widget* widget) {
    if (widget == _refresh) {
        if (eng::Ptr<MZSRRefresh> refresh = MZSRRefresh::create()) refresh->open();
        return;
    }
    const Cell* cell = cellOf(widget);
    if (!cell) return;
    if (cell->soldOut->isVisible()) {
        MessageBoxKv::show(kTipSoldOut, 0, BtnType::Ensure);
        return;
    }
    // Looked up at the tap, as the offer may have changed since the cell was filled. A slot
    // without goods ends the tap silently.
    const MZSRGoodsInfo* info = MZSRDataManager::getInstance()->getGoodsInfo(slotOf(cell->root));
    if (!info) return;
    const int price = merchant::unitPrice(info->price, info->discount);
    if (info->isYuanbao && userInfo().getMoneyAmout(cscommon::MoneyIngot) < price) {
        MessageBoxKv::show(kTipShortOfIngots, 0, BtnType::Ensure);
        return;
    }
    if (!info->isYuanbao && userInfo().getMoneyAmout(cscommon::MoneyCopper) < price) {
        MessageBoxKv::show(kTipShortOfCopper, 0, BtnType::Ensure);
        return;
    }
    if (eng::Ptr<MZSRWindowResult> dialog = MZSRWindowResult::create(info->idx)) dialog->open();
}

void MZSRWindow::onQiuck() {
    close(true);
}

// However the stall is left (its back button or the back key), a draw hall behind it hears of it first:
// the player may have bought summons.
void MZSRWindow::close(bool remove) {
    // _leaving lets the notice out at most once, even if close runs again. A close(false) sends
    // nothing and leaves the flag alone, so a later close(true) still sends it.
    if (remove && !_leaving) {
        _leaving = true;
        if (PubManager::getInstance()->getIsPubOpen())
            DataChangeNotification::getInstance()->notification(DataChange::MerchantWindowClosed);
    }
    WndBase::close(remove);
}
