#include "features/home/GuidesMgr.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "cardbattle/view/CardBattle.h"
#include "core/Singleton.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/home/GuidesCfg.h"
#include "ui/UIShowMgr.h"

namespace {
// The guide a card battle of the first chapter queues: it drops a pending guide back into the queues.
constexpr int kCardBattleGuide = 300;
// Guides that go to the front of their queue: these, and every guide up to the last opening one.
constexpr int kFrontGuides[] = {kCardBattleGuide, 460, 461, 462};
constexpr int kLastOpeningGuide = 199;
// Guides that point into the chapter detail window: pending, they stay while that window or a card
// battle is up.
constexpr int kChapterDetailGuides[] = {261, 263, 363};

bool goesToFront(int id) {
    return id <= kLastOpeningGuide || std::ranges::find(kFrontGuides, id) != std::end(kFrontGuides);
}

// The level guides, in the order they are queued, by the level that brings them.
constexpr std::pair<int, int> kLevelGuides[] = {{2, 240}, {3, 280},  {4, 320},  {5, 640},
                                                {6, 480}, {7, 661},  {8, 540},  {8, 600},
                                                {8, 580}, {10, 560}, {15, 520}, {20, 620}};
} // namespace

GuidesMgr* GuidesMgr::getInstance() {
    return Singleton<GuidesMgr>::getInstance();
}

void GuidesMgr::destroy() {
    Singleton<GuidesMgr>::destroy();
    // A player who logs in after another in the same run starts with his own tutorial state.
    NoviceGuide::_guideOver = false;
}

bool GuidesMgr::isGuidePlayed(int id) const {
    if (NoviceGuide::_guideOver && id != NoviceGuide::kFirstFlag && id != NoviceGuide::kSecondFlag)
        return true;
    return _played.count(id) > 0;
}

bool GuidesMgr::keepsPendingGuide(int pending) {
    if (std::ranges::find(kChapterDetailGuides, pending) == std::end(kChapterDetailGuides)) return false;
    return CardBattle::getInstance() != nullptr ||
           UIShowMgr::getInstance()->getCurUIType().first == UIShowType::TollgateDetail;
}

void GuidesMgr::requeueNext() {
    const int old = _next;
    _next = -1;
    setNextGuideIndex(old);
}

bool GuidesMgr::setNextGuideIndex(int id) {
    const GBaseInfo base = GuidesCfg::getInstance()->getGuideBaseInfo(id);
    if (_played.count(id) || id == _next || base.priority == -1) return false;
    if (!_playing && _next != -1 && _curGuideIndex == -1 && !keepsPendingGuide(_next)) requeueNext();
    if (_next != -1 && _curGuideIndex == -1 && id == kCardBattleGuide) requeueNext();
    auto& queue = _queues[base.priority];
    if (std::find(queue.begin(), queue.end(), id) != queue.end()) return false;
    if (goesToFront(id)) {
        queue.push_front(id);
    } else {
        queue.push_back(id);
    }
    return true;
}

int GuidesMgr::getNextGuideIndex() {
    if (_next != -1 && !_played.count(_next)) return _next;
    _next = -1;
    for (auto& [priority, queue] : _queues) {
        if (queue.empty()) continue;
        _next = queue.front();
        queue.pop_front();
        if (!_played.count(_next)) return _next;
        _next = -1;
    }
    return -1;
}

void GuidesMgr::dropGuide(int id) {
    if (_next == id) _next = -1;
    for (auto& [priority, queue] : _queues)
        queue.remove(id);
}

void GuidesMgr::updateUserLevelGuide() {
    const int level = userInfo().level;
    if (level <= 1) return;
    for (auto [needed, guide] : kLevelGuides) {
        if (level >= needed) setNextGuideIndex(guide);
    }
}
