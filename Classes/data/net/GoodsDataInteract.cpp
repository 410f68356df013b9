/*
 * Loads the player's goods and keeps them current: each goods message changes either the backpack
 * or the equipment worn by heroes, chosen by the range of its uid, and a notification tells the
 * windows. A load comes in one of two forms, as single ADD messages between BEGIN and END checked
 * against an announced total, or as pages where each one accepted leads to the request for the
 * next. Both forms end in onHandleGetInfoSucc() or onHandleGetInfoFail(), and success also
 * finishes the login of a user who is still offline. The load flags are shared by the sending and
 * receiving sides, so a new load has to start with sendGetPackInfo(), which resets the marks an
 * earlier one left.
 */
#include "data/net/GoodsDataInteract.h"

#include "core/DataChangeNotification.h"
#include "cscommon/Log.h"
#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"

using cscommon::MessageType;

namespace {
constexpr int ResyncReconnect = 2; // the reconnect kind that re-syncs heroes and goods
constexpr int SavedStateInPvp = 8; // the game state saved when the connection dropped in a PvP battle
constexpr int TutorialEndsAfterLevel = 20;

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}
// A hook that is not set counts as a tutorial still running, so the guide calls below stay active.
bool tutorialOver() {
    return dataHooks().tutorialOver && dataHooks().tutorialOver();
}
} // namespace

GoodsDataInteract::GoodsDataInteract()
    : MessageHandler<GoodsMsg>(MessageType::Goods), MessageHandler<EquipCreateMsg>(MessageType::EquipCreate),
      MessageHandler<SellGoodsMsg>(MessageType::SellGoods), MessageHandler<ErrorMsg>(
                                                                MessageType::Error,
                                                                MessageHandler<ErrorMsg>::Consume::No) {}

// The singleton takes ownership before init() is checked, so a failed check has to destroy the
// instance again. Callers then get null and must test for it.
GoodsDataInteract* GoodsDataInteract::create() {
    GoodsDataInteract* handler = adopt(std::make_unique<GoodsDataInteract>());
    if (!handler->init()) {
        destroy();
        return nullptr;
    }
    return handler;
}

int GoodsDataInteract::messageTypeOf(const GoodsMsg& msg) {
    return msg.type();
}

// The user state is part of the test so that the first load at login, when the user is still
// offline, is not taken for a re-sync.
bool GoodsDataInteract::isResync() const {
    return userInfo().getUserState() > cscommon::UserStateOffline && dataHooks().reconnectType &&
           dataHooks().reconnectType() == ResyncReconnect;
}

// A re-sync loads the whole backpack again; a known uid adds its count, so the old items go first, once a
// load.
void GoodsDataInteract::emptyForResync() {
    // Both the request and the BEGIN answer come through here. The mark turns the second call into
    // a no-op, so goods stored between the two are not wiped, while a paged load is covered by the
    // call at the request.
    if (_resyncEmptied || !isResync()) return;
    backPack().cleanup();
    _resyncEmptied = true;
}

// ---- requests ----

void GoodsDataInteract::sendGetPackInfo() {
    // While this mark is set onPage() drops each page, so a load that follows a failed one could
    // not progress without the reset.
    _isAborted = false;
    _isLoading = true;
    // Must come before emptyForResync(): a mark left by an interrupted load would keep the old
    // items, and a stack of 5 sent again as 5 would then count 10.
    _resyncEmptied = false;
    emptyForResync();
    GoodsMsg msg;
    msg.set_type(GoodsMsg::BEGIN);
    // Pages are numbered from 1, and onPage() asks for the later ones.
    msg.set_index(1);
    NetworkMgr::getInstance()->send(MessageType::Goods, msg);
}

void GoodsDataInteract::sendDeleteItem(int uid) {
    GoodsMsg msg;
    msg.set_type(GoodsMsg::DEL);
    msg.set_uid(uid);
    NetworkMgr::getInstance()->send(MessageType::Goods, msg);
}

