/*
 * Shows the reward terms over a battle that is paused meanwhile: a page of goals, or a chest page
 * from which a gift is claimed. showLayerByType is the way in and closePage the way out; between
 * them _shown keeps touches from the field, and the two must stay paired because the pause is a
 * toggle. A claim runs from pass through the chest's opening clip to openChest, which sends the
 * request and waits for the answer. _opening blocks a second claim or a retry during that time.
 */
#include "features/guide/NewPlayerGuideLayer.h"

#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/PlayersManager.h"
#include "core/DataChangeNotification.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/base/Log.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "features/guide/GuideOperate.h"
#include "features/home/GuidesInteract.h"
#include "ui/WaitingFor.h"

#include <string>

namespace {
// Indexed by page number, so the order matters: page 1 is Image_3 and page 2 is Image_2.
constexpr const char* kPageNames[NewPlayerGuideLayer::kPages] = {"Image_1", "Image_3", "Image_2"};

// The three goals, each with its animation, its chest and its word.
struct Goal {
    const char* row;
    const char* file;
    const char* clip;
    // Unlike clip, which plays from the goal's own file, chest and word name clips inside the
    // shared kChests file.
    const char* chest;
    const char* word;
};
constexpr Goal kGoals[] = {
    {"Image_1_2", "tx_xsydJiangLiTiaoJian_pengZhuang.csb", "animation_pengZhuang", "animation_xiongXiangZi",
     "animation_ziPengZhuangDiRen"},
    {"Image_1_3", "tx_xsydJiangLiTiaoJian_mingZhong.csb", "animation_mingZhong", "animation_xiongXiangLan",
     "animation_ziMingZhong"},
    {"Image_1_4", "tx_xsydJiangLiTiaoJian_jueSha.csb", "animation_jueSha", "animation_xiongXiangLv",
     "animation_ziZhanShou"},
};

// A gift that is neither Bronze nor Silver gets the gold clip, the same fallback showPage uses for
// the closed chest.
const char* openingClip(int gift) {
    switch (gift) {
    case NewPlayerGuideLayer::Bronze:
        return "animation_tong";
    case NewPlayerGuideLayer::Silver:
        return "animation_yin";
    default:
        return "animation_jin";
    }
}

// The message carries no wanted state, so an extra or missing call would leave the battle's pause
// the wrong way round.
void togglePause() {
    DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
}
} // namespace

// Finds the widgets and leaves the layer hidden with its touch listener off; showLayerByType turns
// both on.
bool NewPlayerGuideLayer::init() {
    for (int i = 0; i < kPages; ++i) {
        _pageViews[static_cast<std::size_t>(i)] = find<eng::Widget>(kPageNames[i]);
        _pageViews[static_cast<std::size_t>(i)]->setVisible(false);
    }
    _goalsDone = findIn<eng::Button>(_pageViews[Goals], "Button_1");
    // Button and node names repeat between pages, so each lookup is limited to its own page.
    _goldPass = findIn<eng::Button>(_pageViews[GoldChest], "Button_5");
    _goldHolder = findIn<eng::Node>(_pageViews[GoldChest], "Node_1");
    _again = findIn<eng::Button>(_pageViews[Chest], "Button_5");
    _chestPass = findIn<eng::Button>(_pageViews[Chest], "Button_6");
    _chestHolder = findIn<eng::Node>(_pageViews[Chest], "Node_1");
    _check = findIn<eng::Button>(_pageViews[Chest], "Button_2");
    _tick = findIn<eng::ImageView>(_check, "Image_4_1");
    _tick->setVisible(false);
    for (eng::Widget* widget : {static_cast<eng::Widget*>(_goalsDone), static_cast<eng::Widget*>(_goldPass),
                                static_cast<eng::Widget*>(_again), static_cast<eng::Widget*>(_chestPass),
                                static_cast<eng::Widget*>(_check)})
        listen(widget);
    // While a page shows, the field under it hears no touch.
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onBegan = [this](eng::Touch&) { return _shown; };
    touches->setEnabled(false);
    _touches = touches.get();
    addTouchListener(touches);
    setVisible(false);
    return true;
}

// The tick image's visibility is the only record of the choice, so it lasts as long as the layer
// does.
bool NewPlayerGuideLayer::ticked() const {
    return _tick->isVisible();
}

// Returns null and adds nothing to the holder when the file or its timeline is missing. The page
// still works then: pass finds no chest and claims the gift without an opening clip.
eng::Ptr<eng::Node> NewPlayerGuideLayer::addEffect(eng::Node* holder, const char* file, const char* clip,
                                                   bool loop, float scale) {
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(file);
    eng::Timeline* timeline = effect ? eng::EffectLoader::timelineOf(effect.get()) : nullptr;
    if (!timeline) {
        eng::log::error("guide", "the reward terms' animation {} did not load", file);
        return nullptr;
    }
    effect->setScale(scale);
    holder->addChild(effect);
    timeline->play(clip, loop);
    return effect;
}

// A page out of range is refused before the battle is paused or any state changes.
void NewPlayerGuideLayer::showLayerByType(int page, int gift) {
    if (page < 0 || page >= kPages) {
        eng::log::error("guide", "the reward terms have no page {}", page);
        return;
    }
    // Called again while already shown, it only swaps page and gift; a second toggle would resume
    // the battle under the layer.
    if (!_shown) {
        _touches->setEnabled(true);
        togglePause();
    }
    _shown = true;
    _gift = gift;
    setVisible(true);
    if (!isOpened()) open();
    showPage(page);
}

