/*
 * Sends friend and duel requests as FriendMsg messages and applies the server's messages to
 * FriendsDataMgr. The senders change no local state; handle does that when a message arrives, and
 * updates the store before posting the DataChange that listeners react to. A duel team builds up
 * over successive team updates, which also decide when the invitation and the waiting room open.
 * endTeam resets that progress once the duel begins, is refused or is dissolved.
 */
#include "features/social/friends/FriendsDataInteract.h"

#include "battle/stats/BackFromBattle.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/social/friends/wnd/FriendsPkResponseWnd.h"
#include "features/social/friends/wnd/FriendsPkWaitWnd.h"

namespace {

bool sendFriend(const FriendMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Friend, msg);
}

FriendMsg ofType(FriendMsg::Type type) {
    FriendMsg msg;
    msg.set_type(type);
    return msg;
}

bool sendWithId(FriendMsg::Type type, int roleId) {
    auto msg = ofType(type);
    msg.set_friendid(roleId);
    return sendFriend(msg);
}

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

} // namespace

FriendsDataInteract::FriendsDataInteract() : MessageHandler(cscommon::MessageType::Friend, Consume::No) {}

FriendsDataInteract* FriendsDataInteract::create() {
    return Singleton<FriendsDataInteract>::adopt(std::make_unique<FriendsDataInteract>());
}

FriendsDataInteract* FriendsDataInteract::getInstance() {
    return Singleton<FriendsDataInteract>::getInstance();
}

void FriendsDataInteract::destroy() {
    Singleton<FriendsDataInteract>::destroy();
}

bool FriendsDataInteract::sendGetList() {
    return sendFriend(ofType(FriendMsg::list));
}
bool FriendsDataInteract::sendCheckTargetInfo(int roleId) {
    return sendWithId(FriendMsg::fInfo, roleId);
}
bool FriendsDataInteract::sendAdd(int roleId) {
    return sendWithId(FriendMsg::add, roleId);
}
bool FriendsDataInteract::sendAdd_PWS(int roleId) {
    return sendWithId(FriendMsg::QUA_ADD_RECOMMEND, roleId);
}
bool FriendsDataInteract::sendAgree(int roleId) {
    return sendWithId(FriendMsg::agree, roleId);
}
bool FriendsDataInteract::sendRefuse(int roleId) {
    return sendWithId(FriendMsg::refuse, roleId);
}
bool FriendsDataInteract::sendAgreePk(int leaderId) {
    return sendWithId(FriendMsg::agreeFight, leaderId);
}
bool FriendsDataInteract::sendRefusePk(int leaderId) {
    return sendWithId(FriendMsg::fightRefuseJoin, leaderId);
}
// Uses the same message type as sendRefusePk but sets no friend id, so only the id tells the two
// apart on the wire.
bool FriendsDataInteract::sendLeave() {
    return sendFriend(ofType(FriendMsg::fightRefuseJoin));
}
bool FriendsDataInteract::sendReadyPk() {
    return sendFriend(ofType(FriendMsg::fightReady));
}
bool FriendsDataInteract::sendCancelReadyPk() {
    return sendFriend(ofType(FriendMsg::fightCancelReady));
}
bool FriendsDataInteract::sendBeginPk() {
    return sendFriend(ofType(FriendMsg::fightBegin));
}
// Sending this does not end the team locally; endTeam runs when a message of this same type
// arrives in handle.
bool FriendsDataInteract::sendCancelPk() {
    return sendFriend(ofType(FriendMsg::fightDissolveNotice));
}

bool FriendsDataInteract::sendDel(const std::set<int>& roleIds) {
    auto msg = ofType(FriendMsg::delect);
    if (!roleIds.empty()) {
        msg.set_friendid(*roleIds.rbegin());
    }
    return sendFriend(msg);
}

// The set yields each id once, in ascending order, and each becomes a fightlist entry carrying
// only its id. An empty set is still sent, with no entries.
bool FriendsDataInteract::sendAskPk(const std::set<int>& roleIds, bool practice) {
    auto msg = ofType(FriendMsg::sponsorFight);
    for (int id : roleIds) {
        msg.add_fightlist()->set_id(id);
    }
    msg.set_pktype(practice ? FriendMsg::practice : FriendMsg::pk);
    return sendFriend(msg);
}

FriendPkWaitState FriendsDataInteract::convertWaitState(int wireState) {
    switch (wireState) {
    case FriendMsg::createState:
        return FriendPkWaitState::Creator;
    case FriendMsg::leave:
        return FriendPkWaitState::Left;
    case FriendMsg::ready:
        return FriendPkWaitState::Ready;
    default:
        // Any state not listed above counts as Joined, the one state that lets onTeamUpdate open
        // the waiting room.
        return FriendPkWaitState::Joined;
    }
}

// Both flags must drop back to false, or the next invitation would open no window. The duel kind
// and the team leader are not reset here and stay until a later team update replaces them.
void FriendsDataInteract::endTeam() {
    auto* store = FriendsDataMgr::getInstance();
    store->cleanRoleInWaitList();
    store->invitationShown = false;
    store->waitingRoomShown = false;
}

