/*
 * Requests recharge and consumption rewards from the server and spreads the replies. State replies
 * are written into the data managers and followed by WelfareChanged; claim replies show the
 * granted goods and post a notification of their own. Recharge messages arrive through the base
 * class in handle, while consumption messages come through a dispatcher registered in the
 * constructor and end in onHandleMsg_Consume. The request methods only send: their result says
 * whether sending worked, and the data comes later with the reply.
 */
#include "features/rewards/welfare/FuLiDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/welfare/GrantedGoods.h"
#include "features/rewards/welfare/LeiJiChongDataMgr.h"

namespace {
void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}
} // namespace

FuLiDataInteract::FuLiDataInteract() : MessageHandler(cscommon::MessageType::PayReward) {
    // Consumption rewards come on their own message type; every such frame is ours, parsed or not.
    NetworkMgr::getInstance()->registerDispatcher(
        [this](cscommon::MessageType type, const char* payload, int length) {
            // The result tells the dispatcher whether the frame was taken: true for the
            // consumption type, false for the others.
            return onConsumeFrame(type, payload, length);
        },
        &_consumeOwner);
}

// The registered lambda holds this, so it has to go before the object does. The address of
// _consumeOwner is the key and must be the one used at registration.
FuLiDataInteract::~FuLiDataInteract() {
    NetworkMgr::getInstance()->unregisterDispatcher(&_consumeOwner);
}

FuLiDataInteract* FuLiDataInteract::create() {
    return Singleton<FuLiDataInteract>::adopt(std::make_unique<FuLiDataInteract>());
}

FuLiDataInteract* FuLiDataInteract::getInstance() {
    return Singleton<FuLiDataInteract>::getInstance();
}

void FuLiDataInteract::destroy() {
    Singleton<FuLiDataInteract>::destroy();
}

// An amount of 0 leaves rmbnum unset instead of sending a zero: the info requests pass 0 and carry
// only their type, while sendLeiChongGet(100) adds rmbnum 100.
bool FuLiDataInteract::sendPay(int type, int amount) {
    PayRewardMsg msg;
    msg.set_type(static_cast<PayRewardMsg::Type>(type));
    if (amount != 0) msg.set_rmbnum(amount);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::PayReward, msg);
}

// The reward type is set on every message, for it alone separates the permanent rewards from the
// time-limited ones. As in sendPay, an amount of 0 leaves rmbnum unset.
bool FuLiDataInteract::sendConsume(int type, int rewardType, int amount) {
    RealMoneyConsumeRewardMsg msg;
    msg.set_type(static_cast<RealMoneyConsumeRewardMsg::Type>(type));
    msg.set_rewardtype(static_cast<RealMoneyConsumeRewardMsg::ConsumeRewardType>(rewardType));
    if (amount != 0) msg.set_rmbnum(amount);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::RealMoneyConsumeReward, msg);
}

bool FuLiDataInteract::requestShouChongInfo() {
    return sendPay(PayRewardMsg::FIRST_PAY_INFO, 0);
}

// States and total are two messages with two replies, so listeners may hear WelfareChanged once
// for each.
bool FuLiDataInteract::requestLeiChongInfo() {
    const bool states = sendPay(PayRewardMsg::ACCUMULATION_PAY_INFO, 0);
    // The send stands left of && so that it runs even if the first one failed; the result is true
    // only when both went out. With the operands swapped, a failed first send would skip the
    // second.
    return sendPay(PayRewardMsg::ROLE_ALL_PAYRMB, 0) && states;
}

bool FuLiDataInteract::requestDingChongInfo() {
    return sendPay(PayRewardMsg::FIX_PAY_INFO, 0);
}

bool FuLiDataInteract::requestLeiChongTotal_timeLimit() {
    const bool states = sendPay(PayRewardMsg::TIME_LIMIT_ACCUMULATION_PAY_INFO, 0);
    // Sent whatever became of the first message, for the same reason as in requestLeiChongInfo.
    return sendPay(PayRewardMsg::ROLE_TIME_LIMIT_PAYRMB, 0) && states;
}

