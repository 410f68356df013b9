// The fief: a lord's coffer level, the copper waiting in it and who holds which office, kept under
// "fief": "level", "money" and "office.<office>" (a hero id). A new lord has a coffer of level 1, empty,
// and no office filled.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "fief";
const std::string kOfficePrefix = "office.";
constexpr int kFirstCofferLevel = 1;

bool onFief(sandbox::Context& ctx, const FiefMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != FiefMsg::FIEFINFO) return false;
    FiefMsg reply;
    reply.set_type(FiefMsg::FIEFINFO);
    reply.set_houselevel(account->getInt(kFeature, "level", kFirstCofferLevel));
    reply.set_curallmoney(account->getInt(kFeature, "money"));
    const auto fief = account->features.find(kFeature);
    if (fief != account->features.end()) {
        for (const auto& [key, hero] : fief->second) {
            if (key.rfind(kOfficePrefix, 0) != 0 || hero.empty()) continue;
            auto* entry = reply.add_heroinfo();
            entry->set_herooffice(key.substr(kOfficePrefix.size()));
            entry->set_heroid(hero);
        }
    }
    ctx.send(MessageType::Fief, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(fief) {
    registry.onMessage<FiefMsg>(MessageType::Fief, onFief);
}
