/*
 * Opens one-button message boxes: show counts from the campaign base, so kResetRefused is tip
 * 5007, while showTip takes the number as it stands.
 */
#include "features/pve/PveTips.h"

#include "ui/MessageBoxKv.h"

namespace pvetips {

void show(Offset offset) {
    MessageBoxKv::show(kCampaignBase, offset, BtnType::Ensure);
}

void showTip(Tip tip) {
    MessageBoxKv::show(static_cast<int>(tip), BtnType::Ensure);
}

} // namespace pvetips
