/*
 * Keeps the lobby's room cards in step with the rooms the manager reports, and starts creating,
 * joining or watching from taps. Notifications only queue the changes; update applies them, at
 * most one kind per frame, to _cards and the scrolling list together. A tap is matched to its card
 * by cardOf and goes on to onJoin, which needs a token and a hero from the picker, or to onWatch,
 * which needs neither. The elite setting, written on the way, tells onHeroEnsured where to
 * remember the hero.
 */
#include "features/pvp/ranked/JJCPaiWeiHome.h"

#include <fmt/format.h>

#include "battle/net/PWSBattleInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "core/MyUserDefault.h"
#include "cscommon/battle/Random.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "features/pvp/arena/JJCScene.h"
#include "features/pvp/ranked/Clip_PWS.h"
#include "features/pvp/ranked/JJCPaiWeiCreate.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {
constexpr const char* kBlank = "xxxxx.png";
constexpr const char* kSwords = "tx_paiWeiSaiDao.csb";
constexpr const char* kFigure = "animation_daDouRen{}.csb";
constexpr const char* kFull = "man.png";
constexpr const char* kJoinLabel = "pwscz.png";
constexpr const char* kWatchLabel = "pwsgz.png";
constexpr const char* kEliteCard = "pws2.png";
constexpr const char* kNormalCard = "pws3.png";
constexpr const char* kEliteTitle = "pwsgj.png";
constexpr const char* kNormalTitle = "pwscj.png";
// initItemUI indexes these by seat, so kSeats may not exceed the six names.
constexpr const char* kFigureNames[] = {"Image_2_2", "Image_2_3", "Image_2_4",
                                        "Image_2_5", "Image_2_6", "Image_2_7"};

std::string text(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

// An animation playing in a loop at the centre of the node.
void loopAtCentre(eng::Node* node, const std::string& file) {
    eng::Ptr<eng::Node> anim = UIAnimationMgr::getInstance()->load(file, true, false, {});
    // Without an animation the node is left as it was, showing the kBlank picture its caller has
    // already loaded.
    if (!anim) return;
    const eng::Size size = node->getContentSize();
    anim->setPosition(size.width / 2, size.height / 2);
    node->addChild(anim);
}
} // namespace

JJCPaiWeiHome::~JJCPaiWeiHome() {
    unscheduleUpdate();
    // The picker usually hangs on the parent scene, so destroying this window would not remove it.
    closePicker(); // its callbacks are this lobby's
}

bool JJCPaiWeiHome::init() {
    _added.clear();
    _changed.clear();
    _deleted.clear();
    // The chain stops at the first subscription that fails, and init then gives up before it
    // touches a widget.
    const bool listening = listenTo(DataChange::RankedRoomCountsChanged, [this] { changeHomeInfo(); }) &&
                           listenTo(DataChange::RankedRoomCreated, [this] { addNewHome(); }) &&
                           listenTo(DataChange::RankedRoomDeleted, [this] { deleteHome(); });
    if (!listening) return false;
    find<eng::Node>("0")->setVisible(false);
    _create = find<eng::Button>("Button_1");
    listen(_create);
    _template = find<eng::ImageView>("Image_2");
    // Only a pattern: addHome clones it for each room and shows the copy.
    _template->setVisible(false);

    eng::Ptr<Clip_PWS> list = Clip_PWS::create({kViewX, kViewY, kViewW, kViewH});
    if (!list) return false;
    // Sizes and spacings must be in place before the loop that calls addHome, since each card's
    // place is worked out as it is added.
    list->setItemSize({kCardW, kCardH});
    list->setItemSpacing_RL(kSpacingRL);
    list->setItemSpacing_UD(kSpacingUD);
    list->setSacing_R(kMarginLeft);
    // Gives the empty list a provisional height of one card and one gap; the first addItem
    // replaces it.
    list->setOk();
    _list = list.get();
    addChild(list, kListZ);
    _none = find<eng::Node>("Image_none");
    for (const PWS_HomeInfo& room : PWSHomeManager::getInstance()->getAllHomeInfo())
        addHome(room);
    _none->setVisible(_cards.empty());
    PvpBattleStatistics::getInstance()->clearKillMsg();
    // The back key leaves the rooms as the scene's own back button does: this window takes the keys.
    eng::Ptr<eng::KeyListener> keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (auto* scene = dynamic_cast<JJCScene*>(getParent()); scene && code == eng::KeyCode::Back)
            scene->onQuit();
    };
    addKeyListener(keys);
    scheduleUpdate();
    return true;
}

