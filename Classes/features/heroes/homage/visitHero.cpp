/*
 * Shows the player's heroes as a grid of cells, counts down once a second and lets him choose a
 * hero or collect. The hero and the seconds live in visitManager; the window keeps only the id it
 * shows and pointers to its widgets. Every request follows one pattern: send through
 * visitDataInteract, wait for HomageReceived, then redraw from visitManager. The collect button is
 * unlocked by showTimeOver, reached either from the running countdown or from an answer that finds
 * the time already used up.
 */
#include "features/heroes/homage/visitHero.h"

#include <fmt/format.h>

#include "cscommon/GameTypes.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/homage/visitManager.h"
#include "features/home/IsBuildOpen.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kPopupZ = 1000;
constexpr int kPictureZ = 11000;

visitManager& state() {
    return *visitManager::getInstance();
}

std::string heroName(const std::string& id) {
    return cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(id);
}

int heroGrade(const std::string& id) {
    return cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(id);
}

std::string soulStonePicture(const std::string& heroId) {
    std::string picture = GameTools::getSoulStoneId(heroId) + ".png";
    GameTools::checkSpriteName(picture);
    return picture;
}

} // namespace

eng::Ptr<visitHero> visitHero::create() {
    if (!UICommonInterface::checkBuildOpenByType(static_cast<int>(IsBuildOpen::Homage), true)) return nullptr;
    return make<visitHero>();
}

visitHero::~visitHero() {
    unschedule("countdown");
}

// Hours are not wrapped into days: 3725 gives "01 : 02 : 05" and 90000 gives "25 : 00 : 00".
// Callers pass no negative values; updateTime and onTime stop at 0.
std::string visitHero::timeText(int t) {
    return fmt::format("{:02d} : {:02d} : {:02d}", t / 3600, t / 60 - (t / 3600) * 60, t % 60);
}

bool visitHero::collectEnabled() const {
    return _collect->isEnabled();
}

bool visitHero::init() {
    _panel = find<eng::ImageView>("Image_101");
    _time = find<eng::Text>("Label_1");
    _collect = find<eng::Button>("Button_1");
    _collect->setTag(kCollectTag);
    _close = find<eng::Button>("Button_2");
    _list = find<eng::ListView>("ListView_1");
    _popup = find<eng::Widget>("Panel_4");
    // The three texts are nested, the name inside the lead and the tail inside the name, so each
    // is placed relative to the one before it. playCollected relies on this.
    _popupBar = findIn<eng::Widget>(_popup, "Panel_3");
    _popupLead = findIn<eng::Text>(_popupBar, "Text_501");
    _popupName = findIn<eng::Text>(_popupLead, "Text_501_0");
    _popupTail = findIn<eng::Text>(_popupName, "Text_501_1");
    _popup->setLocalZOrder(kPopupZ);
    _popup->setVisible(false);
    // The popup takes touches itself, so a tap on it reaches onTouchEnded and hides it.
    _popup->setTouchEnabled(true);
    _panel->setTouchEnabled(true);
    for (eng::Widget* widget : std::initializer_list<eng::Widget*>{_panel, _collect, _close, _popup})
        listen(widget);

    // Back from the background: the countdown is fetched again; ready stones unlock the collect.
    listenTo(DataChange::ForegroundReturned, [this] {
        visitDataInteract::getInstance()->sendGetInfo();
        WaitingFor::show({.owner = this,
                          .success = DataChange::HomageReceived,
                          .onSuccess =
                              [this] {
                                  updateTime();
                                  // The button's state is tested so that the ready animation is
                                  // not started again on a cell that already has it.
                                  if (state().hasHero() && state().isRev() && !_collect->isEnabled())
                                      showTimeOver();
                              },
                          .failure = DataChange::Nothing,
                          .seconds = kWaitSeconds});
    });
    _heroes.clear();
    for (const auto& [index, hero] : UICommonInterface::getAllHeroes_sort())
        _heroes.push_back(hero);
    // Needs _heroes filled, because the number of rows is worked out from it.
    initShow();

    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onBegan = [](eng::Touch&) { return true; };
    // The listener's callback holds the window weakly and does nothing once the window is gone.
    eng::WeakPtr<visitHero> self(this);
    touches->onEnded = [self](eng::Touch& touch) {
        visitHero* wnd = self.get();
        if (!wnd || !wnd->_panel->getParent()) return;
        // The bounding box is given in the space of the panel's parent, so the touch has to be
        // converted to that space before the test. A touch that ends outside the panel closes the
        // window.
        const eng::Vec2 at = wnd->_panel->getParent()->convertToNodeSpace(touch.getLocation());
        if (!wnd->_panel->getBoundingBox().contains(at)) wnd->close(true);
    };
    addTouchListener(touches);
    schedule([this](float) { onTime(); }, 1.0f, "countdown");
    setUIShowType(UIShowType::VisitHero);
    return true;
}

