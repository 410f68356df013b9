#pragma once
// A player's mailbox on the server side: the welcome mails every role finds, and the mails other
// lords and players send him (a friend request, a gift of the guild). Other features deliver through
// here; the mail feature answers the client's list, open, take and delete requests from it.

#include <string>
#include <vector>

class MailMsg_MailContent;

namespace sandbox {

struct Account;
class World;

namespace mail {

enum class Kind {
    System,
    Friend,
};

struct Gift {
    std::string goodsId; // a goods id, or gameMoney, realMoney, tiLi
    int num = 0;
};

struct Mail {
    int id = 0;
    Kind kind = Kind::System;
    int state = 0; // as MailMsg.State
    std::string title;
    std::string content;
    std::string sendTime;
    std::vector<Gift> gifts;
};

// The mails not deleted, in id order (the welcome mails are filed on the first look).
std::vector<Mail> mailsOf(Account& account, const World& world);
// The stored mail of the id, deleted ones included; false when there is none.
bool find(Account& account, const World& world, int id, Mail& out);
void save(Account& account, const Mail& mail);
MailMsg_MailContent toContent(const Mail& mail);

// Files a new mail and, when the receiver is online, pushes it to him. The caller saves the account.
// Returns the new mail's id.
int deliver(World& world, Account& to, Kind kind, const std::string& title, const std::string& content,
            const std::vector<Gift>& gifts = {});

} // namespace mail
} // namespace sandbox