// The handlers store the change as it stands at the moment of the notification, because it is
// applied only when update runs.
void JJCPaiWeiHome::addNewHome() {
    _added.push_back(PWSHomeManager::getInstance()->getHomeInfo_changed());
}

void JJCPaiWeiHome::changeHomeInfo() {
    _changed.push_back(PWSHomeManager::getInstance()->getHomeInfo_changed());
}

void JJCPaiWeiHome::deleteHome() {
    // The uid is enough, as removing a card needs nothing else of the room.
    _deleted.push_back(PWSHomeManager::getInstance()->getHomeInfo_changed().uid);
}

// A frame drains at most one queue, additions before changes before deletions. A room added and
// then changed or deleted between two frames thus has its card by the time the later step looks
// for it.
void JJCPaiWeiHome::update(float) {
    if (!_added.empty()) {
        const std::vector<PWS_HomeInfo> added = std::move(_added);
        // A moved-from vector has unspecified contents, so it is cleared. The loop works on its
        // own batch, and anything queued meanwhile waits for a later frame.
        _added.clear();
        for (const PWS_HomeInfo& room : added)
            addHome(room);
    } else if (!_changed.empty()) {
        const std::vector<PWS_HomeInfo> changed = std::move(_changed);
        _changed.clear();
        // A change for a room without a card is dropped. The search stops at the first match, so
        // uids are taken as unique.
        for (const PWS_HomeInfo& room : changed)
            for (PWS_HOME_UI& card : _cards)
                if (card.uid == room.uid) {
                    initItemInfo(card, room);
                    break;
                }
    } else if (!_deleted.empty()) {
        const std::vector<int> deleted = std::move(_deleted);
        _deleted.clear();
        for (int uid : deleted) {
            auto card = std::find_if(_cards.begin(), _cards.end(),
                                     [uid](const PWS_HOME_UI& c) { return c.uid == uid; });
            // The record goes before the list releases the node, since it holds plain pointers
            // into that card. For an unknown uid both steps do nothing.
            if (card != _cards.end()) _cards.erase(card);
            _list->deleteItem(uid);
        }
    }
    _none->setVisible(_cards.empty());
}

// The card is filled completely before it enters the list. initItemUI must come first, because
// initItemInfo writes through the pointers it finds and addItem looks for the decoration it tags.
void JJCPaiWeiHome::addHome(const PWS_HomeInfo& room) {
    eng::Ptr<eng::Widget> copy = _template->clone();
    auto* card = dynamic_cast<eng::ImageView*>(copy.get());
    if (!card) return;
    PWS_HOME_UI ui;
    // A plain pointer: copy keeps the clone alive until the list takes it in.
    ui.card = card;
    initItemUI(ui);
    ui.uid = room.uid;
    initItemInfo(ui, room);
    card->setVisible(true);
    _cards.push_back(ui);
    _list->addItem(room.uid, copy);
}

void JJCPaiWeiHome::initItemUI(PWS_HOME_UI& ui) {
    eng::ImageView* card = ui.card;
    ui.join = findIn<eng::Widget>(card, "Button_19");
    ui.joinButton = findIn<eng::Widget>(ui.join, "Button_2_1");
    ui.joinLabel = findIn<eng::ImageView>(ui.joinButton, "Image_2_1_5");
    auto* swords = findIn<eng::ImageView>(ui.joinButton, "Image_2_1_4");
    swords->loadTexture(kBlank);
    loopAtCentre(swords, kSwords);
    ui.watch = findIn<eng::Widget>(card, "Button_20");
    ui.watchButton = findIn<eng::Widget>(ui.watch, "Button_2_2");
    ui.watchLabel = findIn<eng::ImageView>(ui.watchButton, "Image_43");
    ui.title = findIn<eng::ImageView>(card, "Image_59");
    ui.fighters = findIn<eng::Text>(findIn<eng::Node>(card, "Image_2_1_2"), "Text_22");
    ui.watchers = findIn<eng::Text>(findIn<eng::Node>(card, "Image_2_9"), "Text_24");
    eng::Node* decoration = findIn<eng::Node>(card, "Image_1");
    // Hidden until the list places the card; without the tag Clip_PWS would not find the
    // decoration and it would stay hidden.
    decoration->setVisible(false);
    decoration->setTag(Clip_PWS::kDecorationTag);
    for (int i = 0; i < kSeats; ++i) {
        auto* figure = findIn<eng::ImageView>(card, kFigureNames[i]);
        figure->loadTexture(kBlank);
        // Each figure starts hidden, which showFigures reads as a count of zero.
        figure->setVisible(false);
        // File numbers start at 1 while seats start at 0, so seat 0 plays file 1.
        loopAtCentre(figure, fmt::format(fmt::runtime(kFigure), i + 1));
        ui.figures.push_back(figure);
    }
    // cardOf checks the same four widgets; one added here must be added there too, or its taps are
    // ignored.
    for (eng::Widget* button : {ui.join, ui.joinButton, ui.watch, ui.watchButton})
        listen(button);
}

