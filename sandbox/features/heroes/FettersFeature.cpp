// Fetters: the seats a lord has confirmed and the group each hero has chosen, kept under "fetters" as
// "<hero>.<group>.<seat>" -> seated hero and "<hero>.group" -> group. A new lord has confirmed none; the
// client seats owned partners by itself.

#include <map>
#include <sstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "fetters";

bool onFetters(sandbox::Context& ctx, const JiBanMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != JiBanMsg::ALL_INFO) return false;
    // hero -> group -> seat -> seated
    std::map<std::string, std::map<int, std::map<int, std::string>>> seats;
    const auto stored = account->features.find(kFeature);
    if (stored != account->features.end()) {
        for (const auto& [key, seated] : stored->second) {
            std::stringstream parts(key);
            std::string hero, group, seat;
            if (std::getline(parts, hero, '.') && std::getline(parts, group, '.') &&
                std::getline(parts, seat) && group != "group") {
                seats[hero][std::atoi(group.c_str())][std::atoi(seat.c_str())] = seated;
            }
        }
    }
    JiBanMsg reply;
    reply.set_type(JiBanMsg::ALL_INFO);
    for (const auto& [hero, groups] : seats) {
        for (const auto& [group, groupSeats] : groups) {
            auto* info = reply.add_jibaninfo();
            info->set_heroid(hero);
            info->set_index(group);
            for (const auto& [seat, seated] : groupSeats) {
                auto* entry = info->add_seats();
                entry->set_index(seat);
                entry->set_heroid(seated);
            }
        }
    }
    ctx.send(MessageType::JiBan, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(fetters) {
    registry.onMessage<JiBanMsg>(MessageType::JiBan, onFetters);
}
