/*
 * Carries sign-in traffic both ways between the server and SignManager. The two send methods only
 * build a request and pass it to NetworkMgr; the store changes when the answer comes back through
 * handle(), which sorts messages by type. A GET_SIGN_INFO message replaces both calendars, while
 * the two state messages mark days within the calendars already held. Each path writes SignManager
 * first and posts its DataChange event afterwards, so listeners read the new values.
 */
#include "features/rewards/SignDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/SignManager.h"

SignDataInteract::SignDataInteract() : MessageHandler(cscommon::MessageType::Sign) {}

SignDataInteract* SignDataInteract::create() {
    return Singleton<SignDataInteract>::adopt(std::make_unique<SignDataInteract>());
}

SignDataInteract* SignDataInteract::getInstance() {
    return Singleton<SignDataInteract>::getInstance();
}

void SignDataInteract::destroy() {
    Singleton<SignDataInteract>::destroy();
}

bool SignDataInteract::sendGetSignInfo() {
    SignMsg msg;
    msg.set_type(SignMsg::GET_SIGN_INFO);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Sign, msg);
}

// The kind is converted by a plain cast, so SignType must keep the numbers of the wire enum. No
// day is marked here; that waits for the server's OP_SIGN message.
bool SignDataInteract::sendRev(std::int32_t day, SignType type) {
    SignMsg msg;
    msg.set_type(SignMsg::OP_SIGN);
    msg.set_signtype(static_cast<SignMsg::SIGN_TYPE>(type));
    msg.set_day(day);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Sign, msg);
}

void SignDataInteract::handle(const SignMsg& msg) {
    switch (msg.type()) {
    case SignMsg::GET_SIGN_INFO:
        onHandleUpdateInfo(msg);
        break;
    case SignMsg::OP_SIGN:
    case SignMsg::GET_SIGN_STATE:
        onHandleUpdateState(msg);
        break;
    default:
        break;
    }
}

void SignDataInteract::onHandleUpdateInfo(const SignMsg& msg) {
    SignManager::Days novice;
    SignManager::Days monthly;
    std::int32_t signedNoviceDays = 0;
    for (const auto& info : msg.signinfo()) {
        SignShowInfo day;
        int position = 0;
        for (const auto& reward : info.reward()) {
            // Positions count up from 0 in wire order, so three rewards get the keys 0, 1 and 2
            // and the map walks them in the order sent.
            day.rewards.emplace(position++, SignGoodsInfo{reward.goodsid(), reward.num(), reward.ishero()});
        }
        day.isSign = info.issign();
        if (info.signtype() == SignMsg::DAY7) {
            if (day.isSign) {
                ++signedNoviceDays;
            }
            // A day number that comes twice for one calendar keeps its first entry, since
            // try_emplace leaves an existing key alone.
            novice.try_emplace(info.day(), std::move(day));
        } else if (info.signtype() == SignMsg::MONTH) {
            monthly.try_emplace(info.day(), std::move(day));
        }
    }
    auto* store = SignManager::getInstance();
    // Both maps are replaced whole, so a calendar the message has no entries for ends up empty.
    store->setDailyInfo(monthly);
    store->setNoviceInfo(novice);
    store->setNoviceDay(signedNoviceDays);
    DataChangeNotification::getInstance()->notification(DataChange::SignCalendarReceived);
}

void SignDataInteract::onHandleUpdateState(const SignMsg& msg) {
    auto* store = SignManager::getInstance();
    for (const auto& state : msg.signstate()) {
        const bool novice = state.signtype() == SignMsg::DAY7;
        if (!novice && state.signtype() != SignMsg::MONTH) {
            continue;
        }
        SignManager::Days& days = novice ? store->noviceInfo() : store->dailyInfo();
        if (novice) {
            store->setNoviceDay(state.day());
            store->setNoviceTotalSign(state.totalsign());
        } else {
            store->setDailyDay(state.day());
            store->setDailyTotalSign(state.totalsign());
        }
        // Walks the calendar, not the range, so a wild total costs nothing; days the calendar does not
        // hold (a state before any calendar) are left out.
        const std::int64_t end = std::int64_t{state.day()} + state.totalsign();
        for (auto day = days.lower_bound(state.day()); day != days.end() && day->first < end; ++day) {
            day->second.isSign = true;
        }
        DataChangeNotification::getInstance()->notification(novice ? DataChange::SignNoviceState
                                                                   : DataChange::SignMonthlyState);
    }
}
