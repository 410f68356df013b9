#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Mailbox pages.
enum class MailType : int {
    System = 0,
    Friend = 1,
};

// Numbered as on the wire.
enum class MailState : int {
    New = 0,
    Opened = 1,
    GiftTaken = 2,
    Deleted = 3,
};

// One attachment: a goods id, or "gameMoney", "realMoney", "naiLi", "tiLi".
struct MailGoodsInfo {
    int num = 0;
    std::string goodsId;
};

struct MailInfo {
    int mailId = -1;
    MailType mailType = MailType::System;
    MailState mailState = MailState::New;
    std::string title;
    std::string sendTime; // as the server formats it
    std::string content;
    std::vector<MailGoodsInfo> goods;
};

// The mails the server sent, by page, with the unopened ones that light the mail red point.
// A list reply merges into what is stored; mails leave only by a delete reply.
class MailDataMgr {
public:
    using MailMap = std::map<int, std::shared_ptr<MailInfo>>;

    static MailDataMgr* getInstance();
    static void destroy();
    ~MailDataMgr() { cleanup(); }

    MailType getMailType(int mailId) const;
    MailInfo* getMail(int mailId) const;
    // A copy of the page's map; the records are shared with the store.
    MailMap getMails(MailType type) const;
    bool isHasMailNotOpened(MailType type) const;

    void addMail(const MailInfo& info);
    void initMailListWithMailInfo(const MailInfo& info) { addMail(info); }
    void modMail(int mailId, MailState state, const std::vector<MailGoodsInfo>& goods);
    void delMail(int mailId);
    void addMailNotOpened(int mailId, MailType type);
    void delMailNotOpened(int mailId, MailType type);
    void cleanup();

private:
    std::map<int, MailType> m_mailTypes;
    std::map<MailType, MailMap> m_mails;
    std::map<MailType, std::set<int>> m_notOpened;
};
