#pragma once
// How a sandbox feature plugs in. A feature is one source file (or a folder of them) under
// sandbox/features/ that holds, once, at namespace scope:
//
//     KV_SANDBOX_FEATURE(mail) {
//         registry.onMessage<MailMsg>(cscommon::MessageType::Mail, [](sandbox::Context& ctx, const MailMsg&
//         msg) {
//             if (msg.type() != MailMsg_Type_LIST) return false;  // not mine: the next handler is asked
//             MailMsg reply;
//             ...
//             ctx.send(cscommon::MessageType::Mail, reply);
//             return true;
//         });
//         registry.onNewAccount([](sandbox::Account& account, const sandbox::World&) { ... });
//     }
//
// The build finds every KV_SANDBOX_FEATURE in sandbox/features and calls them at server start, in
// file name order; nothing else has to be edited. Handlers run one at a time (the whole server holds
// one lock while a handler runs), so they need no locks of their own. A frame that no handler takes,
// or whose payload does not parse, is answered with an ErrorMsg of type msgErr.

#include <functional>
#include <string>
#include <vector>

#include "cscommon/MessageType.h"
#include "sandbox/Account.h"

namespace google::protobuf {
class Message;
}

namespace sandbox {

class World;
class Session;

// What a handler may do while it answers one frame.
class Context {
public:
    Context(World& world, Session& session) : _world(world), _session(session) {}

    World& world() { return _world; }
    // The logged-in account of this connection, or null before its LoginMsg LOGIN succeeded.
    Account* account();
    // The frame goes to this connection, after the frames queued before it.
    void send(cscommon::MessageType type, const google::protobuf::Message& msg);
    // ErrorMsg (19) of that ErrorMsg_ErrorType (0 server, 1 message, 2 condition, 3 package full ...).
    void sendError(int errorType, const std::string& text);
    // Writes the logged-in account to disk (atomically). Call after changing it.
    void changed();

    Session& session() { return _session; }

private:
    World& _world;
    Session& _session;
};

using RawHandler = std::function<bool(Context&, const std::string& payload)>;
using NewAccountHook = std::function<void(Account&, const World&)>;
// Runs under the world lock: a tick about ten times a second, or an account's connection ended.
using TickHook = std::function<void(World&)>;
using DisconnectHook = std::function<void(World&, int accountId)>;

class Registry {
public:
    // Handlers of one type are asked in registration order until one returns true.
    void on(cscommon::MessageType type, RawHandler handler);

    // Parses the payload into Msg first. Msg need only be declared where Feature.h is included; the
    // feature's .cpp includes "cscommon/proto/CSMessage.pb.h".
    template <class Msg, class Fn> void onMessage(cscommon::MessageType type, Fn fn) {
        on(type, [fn = std::move(fn)](Context& ctx, const std::string& payload) -> bool {
            Msg msg;
            if (!msg.ParseFromString(payload)) {
                return false;
            }
            return fn(ctx, msg);
        });
    }

    // Runs when an account gets its role, after the core's starting team and goods are in place.
    void onNewAccount(NewAccountHook hook) { _newAccount.push_back(std::move(hook)); }

    // For rules that run on time, not on a message: turns that time out, players kept waiting.
    void onTick(TickHook hook) { _tick.push_back(std::move(hook)); }
    // After the account's connection is gone (sessionOf no longer finds it).
    void onDisconnect(DisconnectHook hook) { _disconnect.push_back(std::move(hook)); }

    const std::vector<RawHandler>& handlers(cscommon::MessageType type) const;
    const std::vector<NewAccountHook>& newAccountHooks() const { return _newAccount; }
    const std::vector<TickHook>& tickHooks() const { return _tick; }
    const std::vector<DisconnectHook>& disconnectHooks() const { return _disconnect; }

private:
    std::vector<std::vector<RawHandler>> _handlers =
        std::vector<std::vector<RawHandler>>(cscommon::kMessageTypeCount);
    std::vector<NewAccountHook> _newAccount;
    std::vector<TickHook> _tick;
    std::vector<DisconnectHook> _disconnect;
};

} // namespace sandbox

#define KV_SANDBOX_FEATURE(name) void kvSandboxFeature_##name(::sandbox::Registry& registry)
