#include "data/model/UserConcubineManager.h"

#include "cscommon/proto/CSMessage.pb.h"

ConcubineInfo& ConcubineInfo::operator<<(const HaremMsg_ConcubineInfo& entry) {
    uid = entry.uid();
    tempAddScore = entry.tempaddscore();
    intimacy = entry.intimacy();
    if (!entry.behavior().empty()) behavior = entry.behavior();
    return *this;
}

UserConcubineManager& UserConcubineManager::operator=(const UserConcubineManager& other) {
    if (this == &other) return *this;
    _clues = other._clues;
    _concubines.clear();
    for (const auto& [uid, c] : other._concubines)
        _concubines.emplace(uid, std::make_shared<ConcubineInfo>(*c));
    return *this;
}

int UserConcubineManager::onHandleConcubineInfo(const HaremMsg& msg) {
    for (const auto& entry : msg.info()) {
        auto& held = _concubines[entry.uid()];
        if (!held) held = std::make_shared<ConcubineInfo>();
        *held << entry;
    }
    return 1;
}

int UserConcubineManager::onHandleConcubineClues(const HaremMsg& msg) {
    for (const auto& clue : msg.culeinfo())
        _clues[clue.cuid()][clue.clueid()] = clue.cluevalue();
    return 1;
}

ConcubineInfo* UserConcubineManager::getConcubineInfo(int uid) const {
    auto it = _concubines.find(uid);
    return it == _concubines.end() ? nullptr : it->second.get();
}

std::map<int, int> UserConcubineManager::getConcubineClueInfo(int uid) const {
    auto it = _clues.find(uid);
    return it == _clues.end() ? std::map<int, int>{} : it->second;
}

void UserConcubineManager::cleanup() {
    _concubines.clear();
    _clues.clear();
}
