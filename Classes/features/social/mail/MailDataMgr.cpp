/*
 * Keeps the client's mails in three maps that have to agree: id to page, page to mail records, and
 * page to the ids not opened yet. Adding, changing or deleting a mail updates them together and
 * passes the unopened state on to ConditionManager. A lookup by id finds the page first and then
 * searches that page.
 */
#include "features/social/mail/MailDataMgr.h"

#include "core/Singleton.h"
#include "ui/menu/ConditionManager.h"

MailDataMgr* MailDataMgr::getInstance() {
    return Singleton<MailDataMgr>::getInstance();
}

void MailDataMgr::destroy() {
    Singleton<MailDataMgr>::destroy();
}

// An unknown id counts as System, so getMail then searches that page and finds nothing.
MailType MailDataMgr::getMailType(int mailId) const {
    auto found = m_mailTypes.find(mailId);
    return found == m_mailTypes.end() ? MailType::System : found->second;
}

MailInfo* MailDataMgr::getMail(int mailId) const {
    auto page = m_mails.find(getMailType(mailId));
    if (page == m_mails.end()) {
        return nullptr;
    }
    auto found = page->second.find(mailId);
    return found == page->second.end() ? nullptr : found->second.get();
}

MailDataMgr::MailMap MailDataMgr::getMails(MailType type) const {
    auto page = m_mails.find(type);
    return page == m_mails.end() ? MailMap{} : page->second;
}

bool MailDataMgr::isHasMailNotOpened(MailType type) const {
    auto set = m_notOpened.find(type);
    return set != m_notOpened.end() && !set->second.empty();
}

void MailDataMgr::addMail(const MailInfo& info) {
    m_mailTypes.try_emplace(info.mailId, info.mailType);
    auto& page = m_mails[info.mailType];
    // A known mail is overwritten in place, so maps handed out earlier by getMails see the new
    // content through the shared record.
    auto found = page.find(info.mailId);
    if (found == page.end()) {
        page.emplace(info.mailId, std::make_shared<MailInfo>(info));
    } else {
        *found->second = info;
    }
    if (info.mailState == MailState::New) {
        addMailNotOpened(info.mailId, info.mailType);
    } else {
        delMailNotOpened(info.mailId, info.mailType);
    }
}

void MailDataMgr::modMail(int mailId, MailState state, const std::vector<MailGoodsInfo>& goods) {
    const MailType type = getMailType(mailId);
    MailInfo* mail = getMail(mailId);
    if (!mail) {
        return;
    }
    mail->mailState = state;
    mail->goods = goods;
    if (state == MailState::New) {
        addMailNotOpened(mailId, type);
    } else {
        delMailNotOpened(mailId, type);
    }
}

void MailDataMgr::delMail(int mailId) {
    // The page is read before m_mailTypes loses the id; afterwards getMailType would answer System
    // for a Friend mail too.
    const MailType type = getMailType(mailId);
    auto page = m_mails.find(type);
    if (page != m_mails.end()) {
        page->second.erase(mailId);
        if (page->second.empty()) {
            m_mails.erase(page);
        }
    }
    m_mailTypes.erase(mailId);
    delMailNotOpened(mailId, type);
}

void MailDataMgr::addMailNotOpened(int mailId, MailType type) {
    m_notOpened[type].insert(mailId);
    ConditionManager::getInstance()->updateMailState(false);
}

void MailDataMgr::delMailNotOpened(int mailId, MailType type) {
    auto set = m_notOpened.find(type);
    if (set != m_notOpened.end()) {
        set->second.erase(mailId);
        // Emptied sets are dropped, so an empty m_notOpened means no unopened mail on any page.
        // With one left under Friend, opening the last System mail reports nothing.
        if (set->second.empty()) {
            m_notOpened.erase(set);
        }
    }
    if (m_notOpened.empty()) {
        ConditionManager::getInstance()->updateMailState(true);
    }
}

void MailDataMgr::cleanup() {
    m_mails.clear();
    m_mailTypes.clear();
    m_notOpened.clear();
}