bool FuLiDataInteract::requestConsumeRewardState() {
    return sendConsume(RealMoneyConsumeRewardMsg::GET_ACCUMULATION_CONSUME_REWARD_STATE,
                       RealMoneyConsumeRewardMsg::c_PERMANENT, 0);
}

bool FuLiDataInteract::requestConsumeRewardState_timeLimit() {
    return sendConsume(RealMoneyConsumeRewardMsg::GET_ACCUMULATION_CONSUME_REWARD_STATE,
                       RealMoneyConsumeRewardMsg::c_TIME_LIMIT, 0);
}

bool FuLiDataInteract::sendShouChongGet() {
    return sendPay(PayRewardMsg::GET_FIRST_PAY_REWARD, 0);
}

bool FuLiDataInteract::sendLeiChongGet(int amount) {
    return sendPay(PayRewardMsg::GET_ACCUMULATION_REWARD, amount);
}

bool FuLiDataInteract::sendDingChongGet(int amount) {
    return sendPay(PayRewardMsg::GET_FIX_PAY_REWARD, amount);
}

bool FuLiDataInteract::sendLeiChong_timeLimitGet(int amount) {
    return sendPay(PayRewardMsg::GET_TIME_LIMIT_ACCUMULATION_PAY_REWARD, amount);
}

bool FuLiDataInteract::sendConsume_Get(int amount) {
    return sendConsume(RealMoneyConsumeRewardMsg::GET_CONSUME_REWARD, RealMoneyConsumeRewardMsg::c_PERMANENT,
                       amount);
}

bool FuLiDataInteract::sendConsume_timeLimitGet(int amount) {
    return sendConsume(RealMoneyConsumeRewardMsg::GET_CONSUME_REWARD, RealMoneyConsumeRewardMsg::c_TIME_LIMIT,
                       amount);
}

// onHandleMsg of the recharge rewards.
void FuLiDataInteract::handle(const PayRewardMsg& msg) {
    auto* pay = LeiJiChongDataMgr::getInstance();
    switch (msg.type()) {
    case PayRewardMsg::FIRST_PAY_INFO: // onHandleShouChongInfo
        for (const auto& entry : msg.rewardinfo()) {
            ShouChongDataMgr::getInstance()->changeRewardInfo(entry.reward_rmb(), entry.curstate());
        }
        // Posted once after the loop, so listeners find all entries of the reply already stored
        // rather than a half-updated set. The other state replies keep this order.
        return post(DataChange::WelfareChanged);
    case PayRewardMsg::ACCUMULATION_PAY_INFO: // onHandleLeiChongInfo
        for (const auto& entry : msg.rewardinfo()) {
            pay->changeRewardInfo(entry.reward_rmb(), entry.curstate());
        }
        return post(DataChange::WelfareChanged);
    case PayRewardMsg::FIX_PAY_INFO: // onHandleDingChongInfo
        for (const auto& entry : msg.rewardinfo()) {
            DingChongDataMgr::getInstance()->changeRewardInfo(entry.reward_rmb(), entry.curstate());
        }
        return post(DataChange::WelfareChanged);
    case PayRewardMsg::ROLE_ALL_PAYRMB: // onHandleLeiChongTotalInfo
        // Only the total changes here; the reward states come with ACCUMULATION_PAY_INFO.
        pay->setPayNum(msg.rolecurallpayrmb());
        return post(DataChange::WelfareChanged);
    case PayRewardMsg::TIME_LIMIT_ACCUMULATION_PAY_INFO: // onHandleLeiChongTotal_timeLimit
        for (const auto& entry : msg.rewardinfo()) {
            pay->setRewardState_payTiemLimit(entry.reward_rmb(), entry.curstate());
        }
        return post(DataChange::WelfareChanged);
    case PayRewardMsg::ROLE_TIME_LIMIT_PAYRMB: // onHandlePayTotall_timeLimit
        pay->setPayNum_timeLimit(msg.rolecurallpayrmb());
        return post(DataChange::WelfareChanged);
    case PayRewardMsg::GET_FIRST_PAY_REWARD: // onHandleShouChongGet
        // A claim reply stores no reward state. It shows the goods and posts its own notification,
        // not WelfareChanged, and the other claim cases do likewise.
        welfare::showGranted(welfare::grantedGoods(msg.goodsinfo(), true));
        return post(DataChange::FirstPayRewardGranted);
    case PayRewardMsg::GET_ACCUMULATION_REWARD: // onHandleLeiChongGet
        welfare::showGranted(welfare::grantedGoods(msg.goodsinfo(), true));
        return post(DataChange::AccumulatedPayRewardGranted);
    case PayRewardMsg::GET_FIX_PAY_REWARD: // onHandleDingChongGet
        welfare::showGranted(welfare::grantedGoods(msg.goodsinfo(), true));
        return post(DataChange::FixedPayRewardGranted);
    case PayRewardMsg::GET_TIME_LIMIT_ACCUMULATION_PAY_REWARD: // onHandleRewardInfo_leiChongTotalTimeLimit
        welfare::showGranted(welfare::grantedGoods(msg.goodsinfo(), true));
        return post(DataChange::TimeLimitedPayRewardGranted);
    default:
        return;
    }
}