void GoodsDataInteract::sendUseItem(int uid, int num) {
    GoodsMsg msg;
    msg.set_type(GoodsMsg::USE);
    msg.set_uid(uid);
    msg.set_num(num);
    NetworkMgr::getInstance()->send(MessageType::Goods, msg);
}

void GoodsDataInteract::sendUseItemWithHero(int uid, int num, int heroUid) {
    GoodsMsg msg;
    msg.set_type(GoodsMsg::USE);
    msg.set_uid(uid);
    msg.set_num(num);
    msg.set_herouid(heroUid);
    NetworkMgr::getInstance()->send(MessageType::Goods, msg);
}

// A skillBookOp that is no value of the enum leaves its field unset, and the rest of the request
// still goes out.
void GoodsDataInteract::sendEquipItem(int uid, int heroUid, int skillBookOp) {
    GoodsMsg msg;
    msg.set_type(GoodsMsg::EQUIP);
    msg.set_uid(uid);
    msg.set_herouid(heroUid);
    // A skill book covers the hero's skill (COVER) or raises its level (LEVELUP).
    if (GoodsMsg_SKBookOpType_IsValid(skillBookOp))
        msg.set_skillbookop(static_cast<GoodsMsg_SKBookOpType>(skillBookOp));
    NetworkMgr::getInstance()->send(MessageType::Goods, msg);
}

void GoodsDataInteract::sendSoulUse(const std::string& soulId) {
    GoodsMsg msg;
    msg.set_type(GoodsMsg::SoulStone);
    msg.set_soulid(soulId);
    NetworkMgr::getInstance()->send(MessageType::Goods, msg);
}

// Both sets travel in one message, each uid with the lock state it should get. The locks are
// written before the unlocks.
void GoodsDataInteract::sendLockGoods(const std::set<int>& lock, const std::set<int>& unlock) {
    GoodsMsg msg;
    msg.set_type(GoodsMsg::OP_LOCK);
    for (int uid : lock) {
        auto* entry = msg.add_goodslock();
        entry->set_uid(uid);
        entry->set_lockstate(true);
    }
    for (int uid : unlock) {
        auto* entry = msg.add_goodslock();
        entry->set_uid(uid);
        entry->set_lockstate(false);
    }
    NetworkMgr::getInstance()->send(MessageType::Goods, msg);
}

void GoodsDataInteract::sendSynthesisItem(const std::string& goodsId, int num, int heroUid) {
    EquipCreateMsg msg;
    msg.set_id(goodsId);
    msg.set_num(num);
    // NoHeroUid leaves the field unset, so -1 is not sent as if it were a hero's uid.
    if (heroUid != NoHeroUid) msg.set_herouid(heroUid);
    NetworkMgr::getInstance()->send(MessageType::EquipCreate, msg);
}

void GoodsDataInteract::sendSaleGoods(int uid, int) {
    SellGoodsMsg msg;
    msg.set_type(SellGoodsMsg::SELL);
    msg.add_goodsuid(uid);
    NetworkMgr::getInstance()->send(MessageType::SellGoods, msg);
}

// Writes one entry for each grade, all with the same goods type. The set rules out listing a grade
// twice.
void GoodsDataInteract::sendSaleGoodsByPinJie(const std::set<int>& grades, int goodsType) {
    SellGoodsMsg msg;
    msg.set_type(SellGoodsMsg::SELL_PINJIE);
    for (int grade : grades) {
        auto* info = msg.add_sellinfo();
        info->set_quality(grade);
        info->set_goodstype(goodsType);
    }
    NetworkMgr::getInstance()->send(MessageType::SellGoods, msg);
}

// ---- receiving ----

void GoodsDataInteract::handle(const SellGoodsMsg& msg) {
    onHandleSaleMsg(msg.type(), msg);
}

// The content of the error is not read, so listeners learn only that some error arrived.
void GoodsDataInteract::handle(const ErrorMsg&) {
    post(DataChange::GoodsRequestFailed);
}

