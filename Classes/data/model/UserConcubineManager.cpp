/*
 * Merges harem messages into the player's concubine records and clue table. Records are made on
 * first sight of a uid and updated in place afterwards, so a pointer from getConcubineInfo
 * outlives later messages; cleanup and assignment to the manager end it.
 */
#include "data/model/UserConcubineManager.h"

#include <cctype>
#include <cstdlib>

#include "cscommon/proto/CSMessage.pb.h"

ConcubineInfo& ConcubineInfo::operator<<(const HaremMsg_ConcubineInfo& entry) {
    uid = entry.uid();
    tempAddScore = entry.tempaddscore();
    intimacy = entry.intimacy();
    const std::string& incoming = entry.behavior();
    // With nothing stored yet, the text is taken whole and unparsed.
    if (behavior.empty()) {
        behavior = incoming;
        return *this;
    }
    // Searching for '(' skips stray characters between entries, and a cut-off tail is ignored.
    // Stored "(1203)05(0101)10" merged with "(1203)07" becomes "(1203)07(0101)10"; an unknown key
    // is appended.
    for (auto at = incoming.find('('); at != std::string::npos && at + kEntryLength <= incoming.size();
         at = incoming.find('(', at + kEntryLength)) {
        const std::string key = incoming.substr(at, kKeyLength);
        const std::string whole = incoming.substr(at, kEntryLength);
        const auto stored = behavior.find(key);
        if (stored != std::string::npos && stored + kEntryLength <= behavior.size()) {
            behavior.replace(stored, kEntryLength, whole);
        } else {
            behavior += whole;
        }
    }
    return *this;
}

int ConcubineInfo::getBehaviorMark(int key) const {
    return getBehaviorMark(std::to_string(key));
}

int ConcubineInfo::getBehaviorMark(const std::string& key) const {
    const auto at = behavior.find("(" + key + ")");
    if (at == std::string::npos || at + kEntryLength > behavior.size()) {
        return 0;
    }
    const std::string mark = behavior.substr(at + kKeyLength, 2);
    // "(1203)07" yields 7 for "1203". Testing the first character keeps a signed or non-numeric
    // mark at 0.
    return std::isdigit(static_cast<unsigned char>(mark[0])) ? std::atoi(mark.c_str()) : 0;
}

UserConcubineManager& UserConcubineManager::operator=(const UserConcubineManager& other) {
    if (this == &other) return *this;
    concubineClues = other.concubineClues;
    // Records are cloned rather than shared, so later merges in one manager don't show in the
    // other.
    concubineInfos.clear();
    for (const auto& [uid, c] : other.concubineInfos)
        concubineInfos.emplace(uid, std::make_shared<ConcubineInfo>(*c));
    return *this;
}

int UserConcubineManager::onHandleConcubineInfo(const HaremMsg& msg) {
    for (const auto& entry : msg.info()) {
        // A new uid gets an empty pointer here, filled before the merge dereferences it.
        auto& held = concubineInfos[entry.uid()];
        if (!held) held = std::make_shared<ConcubineInfo>();
        *held << entry;
    }
    return 1;
}

int UserConcubineManager::onHandleConcubineClues(const HaremMsg& msg) {
    for (const auto& clue : msg.culeinfo())
        concubineClues[clue.cuid()][clue.clueid()] = clue.cluevalue();
    return 1;
}

ConcubineInfo* UserConcubineManager::getConcubineInfo(int uid) const {
    auto it = concubineInfos.find(uid);
    return it == concubineInfos.end() ? nullptr : it->second.get();
}

std::map<int, int> UserConcubineManager::getConcubineClueInfo(int uid) const {
    auto it = concubineClues.find(uid);
    return it == concubineClues.end() ? std::map<int, int>{} : it->second;
}

void UserConcubineManager::cleanup() {
    concubineInfos.clear();
    concubineClues.clear();
}
