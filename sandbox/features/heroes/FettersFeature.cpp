// Fetters: the seats a lord has confirmed and the group each hero has chosen, kept under "fetters" as
// "<hero>.<group>.<seat>" -> seated hero and "<hero>.group" -> group. A new lord has confirmed none; the
// client seats owned partners by itself. A choice of group and a change of seats are kept as sent, once
// the hero and every hero seated are the lord's own. Asked for the fetters of the heroes who fight, it
// tells the group each of them has chosen, with its seats.

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "cscommon/GameTypes.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "fetters";
constexpr int kCondition = 2;
constexpr int kSeats = 3;

bool owns(const sandbox::Account& account, const std::string& heroId) {
    return std::any_of(account.heroes.begin(), account.heroes.end(), [&heroId](const auto& entry) {
        return sandbox::decodeRecord<HeroMsg>(entry.second).id() == heroId;
    });
}

// Every hero's groups and seats (ALL_INFO), or, for the heroes who fight (GET_FIGHT_HERO: every hero sent
// to the campaign, the arena or the guard), only the group each has chosen.
void sendFetters(sandbox::Context& ctx, const sandbox::Account& account, JiBanMsg_Type type) {
    // hero -> group -> seat -> seated
    std::map<std::string, std::map<int, std::map<int, std::string>>> seats;
    std::map<std::string, int> chosen;
    const auto stored = account.features.find(kFeature);
    if (stored != account.features.end()) {
        for (const auto& [key, seated] : stored->second) {
            std::stringstream parts(key);
            std::string hero, group, seat;
            if (!std::getline(parts, hero, '.') || !std::getline(parts, group, '.')) continue;
            if (group == "group") {
                chosen[hero] = std::atoi(seated.c_str());
            } else if (std::getline(parts, seat)) {
                seats[hero][std::atoi(group.c_str())][std::atoi(seat.c_str())] = seated;
            }
        }
    }
    const bool fightersOnly = type == JiBanMsg::GET_FIGHT_HERO;
    std::set<std::string> fighters;
    for (const auto& [uid, bytes] : account.heroes) {
        const HeroMsg hero = sandbox::decodeRecord<HeroMsg>(bytes);
        if (hero.state() != cscommon::HeroStateNone) fighters.insert(hero.id());
    }
    JiBanMsg reply;
    reply.set_type(type);
    for (const auto& [hero, group] : chosen)
        seats[hero][group]; // a chosen group without seats is told too
    for (const auto& [hero, groups] : seats) {
        // The client takes the last group of a hero as his choice: the chosen one goes last.
        const auto pick = chosen.find(hero);
        if (fightersOnly && (pick == chosen.end() || !fighters.count(hero))) continue;
        std::vector<int> order;
        for (const auto& [group, groupSeats] : groups)
            if (!fightersOnly && (pick == chosen.end() || group != pick->second)) order.push_back(group);
        if (pick != chosen.end()) order.push_back(pick->second);
        for (int group : order) {
            auto* info = reply.add_jibaninfo();
            info->set_heroid(hero);
            info->set_index(group);
            for (const auto& [seat, seated] : groups.at(group)) {
                auto* entry = info->add_seats();
                entry->set_index(seat);
                entry->set_heroid(seated);
            }
        }
    }
    ctx.send(MessageType::JiBan, reply);
}

bool validSeats(const sandbox::Account& account, const JiBanMsg_HeroJiBanInfo& info) {
    if (!owns(account, info.heroid()) || info.index() < 1) return false;
    return std::all_of(info.seats().begin(), info.seats().end(), [&](const JiBanMsg_SeatInfo& seat) {
        return seat.index() >= 1 && seat.index() <= kSeats && seat.heroid() != info.heroid() &&
               (seat.heroid().empty() || owns(account, seat.heroid()));
    });
}

bool onFetters(sandbox::Context& ctx, const JiBanMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case JiBanMsg::ALL_INFO:
    case JiBanMsg::GET_FIGHT_HERO:
        sendFetters(ctx, *account, msg.type());
        return true;
    case JiBanMsg::SELECT:
    case JiBanMsg::CHANGE: {
        if (msg.jibaninfo_size() != 1 || !validSeats(*account, msg.jibaninfo(0))) {
            ctx.sendError(kCondition, "Those fetters cannot be set.");
            return true;
        }
        const JiBanMsg_HeroJiBanInfo& info = msg.jibaninfo(0);
        if (msg.type() == JiBanMsg::SELECT)
            account->setText(kFeature, info.heroid() + ".group", std::to_string(info.index()));
        for (const JiBanMsg_SeatInfo& seat : info.seats())
            account->setText(kFeature,
                             info.heroid() + "." + std::to_string(info.index()) + "." +
                                 std::to_string(seat.index()),
                             seat.heroid());
        ctx.changed();
        JiBanMsg reply;
        reply.set_type(msg.type());
        *reply.add_jibaninfo() = info;
        ctx.send(MessageType::JiBan, reply);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(fetters) {
    registry.onMessage<JiBanMsg>(MessageType::JiBan, onFetters);
}
