/*
 * Shows the outcome of a finished ranked battle and lets the player follow the recommended
 * fighters. Opening it binds the layout's nodes, fills in the gains from PvpBattleStatistics and
 * the stored hero choice, and then fills the cards. A tap flips a card's mark; the follow button
 * turns the marks into a queue of card indices, which is worked off one request at a time.
 * _following holds the index under way and keeps a second press from starting another queue over
 * it.
 */
#include "features/pvp/ranked/JJCPvpResultLayer.h"

#include <fmt/format.h>

#include <cstdint>

#include "battle/net/PWSBattleInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/pvp/arena/JJCScene.h"
#include "features/pvp/ranked/JJCPaiWeiCreate.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {
constexpr const char* kCards[] = {"Image_11", "Image_12", "Image_13"};

std::string checked(std::string name) {
    if (name.empty()) name = UserInfo::DefaultHeadIcon;
    GameTools::checkSpriteName(name);
    return name;
}
} // namespace

// Reads back the id that initFollowInfo() stored in the head's user data. The id itself sits in
// the pointer's bits, so the pointer must never be followed.
int JJCPvpResultLayer::roleIdOf(const FollowCard& card) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(card.head->getUserData()));
}

bool JJCPvpResultLayer::init() {
    eng::Node* panel = find<eng::Node>("0");
    _sure = findIn<eng::Widget>(panel, "Button_1");
    _follow = findIn<eng::Widget>(panel, "Button_1_0");
    listen(_sure);
    listen(_follow);
    for (const char* name : kCards) {
        FollowCard card;
        card.card = findIn<eng::Widget>(panel, name);
        card.head = findIn<eng::ImageView>(card.card, "Image_11_1");
        card.select = findIn<eng::Widget>(card.card, "Image_11_2");
        card.mark = findIn<eng::Node>(card.select, "Image_18");
        card.name = findIn<eng::Text>(findIn<eng::Node>(card.card, "Image_11_3"), "Text_11");
        card.followed = findIn<eng::Node>(card.card, "Image_11_4");
        card.followed->setVisible(false);
        card.card->setTouchEnabled(true);
        card.select->setTouchEnabled(true);
        listen(card.card);
        listen(card.select);
        _cards.push_back(card);
    }
    initGainInfo();
    initFollowInfo();
    // Has to come after initFollowInfo(), which hides the mark of each card it fills. Cards left
    // without a player get a mark too, but btnFollow() skips them because the card is hidden.
    for (FollowCard& card : _cards)
        card.mark->setVisible(true); // every recommended player starts chosen
    return true;
}

// The hero comes from the user's saved settings, not from the battle statistics: the elite flag
// picks which of two stored ids to read. With no id stored, or no such hero found, the picture
// keeps what the layout gives it.
void JJCPvpResultLayer::initGainInfo() {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    eng::Node* board = find<eng::Node>("Image_1");
    const bool elite = MyUserDefault::getInstance()->getBoolForKey(PWSBattleInteract::kEliteSetting);
    const std::string heroId = MyUserDefault::getInstance()->getStringForKey(
        elite ? JJCPaiWeiCreate::kEliteHeroKey : JJCPaiWeiCreate::kNormalHeroKey);
    const WuJiangInfo* hero =
        heroId.empty() ? nullptr : wuJiangManager().getWuJiangById(std::string_view(heroId));
    const auto [kills, score] = stats->getRoleScore_PWS(userInfo().id);
    findIn<eng::Text>(board, "Text_7")->setString(fmt::format("{}", score));
    auto* killTemplate = findIn<eng::Text>(board, "Text_1");
    auto* killText = findIn<eng::Text>(board, "Text_1_0");
    killTemplate->setVisible(false);
    // The hidden Text_1 is the pattern for the kill line, and its first 'x' gives way to the
    // number: a pattern "a x b" with 3 kills gives "a 3 b". With no kills, Text_1_0 shows its
    // layout text.
    if (kills > 0) {
        std::string line = killTemplate->getString();
        const std::size_t x = line.find('x');
        if (x != std::string::npos) line.replace(x, 1, fmt::format("{}", kills));
        killText->setString(line);
    }
    killText->setVisible(true);
    if (hero) {
        auto* picture = findIn<eng::ImageView>(board, "Image_9");
        std::string name = GameTools::getHeroShapeSpriteName(hero->id, hero->shape);
        GameTools::checkSpriteName(name);
        picture->ignoreContentAdaptWithSize(true);
        picture->loadTexture(name);
        const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(hero->id, hero->shape);
        picture->setAnchorPoint({ax, ay});
        UICommonInterface::heroExpressionShow(picture, true, hero->id, 1);
    }
    const auto [roleExp, heroExp] = stats->getGainExp_Pws();
    find<eng::Text>("Label_50_1")->setString(fmt::format("{}", roleExp));
    find<eng::Text>("Label_50_2")->setString(fmt::format("{}", heroExp));
}

