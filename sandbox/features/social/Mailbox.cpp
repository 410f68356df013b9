/*
 * Keeps a player's mails as flat text and number entries under one feature name of the account,
 * with a comma list of ids telling which mails there are and in what order. Reading, listing and
 * delivering first file the welcome mails from a table, once per account, so that ids and states
 * are in place before they are used. A delivery writes the mail's entries, then the id list, then
 * the next free id, and last pushes a notice if the receiver has a session. Listing walks the ids
 * and loads each mail through the same lookup that serves a single one.
 */
#include "sandbox/features/social/Mailbox.h"

#include <ctime>
#include <sstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Account.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace sandbox::mail {

namespace {

const char* const kFeature = "mail";
const char* const kWelcomeTable = "config/mail/welcomeMail.xml";
constexpr int kFirstWelcomeId = 1;
// Sent mails count from here, which leaves the lower ids to the welcome mails, numbered 1, 2, 3 by
// table row.
constexpr int kFirstSentId = 100;

// The entries of one mail share a prefix: id 100 and "title" give "m.100.title".
std::string key(int id, const char* field) {
    return "m." + std::to_string(id) + "." + field;
}

// Keeps the order of the stored list and skips empty pieces, so "1,,100" gives 1 and 100.
std::vector<int> idsOf(const Account& account) {
    std::vector<int> ids;
    std::stringstream list(account.getText(kFeature, "ids"));
    for (std::string id; std::getline(list, id, ',');) {
        if (!id.empty()) ids.push_back(std::atoi(id.c_str()));
    }
    return ids;
}

void setIds(Account& account, const std::vector<int>& ids) {
    std::string list;
    for (const int id : ids) {
        if (!list.empty()) list += ',';
        list += std::to_string(id);
    }
    account.setText(kFeature, "ids", list);
}

// Two gifts become one text such as "gameMoney*500;tiLi*10", which giftsFrom takes apart again.
std::string giftsText(const std::vector<Gift>& gifts) {
    std::string text;
    for (const Gift& gift : gifts) {
        if (!text.empty()) text += ';';
        text += gift.goodsId + "*" + std::to_string(gift.num);
    }
    return text;
}

std::vector<Gift> giftsFrom(const std::string& text) {
    std::vector<Gift> gifts;
    std::stringstream list(text);
    for (std::string entry; std::getline(list, entry, ';');) {
        // Splitting at the last star lets an id hold a star itself: "a*b*3" is three of "a*b". An
        // entry without a star, or with nothing before it, is dropped.
        const auto star = entry.rfind('*');
        if (star == std::string::npos || star == 0) continue;
        gifts.push_back({entry.substr(0, star), std::atoi(entry.c_str() + star + 1)});
    }
    return gifts;
}

// The text is in UTC whatever the server's zone, and cut to the minute: 90 seconds give
// "1970-01-01 00:01".
std::string timeText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
    return text;
}

// The welcome mails of the table become the first mails of the box, keeping the states an older
// mailbox kept for them by their place in the table.
void fileWelcome(Account& account, const World& world) {
    // Without this flag each look would insert the welcome ids again and write over what the
    // player did with those mails.
    if (account.getInt(kFeature, "filed") != 0) return;
    std::vector<int> ids = idsOf(account);
    const auto table = cscommon::XmlTable::open(world.content(), kWelcomeTable);
    int id = kFirstWelcomeId;
    for (const auto row : table.rows("mail")) {
        Mail mail;
        mail.id = id;
        mail.kind = Kind::System;
        // The older state sits under "state.1", the filed mail's own under "m.1.state".
        mail.state = account.getInt(kFeature, "state." + std::to_string(id), MailMsg_State_NEW_MAIL);
        mail.title = row.text("title");
        mail.content = row.text("content");
        mail.sendTime = row.text("sendTime");
        // A mail whose gift was already taken is filed without gifts, so that filing does not
        // offer them a second time.
        if (mail.state != MailMsg_State_GAIN_GIFT) {
            for (const auto gift : row.rows("gift")) {
                mail.gifts.push_back({gift.text("goodsId"), gift.integer("num")});
            }
        }
        save(account, mail);
        // Row n lands at place n, ahead of ids listed before: with 100 in the list, two rows make
        // it 1,100 and then 1,2,100.
        ids.insert(ids.begin() + (id - kFirstWelcomeId), id);
        ++id;
    }
    table.finish();
    setIds(account, ids);
    account.setInt(kFeature, "filed", 1);
    // The counter is only ever raised here, so one already past 100 keeps its value and no sent id
    // is given out again.
    if (account.getInt(kFeature, "next") < kFirstSentId) account.setInt(kFeature, "next", kFirstSentId);
}

