/*
 * Leaves the campaign by having HomeLayer show the home scene.
 */
#include "features/pve/PveHome.h"

#include "features/home/HomeLayer.h"

namespace pvehome {

void goHome() {
    HomeLayer::showHomeScene();
}

} // namespace pvehome
