#include "ui/menu/ConditionManager.h"

void ConditionManager::updateFriendsListState(bool attention) {
    _isFriendsList = attention;
    notification(ConditionType::FriendsState);
}

void ConditionManager::updateFriendRequestListState(bool requests) {
    _isFriendRequest = requests;
    notification(ConditionType::FriendsState);
}

void ConditionManager::updateMailState(bool noneUnopened) {
    _isMailsNotOpenedEmpty = noneUnopened;
    notification(ConditionType::MailState);
}

void ConditionManager::addConditionMeetOfCollect(int uid) {
    _conditionMeetOfCollect.insert(uid);
    notification(ConditionType::CollectNews);
}

void ConditionManager::delConditionMeetOfCollect(int uid) {
    if (_conditionMeetOfCollect.erase(uid)) notification(ConditionType::CollectNews);
}

void ConditionManager::addConditionMeetOfJiuGuan(int uid) {
    _conditionMeetOfJiuGuan.insert(uid);
    notification(ConditionType::JiuGuanNews);
}

void ConditionManager::delConditionMeetOfJiuGuan(int uid) {
    if (_conditionMeetOfJiuGuan.erase(uid)) notification(ConditionType::JiuGuanNews);
}