MailMsg_MailContent contentOf(const Mail& mail) {
    MailMsg_MailContent content;
    content.set_mailid(mail.id);
    content.set_type(mail.kind == Kind::Friend ? MailMsg_MailType_MAIL_FRIEND : MailMsg_MailType_MAIL_SYSTEM);
    content.set_mailstate(static_cast<MailMsg_State>(mail.state));
    content.set_title(mail.title);
    content.set_content(mail.content);
    content.set_sendtime(mail.sendTime);
    for (const Gift& gift : mail.gifts) {
        auto* entry = content.add_gift();
        entry->set_goodsid(gift.goodsId);
        entry->set_num(gift.num);
    }
    return content;
}

} // namespace

bool find(Account& account, const World& world, int id, Mail& out) {
    fileWelcome(account, world);
    // An absent title reads as the "\x01" default, which tells a missing mail from one stored with
    // an empty title.
    const std::string title = account.getText(kFeature, key(id, "title"), "\x01");
    if (title == "\x01") return false;
    out.id = id;
    out.kind = account.getInt(kFeature, key(id, "kind")) == 1 ? Kind::Friend : Kind::System;
    out.state = account.getInt(kFeature, key(id, "state"));
    out.title = title;
    out.content = account.getText(kFeature, key(id, "content"));
    out.sendTime = account.getText(kFeature, key(id, "time"));
    out.gifts = giftsFrom(account.getText(kFeature, key(id, "gifts")));
    return true;
}

// Writes the fields only. A new mail's id must also go into the id list, or mailsOf does not show
// it.
void save(Account& account, const Mail& mail) {
    account.setText(kFeature, key(mail.id, "title"), mail.title);
    account.setInt(kFeature, key(mail.id, "kind"), mail.kind == Kind::Friend ? 1 : 0);
    account.setInt(kFeature, key(mail.id, "state"), mail.state);
    account.setText(kFeature, key(mail.id, "content"), mail.content);
    account.setText(kFeature, key(mail.id, "time"), mail.sendTime);
    account.setText(kFeature, key(mail.id, "gifts"), giftsText(mail.gifts));
}

std::vector<Mail> mailsOf(Account& account, const World& world) {
    fileWelcome(account, world);
    std::vector<Mail> mails;
    for (const int id : idsOf(account)) {
        Mail mail;
        if (find(account, world, id, mail) && mail.state != MailMsg_State_DELECT_MAIL) mails.push_back(mail);
    }
    return mails;
}

int deliver(World& world, Account& to, Kind kind, const std::string& title, const std::string& content,
            const std::vector<Gift>& gifts) {
    fileWelcome(to, world);
    Mail mail;
    // The first delivery takes 100 and leaves "next" at 101.
    mail.id = std::max(to.getInt(kFeature, "next"), kFirstSentId);
    mail.kind = kind;
    mail.state = MailMsg_State_NEW_MAIL;
    mail.title = title;
    mail.content = content;
    mail.sendTime = timeText(world.now());
    mail.gifts = gifts;
    save(to, mail);
    std::vector<int> ids = idsOf(to);
    ids.push_back(mail.id);
    setIds(to, ids);
    to.setInt(kFeature, "next", mail.id + 1);
    if (Session* session = world.sessionOf(to.id)) {
        MailMsg notice;
        notice.set_type(MailMsg_Type_NOTICE_ADD);
        *notice.add_mails() = contentOf(mail);
        session->send(cscommon::MessageType::Mail, notice);
    }
    return mail.id;
}

MailMsg_MailContent toContent(const Mail& mail) {
    return contentOf(mail);
}

} // namespace sandbox::mail
