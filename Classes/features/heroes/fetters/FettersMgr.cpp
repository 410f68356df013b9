/*
 * Keeps two maps by hero id, the chosen group and the heroes seated in each group, and works out
 * from them what a hero gains. FettersCfg says which partners belong to a group; m_seats says who
 * really sits there, and a bonus or a bonded hero needs both. The update methods fill free seats
 * with owned partners and send nothing. getHeroFettersResult joins the parts: it draws a seat,
 * finds its hero and applies the group's bonuses to him.
 */
#include "features/heroes/fetters/FettersMgr.h"

#include <cstdint>
#include <random>

#include "core/Singleton.h"
#include "cscommon/hero/WuJiangAttribute.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/heroes/fetters/FettersCfg.h"

namespace {

constexpr int kFirstGroup = 1;
constexpr int kSeatWeight = 33;
constexpr float kPercent = 100.0f;

void scale(cscommon::FThreshold& threshold, int percent) {
    // Value and maximum grow by the same factor, so their ratio stays: 20 percent turns 50 of 100
    // into 60 of 120.
    const float factor = 1.0f + static_cast<float>(percent) / kPercent;
    threshold.value *= factor;
    threshold.max *= factor;
}

const FettersGroupDetail* groupOf(const std::string& heroId, int group) {
    const HeroFetters* fetters = FettersCfg::getInstance()->getHeroFetters(heroId);
    return fetters ? fetters->getFettersDetail(group) : nullptr;
}

} // namespace

FettersMgr* FettersMgr::getInstance() {
    return Singleton<FettersMgr>::getInstance();
}

void FettersMgr::destroy() {
    Singleton<FettersMgr>::destroy();
}

int FettersMgr::getSelectGroupIdx(const std::string& heroId) const {
    const auto found = m_selected.find(heroId);
    return found == m_selected.end() ? kFirstGroup : found->second;
}

void FettersMgr::updateSelectGroupIndex(const std::string& heroId, int group) {
    // A group below 1 is stored as 1, so a 0 reads the same as no choice.
    m_selected[heroId] = std::max(group, kFirstGroup);
}

const FettersMgr::Seats* FettersMgr::getHeroFettersGroupDetail(const std::string& heroId, int group) const {
    const Groups* groups = getHeroGroupInfos(heroId);
    if (!groups) return nullptr;
    const auto found = groups->find(group);
    // The pointer leads into m_seats: adding other seats or groups leaves it valid, but replacing
    // the hero's whole Groups does not.
    return found == groups->end() ? nullptr : &found->second;
}

const FettersMgr::Groups* FettersMgr::getHeroGroupInfos(const std::string& heroId) const {
    const auto found = m_seats.find(heroId);
    return found == m_seats.end() ? nullptr : &found->second;
}

std::string FettersMgr::getHeroFettersHeroId(const std::string& heroId, int group, int seat) const {
    const Seats* seats = getHeroFettersGroupDetail(heroId, group);
    if (!seats) return {};
    const auto found = seats->find(seat);
    return found == seats->end() ? std::string() : found->second;
}

void FettersMgr::updateHeroGroupInfos(const std::string& heroId, int group, int seat,
                                      const std::string& seated) {
    // The hero and the group are created on first use, so no earlier entry is needed.
    m_seats[heroId][group][seat] = seated;
}

void FettersMgr::updateHeroGroupInfos(const std::string& heroId, int group, Seats seats) {
    m_seats[heroId][group] = std::move(seats);
}

void FettersMgr::updateHeroGroupInfos(const std::string& heroId, Groups groups) {
    m_seats[heroId] = std::move(groups);
}

bool FettersMgr::isFettersGroupAttrActive(const std::string& heroId, int group) const {
    const Seats* seats = getHeroFettersGroupDetail(heroId, group);
    const FettersGroupDetail* detail = groupOf(heroId, group);
    // Without an entry in m_seats, a group from the table counts as inactive.
    if (!seats || !detail) return false;
    std::size_t seated = 0;
    for (const auto& [relationSeat, partner] : detail->relation) {
        for (const auto& [seat, who] : *seats) {
            if (who == partner) {
                ++seated;
                // Stopping at the first match counts a partner once, even if he sat in two seats.
                break;
            }
        }
    }
    return seated == detail->relation.size();
}

void FettersMgr::setAttr(cscommon::WuJiangAttribute& attribute, cscommon::AttributeId id, int percent) {
    switch (id) {
    case cscommon::AttrOffence:
        scale(attribute.data.gong, percent);
        break;
    case cscommon::AttrDefence:
        scale(attribute.data.fang, percent);
        break;
    case cscommon::AttrBlood:
        scale(attribute.data.xue, percent);
        break;
    case cscommon::AttrCrit:
        // Crit raises the field minjie.
        scale(attribute.data.minjie, percent);
        break;
    case cscommon::AttrPower:
        scale(attribute.rigid.power, percent);
        break;
    case cscommon::AttrSteering:
        scale(attribute.rigid.steering, percent);
        break;
    default:
        break;
    }
}

