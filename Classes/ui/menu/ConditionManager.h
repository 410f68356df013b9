#pragma once
// The questions behind the red points and "new" marks: can a hero rise a star or level up, can a
// stone or material be made, is there unopened mail or a friend request. Also keeps the heroes whose
// news the tavern and the handbook still have to show, and tells its observers of every change.

#include "core/Singleton.h"
#include "ui/menu/ConditionObservers.h"

#include <map>
#include <set>
#include <string>

class ZhuangBeiInfo;

class ConditionManager : public ConditionObservers, public Singleton<ConditionManager> {
public:
    // The one instance; made and started (init) on first use, which asks the server for the mail list so
    // that the mail red point is right before the mailbox is ever opened.
    static ConditionManager* getInstance();

    // --- flags set by the stores and windows that know them
    void updateSignNoviceState(bool canSign) { _isSignNovice = canSign; }
    void updateSignDailyState(bool canSign) { _isSignDaily = canSign; }
    bool isSignNovice() const { return _isSignNovice; }
    bool isSignDaily() const { return _isSignDaily; }
    void updateFriendsListState(bool attention);
    void updateFriendRequestListState(bool requests);
    bool isFriendRequest() const { return _isFriendRequest; }
    bool isFriendsList() const { return _isFriendsList; }
    // Friends' news or a friend request: the relations page's red point.
    bool hasRelationNews() const { return _isFriendsList || _isFriendRequest; }
    void updateMailState(bool noneUnopened);
    bool mailsNotOpenedEmpty() const { return _isMailsNotOpenedEmpty; }
    // Asks the mail store whether any mail of either kind is unopened, and remembers the answer.
    bool isMailsNotOpenedEmpty();

    // --- heroes with news
    void addConditionMeetOfCollect(int uid);
    void delConditionMeetOfCollect(int uid);
    const std::set<int>& conditionMeetOfCollect() const { return _conditionMeetOfCollect; }
    void addConditionMeetOfJiuGuan(int uid);
    void delConditionMeetOfJiuGuan(int uid);
    bool isConditionMeetOfJiuGuan(int uid) const { return _conditionMeetOfJiuGuan.contains(uid); }

    // --- conditions over the player's heroes and backpack
    // The hero can rise one star: its level allows it, it has the soul stones (its own, then the general
    // stone of its grade) and the copper.
    bool isCanAdvance(int uid) const;
    // The hero id of the first hero (in uid order) that can rise a star; empty when none.
    std::string isCanAdvance() const;
    // The hero is below the top level and the backpack holds an experience pill.
    bool isCanUpgrade(int uid) const;
    // An active skill below its top level whose book is in the backpack.
    bool isCanUpgradeHeroSkill(int uid) const;
    bool isCanUpgradeHeroSkill(const std::string& skillId) const;
    // The soul stones of a hero the player does not own yet suffice to make it.
    bool isCanSynSoulStone(const std::string& heroId) const;
    // The goods id of the first soul stone that can make a hero; empty when none.
    std::string isCanSynSoulStone() const;
    // `count` pieces can be made, through sub-recipes where an ingredient is missing.
    bool isCanSynMaterial(const std::pair<std::string, int>& goods) const;
    // The single recipe's ingredients are all in the given stock.
    bool isCanSynMaterial(const std::pair<std::string, int>& goods,
                          const std::map<std::string, int>& stock) const;
    bool isCanSynEquipment(const std::pair<std::string, int>& goods) const { return isCanSynMaterial(goods); }
    bool isCanSynEquipment(const std::pair<std::string, int>& goods,
                           const std::map<std::string, int>& stock) const {
        return isCanSynMaterial(goods, stock);
    }
    // The hero wears equipment in the slot and the stones for its next strengthening are at hand.
    bool isCanStrengthenEquip(int uid, int slot) const;
    bool isCanStrengthenEquip(const ZhuangBeiInfo* equipment) const;
    // The same against the given stock, without making stones from their materials.
    bool isCanStrengthenEquip(const ZhuangBeiInfo* equipment, const std::map<std::string, int>& stock) const;
    // Worn equipment is never made anew from its materials, and a hero as a whole has no equipment or
    // strengthening red point: these answer no.
    bool isCanSynEquip(int /*uid*/, int /*slot*/) const { return false; }
    bool isCanSynEquip(int /*uid*/) const { return false; }
    bool isCanEquipEquipment(int /*uid*/) const { return false; }
    bool isCanStrengthenEquip(int /*uid*/) const { return false; }
    // The slot is empty and the backpack holds an item for it that the hero's level allows.
    bool isCanEquipEquipment(int uid, int slot) const;
    // The hero has his top star and an empty slot, and the backpack holds a piece for that slot, of his
    // kind and his star as grade, that his level does not allow yet: the first such piece, or null.
    const ZhuangBeiInfo* equipmentCannotEquipYet(int uid, int slot) const;
    bool isEquipExistAndCannotEquip(int uid, int slot) const { return equipmentCannotEquipYet(uid, slot); }
    // Equipment in slots 0, 1, 3 and 4 (of the hero's star as grade, for isEquipMeet).
    bool isEquipMeet(int uid) const;
    bool isCanEquipmentMeet(int uid) const;

private:
    void init();
    bool canMake(const std::string& goodsId, int count, int depth) const;
    bool _isSignNovice = true;
    bool _isSignDaily = true;
    bool _isFriendsList = false;
    bool _isFriendRequest = false;
    std::set<int> _conditionMeetOfCollect;
    std::set<int> _conditionMeetOfJiuGuan;
    bool _isMailsNotOpenedEmpty = true;
};