// The order matters: getListInfo builds the cells, switchListInfo ties them to heroes, and the
// steps after that go through _cellOfHero, which is empty until then.
void visitHero::initShow() {
    _shownId = state().getHeroId();
    if (!state().hasHero()) _time->setVisible(false);
    getListInfo();
    switchListInfo();
    resetShow();
    showListInfo();
    updateSelect();
    updateTime();
    if (state().isRev() && state().hasHero())
        showTimeOver();
    else
        _collect->setEnabled(false);
}

// The first row is the model of the others; a lord without heroes sees an empty grid.
void visitHero::getListInfo() {
    _cells.clear();
    eng::Widget* model = _list->getItemCount() > 0 ? _list->getItem(0) : nullptr;
    if (!model) return;
    if (_heroes.empty()) {
        model->setVisible(false);
        return;
    }
    _list->setItemModel(model);
    // One row is there already, so only the further ones are added: 9 heroes give (9 - 1) / 4 = 2
    // more, 3 in all. The empty roster has to be turned away above, as 0 - 1 would wrap round to a
    // huge unsigned number.
    for (std::size_t row = 0; row < (_heroes.size() - 1) / kCellsPerRow; ++row)
        _list->pushBackDefaultItem();
    int index = 0;
    for (const auto& row : _list->getItems()) {
        for (eng::Node* child : row->getChildren()) {
            auto* root = dynamic_cast<eng::ImageView*>(child);
            if (!root) continue;
            Cell cell;
            cell.root = root;
            cell.selected = findIn<eng::ImageView>(root, "Image_6_2");
            cell.name = findIn<eng::Text>(root, "Label_6_1_6");
            cell.count = findIn<eng::Text>(findIn<eng::ImageView>(root, "Image_6_3"), "Label_6_3_1");
            findIn<eng::ImageView>(root, "Image_6_1")->setVisible(false);
            root->setTouchEnabled(true);
            listen(root);
            // Keys run row by row, so walking the map later gives the cells in the order of the
            // list.
            _cells[index++] = cell;
        }
    }
    _list->refreshView();
}

// Pairs heroes and cells in order and hides the cells left over. Cell holds only pointers, so the
// copy in _cellOfHero drives the same widgets as the one in _cells.
void visitHero::switchListInfo() {
    _cellOfHero.clear();
    auto cell = _cells.begin();
    for (WuJiangInfo* hero : _heroes) {
        if (cell == _cells.end()) break;
        cell->second.root->setName("hero_" + hero->id);
        _cellOfHero[hero->id] = cell->second;
        ++cell;
    }
    for (; cell != _cells.end(); ++cell)
        cell->second.root->setVisible(false);
}

void visitHero::resetShow() {
    for (auto& [id, cell] : _cellOfHero) {
        cell.root->setVisible(false);
        cell.count->setString("0");
    }
}

// Also called after a collection, to read the new stone counts from the backpack.
void visitHero::showListInfo() {
    for (auto& [id, cell] : _cellOfHero) {
        cell.name->setString(heroName(id));
        cell.root->loadTexture(soulStonePicture(id));
        cell.root->setVisible(true);
        const int held = backPack().getGoodsAmount(GameTools::getSoulStoneId(id), cscommon::GoodsSoulStone);
        cell.count->setString(fmt::format("{}", held));
    }
}

void visitHero::updateSelect() {
    for (auto& [id, cell] : _cellOfHero)
        cell.selected->setVisible(id == _shownId);
}

void visitHero::updateTime() {
    // The stored time goes on falling below 0, as onTime does not stop it, so it is cut off here
    // for display.
    _time->setString(timeText(std::max(0, state().getCurTime())));
}

