#pragma once
// The way out of the campaign's screens to the town.

namespace pvehome {

void goHome();

} // namespace pvehome
