#pragma once
// Installs the battle's backdrop, field and HUD in the core's part factories. The game root calls it at
// start-up, beside the flows' and the units' installers: a static link keeps only what is named.

namespace battlehud {

void install();

} // namespace battlehud