// Returns true for the messages that belong to a load or change the stored goods, and false for
// the answers that are only announced and for unknown types. handle() ignores the result.
bool GoodsDataInteract::onHandlePackInfo(int type, const GoodsMsg& m) {
    cscommon::logf("paris goods OK uid = {}", m.uid());
    switch (type) {
    case GoodsMsg::BEGIN:
        _isLoading = true;
        _isEnded = false;
        _isCounting = true;
        _addCount = 0;
        // BEGIN announces how many ADD messages will follow, and END compares this number with
        // those counted.
        _expectedCount = m.param();
        emptyForResync();
        cscommon::logLine("msg---goods----begin");
        return true;
    case GoodsMsg::END:
        // An END with no load open is dropped, since comparing the old counters again would report
        // the same load twice.
        if (!_isLoading) return true;
        _isEnded = true;
        _isLoading = false;
        _isCounting = false;
        cscommon::logLine("msg---goods----end");
        // With 3 announced and only 2 added the load counts as failed, and the backpack is emptied
        // rather than left incomplete.
        if (_expectedCount == _addCount)
            onHandleGetInfoSucc();
        else
            onHandleGetInfoFail();
        return true;
    case GoodsMsg::ADD:
        // Within a counted load an ADD is part of the total. At other times it is a gain during
        // play and is stored without counting.
        if (_isCounting) {
            // With a total of 0 announced, an ADD is neither stored nor counted, so END still
            // compares 0 with 0.
            if (_expectedCount < 1 || !_isLoading || _isEnded) {
                cscommon::logLine("ERR .goods add err. not ++");
                return true;
            }
            add(m, true);
            ++_addCount;
        } else {
            add(m, true);
        }
        cscommon::logLine("msg---goods----add");
        return true;
    case GoodsMsg::DEL:
        remove(m);
        return true;
    case GoodsMsg::MOD:
        modify(m);
        return true;
    case GoodsMsg::USE:
        post(m.usresult() == GoodsMsg::SUCC ? DataChange::GoodsUseSucceeded : DataChange::GoodsUseFailed);
        return false;
    case GoodsMsg::EQUIP:
        post(DataChange::HeroEquipped);
        return false;
    case GoodsMsg::GOODARRAY:
        onPage(m);
        return true;
    case GoodsMsg::OP_LOCK:
        post(DataChange::GoodsLockAnswered);
        return false;
    default:
        return false;
    }
}

// guideHook is false for the entries of a page, so loading soul stones that way does not call the
// guide. A uid in neither range is ignored.
void GoodsDataInteract::add(const GoodsMsg& m, bool guideHook) {
    if (cscommon::isBackpackUid(m.uid())) {
        backPack().addItem(m);
        // The lookup confirms that the item was really stored, so a refused one causes no
        // notification.
        if (backPack().getGoodsInfo(m.uid())) {
            post(DataChange::BackpackChanged);
            if (guideHook && m.gdstype() == cscommon::GoodsSoulStone && !tutorialOver() &&
                dataHooks().soulStoneGuide)
                dataHooks().soulStoneGuide();
        }
    } else if (cscommon::isWornUid(m.uid())) {
        wuJiangManager().addEquimentToWuJiang(m);
        post(DataChange::HeroListChanged);
    }
}

void GoodsDataInteract::remove(const GoodsMsg& m) {
    if (cscommon::isBackpackUid(m.uid())) {
        // A backpack uid that is not held changes nothing and is not announced.
        if (!backPack().getGoodsInfo(m.uid())) return;
        backPack().removeItem(m);
        post(DataChange::BackpackChanged);
    } else if (cscommon::isWornUid(m.uid())) {
        wuJiangManager().removeEquimentFromWuJiang(m);
        post(DataChange::HeroListChanged);
    }
}