void visitHero::showTimeOver() {
    if (!state().hasHero()) return;
    if (const Cell* cell = cellOf(state().getHeroId()))
        UICommonInterface::playAnimateOfGoodsBg(cell->root, heroGrade(state().getHeroId()), 0.85f);
    // Unlocked even if the hero has no cell in the grid; only the animation depends on one.
    _collect->setEnabled(true);
}

void visitHero::onTime() {
    if (!state().hasHero()) return;
    const int previous = state().getCurTime();
    const int t = previous - 1;
    state().updateCurTime(t);
    if (t < 0) {
        _time->setString(timeText(0));
        return;
    }
    // True on a single tick, the step from 1 to 0: 2 becomes 1 and only the text changes, 1
    // becomes 0 and the collect unlocks, 0 becomes -1 and the method has already returned. A time
    // that arrives as 0 never passes here, which is why initShow and the answers check isRev
    // themselves.
    if (previous == 1) showTimeOver();
    _time->setString(timeText(t));
}

// Open without a hero or while at least one second is left; locked once a chosen hero's time is
// below 1.
bool visitHero::heroChoiceOpen() const {
    return !state().hasHero() || !state().isRev();
}

const visitHero::Cell* visitHero::cellOf(const std::string& heroId) const {
    auto found = _cellOfHero.find(heroId);
    return found == _cellOfHero.end() ? nullptr : &found->second;
}

// Empty for a widget that is no hero's cell, which the touch handlers use as their test.
std::string visitHero::heroOfWidget(eng::Widget* widget) const {
    for (const auto& [id, cell] : _cellOfHero)
        if (cell.root == widget) return id;
    return {};
}

void visitHero::onTouchBegan(eng::Widget* widget) {
    if (widget == _collect || widget == _close) {
        playClickSound();
        return;
    }
    // The click is heard only when the cell would accept the touch.
    if (!heroOfWidget(widget).empty() && heroChoiceOpen()) playClickSound();
}

void visitHero::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        close(true);
    } else if (widget == _collect) {
        onBtnRev();
    } else if (widget == _popup) {
        _popup->setVisible(false);
    } else if (const std::string id = heroOfWidget(widget); !id.empty()) {
        if (heroChoiceOpen()) onBtnHero(id);
    }
}

void visitHero::onBtnHero(const std::string& heroId) {
    if (heroId == _shownId) return;
    if (!state().hasHero()) {
        chooseHero(heroId);
        return;
    }
    // Changing an existing choice needs a confirmation; the first choice goes through at once. The
    // id is captured by value because the reference is no longer valid when the player answers.
    MessageBoxKv::show(
        {.tip = kTipChangeHero, .buttons = BtnType::EnsureCancel, .owner = this, .onEnsure = [this, heroId] {
             chooseHero(heroId);
         }});
}

void visitHero::chooseHero(const std::string& heroId) {
    _previousId = _shownId;
    _shownId = heroId;
    visitDataInteract::getInstance()->sendId(heroId);
    // The change itself brings no HomageReceived, since visitDataInteract ignores that type; this
    // second request does, and it ends the wait below.
    visitDataInteract::getInstance()->sendGetInfo();
    WaitingFor::show({.owner = this,
                      .success = DataChange::HomageReceived,
                      .onSuccess =
                          [this] {
                              // The server's hero replaces the one assumed above, so the selection
                              // mark follows what was really stored.
                              _shownId = state().getHeroId();
                              // initShow hides the time when there is no hero, so the first choice
                              // has to bring it back.
                              if (!_time->isVisible()) _time->setVisible(true);
                              updateSelect();
                              updateTime();
                              if (state().hasHero() && state().isRev()) showTimeOver();
                          },
                      .failure = DataChange::Nothing,
                      .seconds = kWaitSeconds});
}

// The stones are celebrated once the server has handed them over.
void visitHero::onBtnRev() {
    // Copied into the callback so that the ring is taken off the cell of the hero the request was
    // for.
    const std::string heroId = _shownId;
    visitDataInteract::getInstance()->sendGetSoulStone(heroId);
    WaitingFor::show({.owner = this,
                      .success = DataChange::HomageReceived,
                      .onSuccess =
                          [this, heroId] {
                              playCollected();
                              if (const Cell* cell = cellOf(heroId))
                                  if (eng::Node* ring =
                                          cell->root->getChildByTag(UICommonInterface::kGoodsRingTag))
                                      ring->removeFromParent();
                              showListInfo();
                              updateTime();
                              // The answer has started a new countdown; onTime unlocks the button
                              // when it reaches 0.
                              _collect->setEnabled(false);
                          },
                      .failure = DataChange::Nothing,
                      .seconds = kWaitSeconds});
}

