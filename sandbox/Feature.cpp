/*
 * Ties a handler to its connection's session and account, and files handlers under the number of
 * their message type. The account is looked up by id on each call, so no pointer to it is kept
 * here.
 */
#include "sandbox/Feature.h"

#include "cscommon/Log.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace sandbox {

Account* Context::account() {
    return _session.accountId() ? _world.accounts().findById(_session.accountId()) : nullptr;
}

void Context::send(cscommon::MessageType type, const google::protobuf::Message& msg) {
    _session.send(type, msg);
}

void Context::sendError(int errorType, const std::string& text) {
    _session.sendError(errorType, text);
}

void Context::changed() {
    if (Account* a = account()) {
        _world.accounts().save(*a);
    }
}

void Registry::on(cscommon::MessageType type, RawHandler handler) {
    const int index = cscommon::toInt(type);
    // An empty std::function would throw when called, so it is refused here along with a type out
    // of range.
    if (index < 0 || index >= cscommon::kMessageTypeCount || !handler) {
        cscommon::logf("sandbox: handler for message type {} refused", index);
        return;
    }
    _handlers[static_cast<std::size_t>(index)].push_back(std::move(handler));
}

const std::vector<RawHandler>& Registry::handlers(cscommon::MessageType type) const {
    // Static because a reference is returned: the empty list must outlive the call.
    static const std::vector<RawHandler> none;
    const int index = cscommon::toInt(type);
    if (index < 0 || index >= cscommon::kMessageTypeCount) {
        return none;
    }
    return _handlers[static_cast<std::size_t>(index)];
}

} // namespace sandbox