// A consumption frame that does not parse is still reported as taken: its content is ignored and
// the stored states stay as they were.
bool FuLiDataInteract::onConsumeFrame(cscommon::MessageType type, const char* payload, int length) {
    if (type != cscommon::MessageType::RealMoneyConsumeReward) return false;
    RealMoneyConsumeRewardMsg msg;
    if (msg.ParseFromArray(payload, length)) {
        // Fields this build's message definition does not know are removed before the message is
        // handled.
        msg.DiscardUnknownFields();
        onHandleMsg_Consume(msg);
    }
    return true;
}

void FuLiDataInteract::onHandleMsg_Consume(const RealMoneyConsumeRewardMsg& msg) {
    const bool permanent = msg.rewardtype() == RealMoneyConsumeRewardMsg::c_PERMANENT;
    // Past this line a reward type that is not permanent is time-limited, which the two-way
    // choices below depend on. A third value is dropped without a notification.
    if (!permanent && msg.rewardtype() != RealMoneyConsumeRewardMsg::c_TIME_LIMIT) return;
    auto* groups = LeiJiChongDataMgr::getInstance();
    switch (msg.type()) {
    // onHandleConsumeRewardState and onHandleConsumeRewardState_timeLimit, reached through
    // onHandleConsumeStateByType (the state) and onHandleConsumeRewardStateChanged (a change).
    case RealMoneyConsumeRewardMsg::GET_ACCUMULATION_CONSUME_REWARD_STATE:
    // A requested state and a pushed change are handled alike. Each entry overwrites the state for
    // its amount, the total is set even when there are no entries, and the notification comes
    // last.
    case RealMoneyConsumeRewardMsg::ACCUMULATION_CONSUME_STATE_CHANG:
        for (const auto& entry : msg.rewardstateinfo()) {
            if (permanent) {
                groups->setRewardState_consume(entry.reward_rmb(), entry.curstate());
            } else {
                groups->setRewardState_consumeTimeLimit(entry.reward_rmb(), entry.curstate());
            }
        }
        if (permanent) {
            groups->setConsumeNum(msg.allconsumerealmoneynum());
        } else {
            groups->setConsumeNum_timeLimit(msg.allconsumerealmoneynum());
        }
        return post(DataChange::WelfareChanged);
    // onHandleConsumeRewardInfo and onHandleConsumeRewardInfo_timeLimit, through onHandleConsumeRewardByType.
    case RealMoneyConsumeRewardMsg::GET_CONSUME_REWARD:
        welfare::showGranted(welfare::grantedGoods(msg.goodsinfo(), true));
        // The goods are shown in the same way for both reward types; only the notification tells
        // listeners which one was claimed.
        return post(permanent ? DataChange::ConsumeRewardGranted
                              : DataChange::TimeLimitedConsumeRewardGranted);
    default:
        return;
    }
}