void GoodsDataInteract::modify(const GoodsMsg& m) {
    if (cscommon::isBackpackUid(m.uid())) {
        if (!backPack().getGoodsInfo(m.uid())) return;
        backPack().modifyItem(m);
        post(DataChange::BackpackChanged);
        if (m.gdstype() == cscommon::GoodsSoulStone && !tutorialOver() && dataHooks().soulStoneGuide)
            dataHooks().soulStoneGuide();
    } else if (cscommon::isWornUid(m.uid())) {
        wuJiangManager().modifyEquimentOfWuJiang(m);
        post(DataChange::HeroListChanged);
    }
}

// Stores one page and then ends the load or asks for the next page, so the following request goes
// out only after the current page was taken in completely.
void GoodsDataInteract::onPage(const GoodsMsg& m) {
    if (_isAborted) return;
    int handled = 0;
    for (const GoodsMsg& entry : m.goodsarray()) {
        add(entry, false);
        // add() returns nothing, so this lookup is how a refused backpack entry is noticed. Worn
        // equipment is counted without such a check.
        if (cscommon::isBackpackUid(entry.uid()) && !backPack().getGoodsInfo(entry.uid())) break;
        ++handled;
    }
    // param is the number of entries the page should hold. If it says 20 and the 8th entry is
    // refused, handled is 7, the load fails and further pages are ignored until the next
    // sendGetPackInfo().
    if (m.param() != handled) {
        _isAborted = true;
        onHandleGetInfoFail();
        return;
    }
    if (m.isendpack()) {
        backPack().sortGoods();
        // Cleared before the success handler runs, so the hooks it calls already see isLoading()
        // as false.
        _isLoading = false;
        onHandleGetInfoSucc();
        return;
    }
    GoodsMsg next;
    next.set_type(GoodsMsg::BEGIN);
    next.set_index(m.index() + 1);
    NetworkMgr::getInstance()->send(MessageType::Goods, next);
}

void GoodsDataInteract::onHandleGetInfoSucc() {
    DataHooks& hooks = dataHooks();
    _resyncEmptied = false;
    // A user past the offline state has logged in before, so the login steps below must not run
    // again. A re-sync only announces that the role was reloaded.
    if (userInfo().getUserState() > cscommon::UserStateOffline) {
        if (hooks.reconnectType && hooks.reconnectType() == ResyncReconnect)
            post(DataChange::ReconnectRoleReloaded);
        return;
    }
    post(DataChange::LoginComplete);
    userInfo().setUserState(cscommon::UserStateInGame);
    if (hooks.savedGameState && hooks.savedGameState() == SavedStateInPvp && hooks.resumePvp)
        hooks.resumePvp();
    // Only now does the role record hold the progress that the campaign's record is checked against.
    if (hooks.firstRequests) hooks.firstRequests();
    // Level 20 does not end the tutorial yet; 21 is the first level that does.
    if (userInfo().level > TutorialEndsAfterLevel && hooks.endTutorial) hooks.endTutorial();
    if (hooks.reportRole) hooks.reportRole();
    if (hooks.enterGame) hooks.enterGame();
}

// Drops what was loaded so far, so no partial backpack remains. LoginFailed is posted for a failed
// load during play as well.
void GoodsDataInteract::onHandleGetInfoFail() {
    _resyncEmptied = false;
    backPack().cleanup();
    post(DataChange::LoginFailed);
}

bool GoodsDataInteract::onHandleSynthesis(const EquipCreateMsg& msg) {
    if (msg.isok()) {
        int uid = msg.okuid();
        // The listeners get the address of a local variable, which is valid only during this call.
        // One that needs the uid later has to copy the number.
        DataChangeNotification::getInstance()->notificationParam(DataChange::EquipSynthesisDone, &uid);
    } else {
        post(DataChange::EquipSynthesisFailed);
    }
    return true;
}

bool GoodsDataInteract::onHandleSaleMsg(int type, const SellGoodsMsg&) {
    if (type == SellGoodsMsg::SELL)
        post(DataChange::GoodsSold);
    else if (type == SellGoodsMsg::SELL_PINJIE)
        post(DataChange::GoodsSoldByGrade);
    return true;
}