void visitHero::playCollected() {
    eng::AudioEngine::getInstance()->playEffect(kCollectSound, false, 1.0f, 0.0f, 1.0f);
    _popup->setVisible(true);
    _popupName->setString(heroName(_shownId));
    // The name is set first because its width decides where the tail starts: a small gap of 5% of
    // that width after it.
    _popupTail->setPosition(_popupName->getContentSize().width * 1.05f, 0);
    _popupTail->setAnchorPoint({0, 0});
    const eng::Size bar = _popupBar->getContentSize();
    // The bar is fitted to its texts: widths of 100, 60 and 80 give 100 + 60 + 80 + 17 = 257.
    _popupBar->setContentSize({_popupLead->getContentSize().width + _popupName->getContentSize().width +
                                   _popupTail->getContentSize().width + 17,
                               bar.height});
    const eng::Size screen = eng::Director::get().getVisibleSize();
    eng::Ptr<eng::ImageView> picture = eng::ImageView::create(soulStonePicture(_shownId));
    if (!picture) return;
    picture->setPosition(screen.width / 2, screen.height / 2);
    picture->setOpacity(0);
    picture->setScale(0.8f);
    _popup->addChild(picture, kPictureZ);
    eng::Ptr<eng::Node> sparkle = eng::EffectLoader::load(kCollectEffect);
    eng::TimelineCache::get().remove(kCollectEffect);
    // The animation ends through callbacks, by which time the picture or the popup may be gone, so
    // both are held weakly. The sparkle is held strongly, as nothing else owns it until it is
    // added to the picture.
    eng::WeakPtr<eng::ImageView> pictureRef(picture.get());
    eng::WeakPtr<eng::Widget> popupRef(_popup);
    auto addSparkle = [pictureRef, sparkle] {
        eng::ImageView* target = pictureRef.get();
        if (!target || !sparkle) return;
        const eng::Size size = target->getContentSize();
        sparkle->setPosition(size.width / 2, size.height / 2);
        sparkle->setScale(0.8f);
        target->addChild(sparkle);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(sparkle.get()))
            timeline->gotoFrameAndPlay(0, false);
    };
    auto bounce = [](float dy, float seconds) {
        return eng::Ease::create(eng::EaseKind::BackInOut, eng::MoveBy::create(seconds, {0, dy}));
    };
    // The picture fades in, rises, then grows while the sparkle starts at 0.35 s. The four bounces
    // add up to 9 - 18 + 14 - 5 = 0, so it rests at the height it had reached. After about 3.45 s
    // it removes itself and hides the popup.
    picture->runAction(eng::Sequence::create(
        {eng::FadeTo::create(0.05f, 255),
         eng::MoveTo::create(0.3f, {0.5f * screen.width, 0.66f * screen.height}),
         eng::Parallel::create({eng::ScaleTo::create(0.6f, 1.3f), eng::Call::create(addSparkle)}),
         bounce(9, 0.05f), bounce(-18, 0.1f), bounce(14, 0.05f), bounce(-5, 0.02f), eng::Delay::create(1.78f),
         eng::FadeTo::create(0.5f, 0), eng::Call::create([pictureRef, popupRef] {
             if (eng::ImageView* target = pictureRef.get()) target->removeFromParent();
             if (eng::Widget* popup = popupRef.get()) popup->setVisible(false);
         })}));
    _popupBar->setOpacity(0);
    // The delay of 1.17 s is the time the picture needs up to its last bounce (0.05 + 0.3 + 0.6 +
    // 0.22), so the text appears as it comes to rest. A change to either sequence has to be
    // matched in the other.
    _popupBar->runAction(eng::Sequence::create({eng::Delay::create(1.17f), eng::FadeTo::create(0.1f, 255),
                                                eng::Delay::create(1.76f), eng::FadeTo::create(0.5f, 0)}));
}