void FettersMgr::excuteFettersAttrEffect(const std::string& heroId,
                                         cscommon::WuJiangAttribute& attribute) const {
    const int group = getSelectGroupIdx(heroId);
    const FettersGroupDetail* detail = groupOf(heroId, group);
    // The bonuses apply together or not at all: one partner missing from the chosen group leaves
    // the attribute unchanged.
    if (!detail || !isFettersGroupAttrActive(heroId, group)) return;
    for (const auto& [id, percent] : detail->attrEffects) {
        setAttr(attribute, id, percent);
    }
}

void FettersMgr::updateHeroGroup(const std::string& heroId, int group,
                                 const std::map<int, std::string>& relation) {
    // This makes the group's entry even if no partner is owned, so later lookups find an empty
    // group, not null.
    Seats& seats = m_seats[heroId][group];
    const UserWuJiangManager& owned = wuJiangManager();
    for (const auto& [relationSeat, partner] : relation) {
        if (!owned.isHeroOfSelf(partner)) continue;
        bool seated = false;
        for (const auto& [seat, who] : seats)
            seated = seated || who == partner;
        // A partner already in any seat stays there, so repeated calls do not undo a swap.
        if (seated) continue;
        // Look for a free seat from the partner's own, round the ring of three.
        int seat = relationSeat;
        // With his own seat 2 taken, a partner tries 3 and then 1 (2 % 3 + 1 = 3, 3 % 3 + 1 = 1).
        // If the three are taken he is left out.
        for (int tried = 0; tried < kSeats; ++tried) {
            const auto at = seats.find(seat);
            if (at == seats.end() || at->second.empty()) {
                seats[seat] = partner;
                break;
            }
            seat = seat % kSeats + 1;
        }
    }
}

void FettersMgr::updateHero(const std::string& heroId) {
    const HeroFetters* fetters = FettersCfg::getInstance()->getHeroFetters(heroId);
    if (!fetters) return;
    for (const auto& [index, group] : fetters->groups) {
        updateHeroGroup(heroId, index, group->relation);
    }
}

void FettersMgr::update() {
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos()) {
        updateHero(hero->id);
    }
}

int FettersMgr::seatOfDraw(int draw) {
    // Each seat covers 33 draws: 1 to 33 give seat 1, 34 to 66 seat 2, 67 to 99 seat 3. A draw
    // beyond that gives the last seat.
    int left = draw;
    for (int seat = 1; seat <= kSeats; ++seat) {
        left -= kSeatWeight;
        if (left <= 0) return seat;
    }
    return kSeats;
}

int FettersMgr::getResultIdx(int partners) {
    if (partners < 1 || partners > kSeats) return -1;
    const std::uint32_t range = static_cast<std::uint32_t>(kSeatWeight * partners);
    std::random_device device("default");
    std::mt19937 generator(device());
    // Numbers past the last whole multiple are drawn again, or low results would come up slightly
    // more often. For three partners range is 99 and scaling 43383508, so only the top four 32-bit
    // values are refused; the division then gives 0 to 98, and adding 1 makes the draw 1 to 99.
    const std::uint32_t scaling = 0xFFFFFFFFu / range;
    std::uint32_t number = 0;
    do {
        number = generator();
    } while (number >= range * scaling);
    return seatOfDraw(static_cast<int>(number / scaling) + 1);
}

HeroFettersResult FettersMgr::getHeroFettersResult(const std::string& heroId) const {
    HeroFettersResult result;
    if (userInfo().level < FettersCfg::getInstance()->openLevel()) return result;
    const int group = getSelectGroupIdx(heroId);
    const FettersGroupDetail* detail = groupOf(heroId, group);
    if (!detail) return result;
    // The draw runs over the partners of the table, not over the filled seats: with one of three
    // seated, two draws in three meet an empty seat and return the untouched result. A count
    // outside 1 to 3 gives -1, a seat that holds nobody.
    const int seat = getResultIdx(static_cast<int>(detail->relation.size()));
    const std::string partner = getHeroFettersHeroId(heroId, group, seat);
    if (partner.empty()) return result;
    const WuJiangInfo* owned = wuJiangManager().getWuJiangById(partner);
    if (!owned) return result;
    result.set(FettersResultType::Change, *owned);
    // The bonuses of heroId's group go to the bonded partner's attributes, not to those of heroId.
    excuteFettersAttrEffect(heroId, result.bonded->attribute);
    return result;
}