// Serves both a new card and later changes, so it sets each value anew and relies on nothing the
// card showed before, except the figures, which showFigures adjusts from their present state.
void JJCPaiWeiHome::initItemInfo(PWS_HOME_UI& ui, const PWS_HomeInfo& room) {
    ui.elite = room.elite;
    ui.card->loadTexture(room.elite ? kEliteCard : kNormalCard);
    ui.title->loadTexture(room.elite ? kEliteTitle : kNormalTitle);
    ui.fighters->setString(fmt::format("{}/6", room.fighters));
    ui.watchers->setString(fmt::format("{}/6", room.watchers));
    ui.joinLabel->loadTexture(room.fighters == kSeats ? kFull : kJoinLabel);
    ui.watchLabel->loadTexture(room.watchers == kSeats ? kFull : kWatchLabel);
    // The clamp is what lets showFigures end: asked for more than kSeats figures, or fewer than
    // none, it would search forever.
    showFigures(ui, std::clamp(room.fighters, 0, kSeats));
}

// The figures shown are brought to the count, each one shown or hidden at a random free place.
void JJCPaiWeiHome::showFigures(PWS_HOME_UI& ui, int count) {
    // Visibility itself is the record of what is shown, so figures already in place stay there
    // when the count grows.
    int shown = 0;
    for (const eng::ImageView* figure : ui.figures)
        shown += figure->isVisible() ? 1 : 0;
    while (shown != count) {
        const bool show = shown < count;
        int i = cscommon::RANDOM(0, kSeats - 1);
        // Walks on from the random seat to one that can still change. With seats 0 and 1 shown and
        // a count of 3, a draw of 0 steps to 1, then to 2, and shows that figure. Such a seat
        // exists as long as shown differs from a count within 0 to kSeats.
        while (ui.figures[i]->isVisible() == show)
            i = (i + 1) % kSeats;
        ui.figures[i]->setVisible(show);
        shown += show ? 1 : -1;
    }
}

// The pointer leads into _cards and holds only until that vector changes, hence the copy made in
// onTouchEnded. Null means the widget belongs to no card.
const PWS_HOME_UI* JJCPaiWeiHome::cardOf(eng::Widget* widget) const {
    for (const PWS_HOME_UI& card : _cards)
        if (widget == card.join || widget == card.joinButton || widget == card.watch ||
            widget == card.watchButton)
            return &card;
    return nullptr;
}

void JJCPaiWeiHome::onTouchBegan(eng::Widget*) {
    playClickSound();
}

bool JJCPaiWeiHome::holdsToken() {
    return userInfo().tieXueLing > 0;
}

void JJCPaiWeiHome::onTouchEnded(eng::Widget* widget) {
    if (widget == _create) {
        onCreate();
        return;
    }
    const PWS_HOME_UI* card = cardOf(widget);
    if (!card) return;
    const PWS_HOME_UI room = *card; // the card may go while a box is up
    PWSHomeManager* rooms = PWSHomeManager::getInstance();
    // Only taps on join and watch themselves are held back while the room has no fight; joinButton
    // and watchButton skip this test. Past it, outer and inner widgets lead to the same action.
    if ((widget == room.join || widget == room.watch) && !rooms->isFight(room.uid)) {
        MessageBoxKv::show(text(kTextNotFighting), BtnType::AutoClose);
        return;
    }
    if (widget == room.join || widget == room.joinButton) onJoin(room);
    if (widget == room.watch || widget == room.watchButton) onWatch(room);
}

void JJCPaiWeiHome::onCreate() {
    if (!holdsToken()) {
        MessageBoxKv::show(text(kTextNoTokens), BtnType::AutoClose);
        return;
    }
    // JJCPaiWeiCreate does not set the mode itself, so it is set before that window opens.
    PvpBattleStatistics::getInstance()->battleMode = PvpBattleStatistics::kModeRankedFight;
    if (eng::Ptr<JJCPaiWeiCreate> wnd = JJCPaiWeiCreate::create(JJCPaiWeiCreate::kCreateRoom, -1))
        wnd->open();
}

