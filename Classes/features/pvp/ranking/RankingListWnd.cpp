/*
 * Shows the arena, weekly, monthly and friends' rankings as tabs over stores that the message
 * handlers fill. init() binds the layout, fills the player's own panels and opens the weekly tab;
 * after that updateType() carries out each switch, going by _tab. A list is built at its first
 * showing and kept, its rows cloned by loadRow() and filled by fillRow(). Claiming sends the
 * request for the current tab, waits for one shared notification and then reads the goods from the
 * stores. Closing empties those stores, so the data must be requested anew before the next
 * opening.
 */
#include "features/pvp/ranking/RankingListWnd.h"

#include <fmt/format.h>

#include <iterator>

#include "core/ChineseCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/pvp/ranking/QualifyingDataInteract.h"
#include "features/pvp/ranking/RankingListInteract.h"
#include "features/pvp/ranking/RankingLists.h"
#include "features/pvp/ranking/RankingXMLMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/goods/GoodsShowWnd.h"
#include "ui/menu/GeneralMenuWnd.h"
#include "ui/shader/GrayShader.h"

namespace {
constexpr int kTextWeek = 10321, kTextMonth = 10322;
constexpr int kTextClaimWeek = 10323, kTextClaimedWeek = 10324;
constexpr int kTextClaimMonth = 10325, kTextClaimedMonth = 10326;
constexpr int kTextGiftTitle = 10014;
constexpr int kTipClaimTimeout = 4;
constexpr int kMenuZ = 100;
constexpr const char* kTabOn = "rwYQ3.png";
constexpr const char* kTabOff = "rwYQ1.png";
constexpr const char* kStarOn = "mjSXX.png";
constexpr const char* kStarOff = "mjKXX.png";
const char* const kStagePictures[] = {"phbQTZ.png", "phbHTZ.png", "phbBYZ.png", "phbHJZ.png"};
const char* const kListNames[] = {"ListView_1", "ListView_2", "ListView_3", "ListView_4"};

std::string text(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

// A head picture; a lord without one shows the default head.
std::string head(const std::string& name) {
    return GameTools::checkedSpriteName(name.empty() ? UserInfo::DefaultHeadIcon : name);
}

// Keeps a small number in the pointer's own bits; fromUserData() takes it out again and gives -1
// for a missing node.
void* asUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
int fromUserData(const eng::Node* node) {
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}

// The qualifying list of a tab, and its reward period.
bool isQualifying(int tab) {
    return tab == RankingListWnd::Weekly || tab == RankingListWnd::Monthly;
}
RankingStandings<std::string>* standingsOf(int period) {
    if (period == RankingListWnd::Month) return QualifyingMonDataManager::getInstance();
    return QualifyingWeekDataManager::getInstance();
}
} // namespace

RankingListWnd::RankingListWnd() : WndBase(kLayout) {}

// The stores outlive the window. The friends' reply only adds entries, so without this the next
// refresh would add to the old ones.
RankingListWnd::~RankingListWnd() {
    RankingDataManager::getInstance()->cleanup();
    QualifyingWeekDataManager::getInstance()->cleanup();
    QualifyingMonDataManager::getInstance()->cleanup();
    RankFriendDataManager::getInstance()->cleanup();
}

bool RankingListWnd::init() {
    // The position in this array is the tab's number, kept as the button's user data. kListNames
    // and _templates must run in the same order.
    const char* tabs[] = {"Button_4", "Button_2", "Button_3", "Button_5"};
    for (int t = 0; t < kTabs; ++t) {
        _tabButtons[t] = find<eng::Button>(tabs[t]);
        _tabButtons[t]->setUserData(asUserData(t));
        listen(_tabButtons[t]);
    }
    _weekButton = find<eng::Button>("Button_8");
    _monthButton = find<eng::Button>("Button_9");
    listen(_weekButton);
    listen(_monthButton);
    eng::Node* lists = find<eng::Node>("Image_14");
    for (int t = 0; t < kTabs; ++t) {
        _lists[t] = findIn<eng::ListView>(lists, kListNames[t]);
        _lists[t]->setVisible(false);
    }
    eng::Widget* arenaRow = find<eng::Widget>("Panel_1");
    eng::Widget* qualifyingRow = find<eng::Widget>("Panel_2");
    eng::Widget* friendsRow = find<eng::Widget>("Panel_3");
    // The templates stay hidden and serve only to be cloned; loadRow() makes each clone visible.
    for (eng::Widget* row : {arenaRow, qualifyingRow, friendsRow})
        row->setVisible(false);
    _templates = {arenaRow, qualifyingRow, friendsRow, qualifyingRow};

    _arenaPanel = find<eng::Node>("Image_31");
    _qualifyingPanel = find<eng::Node>("Image_32");
    _friendsPanel = find<eng::Node>("Image_33");
    _arenaGift = findIn<eng::Widget>(_arenaPanel, "Image_31_5");
    _arenaGiftLabel = findIn<eng::Text>(_arenaGift, "Text_188");
    _qlfGift = findIn<eng::Widget>(_qualifyingPanel, "Button_32_4");
    _qlfGiftIcon = findIn<eng::ImageView>(_qlfGift, "Image_32_4");
    _qlfGiftLabel = findIn<eng::Text>(_qlfGift, "Text_188");
    _qlfGiftCount = findIn<eng::Text>(_qlfGift, "Text_189");
    _qlfMedal = findIn<eng::ImageView>(_qualifyingPanel, "Image_32_3");
    _qlfRank = findIn<eng::Text>(_qualifyingPanel, "Text_32_1");
    _qlfScore = findIn<eng::Text>(_qualifyingPanel, "Text_32_3");
    _qlfPeriod = findIn<eng::Text>(_qualifyingPanel, "Text_32_5");
    listen(_qlfGift);

    listenTo(DataChange::ArenaGiftStateChanged, [this] { updateRewardInfo(); });
    _tab = Weekly;
    _period = Week;
    initSelfInfo();
    updateRewardInfo();
    // Each list's items start as empty copies of its row; the rows are cloned into them as they show.
    for (int t = 0; t < kTabs; ++t) {
        eng::Ptr<eng::Widget> model = eng::Widget::create();
        model->setContentSize(_templates[t]->getContentSize());
        model->setVisible(true);
        _lists[t]->setItemModel(model.get());
        // Items left from the layout go before updateType() appends one item per entry; loadRow()
        // relies on item i - 1 belonging to row i.
        _lists[t]->removeAllItems();
    }
    updateType();
    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (!menu) return false;
    menu->removeFromParent();
    addChild(menu, kMenuZ);
    menu->setTitleType(GenWndTitleType::Rankings);
    menu->setQuitCallBack([this] { close(true); });
    setUIShowType(UIShowType::RankingList);
    return true;
}

// Gives the store behind a tab as the plain list of entries, so that building and filling rows
// need not know which ranking it is. A number other than the three named here yields the friends'
// list.
const RankingEntries* RankingListWnd::entriesOf(int tab) const {
    switch (tab) {
    case Arena:
        return RankingDataManager::getInstance();
    case Weekly:
        return QualifyingWeekDataManager::getInstance();
    case Monthly:
        return QualifyingMonDataManager::getInstance();
    default:
        return RankFriendDataManager::getInstance();
    }
}

// Takes the same path as a tap on a tab. A number outside the tabs is ignored, since updateType()
// uses _tab as an index without testing it.
void RankingListWnd::showTab(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    _tab = tab;
    updateType();
}

void RankingListWnd::updateType() {
    // The number of items is fixed at the first showing; entries that reach the store later get no
    // row. Later showings only switch visibility.
    if (!_built[_tab]) {
        _built[_tab] = true;
        const std::size_t count = entriesOf(_tab)->getRankingListInfo().size();
        for (std::size_t i = 0; i < count; ++i)
            _lists[_tab]->pushBackDefaultItem();
        loadRow(_tab, 1);
    }
    if (_tab == Weekly) _period = Week;
    if (_tab == Monthly) _period = Month;
    if (isQualifying(_tab)) updateQlfSelfInfo();
    // The lists going out of sight return to the top, so that a tab opens at its first row again.
    for (int t = 0; t < kTabs; ++t) {
        if (t == _tab) continue;
        _lists[t]->jumpToTop();
        _lists[t]->setVisible(false);
    }
    _arenaPanel->setVisible(_tab == Arena);
    _qualifyingPanel->setVisible(isQualifying(_tab));
    _friendsPanel->setVisible(_tab == Friends);
    _lists[_tab]->setVisible(true);
    for (int t = 0; t < kTabs; ++t) {
        if (t == _tab)
            _tabButtons[t]->loadTextures(kTabOn, kTabOn, "");
        else
            _tabButtons[t]->loadTextures(kTabOff, kTabOn, "");
    }
}

// Loads row i and then goes on to the next one until the entries run out. Rows count from 1 and
// list items from 0: with 3 entries the calls for 1, 2 and 3 fill items 0, 1 and 2, and the call
// for 4 returns.
void RankingListWnd::loadRow(int tab, int i) {
    const int count = static_cast<int>(entriesOf(tab)->getRankingListInfo().size());
    if (i > count) return;
    eng::Widget* item = _lists[tab]->getItem(static_cast<std::size_t>(i - 1));
    if (!item) return;
    // The nodes of a row are looked up once and kept in _rows, so a second call for the same row
    // only refills it and adds no second clone.
    if (!_rows[tab].contains(i)) {
        eng::Ptr<eng::Widget> clone = _templates[tab]->clone();
        clone->setVisible(true);
        clone->setAnchorPoint({0, 0});
        clone->setPosition({0, 0});
        item->addChild(clone);
        Row row;
        eng::Node* identity = findIn<eng::Node>(clone.get(), "Button_7_1");
        if (auto* w = dynamic_cast<eng::Widget*>(identity)) w->setTouchEnabled(false);
        row.head = findIn<eng::ImageView>(identity, "Image_7_2_1");
        row.name = findIn<eng::Text>(identity, "Label_7_2_2");
        row.level = findIn<eng::Text>(clone.get(), "Label_7_7_2");
        row.medal = findIn<eng::ImageView>(clone.get(), "Image_7_1");
        // The templates differ by tab, so a row gets just the nodes its template has. fillRow()
        // tests score and stage before use for that reason, and goes by the tab for the others.
        if (tab == Arena || tab == Friends) {
            row.stage = findIn<eng::Node>(clone.get(), "Image_7_8");
            for (int s = 0; s < 3; ++s)
                row.stageMarks[s] = findIn<eng::ImageView>(row.stage, fmt::format("Image_7_8_{}", s + 1));
        }
        if (tab == Arena) {
            row.score = findIn<eng::Text>(clone.get(), "Text_7_8");
            row.rank = findIn<eng::Text>(clone.get(), "Text_7_1");
        } else if (isQualifying(tab)) {
            row.score = findIn<eng::Text>(clone.get(), "Text_7_8");
            row.rank = findIn<eng::Text>(findIn<eng::Node>(clone.get(), "Image_26"), "Text_7_1");
            row.reward = findIn<eng::Widget>(clone.get(), "Button_7_2");
            row.reward->setTouchEnabled(false);
            row.rewardIcon = findIn<eng::ImageView>(row.reward, "Image_32_4");
            row.rewardCount = findIn<eng::Text>(row.reward, "Text_189");
        } else {
            row.key = findIn<eng::Text>(findIn<eng::Node>(clone.get(), "Text_7_6"), "Text_7_6_0");
            row.friendPlace = findIn<eng::Text>(findIn<eng::Node>(clone.get(), "Text_7_7"), "Text_7_7_0");
        }
        _rows[tab][i] = row;
    }
    fillRow(tab, i);
    if (i <= kRowsAtOnce) {
        item->setVisible(true);
        loadRow(tab, i + 1);
        return;
    }
    // Later rows come one a frame.
    item->setVisible(false);
    // The action runs on the window and holds its own tab number, so a list goes on loading after
    // the player has switched to another tab. A row shows one frame after it is filled, just
    // before the next one is loaded.
    runAction(eng::Sequence::create({eng::Delay::create(0), eng::Call::create([this, tab, i, item] {
                                         item->setVisible(true);
                                         loadRow(tab, i + 1);
                                     })}));
}

void RankingListWnd::fillRow(int tab, int i) {
    // Row i shows the i-th entry in place order: the friends' list is keyed by their arena places,
    // which need not run 1, 2, 3.
    const auto& entries = entriesOf(tab)->getRankingListInfo();
    if (i < 1 || i > static_cast<int>(entries.size())) return;
    // With friends at places 7, 12 and 40, row 2 shows place 12; a lookup by key 2 would find
    // nothing.
    auto found = std::next(entries.begin(), i - 1);
    const RankingListUserInfo& entry = *found->second;
    Row& row = _rows[tab][i];
    row.head->loadTexture(head(entry.roleHeader));
    row.name->setString(entry.roleName);
    row.level->setString(fmt::format("{}", entry.roleLevel));
    if (row.score) row.score->setString(fmt::format("{}", entry.score));
    if (row.stage) showStage(row.stage, row.stageMarks, entry.stage);
    if (tab == Friends) {
        row.medal->setVisible(false);
        row.key->setString(fmt::format("{}", entry.ranking));
        row.friendPlace->setString(fmt::format("{}", entry.qualifyingRanking));
        return;
    }
    showRank(row.medal, row.rank, entry.ranking, isQualifying(tab));
    if (!isQualifying(tab)) return;
    // The period comes from the tab and not from _period, because rows may still be loading after
    // another tab has been opened. An entry without a place is not looked up and shows no reward.
    const RankingXMLMgr::Goods goods = entry.ranking > 0
                                           ? RankingXMLMgr::getInstance()->getRewardInfos(
                                                 tab == Weekly ? RewardWeek : RewardMonth, entry.ranking)
                                           : RankingXMLMgr::Goods{};
    if (goods.empty()) {
        row.reward->setVisible(false);
        return;
    }
    // Only the first reward of the tier is shown. Its key doubles as the picture's name: "JB" with
    // 500 gives JB.png and "x500".
    showIcon(row.rewardIcon, goods.begin()->first + ".png");
    row.rewardCount->setString(fmt::format("x{}", goods.begin()->second));
    row.reward->setVisible(true);
}

// Places 1 to 3 get a medal, and textWithMedal decides whether the number shows with it. Place 2
// gives phbPai2.png; place 15 gives the number alone. A place of 0 or less gets no medal but still
// a visible text, so callers that want it blank hide it afterwards.
void RankingListWnd::showRank(eng::ImageView* medal, eng::Text* rankText, int rank, bool textWithMedal) {
    medal->setVisible(false);
    if (rank >= 1 && rank <= 3) {
        medal->loadTexture(fmt::format("phbPai{}.png", rank));
        medal->setVisible(true);
        rankText->setVisible(textWithMedal);
        rankText->setString(fmt::format("{}", rank));
        return;
    }
    rankText->setVisible(true);
    rankText->setString(rank > 0 || textWithMedal ? fmt::format("{}", rank) : "0");
}

// value holds the stage, 1 to 4, and the number of stars. {3, 2} loads kStagePictures[2], lights
// two marks and leaves the third dark. A stage outside 1 to 4 keeps the picture already there,
// while the marks are still set.
void RankingListWnd::showStage(eng::Node* stage, eng::ImageView* const marks[3], std::pair<int, int> value) {
    auto* picture = dynamic_cast<eng::ImageView*>(stage);
    if (picture && value.first >= 1 && value.first <= 4)
        picture->loadTexture(kStagePictures[value.first - 1]);
    for (int s = 0; s < 3; ++s) {
        marks[s]->loadTexture(s < value.second ? kStarOn : kStarOff);
        marks[s]->setVisible(true);
    }
    stage->setVisible(true);
}

void RankingListWnd::showIcon(eng::ImageView* icon, const std::string& picture) {
    icon->loadTexture(GameTools::checkedSpriteName(picture));
    // The size is read after loading, as it has to be the new picture's. The longer side is scaled
    // to kIconSize and the proportions kept: a 100 by 50 picture is scaled by kIconSize / 100.
    // With a size of zero the division is skipped and the scale stays as it was.
    const eng::Size size = icon->getContentSize();
    const float longest = std::max(size.width, size.height);
    if (longest > 0) icon->setScale(kIconSize / longest);
}

// Fills the parts of the panels that do not change with the tab, so it runs once, from init(). The
// qualifying place, score and gift depend on the period and are left to updateQlfSelfInfo().
void RankingListWnd::initSelfInfo() {
    UserInfo& me = userInfo();
    const int arenaScore = me.getPlayerRecordHandle().getJJCScore();
    RankingDataManager* arena = RankingDataManager::getInstance();
    auto headOf = [&](eng::Node* panel, const char* holder, const char* image) {
        findIn<eng::ImageView>(findIn<eng::Node>(panel, holder), image)->loadTexture(head(me.headIcon));
    };
    // Arena panel.
    findIn<eng::Text>(findIn<eng::Node>(_arenaPanel, "Image_31_1"), "Text_188")
        ->setString(fmt::format("{}", me.level));
    headOf(_arenaPanel, "Image_31_2", "Image_8");
    findIn<eng::Text>(findIn<eng::Node>(findIn<eng::Node>(_arenaPanel, "Image_31_2"), "Image_9"), "Text_188")
        ->setString(me.name);
    findIn<eng::Text>(_arenaPanel, "Text_31_3")->setString(fmt::format("{}", arenaScore));
    showRank(findIn<eng::ImageView>(_arenaPanel, "Image_31_3"), findIn<eng::Text>(_arenaPanel, "Text_31_1"),
             arena->getSelfRanking(), false);
    // showRank() would show "0" for a player without a place; here the number is hidden instead.
    if (arena->getSelfRanking() <= 0) findIn<eng::Text>(_arenaPanel, "Text_31_1")->setVisible(false);
    eng::Node* arenaStage = findIn<eng::Node>(_arenaPanel, "Image_31_4");
    eng::ImageView* arenaMarks[3];
    for (int s = 0; s < 3; ++s)
        arenaMarks[s] = findIn<eng::ImageView>(arenaStage, fmt::format("Image_314_{}", s + 1));
    showStage(arenaStage, arenaMarks, arena->getSelfRankingDan());
    // Qualifying panel.
    findIn<eng::Text>(findIn<eng::Node>(_qualifyingPanel, "Image_32_1"), "Text_188")
        ->setString(fmt::format("{}", me.level));
    headOf(_qualifyingPanel, "Image_32_2", "Image_8");
    findIn<eng::Text>(findIn<eng::Node>(findIn<eng::Node>(_qualifyingPanel, "Image_32_2"), "Image_9"),
                      "Text_188")
        ->setString(me.name);
    // Friends panel.
    headOf(_friendsPanel, "Image_33_1", "Image_331");
    findIn<eng::Text>(_friendsPanel, "Text_33_1")->setString(me.name);
    findIn<eng::Text>(findIn<eng::Node>(_friendsPanel, "Image_33_2"), "Text_128")
        ->setString(fmt::format("{}", me.level));
    findIn<eng::Text>(findIn<eng::Node>(_friendsPanel, "Text_33_3"), "Text_188")
        ->setString(fmt::format("{}", arenaScore));
    findIn<eng::Text>(_friendsPanel, "Text_33_6")->setString(fmt::format("{}", arenaScore));
    findIn<eng::Text>(findIn<eng::Node>(_friendsPanel, "Text_33_4"), "Text_188")
        ->setString(fmt::format("{}", QualifyingMonDataManager::getInstance()->getSelfRanking()));
    eng::Node* friendStage = findIn<eng::Node>(_friendsPanel, "Image_33_3");
    eng::ImageView* friendMarks[3];
    for (int s = 0; s < 3; ++s)
        friendMarks[s] = findIn<eng::ImageView>(friendStage, fmt::format("Image_333_{}", s + 1));
    showStage(friendStage, friendMarks, arena->getSelfRankingDan());
}

// Runs at opening and again whenever ArenaGiftStateChanged is posted. A gift that cannot be
// claimed turns gray and takes no touches.
void RankingListWnd::updateRewardInfo() {
    if (RankingDataManager::getInstance()->isCanGetGift()) {
        _arenaGift->setTouchEnabled(true);
        listen(_arenaGift);
        GrayShader::resumeFromGray(_arenaGift);
        _arenaGiftLabel->setVisible(true);
    } else {
        _arenaGift->setTouchEnabled(false);
        GrayShader::convertToGray(_arenaGift);
        _arenaGiftLabel->setVisible(false);
    }
}

void RankingListWnd::updateQlfSelfInfo() {
    const bool week = _period == Week;
    RankingStandings<std::string>* mine = standingsOf(_period);
    showRank(_qlfMedal, _qlfRank, mine->getSelfRanking(), true);
    if (mine->getSelfRanking() <= 0) _qlfRank->setVisible(false);
    _qlfScore->setString(fmt::format("{}", mine->getSelfScore()));
    _qlfPeriod->setString(text(week ? kTextWeek : kTextMonth));
    // There are three outcomes: a gift to claim, shown with its own content; nothing to claim but
    // a place held, shown as the reward of that place's tier; or no place or no tier, which hides
    // the button.
    if (mine->isCanGetGift()) {
        _qlfGiftLabel->setString(text(week ? kTextClaimWeek : kTextClaimMonth));
        std::string picture;
        int count = 0;
        const auto& gifts = mine->getGifts();
        if (!gifts.empty()) {
            const std::string& key = gifts.begin()->first;
            // One picture stands for the whole gift, taken in the order goods, ingots, copper.
            // Hero keys change their prefix to match the picture files: "wj_12" becomes
            // "tx_12.png", while a goods key "a" becomes "a.png".
            picture = key.starts_with("wj_") ? "tx_" + key.substr(3) + ".png" : key + ".png";
            count = gifts.begin()->second;
        } else if (mine->getAcerNum() >= 1) {
            picture = "zjmYB.png";
            count = mine->getAcerNum();
        } else if (mine->getCopperNum() >= 1) {
            picture = "JB.png";
            count = mine->getCopperNum();
        }
        showIcon(_qlfGiftIcon, picture);
        _qlfGiftCount->setString(fmt::format("x{}", count));
        _qlfGift->setTouchEnabled(true);
        _qlfGift->setVisible(true);
        return;
    }
    _qlfGiftLabel->setString(text(week ? kTextClaimedWeek : kTextClaimedMonth));
    // From here on the button only informs, so it takes no touch; the claim branch above enables
    // it again.
    _qlfGift->setTouchEnabled(false);
    if (mine->getSelfRanking() <= 0) {
        _qlfGift->setVisible(false);
        return;
    }
    const RankingXMLMgr::Goods goods =
        RankingXMLMgr::getInstance()->getRewardInfos(week ? RewardWeek : RewardMonth, mine->getSelfRanking());
    if (goods.empty()) {
        _qlfGift->setVisible(false);
        return;
    }
    showIcon(_qlfGiftIcon, goods.begin()->first + ".png");
    _qlfGiftCount->setString(fmt::format("x{}", goods.begin()->second));
    _qlfGift->setVisible(true);
}

// The request depends on the tab, but the answers share one notification, so a single wait covers
// them. The friends' tab has no gift and returns before a wait is shown.
void RankingListWnd::onSendGetGift() {
    if (_tab == Arena)
        RankingListInteract::getInstance()->sendGetGift();
    else if (_tab == Weekly)
        QualifyingDataInteract::getInstance()->sendGetWeekGift();
    else if (_tab == Monthly)
        QualifyingDataInteract::getInstance()->sendGetMonGift();
    else
        return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::RankingGiftReceived,
                      .onSuccess = [this] { onUpdateGift(); },
                      .onTimeout = [] { MessageBoxKv::show(kTipClaimTimeout); },
                      .seconds = kClaimSeconds});
}