void FriendsDataInteract::onTeamUpdate(const FriendMsg& msg) {
    auto* store = FriendsDataMgr::getInstance();
    // A message with any other kind leaves the earlier duelKind in place, and fightBegin reads it
    // later. The cast needs FriendPkType to share the wire numbers.
    if (msg.pktype() == FriendMsg::practice || msg.pktype() == FriendMsg::pk) {
        store->duelKind = static_cast<FriendPkType>(msg.pktype());
    }
    for (const auto& entry : msg.fightlist()) {
        // The values are matched by position, so their order has to follow the fields of
        // FriendPkWaitInfo.
        FriendPkWaitInfo member{entry.id(),        entry.level(),     entry.herostar(),
                                entry.herolevel(), entry.teamindex(), convertWaitState(entry.waitestate()),
                                entry.name(),      entry.headicon(),  entry.heroid()};
        // Indexing creates an empty slot for a new id. A known member is overwritten in place, so
        // its object keeps its address, and a member absent from this message keeps the entry it
        // had.
        auto& slot = store->waitList[entry.id()];
        if (slot) {
            *slot = member;
        } else {
            slot = std::make_unique<FriendPkWaitInfo>(member);
        }
        // The leader is the member whose team index is their own role id: id 7 with index 7 leads,
        // while id 9 with index 7 belongs to that team. The leader is stored as a copy, refreshed
        // only when such an entry arrives.
        if (entry.teamindex() == entry.id()) {
            store->teamLeader = member;
        }
    }
    const int self = userInfo().id;
    // The leader gets no window from here. For anyone else the first update opens the invitation,
    // even if their state is already Joined, because the waiting room requires invitationShown. A
    // later update with their state Joined opens the waiting room, and after that no further
    // update opens either window until endTeam.
    if (store->teamLeader.roleId != self) {
        // Looks the player up with find, since indexing would add an empty slot when the player is
        // not in the list.
        auto own = store->waitList.find(self);
        const bool joined = own != store->waitList.end() && own->second->state == FriendPkWaitState::Joined;
        if (store->invitationShown && !store->waitingRoomShown && joined) {
            FriendsPkWaitWnd::openInRunningScene();
            store->waitingRoomShown = true;
        } else if (!store->invitationShown) {
            FriendsPkResponseWnd::openInRunningScene();
            store->invitationShown = true;
        }
    }
    post(DataChange::FriendDuelTeamUpdated);
}

void FriendsDataInteract::handle(const FriendMsg& msg) {
    auto* store = FriendsDataMgr::getInstance();
    auto addAll = [&] {
        for (const auto& role : msg.flist()) {
            store->addFriend(role.friendid(), role.level(), role.viplevel(),
                             static_cast<cscommon::UserState>(role.state()), role.name(), role.headicon(),
                             role.ftype() == FriendMsg::already, role.lastlogintime(), role.requesttime());
        }
    };
    switch (msg.type()) {
    case FriendMsg::list:
        // A full list runs the cleanup before adding its entries, whereas the add case below adds
        // to what is already stored.
        store->cleanupFriendsList();
        addAll();
        store->correctFriendsSize();
        post(DataChange::FriendListReceived);
        break;
    case FriendMsg::agree:
        post(DataChange::FriendAgreed);
        break;
    case FriendMsg::delect:
        post(DataChange::FriendDeleted);
        break;
    case FriendMsg::refuse:
        post(DataChange::FriendRefused);
        break;
    case FriendMsg::add:
        addAll();
        post(DataChange::FriendAdded);
        break;
    case FriendMsg::agreeFight:
        // Marks the room as shown without opening it, so later team updates will not open it
        // either. The notification is the same one an accepted friend request posts.
        store->waitingRoomShown = true;
        post(DataChange::FriendAgreed);
        break;
    case FriendMsg::fInfo:
        // Only the first entry is used. An empty answer keeps the previous search result and posts
        // nothing, so listeners hear nothing of it.
        if (msg.flist_size() > 0) {
            const auto& role = msg.flist(0);
            store->searchResult = FriendRoleInfo{role.friendid(),
                                                 role.level(),
                                                 role.viplevel(),
                                                 0,
                                                 0,
                                                 static_cast<cscommon::UserState>(role.state()),
                                                 role.name(),
                                                 role.headicon()};
            post(DataChange::FriendSearchAnswered);
        }
        break;
    case FriendMsg::fightTeamUpdate:
        onTeamUpdate(msg);
        break;
    case FriendMsg::fightRefuseJoin:
        // The message's ids are not read, so a refusal by any member ends the team on this client.
        endTeam();
        post(DataChange::FriendRefused);
        break;
    case FriendMsg::fightReady:
        post(DataChange::FriendDuelReady);
        break;
    case FriendMsg::fightCancelReady:
        post(DataChange::FriendDuelReadyCancelled);
        break;
    case FriendMsg::fightBegin: {
        // The kind comes from the earlier team updates, not from this message: practice gives
        // battle mode 1, anything else 0. Both battle values are set before the post, so a
        // listener that starts the battle finds them ready.
        const bool practice = store->duelKind == FriendPkType::Practice;
        endTeam();
        BackFromBattle::getInstance()->value = BackFromBattle::kFriendDuel;
        PvpBattleStatistics::getInstance()->battleMode = practice ? 1 : 0;
        post(DataChange::FriendDuelBegan);
        break;
    }
    case FriendMsg::fightDissolveNotice:
        endTeam();
        post(DataChange::FriendDuelDissolved);
        break;
    case FriendMsg::QUA_ADD_RECOMMEND:
        post(DataChange::RankedRoomFriendAdded);
        break;
    default:
        break;
    }
}