void JJCPaiWeiHome::onJoin(const PWS_HOME_UI& card) {
    // A full room is passed over without a message.
    if (PWSHomeManager::getInstance()->isFull_challenge(card.uid)) return;
    if (!holdsToken()) {
        MessageBoxKv::show(text(kTextNoTokens), BtnType::AutoClose);
        return;
    }
    PvpBattleStatistics::getInstance()->battleMode = PvpBattleStatistics::kModeRankedFight;
    // The room's kind overwrites the player's setting, because onHeroEnsured reads it back to
    // choose the key for the hero. It also decides which kind JJCPaiWeiCreate shows when next
    // opened.
    MyUserDefault::getInstance()->setBoolForkey(PWSBattleInteract::kEliteSetting, card.elite);
    btnSelectHero(card.uid, card.elite);
}

// Watching takes no token and no hero, so the request goes out at once, and the lobby closes when
// the battle is reported created.
void JJCPaiWeiHome::onWatch(const PWS_HOME_UI& card) {
    if (PWSHomeManager::getInstance()->isFull_watch(card.uid)) return;
    MyUserDefault::getInstance()->setBoolForkey(PWSBattleInteract::kEliteSetting, card.elite);
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    stats->battleMode = PvpBattleStatistics::kModeRankedWatch;
    PWSBattleInteract::getInstance()->set2CreateBattle(card.uid);
    stats->watchedRoomUid = card.uid;
    WaitingFor::show({.owner = this, .success = DataChange::RankedRoomBattleCreated, .onSuccess = [this] {
                          close(true);
                      }});
}

void JJCPaiWeiHome::btnSelectHero(int roomUid, bool elite) {
    std::vector<WuJiangInfo*> heroes;
    for (const WuJiangInfo* hero : PWSHomeManager::getAllHeroByType(elite))
        heroes.push_back(const_cast<WuJiangInfo*>(hero));
    if (heroes.empty()) {
        MessageBoxKv::show(text(elite ? kTextNoEliteHero : kTextNoNormalHero), BtnType::AutoClose);
        return;
    }
    // An earlier picker must be closed first, or it could stay on the scene with _picker no longer
    // pointing to it.
    closePicker();
    eng::Ptr<HeroSelectWnd> picker = HeroSelectWnd::create();
    if (!picker) return;
    _picker = picker;
    // Over the scene's top menu, as the arena's own picker stands.
    if (eng::Node* scene = getParent())
        scene->addChild(picker, JJCScene::kPickerZ);
    else
        addChild(picker, kPickerZ);
    picker->setHeroInfos(std::move(heroes));
    // The room's uid is captured by value, so the choice goes to the room that was tapped even if
    // its card has been removed since.
    picker->setWndBaseInfo(
        HeroSelectWnd::kNoHero, [this, roomUid](int uid) { onHeroEnsured(uid, roomUid); }, [](int) {},
        [this](int) { closePicker(); });
    picker->open();
}

// The destructor comes here too, so having no picker is an accepted case; clearing the pointer
// makes a second call do nothing.
void JJCPaiWeiHome::closePicker() {
    if (HeroSelectWnd* picker = _picker.get()) picker->close(true);
    _picker = nullptr;
}

void JJCPaiWeiHome::onHeroEnsured(int heroUid, int roomUid) {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroUid);
    // An unknown uid leaves the picker open and sends nothing.
    if (!hero) return;
    const bool elite = MyUserDefault::getInstance()->getBoolForKey(PWSBattleInteract::kEliteSetting);
    // Saved under the keys JJCPaiWeiCreate reads, so that window offers this hero next time for
    // the same kind.
    MyUserDefault::getInstance()->setStringForKey(
        elite ? JJCPaiWeiCreate::kEliteHeroKey : JJCPaiWeiCreate::kNormalHeroKey, hero->id);
    closePicker();
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    // Role and hero are recorded before the request goes out, so they are ready when the battle
    // begins.
    stats->roomCreator = false;
    stats->setCurHeroUid_PWS(heroUid);
    // No wait: the battle scene replaces the lobby when the room's battle begins.
    PWSBattleInteract::getInstance()->set2CreateBattle(roomUid);
}
