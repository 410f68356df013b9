/*
 * Drives the ranked rooms' lobby, the creation window and the result layer on a headless client.
 * Tests put server messages in through the captured network and press buttons or call window
 * methods, then step the runtime where a window needs frames to catch up. They check what the
 * windows show and which requests went out. The room list and the battle statistics are
 * singletons, so SetUp empties the rooms and the recommended players before each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/net/PWSBattleInteract.h"
#include "battle/net/PWSHomeManager.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "features/pvp/ranked/Clip_PWS.h"
#include "features/pvp/ranked/JJCPaiWeiCreate.h"
#include "features/pvp/ranked/JJCPaiWeiHome.h"
#include "features/pvp/ranked/JJCPvpResultLayer.h"
#include "support/ClientFixture.h"
#include "support/NetCapture.h"

namespace {

using Msg = QualiyingBattleMsg;
using cscommon::MessageType;

// The ranked rooms' windows on the headless client, fed by the room handler as the server would.
class RankedRoomWindows : public ClientFixture {
protected:
    RankedRoomWindows() : ClientFixture("rooms") {}
    void SetUp() override {
        ClientFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // test would go on with a half-built client.
        if (HasFatalFailure()) return;
        PWSHomeManager::getInstance()->clearAllHomeInfo();
        PvpBattleStatistics::getInstance()->clearInfo_PwsRecommend();
    }

    static Msg::QualiyingCellCfgMsg room(int uid, int fighters = 1, int watchers = 0) {
        Msg::QualiyingCellCfgMsg cell;
        cell.set_celluid(uid);
        cell.set_celllevel(Msg::q_Nomal);
        cell.set_curfightnum(fighters);
        cell.set_curwatchnum(watchers);
        cell.set_isfight(true);
        return cell;
    }
    // Delivers the whole list in one message, with the rooms in the order given; the cards later
    // follow that order.
    void listRooms(std::initializer_list<int> uids) {
        Msg all;
        all.set_type(Msg::GET_ALL_CELLCFGINFO);
        for (int uid : uids)
            *all.add_allcellcfginfo() = room(uid);
        net.deliver(MessageType::QualiyingBattle, all);
    }
    // Reports one event in one room. The message carries the room's uid and the kind of change but
    // no new counts, so the receiver has to work those out itself.
    void change(int uid, Msg::CellInfoChangedType type) {
        Msg msg;
        msg.set_type(Msg::CELLCFGINFO_CHANGED);
        msg.set_celluid(uid);
        msg.set_cellchangedtype(type);
        net.deliver(MessageType::QualiyingBattle, msg);
    }
    // The fixture keeps the owning pointer and hands out a plain one, valid as long as the lobby
    // member holds the window. The two frames let the cards be built before a test looks at them.
    JJCPaiWeiHome* openLobby() {
        lobby = JJCPaiWeiHome::create();
        if (!lobby) return nullptr;
        lobby->open();
        runtime->step(2);
        return lobby.get();
    }
    // Gives the player a hero and returns a plain pointer to it. The pointer is taken before the
    // move, since afterwards the unique_ptr is empty and the manager is the owner. Uids count up
    // from 500, so heroes made in one test never share one.
    WuJiangInfo* own(const char* id, int level, int star) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = nextUid++;
        hero->id = id;
        hero->level = level;
        hero->star = star;
        hero->isOwned = true;
        WuJiangInfo* raw = hero.get();
        wuJiangManager().addWuJiang(std::move(hero));
        return raw;
    }
    // Decodes the captured frames of one type in the order they were sent, so back() is the newest
    // request. Tests clear net.sent first when they want to count only what follows.
    template <class M> std::vector<M> sentOf(MessageType type) const {
        std::vector<M> out;
        for (const auto& f : net.sent)
            if (f.type == type) out.push_back(f.as<M>());
        return out;
    }

    // A missing node is recorded with its name but does not stop the test, because gtest's fatal
    // assertions cannot be used in a function that returns a value. Null is then returned, and
    // callers use the result unchecked.
    static eng::Node* nodeIn(WndBase* wnd, const std::string& name) {
        eng::Node* node = wnd->getRoot() ? wnd->getRoot()->findDescendant(name) : nullptr;
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    NetCapture net;
    eng::Ptr<JJCPaiWeiHome> lobby;
    int nextUid = 500;
};

TEST_F(RankedRoomWindows, CardsFillTwoColumnsAndADeletionMovesTheCardsThatFollowItWhateverTheirUids) {
    listRooms({30, 10, 20}); // uids out of order: the list's order is the order they came in
    ASSERT_NE(openLobby(), nullptr);
    Clip_PWS* list = lobby->list();
    ASSERT_EQ(list->items().size(), 3u);
    const auto at = [&](int uid) { return list->getItemByuId(uid)->getPosition(); };
    const auto decorated = [&](int uid) {
        return list->getItemByuId(uid)->getChildByTag(Clip_PWS::kDecorationTag)->isVisible();
    };
    // The three places are kept as values, so they can still be compared once cards have moved or
    // gone: left and right of the first row, then left of the second.
    const eng::Vec2 first = at(30), second = at(10), third = at(20);
    EXPECT_FLOAT_EQ(first.y, second.y);
    EXPECT_GT(second.x, first.x);
    EXPECT_FLOAT_EQ(third.x, first.x); // the left column of the second row
    EXPECT_LT(third.y, first.y);
    EXPECT_TRUE(decorated(30));
    EXPECT_FALSE(decorated(10));
    EXPECT_TRUE(decorated(20));
    // Three cards in two columns make two rows: two card heights and the one gap between them.
    EXPECT_FLOAT_EQ(list->contentHeight(), 2 * JJCPaiWeiHome::kCardH + JJCPaiWeiHome::kSpacingUD);
    // Shorter than the view: a drag does not move it.
    const float top = list->slide()->getPositionY();
    list->dragBy(200);
    EXPECT_FLOAT_EQ(list->slide()->getPositionY(), top);

    // The middle card goes: only the card after it moves up, the first stays where it was.
    change(10, Msg::c_DelCell);
    runtime->step(2);
    ASSERT_EQ(list->items().size(), 2u);
    EXPECT_EQ(list->getItemByuId(10), nullptr);
    EXPECT_EQ(at(30), first);
    EXPECT_EQ(at(20), second);
    // The decoration belongs to the column, not to the card: room 20 showed it as third card on
    // the left, and loses it as second card on the right.
    EXPECT_FALSE(decorated(20));
    // A new room takes the place after the last.
    Msg created;
    created.set_type(Msg::CELLCFGINFO_CHANGED);
    created.set_cellchangedtype(Msg::c_Create);
    for (int uid : {30, 20, 40})
        *created.add_allcellcfginfo() = room(uid);
    // Rooms 30 and 20 already have cards and are listed again; only 40 is new, so three cards and
    // not five must result.
    net.deliver(MessageType::QualiyingBattle, created);
    runtime->step(2);
    ASSERT_EQ(list->items().size(), 3u);
    EXPECT_EQ(at(40), third);

    // Everything goes: the empty list stays pinned to the top.
    for (int uid : {30, 20, 40})
        change(uid, Msg::c_DelCell);
    runtime->step(2);
    EXPECT_TRUE(list->items().empty());
    EXPECT_FLOAT_EQ(list->slide()->getPositionY(), top);
    EXPECT_TRUE(lobby->cards().empty());
}

TEST_F(RankedRoomWindows, OneKindOfChangeAFrameAdditionsFirstAndAFullRoomShowsSixFigures) {
    listRooms({1});
    ASSERT_NE(openLobby(), nullptr);
    Msg created;
    created.set_type(Msg::CELLCFGINFO_CHANGED);
    created.set_cellchangedtype(Msg::c_Create);
    *created.add_allcellcfginfo() = room(1);
    *created.add_allcellcfginfo() = room(2, 5);
    net.deliver(MessageType::QualiyingBattle, created);
    // Delivered before any frame has run, so the addition and the change of room 2 wait together.
    // The first frame builds the card with 5 fighters, the second raises it to 6.
    change(2, Msg::c_NewFightRole);
    runtime->step(1);
    ASSERT_EQ(lobby->cards().size(), 2u);
    const PWS_HOME_UI& full = lobby->cards()[1];
    EXPECT_EQ(full.fighters->getString(), "5/6"); // the change waits for the next frame
    runtime->step(1);
    EXPECT_EQ(full.fighters->getString(), "6/6");
    EXPECT_EQ(full.joinLabel->getTextureName(), "man.png");
    int shown = 0;
    for (const eng::ImageView* figure : full.figures)
        shown += figure->isVisible();
    EXPECT_EQ(shown, 6);
    change(2, Msg::c_ExitFight);
    change(2, Msg::c_ExitFight);
    // Two exits are of one kind, so a single frame takes both: 6 - 2 = 4.
    runtime->step(1);
    shown = 0;
    for (const eng::ImageView* figure : full.figures)
        shown += figure->isVisible();
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(full.joinLabel->getTextureName(), "pwscz.png");
    // A change for a room without a card changes no card.
    change(99, Msg::c_NewWatchFight);
    runtime->step(1);
    EXPECT_EQ(lobby->cards()[0].watchers->getString(), "0/6");
}

TEST_F(RankedRoomWindows, JoiningAsksForAHeroOfTheRoomsKindThenForTheRoomsBattle) {
    listRooms({7});
    own("guanYu", 12, 2);
    own("zhangFei", 35, 2); // elite only
    userInfo().tieXueLing = 2;
    ASSERT_NE(openLobby(), nullptr);
    lobby->btnSelectHero(7, false);
    ASSERT_NE(lobby->picker(), nullptr);
    // Of the two heroes owned, only the one of level 12 is offered for this normal room.
    EXPECT_EQ(lobby->picker()->shownHeroes().size(), 1u);
    const int uid = lobby->picker()->shownHeroes().begin()->second.uid;
    lobby->onHeroEnsured(uid, 7);
    EXPECT_EQ(lobby->picker(), nullptr);
    // The choice is kept in two forms: the hero's id in the user settings, under the key for
    // normal rooms, and its uid in the battle statistics.
    EXPECT_EQ(MyUserDefault::getInstance()->getStringForKey(JJCPaiWeiCreate::kNormalHeroKey), "guanYu");
    EXPECT_EQ(PvpBattleStatistics::getInstance()->getCurHeroUid_PWS(), uid);
    const auto asked = sentOf<Msg>(MessageType::QualiyingBattle);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().type(), Msg::GET_CELL_FIGHT_INFO);
    EXPECT_EQ(asked.back().celluid(), 7);
}

TEST_F(RankedRoomWindows, CreationShowsTheKindsStoredHeroItsStarsAndTheTokenClock) {
    // Whole days are dropped: 90061 seconds are one day (86400) and 3661 seconds, shown as
    // 01:01:01. Negative times show as zero.
    struct Case {
        int seconds;
        const char* shown;
    } clocks[] = {{90061, "01:01:01"}, {0, "00:00:00"}, {59, "00:00:59"}, {-5, "00:00:00"}};
    for (const Case& c : clocks)
        EXPECT_EQ(JJCPaiWeiCreate::clockText(c.seconds), c.shown) << c.seconds;

    WuJiangInfo* normal = own("guanYu", 12, 3);
    MyUserDefault::getInstance()->setBoolForkey(PWSBattleInteract::kEliteSetting, false);
    MyUserDefault::getInstance()->setStringForKey(JJCPaiWeiCreate::kNormalHeroKey, "guanYu");
    // An id that matches no owned hero, used below when the window turns to elite.
    MyUserDefault::getInstance()->setStringForKey(JJCPaiWeiCreate::kEliteHeroKey, "nobodyOwnsThis");
    userInfo().txlRefreshTime = 2;
    eng::Ptr<JJCPaiWeiCreate> wnd = JJCPaiWeiCreate::create(JJCPaiWeiCreate::kCreateRoom, -1);
    ASSERT_NE(wnd, nullptr);
    wnd->open();
    runtime->step(1);
    EXPECT_EQ(wnd->chosenHero(), normal->uid);
    // Counts the stars that are both visible and carry the lit picture; the hero has 3 of 5.
    int lit = 0;
    for (int i = 1; i <= 5; ++i)
        lit += nodeIn(wnd.get(), "Image_31_" + std::to_string(i))->isVisible() &&
               static_cast<eng::ImageView*>(nodeIn(wnd.get(), "Image_31_" + std::to_string(i)))
                       ->getTextureName() == "mjSXX.png";
    EXPECT_EQ(lit, 3);
    EXPECT_TRUE(nodeIn(wnd.get(), "Image_142_1")->isVisible());
    EXPECT_FALSE(nodeIn(wnd.get(), "Image_141_1")->isVisible());
    // The countdown stops at nothing left.
    runtime->step(40 * 4);
    EXPECT_EQ(wnd->countdown(), 0);
    EXPECT_EQ(static_cast<eng::Text*>(nodeIn(wnd.get(), "Label_5"))->getString(), "00:00:00");

    // Elite: its stored hero is nobody's, so the silhouette, and confirming only shows the hint.
    tapNode(nodeIn(wnd.get(), "Image_141"));
    EXPECT_TRUE(nodeIn(wnd.get(), "Image_141_1")->isVisible());
    EXPECT_FALSE(nodeIn(wnd.get(), "Image_142_1")->isVisible());
    EXPECT_EQ(wnd->chosenHero(), JJCPaiWeiCreate::kNoHero);
    EXPECT_EQ(static_cast<eng::ImageView*>(nodeIn(wnd.get(), "Image_31"))->getTextureName(),
              JJCPaiWeiCreate::kSilhouette);
    // Drops the earlier requests, so that the empty check below speaks of this press alone, and
    // the later count of one covers both presses.
    net.sent.clear();
    tapNode(nodeIn(wnd.get(), "Button_5"));
    EXPECT_TRUE(nodeIn(wnd.get(), "Image_8")->isVisible());
    EXPECT_TRUE(sentOf<Msg>(MessageType::QualiyingBattle).empty());
    // Back to normal: its hero comes back, and confirming asks for the room.
    tapNode(nodeIn(wnd.get(), "Image_142"));
    EXPECT_EQ(wnd->chosenHero(), normal->uid);
    tapNode(nodeIn(wnd.get(), "Button_5"));
    const auto sent = sentOf<Msg>(MessageType::QualiyingBattle);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type(), Msg::CREATE_QUALIYINGCELL);
    EXPECT_EQ(sent[0].fightherouid(), normal->uid);
    EXPECT_EQ(sent[0].celllevel(), Msg::q_Nomal);
    EXPECT_TRUE(PvpBattleStatistics::getInstance()->roomCreator);
}

TEST_F(RankedRoomWindows, FollowingAsksForOneCardAtATimeAndARefusalLeavesItToTryAgain) {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    // Two recommended players for three cards, so the third card stays hidden.
    stats->addInfo_PwsRecommend({"", "Cao Ren", 41});
    stats->addInfo_PwsRecommend({"", "Xu Huang", 42});
    stats->setRoleScore_PWS(userInfo().id, 3, 44);
    stats->setGainExp_Pws({15, 30});
    eng::Ptr<JJCPvpResultLayer> result = JJCPvpResultLayer::create();
    ASSERT_NE(result, nullptr);
    result->open();
    runtime->step(20); // past its pop-in
    const auto& cards = result->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0].card->isVisible());
    EXPECT_TRUE(cards[1].card->isVisible());
    EXPECT_FALSE(cards[2].card->isVisible());
    EXPECT_EQ(static_cast<eng::Text*>(nodeIn(result.get(), "Text_7"))->getString(), "44");
    EXPECT_EQ(static_cast<eng::Text*>(nodeIn(result.get(), "Text_1_0"))->getString(), "Foes felled: 3");
    EXPECT_EQ(static_cast<eng::Text*>(nodeIn(result.get(), "Label_50_2"))->getString(), "30");

    // The second is unselected: only the first is asked for.
    tapNode(cards[1].select);
    EXPECT_FALSE(cards[1].mark->isVisible());
    result->btnFollow();
    auto follows = sentOf<FriendMsg>(MessageType::Friend);
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0].friendid(), 41);
    FriendMsg yes;
    yes.set_type(FriendMsg::QUA_ADD_RECOMMEND);
    // The answer names no friend, so it can only be matched to the request still open. This is why
    // the layer asks for one card at a time.
    net.deliver(MessageType::Friend, yes);
    runtime->step(2);
    EXPECT_TRUE(cards[0].followed->isVisible());
    EXPECT_FALSE(cards[1].followed->isVisible());
    // Still one request: the answer did not set off another for the unselected second card.
    EXPECT_EQ(sentOf<FriendMsg>(MessageType::Friend).size(), 1u);

    // Chosen again, both go in one press, one at a time; the followed one is not asked again.
    tapNode(cards[1].select);
    EXPECT_TRUE(cards[1].mark->isVisible());
    net.sent.clear();
    result->btnFollow();
    follows = sentOf<FriendMsg>(MessageType::Friend);
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0].friendid(), 42);
    // Refused: its card stays unfollowed, ready for another try.
    ErrorMsg refused;
    refused.set_type(ErrorMsg::conditionErr);
    refused.set_msg("no");
    // The refusal names no friend either; it ends the open request without marking the card.
    net.deliver(MessageType::Error, refused);
    runtime->step(2);
    EXPECT_FALSE(cards[1].followed->isVisible());
    // -1 means that no request is open, so the next press can ask for 42 again without the card
    // being selected anew.
    EXPECT_EQ(result->following(), -1);
    net.sent.clear();
    result->btnFollow();
    ASSERT_EQ(sentOf<FriendMsg>(MessageType::Friend).size(), 1u);
    EXPECT_EQ(sentOf<FriendMsg>(MessageType::Friend)[0].friendid(), 42);
}

} // namespace
