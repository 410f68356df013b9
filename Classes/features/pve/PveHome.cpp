#include "features/pve/PveHome.h"

#include "ui/NotAvailable.h"

namespace pvehome {

// The town is the home screen's; until it is built the player is told and stays where he is.
void goHome() {
    notAvailableYet("HomeLayer");
}

} // namespace pvehome
