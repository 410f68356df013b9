/*
 * Keeps what the server reports about guilds as keyed maps, a member list and a set of last-result
 * fields that each new report overwrites. Members live in a list, while the windows read a second
 * map keyed by display position, so a change to the list shows only once sortInfo_selfGuild has
 * rebuilt that map. Stamina gifts are held as one pair of counters per role and as two id lists
 * that take no repeats and leave out the player's own id.
 */
#include "features/social/guild/GuildManager.h"

#include <algorithm>

#include "core/DataChangeNotification.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"

namespace {
bool isSelf(int roleId) {
    return roleId == userInfo().id;
}
void addOnce(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
} // namespace

// Two members equal in all four fields give false both ways, which the strict ordering of
// list::sort needs. An online member of level 5 comes before an offline one of level 90, whatever
// their offices.
bool GuildManager::compareMemberInfo(const MemberInfo& a, const MemberInfo& b) {
    if (a.online != b.online) return a.online;
    if (a.office != b.office) return a.office > b.office;
    if (a.level != b.level) return a.level > b.level;
    return a.name > b.name;
}

void GuildManager::setInfo_listOfGuilds(int uid, int current, int maximum, const std::string& name,
                                        const std::string& description, const std::string& president) {
    auto [it, added] = _guilds.try_emplace(uid);
    GuildInfo& guild = it->second;
    // The president is written only when the uid is new. A later call for the same uid renews the
    // counts, name and description and keeps the president until the list is cleared.
    if (added) {
        guild.uid = uid;
        guild.president = president;
    }
    guild.memberCount = current;
    guild.memberMax = maximum;
    guild.name = name;
    guild.description = description;
}

GuildInfo GuildManager::getGuildInfoByuId(int uid) const {
    const auto found = _guilds.find(uid);
    // An unknown uid gives a default record, which can be told by its uid of -1.
    return found == _guilds.end() ? GuildInfo{} : found->second;
}

bool GuildManager::judgeIsCurGuildBuilded(const std::string& name) const {
    return std::none_of(_guilds.begin(), _guilds.end(),
                        [&](const auto& entry) { return entry.second.name == name; });
}

void GuildManager::setInfo_selfGuild(int guildUid, int uid, int level, int office, bool online,
                                     const std::string& name) {
    _selfGuildUid = guildUid;
    // Appends without looking for the uid, so a fresh list has to start with clear_listOfSelfGuild
    // and end with sortInfo_selfGuild.
    _members.push_back({name, uid, level, static_cast<cscommon::GuildGrade>(office), online});
}

void GuildManager::sortInfo_selfGuild() {
    _members.sort(compareMemberInfo);
    // The keys are positions from 0, not uids, so walking the map gives the display order.
    _display.clear();
    int position = 0;
    for (const auto& member : _members) {
        _display.emplace(position++, member);
    }
}

MemberInfo* GuildManager::findMember(int uid) {
    const auto found =
        std::find_if(_members.begin(), _members.end(), [&](const MemberInfo& m) { return m.uid == uid; });
    // The pointer leads into a list node. Sorting relinks nodes without moving them, so it holds
    // until that member is erased.
    return found == _members.end() ? nullptr : &*found;
}

MemberInfo GuildManager::getMemberInfoByUid(int uid) const {
    for (const auto& member : _members) {
        if (member.uid == uid) return member;
    }
    return MemberInfo{};
}

void GuildManager::setInfo_getOutOrExitGuild(int uid) {
    const auto found =
        std::find_if(_members.begin(), _members.end(), [&](const MemberInfo& m) { return m.uid == uid; });
    // The display map still has the member until the next sort.
    if (found != _members.end()) _members.erase(found);
}

void GuildManager::update_membersInfo(int uid, int office) {
    if (MemberInfo* member = findMember(uid)) member->office = static_cast<cscommon::GuildGrade>(office);
    // Office is a sort key, so the member may change place.
    sortInfo_selfGuild();
}

void GuildManager::setInfo_AppointResult(int uid, int office) {
    _appointUid = uid;
    _appointOffice = office;
    update_membersInfo(uid, office);
}

void GuildManager::setInfo_changeState(int uid, int level, bool online) {
    _stateUid = uid;
    _stateLevel = level;
    _stateOnline = online;
    if (MemberInfo* member = findMember(uid)) member->online = online;
    sortInfo_selfGuild();
}

void GuildManager::setInfo_newMember(int, int uid, int level, int office, bool online,
                                     const std::string& name) {
    _newMember = {name, uid, level, static_cast<cscommon::GuildGrade>(office), online};
}

void GuildManager::setResult_applyGuildList(int roleId, int level, const std::string& name) {
    MemberInfo& applicant = _applications[roleId];
    applicant.uid = roleId;
    applicant.level = level;
    applicant.name = name;
}

void GuildManager::setInfo_applicationResult(int roleId, bool accepted) {
    _applicationRoleId = roleId;
    _applicationAccepted = accepted;
    // The application is settled whether it was accepted or refused, so it leaves the list either
    // way.
    _applications.erase(roleId);
}

void GuildManager::setGuildInfo_applyed(int guildUid) {
    addOnce(_applied, guildUid);
}

void GuildManager::updateTiLiInfo_allMembers(int roleId, int given, int received) {
    // The pair is stored in the reverse of the parameter order: given 2 and received 5 become {5,
    // 2}. The first entry for a role is silent, and only a later update sends the notification.
    const auto [it, added] = _stamina.insert_or_assign(roleId, std::pair{received, given});
    if (!added) DataChangeNotification::getInstance()->notification(DataChange::GuildStaminaCounters);
}

std::pair<int, int> GuildManager::getTiLiInfoById(int roleId) const {
    const auto found = _stamina.find(roleId);
    return found == _stamina.end() ? std::pair{0, 0} : found->second;
}

void GuildManager::updateSendInfo_tiLi(int roleId) {
    if (!isSelf(roleId)) addOnce(_gaveTo, roleId);
}

void GuildManager::updateReciveInfo_tiLi(int roleId) {
    if (!isSelf(roleId)) addOnce(_receivedFrom, roleId);
}

void GuildManager::setSendInfo_single(int roleId) {
    if (!isSelf(roleId)) _lastGaveTo = roleId;
}

void GuildManager::setReciveInfo_single(int roleId) {
    if (isSelf(roleId)) return;
    _lastReceivedFrom = roleId;
    deleteReciveInfoByUid(roleId);
}

void GuildManager::deleteReciveInfoByUid(int roleId) {
    _receivedFrom.erase(std::remove(_receivedFrom.begin(), _receivedFrom.end(), roleId), _receivedFrom.end());
}
