/*
 * Keeps the open windows in front-first order and, while the tutorial runs, starts the guide that
 * fits the front one. setCurUIType puts an entry in front and queues check on the running scene;
 * check tries the window's own guide through the hooks and, for some kinds, a general one when
 * that does not start. removeUIType can make the next entry current by the same route. Without an
 * isGuideOver hook the tutorial counts as over, and only the list is kept.
 */
#include "ui/UIShowMgr.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace {

// Fallback guides when the window's own kind starts none.
constexpr int kGuideOfMainFrame = static_cast<int>(UIShowType::UserWnd);
constexpr int kGuideOfChapterGeneral = static_cast<int>(UIShowType::ChapterGeneral);
constexpr int kGuideOfMenu = static_cast<int>(UIShowType::GeneralMenu);

// Guides of the chapter detail that lead the finger to one stage: the stage list must not scroll away.
constexpr int kStageGuides[] = {261, 263, 363};
constexpr const char* kStageList = "ListView_1";

eng::Node* childOfRunningScene(const char* name) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

} // namespace

void UIShowMgr::setCurUIType(UIShowType type, eng::Node* node, bool triggerGuide) {
    if (type == UIShowType::None) return;
    // Looked up before the removal below, after which a repeat could no longer be told from a new
    // window. A repeat waits 0.1; a new window waits 0 but still goes through a scene action
    // instead of calling check directly.
    const bool listed = std::any_of(_list.begin(), _list.end(),
                                    [&](const Entry& e) { return e.type == type && e.key == node; });
    const float delay = !guideOver() && triggerGuide && listed ? kRecheckDelay : 0.0f;
    // Drops the old entry so that a pair is listed once. reactivate has to be false, as true would
    // call back into this method for the next entry.
    removeUIType(type, node, false);
    _list.push_front({type, node, eng::WeakPtr<eng::Node>(node)});
    if (guideOver() || !triggerGuide) return;

    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    // The check runs on the scene, so a scene change in between drops it.
    scene->runAction(eng::Sequence::create({eng::Delay::create(delay), eng::Call::create([type, node] {
                                                if (UIShowMgr* mgr = UIShowMgr::peekInstance())
                                                    mgr->check(type, node);
                                            })}));
}

void UIShowMgr::removeUIType(UIShowType type, eng::Node* node, bool reactivate) {
    const auto it = std::find_if(_list.begin(), _list.end(),
                                 [&](const Entry& e) { return e.type == type && e.key == node; });
    if (it != _list.end()) _list.erase(it);
    if (reactivate && !_list.empty()) {
        // A copy, because setCurUIType erases this entry and pushes a new one; a reference into
        // the list would dangle. With B in front of A, removing B makes A current again, and A
        // counts as a repeat.
        const Entry front = _list.front();
        setCurUIType(front.type, front.node.get(), true);
    }
}

std::pair<UIShowType, eng::Node*> UIShowMgr::getCurUIType() const {
    if (_list.empty()) return {UIShowType::None, nullptr};
    return {_list.front().type, _list.front().node.get()};
}

bool UIShowMgr::isUIOpenByType(UIShowType type) const {
    return std::any_of(_list.begin(), _list.end(), [type](const Entry& e) { return e.type == type; });
}

void UIShowMgr::clearUIList() {
    _list.clear();
}

// Also false when no hook is set, which sends check on to its fallback guide.
bool UIShowMgr::guide(int guideType, eng::Node* node, std::function<void()> done) {
    return _hooks.showGuideNew && _hooks.showGuideNew(guideType, node, std::move(done));
}

void UIShowMgr::check(UIShowType type, eng::Node* node) {
    // The call was queued, so another window may have come to the front since; this check then
    // does nothing.
    if (_list.empty() || _list.front().type != type || _list.front().key != node) return;
    if (_list.front().node.get() != node) return; // destroyed in the meantime
    const int own = static_cast<int>(type);
    switch (type) {
    case UIShowType::None:
    case UIShowType::CardBattle:
        return;
    case UIShowType::Chat:
        if (!guide(own, node)) guide(kGuideOfMainFrame, nullptr);
        return;
    case UIShowType::Chapter:
        if (!guide(own, node)) guide(kGuideOfChapterGeneral, nullptr);
        return;
    case UIShowType::ChapterDetail:
        if (!guide(own, node)) {
            guide(kGuideOfChapterGeneral, childOfRunningScene("chapterGeneralWnd"));
            return;
        }
        // Reached only when the detail's own guide has started. A waiting guide such as 263 is
        // found in kStageGuides and the list stops taking touches; without the hook the index is
        // 0, which is not among them.
        if (const int pending = _hooks.nextGuideIndex ? _hooks.nextGuideIndex() : 0;
            node && std::ranges::find(kStageGuides, pending) != std::end(kStageGuides))
            if (auto* list = dynamic_cast<eng::Widget*>(node->findDescendant(kStageList)))
                list->setTouchEnabled(false);
        return;
    case UIShowType::Home:
        // The home screen's guide switches the town's dragging and forced tap off while it waits and
        // back on when it ends (NoviceGuide::guideOfHomeLayer).
        if (!node) return;
        if (!guide(own, node)) guide(kGuideOfMainFrame, childOfRunningScene("userWnd"));
        return;
    case UIShowType::MZSRWindow:
    case UIShowType::RankingList:
    case UIShowType::HeroList:
    case UIShowType::BackPackPage1:
    case UIShowType::BackPackPage2:
    case UIShowType::BackPackPage3:
    case UIShowType::ListWndMgr:
    case UIShowType::HeroCollection:
        if (!guide(own, node)) guide(kGuideOfMenu, nullptr);
        return;
    case UIShowType::HeroEquipPage:
    case UIShowType::HeroStarPage:
    case UIShowType::HeroInfoPage:
        if (!guide(own, nullptr)) guide(kGuideOfMenu, nullptr);
        return;
    default:
        guide(own, node);
        return;
    }
}
