#pragma once
// The hooks one area lends another at start-up, so that neither includes the other: the network's
// threads and the data's events reach the features, and the login and reconnection reach the player.

namespace gamewiring {

// The network threads hand their work to the main thread; the model's events reach the features.
void wireNetwork();
// The login handlers, the error handler and the reconnection show their boxes and waits.
void wirePrompts();

} // namespace gamewiring