void NewPlayerGuideLayer::showPage(int page) {
    _page = page;
    for (int i = 0; i < kPages; ++i)
        _pageViews[static_cast<std::size_t>(i)]->setVisible(i == page);
    // A fresh page starts with no claim under way, so the retry button that pass disabled works
    // again.
    _opening = false;
    _again->setTouchEnabled(true);
    if (page == Goals) {
        for (const Goal& goal : kGoals) {
            eng::Node* row = findIn<eng::Node>(_pageViews[Goals], goal.row);
            eng::Node* slots[] = {findIn<eng::Node>(row, "Node_1"), findIn<eng::Node>(row, "Node_2"),
                                  findIn<eng::Node>(row, "Node_3")};
            // The goals page can be shown repeatedly, and without this each showing would stack
            // another set of effects in the slots.
            for (eng::Node* slot : slots)
                slot->removeAllChildren();
            addEffect(slots[0], goal.file, goal.clip, true, 1.0f);
            addEffect(slots[1], kChests, goal.chest, true, kGoalChestScale);
            addEffect(slots[2], kChests, goal.word, true, kGoalWordScale);
        }
    } else if (page == GoldChest) {
        _goldHolder->removeAllChildren();
        _chest = addEffect(_goldHolder, kChests, "animation_dianJiZiJin", true, 1.0f);
    } else {
        _chestHolder->removeAllChildren();
        if (_gift == Bronze)
            _chest = addEffect(_chestHolder, kChests, "animation_dianJiZiTong", false, 1.0f);
        else if (_gift == Silver)
            _chest = addEffect(_chestHolder, kChests, "animation_dianJiZiYin", true, 1.0f);
        else
            _chest = addEffect(_chestHolder, kChests, "animation_dianJiZiJin", true, 1.0f);
        // Once ticked, the box is no longer offered on later showings of this page.
        _check->setVisible(!ticked());
    }
}

void NewPlayerGuideLayer::onTouchEnded(eng::Widget* widget) {
    playClickSound();
    if (widget == _goalsDone) {
        // The layer is hidden but kept, so it can be shown again later.
        closePage(false);
        // The goals read, the field's own help shows again.
        if (eng::Node* parent = getParent())
            for (const eng::Ptr<eng::Node>& child : parent->getChildren())
                if (auto* operate = dynamic_cast<GuideOperate*>(child.get())) operate->startAction();
    } else if (widget == _goldPass || widget == _chestPass) {
        pass(static_cast<eng::Button*>(widget));
    } else if (widget == _again) {
        if (!_opening) again();
    } else if (widget == _check) {
        _tick->setVisible(!_tick->isVisible());
    }
}

// Starts a claim: plays the chest's opening clip and sends the request when the clip ends, or at
// once if no chest effect is alive.
void NewPlayerGuideLayer::pass(eng::Button* button) {
    if (_opening) return;
    // Stays set through the clip and the wait for the answer, so further taps do nothing until
    // giveBack or showPage clears it.
    _opening = true;
    _again->setTouchEnabled(false);
    button->setTouchEnabled(false);
    auto chest = _chest.lock();
    eng::Timeline* timeline = chest ? eng::EffectLoader::timelineOf(chest.get()) : nullptr;
    if (!timeline) return openChest();
    const char* clip = openingClip(_gift);
    // The clip may outlast the layer, so the callback holds it weakly and does nothing once it is
    // gone.
    timeline->setAnimationEndCallback(clip, [self = eng::WeakPtr<NewPlayerGuideLayer>(this)] {
        if (NewPlayerGuideLayer* layer = self.get()) layer->openChest();
    });
    timeline->play(clip, false);
}

// Claims the gift kept from showLayerByType. Only GuideBoxOpened closes and removes the layer;
// after a failure or timeout it stays open, with the battle still paused, for another try.
void NewPlayerGuideLayer::openChest() {
    GuidesInteract::getInstance()->sendGuideGiftUse(_gift);
    // Refused or unanswered, the page gives its buttons back.
    auto giveBack = [this] {
        _opening = false;
        _again->setTouchEnabled(true);
        _goldPass->setTouchEnabled(true);
        _chestPass->setTouchEnabled(true);
    };
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuideBoxOpened,
                      .onSuccess = [this] { closePage(true); },
                      .onFailure = giveBack,
                      .onTimeout = giveBack,
                      .seconds = kOpenWaitSeconds});
}

// Puts the bodies of both sides back at their starting places with zero rotation, then either
// resumes the battle or shows the goals, depending on the tick.
void NewPlayerGuideLayer::again() {
    if (ElementsManager* elements = ElementsManager::getInstance()) {
        if (PlayersManager* players = elements->getPlayersManager()) {
            for (HeroRigidBody* body : players->getEnemyRigids())
                if (body) body->setBodyTransform({kStartX, kEnemyStartY}, 0);
            for (HeroRigidBody* body : players->getFriendRigids())
                if (body) body->setBodyTransform({kStartX, kOwnStartY}, 0);
        }
    }
    // Ticked, the player skips the goals: the layer hides and the pause is lifted at once.
    if (ticked()) return closePage(false);
    // The goals again, the battle still paused.
    showPage(Goals);
}

// Call it only while the layer is shown, since it toggles the pause unconditionally. With remove
// false the layer is just hidden.
void NewPlayerGuideLayer::closePage(bool remove) {
    _shown = false;
    _touches->setEnabled(false);
    togglePause();
    // Closing may drop the last other reference to the layer; this one keeps it alive until the
    // function returns.
    eng::Ptr<NewPlayerGuideLayer> keep(this);
    close(remove);
    if (!remove) setVisible(false);
}
