/*
 * Combines the first-recharge state with the scans of the tier groups, stopping at the first
 * claimable reward.
 */
#include "features/rewards/welfare/WelfareRedPoint.h"

#include "features/rewards/welfare/LeiJiChongDataMgr.h"
#include "features/rewards/welfare/WelfareTables.h"

namespace welfare {

bool hasClaimableReward() {
    // Daily gifts are left out, since their states are only told apart as 0 or not 0.
    constexpr int kClaimable = 1;
    const LeiJiChongDataMgr* tiers = LeiJiChongDataMgr::getInstance();
    return ShouChongDataMgr::getInstance()->getState() == kClaimable || tiers->isCanReceiveReward() ||
           DingChongDataMgr::getInstance()->isCanReceiveReward() ||
           tiers->isCanReceiveReward_payTimeLimit() || tiers->isCanReceiveReward_consume() ||
           tiers->isCanReceiveReward_consumeTimeLimit();
}

} // namespace welfare