void JJCPvpResultLayer::initFollowInfo() {
    const std::vector<PWS_RecommendInfo> players = PvpBattleStatistics::getInstance()->getInfo_PwsRecommend();
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        FollowCard& card = _cards[i];
        // Two players leave the third card hidden; players beyond the last card are not shown.
        if (i >= players.size()) {
            card.card->setVisible(false);
            continue;
        }
        card.head->loadTexture(checked(players[i].headIcon));
        card.head->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(players[i].roleId)));
        card.mark->setVisible(false);
        card.name->setString(players[i].name);
        card.card->setVisible(true);
    }
}

void JJCPvpResultLayer::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void JJCPvpResultLayer::onTouchEnded(eng::Widget* widget) {
    if (widget == _sure) {
        btnSure();
        return;
    }
    if (widget == _follow) {
        btnFollow();
        return;
    }
    // The card and its select box both flip the same mark. A flip while follows are under way
    // leaves _toFollow as it is and counts at the next press.
    for (FollowCard& card : _cards)
        if (widget == card.card || widget == card.select) card.mark->setVisible(!card.mark->isVisible());
}

void JJCPvpResultLayer::btnSure() {
    JJCScene::show(JJCScene::RankedRooms);
}

void JJCPvpResultLayer::btnFollow() {
    if (_following >= 0) return; // the follows under way go on
    _toFollow.clear();
    // Cards already followed are left out, so another press asks only for those that failed, timed
    // out or were marked since. With cards 0 and 2 marked and 1 not, the queue is 0, 2.
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        const FollowCard& card = _cards[i];
        if (card.card->isVisible() && card.mark->isVisible() && !card.followed->isVisible())
            _toFollow.push_back(static_cast<int>(i));
    }
    followNext();
}

// The next request goes out in the next frame, so that the answer just heard cannot end its wait too.
void JJCPvpResultLayer::askNextLater() {
    scheduleOnce([this](float) { followNext(); }, 0, kNextKey);
}

// One request at a time: each answer belongs to the card that asked.
void JJCPvpResultLayer::followNext() {
    // -1 with an empty queue is the idle state that btnFollow() tests for. Between an answer and
    // the next frame the old index stays, so a press is still turned away.
    _following = -1;
    if (_toFollow.empty()) return;
    const int index = _toFollow.front();
    _toFollow.erase(_toFollow.begin());
    _following = index;
    FriendsDataInteract::getInstance()->sendAdd_PWS(roleIdOf(_cards[index]));
    // Success alone shows the followed sign; failure and timeout move on as well, so one
    // unanswered request does not hold up the rest of the queue.
    WaitingFor::show({.owner = this,
                      .success = DataChange::RankedRoomFriendAdded,
                      .onSuccess =
                          [this, index] {
                              _cards[index].followed->setVisible(true);
                              askNextLater();
                          },
                      .onFailure = [this] { askNextLater(); },
                      .onTimeout = [this] { askNextLater(); },
                      .seconds = kFollowSeconds,
                      // On the window: the finished battle's scene no longer runs its actions.
                      .parent = this});
}
