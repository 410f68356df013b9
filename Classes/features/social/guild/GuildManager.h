#pragma once
// The client's copy of everything guild-related but the dungeon: the guild list, the own guild's members in
// display order, applications, applied guilds, the stamina gift counters and lists, and the results of the
// last membership changes, which the windows read after the matching event.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "cscommon/GuildGrade.h"

struct GuildInfo {
    std::string name;
    std::string description;
    std::string president;
    std::int32_t uid = -1;
    std::int32_t memberCount = 0;
    std::int32_t memberMax = 100;
};

struct MemberInfo {
    std::string name;
    std::int32_t uid = -1;
    std::int32_t level = 1;
    cscommon::GuildGrade office = cscommon::GuildGradeNone;
    bool online = false;
};

class GuildManager : public Singleton<GuildManager> {
public:
    // Online first, then the higher office, the higher level, and the greater name.
    static bool compareMemberInfo(const MemberInfo& a, const MemberInfo& b);

    // Guild list.
    void setInfo_listOfGuilds(int uid, int current, int maximum, const std::string& name,
                              const std::string& description, const std::string& president);
    void clear_listOfGuilds() { _guilds.clear(); }
    std::map<int, GuildInfo> getAllInfo_listOfGuilds() const { return _guilds; }
    GuildInfo getGuildInfoByuId(int uid) const;
    // True when no listed guild has exactly this name.
    bool judgeIsCurGuildBuilded(const std::string& name) const;

    // Members.
    void setInfo_selfGuild(int guildUid, int uid, int level, int office, bool online,
                           const std::string& name);
    void clear_listOfSelfGuild() { _members.clear(); }
    void sortInfo_selfGuild();
    std::map<int, MemberInfo> getAllMemberInfo_selfGuild() const { return _display; }
    MemberInfo getMemberInfoByUid(int uid) const;
    void setInfo_getOutOrExitGuild(int uid);
    void update_membersInfo(int uid, int office);
    void setInfo_AppointResult(int uid, int office);
    void setInfo_changeState(int uid, int level, bool online);
    void setInfo_newMember(int guildUid, int uid, int level, int office, bool online,
                           const std::string& name);
    int getSelfGuildUid() const { return _selfGuildUid; }
    const MemberInfo& getNewMember() const { return _newMember; }
    void setDismissedUid(int uid) { _dismissedUid = uid; }
    int getDismissedUid() const { return _dismissedUid; }
    void setLeftUid(int uid) { _leftUid = uid; }
    int getLeftUid() const { return _leftUid; }
    std::pair<int, int> getAppointResult() const { return {_appointUid, _appointOffice}; }
    // The last state change: member uid, level, online.
    MemberInfo getStateChange() const {
        return {{}, _stateUid, _stateLevel, cscommon::GuildGradeNone, _stateOnline};
    }

    // Applications.
    void setResult_applyGuildList(int roleId, int level, const std::string& name);
    void clearInfo_applyGuildList() { _applications.clear(); }
    std::map<int, MemberInfo> getAllInfo_applyGuildList() const { return _applications; }
    void deleteApplyInfoByUid(int roleId) { _applications.erase(roleId); }
    void setInfo_applicationResult(int roleId, bool accepted);
    std::pair<int, bool> getApplicationResult() const { return {_applicationRoleId, _applicationAccepted}; }

    // Applied guilds and new applicants.
    void setGuildInfo_applyed(int guildUid);
    std::vector<int> getGuildInfo_applyed() const { return _applied; }
    void removeGuildInfo_applyed() { _applied.clear(); }
    void setIsNewMember_join(bool flag) { _newApplicant = flag; }
    bool getIsNewMember_join() const { return _newApplicant; }

    // Stamina gifts.
    void updateTiLiInfo_allMembers(int roleId, int given, int received);
    // (times received, times given) today; (0, 0) for a role not held.
    std::pair<int, int> getTiLiInfoById(int roleId) const;
    void updateSendInfo_tiLi(int roleId);
    void updateReciveInfo_tiLi(int roleId);
    void setSendInfo_single(int roleId);
    void setReciveInfo_single(int roleId);
    void deleteReciveInfoByUid(int roleId);
    const std::vector<int>& getSendInfo_tiLi() const { return _gaveTo; }
    const std::vector<int>& getReciveInfo_tiLi() const { return _receivedFrom; }
    int getSendSingle() const { return _lastGaveTo; }
    int getReciveSingle() const { return _lastReceivedFrom; }

private:
    MemberInfo* findMember(int uid);

    std::map<int, GuildInfo> _guilds;
    std::map<int, MemberInfo> _display;
    std::list<MemberInfo> _members;
    std::map<int, MemberInfo> _applications;
    int _selfGuildUid = -1;
    MemberInfo _newMember;
    int _dismissedUid = -1;
    int _leftUid = -1;
    int _appointUid = 0;
    int _appointOffice = 0;
    int _applicationRoleId = 0;
    bool _applicationAccepted = false;
    int _stateUid = 0;
    int _stateLevel = 0;
    bool _stateOnline = false;
    std::map<int, std::pair<int, int>> _stamina; // role id -> (received, given)
    std::vector<int> _gaveTo;
    std::vector<int> _receivedFrom;
    int _lastGaveTo = -1;
    int _lastReceivedFrom = -1;
    bool _newApplicant = false;
    std::vector<int> _applied;
};