void RankingListWnd::onUpdateGift() {
    std::map<std::string, int> shown;
    int ingots = 0, copper = 0;
    if (_tab == Arena) {
        RankingDataManager* arena = RankingDataManager::getInstance();
        for (const auto& [uid, count] : arena->getGifts()) {
            if (count <= 0) continue;
            // Arena gifts are keyed by uid; the backpack turns the uid into the goods id, and one
            // it does not find is left out of the display.
            if (const GoodsInfo* goods = backPack().getGoodsInfo(uid)) shown.try_emplace(goods->id, count);
        }
        ingots = arena->getAcerNum();
        copper = arena->getCopperNum();
    } else if (isQualifying(_tab)) {
        RankingStandings<std::string>* mine = standingsOf(_tab == Weekly ? Week : Month);
        for (const auto& [key, count] : mine->getGifts())
            shown.try_emplace(key, count);
        ingots = mine->getAcerNum();
        copper = mine->getCopperNum();
    }
    if (copper > 0) shown.try_emplace("JB", copper);
    if (ingots > 0) shown.try_emplace("zjmYB", ingots);
    // A gift that is a single hero and nothing else opens no goods window; a hero with copper
    // makes two entries and does open it.
    const bool onlyHero = shown.size() == 1 && shown.begin()->first.find("wj_") != std::string::npos;
    if (!onlyHero) GoodsShowWnd::showGoods(text(kTextGiftTitle), shown, {});
    // The claim reply has closed the gift state, so redrawing turns the claim button into the
    // plain reward view. The arena button changes through updateRewardInfo() instead.
    if (isQualifying(_tab)) updateQlfSelfInfo();
}

void RankingListWnd::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void RankingListWnd::onTouchEnded(eng::Widget* widget) {
    // Each gift button sits on a panel shown only for its own tabs, so onSendGetGift() can tell
    // from _tab which gift is meant.
    if (widget == _arenaGift || widget == _qlfGift) {
        onSendGetGift();
        return;
    }
    for (int t = 0; t < kTabs; ++t) {
        if (widget == _tabButtons[t]) {
            _tab = fromUserData(widget);
            updateType();
            return;
        }
    }
    if (widget == _weekButton || widget == _monthButton) {
        _period = widget == _weekButton ? Week : Month;
        updateType();
    }
}
