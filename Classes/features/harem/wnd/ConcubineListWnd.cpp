/*
 * Runs the court window: it turns the layout into one card per lady, keeps the cards in step with
 * the user's data and sends touches on to visits, summons and pills. init finds the widgets,
 * builds and refreshes; open brings in the panel and cards and starts the countdowns in update. A
 * confirmed visit goes through enterFavourGame and openFavourGame to ConcubineLuck, whose callback
 * leads to backThisWnd, which opens the court again. The popups share _backdrop, while setBusy
 * blocks touches during transitions. Delayed calls hold the window weakly, as it may be gone by
 * then.
 */
#include "features/harem/wnd/ConcubineListWnd.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GloableSchedule.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserConcubineManager.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/harem/wnd/ConcubineLuck.h"
#include "features/harem/wnd/HaremRules.h"
#include "features/harem/wnd/HaremWndTools.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kMusicHome = 6;
constexpr int kMusicHarem = 9;
constexpr int kTipFewClues = 20001;
constexpr int kTextPreview = 10300;
constexpr int kMaxStamina = 3;
// update gives a countdown to at most this many cards in one pass.
constexpr int kCountdowns = 3;
constexpr float kClueFrameScale = 1.3f;
constexpr const char* kGlowEffect = "tx_nvKuangGuang.csb";
constexpr const char* kSummonEffect = "tx_nvHeCheng.csb";
constexpr const char* kHeartFirst = "harem/aiXin33.png";
constexpr const char* kHeartSecond = "harem/aiXin11.png";

// Where the clue frame stands on each lady's card (uid 1 to 14); others take the last entry.
struct Spot {
    float x, y;
};
// The index is uid - 1, so the order of the entries matters: uid 6 reads entry 5, {169.5, 282.5}.
constexpr Spot kClueSpots[] = {{164, 234.5f},    {164, 236.5f}, {164, 229.5f}, {157, 233.5f}, {157, 228.5f},
                               {169.5f, 282.5f}, {166, 237.5f}, {164, 241.5f}, {163, 230.5f}, {171, 231.5f},
                               {163, 228.5f},    {164, 230.5f}, {163, 231.5f}, {171, 236.5f}};
constexpr Spot kOtherClueSpot{52, 72};

using harem::asUserData;
using harem::behaviour;
using harem::fromUserData;
using harem::kNoPicture;
using harem::pictureExists;
using harem::uiText;

// The pulse of a lady who may be sent for.
eng::Ptr<eng::Action> pulse() {
    // The second factor is the inverse of the first, 1.05 * 0.952381 being about 1, so the size
    // returns after each beat and does not drift. Both scale relative to the current size, which
    // is why refreshCell resets the scale after stopping a pulse.
    return eng::Forever::create(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::InOut, eng::ScaleBy::create(1.0f, 1.05f), 2.0f),
         eng::Ease::create(eng::EaseKind::InOut, eng::ScaleBy::create(1.0f, 0.952381f), 2.0f)}));
}

} // namespace

// Gives nullptr when the harem building is not open, so callers must test the result.
eng::Ptr<ConcubineListWnd> ConcubineListWnd::create() {
    if (!UICommonInterface::checkBuildOpenByType(kHaremBuilding, true)) return nullptr;
    return make<ConcubineListWnd>();
}

ConcubineListWnd::ConcubineListWnd() : WndBase(kLayout) {}

ConcubineListWnd::~ConcubineListWnd() = default;

bool ConcubineListWnd::init() {
    // The window follows the data while it exists: a changed backpack rewrites the pill counts and
    // a changed stamina the figure above the list. If either listener cannot be set, init fails.
    if (!listenTo(DataChange::BackpackChanged, [this] { refreshPillCounts(); })) return false;
    if (!listenTo(DataChange::HaremStaminaChanged, [this] { refreshStamina(); })) return false;

    _main = find<eng::Widget>("Panel_1");
    _list = find<eng::ListView>("ListView_1");
    auto* staminaPlate = find<eng::Widget>("Image_2_1");
    _stamina = findIn<eng::Text>(findIn<eng::Widget>(staminaPlate, "Text_59"), "Text_59_1");
    _pillsButton = findIn<eng::Button>(staminaPlate, "Button_1");
    _random = find<eng::Button>("Button_2");
    _random->setTag(kRandomButtonTag);
    _close = find<eng::Button>("Button_3");
    _selectPanel = find<eng::Widget>("Image_3");
    _selectText = findIn<eng::Text>(_selectPanel, "Text_2");
    _selectConfirm = findIn<eng::Button>(_selectPanel, "Button_2_1");
    _selectConfirmLabel = findIn<eng::Text>(_selectConfirm, "Text_6");
    _selectCancel = findIn<eng::Button>(_selectPanel, "Button_2_2");
    _selectClose = findIn<eng::Button>(_selectPanel, "Button_20");
    _preview = find<eng::ImageView>("Image_4");
    _previewText = findIn<eng::Text>(findIn<eng::Widget>(_preview, "Image_3_1"), "Text_10");
    _backdrop = find<eng::Widget>("Panel_2");
    _touchLayer = find<eng::Widget>("Panel_3");
    _showBackdrop = find<eng::Widget>("Panel_4");
    _goodsPanel = find<eng::Widget>("Image_5");
    _pillList = findIn<eng::ListView>(_goodsPanel, "ListView_5_1");
    _pillText = findIn<eng::Text>(_goodsPanel, "Text_5_1");
    _pillUse = findIn<eng::Button>(_goodsPanel, "Button_23");
    _pillUseLabel = findIn<eng::Text>(_pillUse, "Text_54");
    _pillCancel = findIn<eng::Button>(_goodsPanel, "Button_24");
    _pillGainTemplate = findIn<eng::Text>(_goodsPanel, "Text_5_2");
    // Never shown itself; usePill clones it for each gain.
    _pillGainTemplate->setVisible(false);
    // A braced list needs one element type, hence the casts to Widget. The cards and the pill
    // buttons are not here, because buildCells and buildPills register their own.
    for (eng::Widget* w :
         {static_cast<eng::Widget*>(_pillsButton), static_cast<eng::Widget*>(_random),
          static_cast<eng::Widget*>(_close), static_cast<eng::Widget*>(_selectConfirm),
          static_cast<eng::Widget*>(_selectCancel), static_cast<eng::Widget*>(_selectClose), _backdrop,
          static_cast<eng::Widget*>(_pillUse), static_cast<eng::Widget*>(_pillCancel)})
        listen(w);
    _backdrop->setTouchEnabled(true);
    // The popups must start hidden, because onTouchEnded asks which one is visible to decide what
    // a touch on the backdrop closes.
    _backdrop->setVisible(false);
    _selectPanel->setVisible(false);
    _preview->setVisible(false);
    _goodsPanel->setVisible(false);
    _showBackdrop->setVisible(false);
    _touchLayer->setTouchEnabled(true);

    // The builders come before the refreshes, which walk the cards and pills that the builders
    // collect.
    buildCells();
    buildPills();
    buildSummonShow();
    refreshAllCells();
    refreshPillCounts();
    refreshStamina();
    buildPillEffect();

    // The panel stays hidden and touches stay blocked until open has let it grow; the call at the
    // end of that growth lifts the block.
    _main->setVisible(false);
    setBusy(true);
    setVisible(true);
    // open starts the harem music if it finds none playing.
    eng::AudioEngine::getInstance()->pauseMusic();
    setUIShowType(UIShowType::ConcubineList);
    return true;
}

// A plain switch, not a counter: however many steps have set it to true, a single false frees the
// window. Each path that blocks touches therefore needs an end that releases them.
void ConcubineListWnd::setBusy(bool busy) {
    _touchLayer->setSwallowTouches(busy);
    _touchLayer->setVisible(busy);
}

void ConcubineListWnd::buildCells() {
    const auto& ladies = ConcubineCfg::getInstance()->all();
    const int n = static_cast<int>(ladies.size());
    if (_list->getItemCount() == 0) return;
    // The model is set and copied before the loop renames the cells, because the loop recognises a
    // cell by its "Panel_cell_" prefix.
    _list->setItemModel(_list->getItem(0));
    // Item 0 is already there, so only n / kCellsPerItem copies are added. With 14 ladies and,
    // say, 4 cells per item, 3 copies make 4 items with 16 cells, and the last two cells are
    // hidden below.
    for (int i = 0; i < n / kCellsPerItem; ++i)
        _list->pushBackDefaultItem();
    int number = 0;
    for (std::size_t item = 0; item < _list->getItemCount(); ++item) {
        eng::Widget* row = _list->getItem(item);
        for (const auto& child : row->getChildren()) {
            auto* cell = dynamic_cast<eng::Widget*>(child.get());
            if (!cell || cell->getName().rfind("Panel_cell_", 0) != 0) continue;
            ++number;
            // Surplus cells are hidden and stay out of _cells, so neither refreshes nor touches
            // reach them.
            if (number > n) {
                cell->setVisible(false);
                continue;
            }
            ConcubineDetail d;
            // The running number serves as the uid, so the cards rely on the ladies having uids
            // from 1 to n without gaps.
            d.uid = number;
            d.cell = cell;
            cell->setName(fmt::format("lady_{}", number));
            // open fades only the cell; with this setting its children fade along with it.
            cell->setCascadeOpacityEnabled(true);
            cell->setVisible(false);
            d.portrait = findIn<eng::ImageView>(cell, "Image_1_1_1");
            d.name = findIn<eng::Text>(cell, "Text_63");
            d.desc = findIn<eng::Text>(cell, "Text_64");
            d.heartHolder = findIn<eng::Widget>(cell, "Image_112");
            d.heart = findIn<eng::LoadingBar>(d.heartHolder, "LoadingBar_2");
            d.glowHolder = findIn<eng::ImageView>(cell, "Image_1_1_4");
            d.summonMark = findIn<eng::ImageView>(cell, "Image_1_1_2");
            d.clueFrame = findIn<eng::ImageView>(cell, "Image_1_1_3");
            d.countdown = findIn<eng::Text>(cell, "Text_1_1_5");
            d.badge = findIn<eng::Widget>(cell, "Image_1_1_6");
            d.badgeText = findIn<eng::Text>(d.badge, "Text_2");
            // Everything starts hidden, and refreshCell then shows the parts that fit the lady's
            // state.
            for (eng::Node* part :
                 {static_cast<eng::Node*>(d.portrait), static_cast<eng::Node*>(d.name),
                  static_cast<eng::Node*>(d.desc), static_cast<eng::Node*>(d.heartHolder),
                  static_cast<eng::Node*>(d.glowHolder), static_cast<eng::Node*>(d.summonMark),
                  static_cast<eng::Node*>(d.clueFrame), static_cast<eng::Node*>(d.countdown),
                  static_cast<eng::Node*>(d.badge)})
                part->setVisible(false);
            d.countdown->setString("");
            const Spot spot =
                number <= static_cast<int>(std::size(kClueSpots)) ? kClueSpots[number - 1] : kOtherClueSpot;
            d.clueFrame->setPosition({spot.x, spot.y});
            d.clueFrame->setScale(kClueFrameScale);
            listen(cell);
            // open keeps pointers to these entries for its delayed calls, so entries must not be
            // removed while the window lives.
            _cells[number] = d;
        }
    }
}

void ConcubineListWnd::buildSummonShow() {
    // The node hangs on the backdrop, so it appears only while the backdrop is visible and shrinks
    // with it in hideSummonShow.
    eng::Ptr<eng::Node> node = eng::Node::create();
    node->setPosition({_backdrop->getContentSize().width / 2, _backdrop->getContentSize().height / 2});
    node->setScale(2);
    node->setVisible(false);
    eng::Ptr<eng::ImageView> picture = eng::ImageView::create(kNoPicture);
    picture->setPosition({0, -24.5f});
    picture->setVisible(false);
    node->addChild(picture);
    _summonNode = node.get();
    _summonPicture = picture.get();
    if (eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kSummonEffect)) {
        effect->setVisible(false);
        _summonEffect = effect.get();
        _summonTimeline = eng::EffectLoader::timelineOf(effect.get());
        node->addChild(effect, 2);
    }
    _backdrop->addChild(node);
    // Without a timeline there are no events to wait for; playSummonShow then shows the picture at
    // once.
    if (!_summonTimeline) return;
    eng::WeakPtr<ConcubineListWnd> self(this);
    // The animation itself says when the lady appears. Her picture is made transparent before it
    // is made visible, so it does not flash up before the fade.
    _summonTimeline->setFrameEventCallFunc([self](const std::string& event, int) {
        ConcubineListWnd* wnd = self.get();
        if (!wnd || event != "playConAction") return;
        wnd->_summonPicture->setOpacity(0);
        wnd->_summonPicture->setVisible(true);
        wnd->_summonPicture->runAction(
            eng::Ease::create(eng::EaseKind::BackIn, eng::FadeTo::create(0.25f, 255)));
    });
    // When the summoning animation ends, the speed goes back from the half speed set in
    // playSummonShow, a looping glow takes over and touches are released. Only from then on can
    // the player close the show.
    _summonTimeline->setAnimationEndCallback("animation_heCheng", [self] {
        ConcubineListWnd* wnd = self.get();
        if (!wnd) return;
        wnd->_summonTimeline->setTimeSpeed(1);
        wnd->_summonTimeline->play("animation_guang", true);
        wnd->setBusy(false);
    });
}

void ConcubineListWnd::refreshAllCells() {
    for (auto& [uid, detail] : _cells)
        refreshCell(detail);
}

// Brings one card in line with the user's data and can be run again at any time. A lady the user
// has shows portrait, heart and badge; any other shows the clue frame, which pulses and accepts
// touches once there are enough clues.
void ConcubineListWnd::refreshCell(ConcubineDetail& d) {
    const ConcubineBaseInfo* cfg = ConcubineCfg::getInstance()->getConcubineBaseInfo(d.uid);
    if (!cfg) return;
    // The pieces of the last refresh go first, or each refresh would stack new ones on them. The
    // list holds plain pointers, so it is emptied right afterwards.
    for (eng::Node* piece : d.cluePieces)
        piece->removeFromParent();
    d.cluePieces.clear();
    for (eng::Node* part : {static_cast<eng::Node*>(d.summonMark), static_cast<eng::Node*>(d.clueFrame),
                            static_cast<eng::Node*>(d.glowHolder)}) {
        // A pulse may be stopped in mid-swell, so the scale is put back to its starting value.
        part->stopAllActions();
        part->setScale(kClueFrameScale);
    }
    d.glowHolder->setVisible(false);
    d.countdown->setVisible(false);

    d.name->setString(harem::spacedName(cfg->name));
    d.desc->setString(cfg->desc);
    const ConcubineInfo* lady = userInfo().getConcubineManagerHandle().getConcubineInfo(d.uid);
    if (lady) {
        d.cell->setTouchEnabled(true);
        // onTouchEnded reads this value from the touched card: 0 asks about a visit, 1 summons.
        d.cell->setUserData(asUserData(0));
        d.summonable = false;
        d.portrait->loadTexture(GameTools::checkedSpriteName("pz_" + cfg->strId + ".png"));
        d.portrait->setVisible(true);
        d.summonMark->setVisible(false);
        d.clueFrame->setVisible(false);
        const harem::HeartBar bar = harem::heartBar(lady->intimacy, cfg->intimacyMax);
        d.heart->setPercent(bar.percent);
        d.heart->loadTexture(bar.second ? kHeartSecond : kHeartFirst);
        d.heartHolder->setVisible(true);
        d.name->setVisible(true);
        d.desc->setVisible(true);
        d.badge->setVisible(true);
        // The favour shown is capped by the lady's score and cut to a whole number: with a score
        // of 12.5, a favour of 20 shows 12 and a favour of 8 shows 8.
        d.badgeText->setString(fmt::format(
            "{}", static_cast<int>(std::min(static_cast<float>(lady->tempAddScore), cfg->score))));
        return;
    }
    d.portrait->setVisible(false);
    d.clueFrame->setVisible(true);
    d.name->setVisible(true);
    d.desc->setVisible(true);
    d.heartHolder->setVisible(false);
    d.badge->setVisible(false);
    const auto clues = userInfo().getConcubineManagerHandle().getConcubineClueInfo(d.uid);
    int counted = 0;
    const eng::Size frame = d.clueFrame->getContentSize();
    for (const auto& [clueId, value] : clues) {
        if (value < 0) return; // the rest of the card stays as it was
        ++counted;
        eng::Ptr<eng::ImageView> piece = eng::ImageView::create(
            GameTools::checkedSpriteName(fmt::format("{}_{}.png", cfg->strId, clueId)));
        // Each picture takes the frame's size and centre, so the pieces lie exactly over one
        // another and together fill the frame.
        piece->ignoreContentAdaptWithSize(false);
        piece->setContentSize(frame);
        piece->setPosition({frame.width / 2, frame.height / 2});
        // A piece is visible only when the number of clue entries equals kCluesToSummon; with
        // fewer the player sees the bare frame.
        piece->setVisible(clues.size() == static_cast<std::size_t>(kCluesToSummon));
        d.cluePieces.push_back(piece.get());
        d.clueFrame->addChild(piece);
    }
    if (counted == kCluesToSummon) {
        d.summonMark->setVisible(true);
        d.cell->setTouchEnabled(true);
        d.cell->setUserData(asUserData(1));
        d.summonable = true;
        // The glow is loaded the first time it is needed and kept in its holder. Later refreshes
        // find d.glow set and merely restart the timeline.
        if (!d.glow) {
            if (eng::Ptr<eng::Node> glow = eng::EffectLoader::load(kGlowEffect)) {
                glow->setPosition(
                    {d.glowHolder->getContentSize().width / 2, d.glowHolder->getContentSize().height / 2});
                glow->setScale(1.2f);
                d.glowTimeline = eng::EffectLoader::timelineOf(glow.get());
                d.glow = glow.get();
                d.glowHolder->addChild(glow);
            }
        }
        if (d.glowTimeline) d.glowTimeline->gotoFrameAndPlay(0, true);
        d.glowHolder->setVisible(true);
        // Every node gets an action of its own, started together so that mark, glow and frame
        // swell in step.
        d.summonMark->runAction(pulse());
        d.glowHolder->runAction(pulse());
        d.clueFrame->runAction(pulse());
    } else {
        d.summonMark->setVisible(false);
        d.glowHolder->setVisible(false);
        // Without touches the user data no longer matters, so it is left as it is.
        d.cell->setTouchEnabled(false);
        d.summonable = false;
    }
}

int ConcubineListWnd::stamina() const {
    return userInfo().haremTili + userInfo().haremAddedTili;
}

void ConcubineListWnd::refreshStamina() {
    // The maximum is only displayed and caps nothing: with added visits the text can read "4 / 3".
    _stamina->setString(fmt::format("{} / {}", stamina(), kMaxStamina));
}

// Writes the countdowns on the cards of ladies still to be won, in the order of _cells. A visible
// clue frame marks such a card, since refreshCell hides it for ladies the user has.
void ConcubineListWnd::update(float) {
    bool noneSummonable = true;
    int k = 1;
    // The time comes from the server, so the clock of the device does not affect the countdown.
    const std::tm now = GameTools::getCurrentTimeByTimeStamp(GloableSchedule::getInstance()->serverTime);
    for (auto& [uid, d] : _cells) {
        if (!d.clueFrame->isVisible()) continue;
        if (d.summonable) {
            // Changes the countdown text only for the cards after this one. If card 2 can be
            // summoned, card 1 has already been given its text with true, and card 3 gets false.
            noneSummonable = false;
            continue;
        }
        const std::string text = harem::clueCountdown(k, noneSummonable, now.tm_hour, now.tm_min, now.tm_sec);
        d.countdown->setString(text);
        // During the fade of open the opacity is below 255, so the text waits until the card is
        // fully there.
        if (!d.countdown->isVisible() && d.cell->getOpacity() == 255) d.countdown->setVisible(true);
        // k goes 1, 2, 3, and after the third text it becomes 4 and ends the walk.
        if (++k > kCountdowns) break;
    }
}

void ConcubineListWnd::open() {
    if (isOpened()) return;
    WndBase::open();
    if (!eng::AudioEngine::getInstance()->isMusicPlaying()) UICommonInterface::playMusic(kMusicHarem);
    // The cards are made transparent before the panel grows, so that they can fade in one after
    // another afterwards.
    for (auto& [uid, d] : _cells) {
        d.cell->setVisible(false);
        d.cell->setOpacity(0);
        d.glowHolder->setVisible(false);
        d.countdown->setVisible(false);
    }
    _main->setVisible(true);
    _main->setScale(0);
    eng::WeakPtr<ConcubineListWnd> self(this);
    _main->runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.3f, 1.0f)),
         eng::Delay::create(0.01f), eng::Call::create([self] {
             ConcubineListWnd* wnd = self.get();
             if (!wnd) return;
             wnd->setBusy(false);
             int position = 0;
             for (auto& [uid, d] : wnd->_cells) {
                 // A pointer to the entry, not a copy, so the call after the fade sees the card as
                 // it is then, even if it was refreshed in between.
                 ConcubineDetail* detail = &d;
                 d.cell->setVisible(true);
                 d.cell->runAction(eng::Sequence::create(
                     {eng::Delay::create(0.1f * static_cast<float>(position++)),
                      eng::Ease::create(eng::EaseKind::In, eng::FadeTo::create(0.3f, 255), 2.0f),
                      eng::Call::create([self, detail] {
                          // The window is tested first, because detail points into it.
                          if (!self.get()) return;
                          if (detail->summonable) detail->glowHolder->setVisible(true);
                          if (!detail->countdown->getString().empty()) detail->countdown->setVisible(true);
                      })}));
             }
             // The countdowns begin only now; close and openFavourGame stop them again.
             wnd->scheduleUpdate();
             UIShowMgr::getInstance()->setCurUIType(UIShowType::ConcubineList, wnd, true);
         })}));
}

void ConcubineListWnd::close(bool remove) {
    setBusy(true);
    // The home music returns only when the window goes for good.
    if (remove) UICommonInterface::playMusic(kMusicHome);
    unscheduleUpdate();
    WndBase::close(remove);
}

void ConcubineListWnd::onTouchBegan(eng::Widget* widget) {
    // The backdrop is no button, so touching it makes no click.
    if (widget != _backdrop) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void ConcubineListWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _selectConfirm) {
        if (fromUserData(_selectConfirm) == 0)
            confirmSelect();
        else
            hideSelect();
    } else if (widget == _selectCancel || widget == _selectClose) {
        hideSelect();
    } else if (widget == _pillsButton) {
        showGoodsPanel();
    } else if (widget == _pillUse) {
        usePill();
    } else if (widget == _pillCancel) {
        hideGoodsPanel();
    } else if (widget == _random) {
        randomSelect();
    } else if (widget == _close) {
        close(true);
    } else if (widget == _backdrop) {
        // One backdrop serves three popups, so the visible one decides what is closed. The summon
        // show is asked about first.
        if (_summonNode->isVisible())
            hideSummonShow();
        else if (_selectPanel->isVisible())
            hideSelect();
        else if (_goodsPanel->isVisible())
            hideGoodsPanel();
    } else {
        // Neither a card nor a pill button has a member of its own, so both are found by comparing
        // pointers. The return leaves the loop as soon as the card has been handled.
        for (auto& [uid, d] : _cells) {
            if (d.cell != widget) continue;
            if (fromUserData(widget) == 1)
                summon(d);
            else
                askSelect(d);
            return;
        }
        for (auto& [index, pill] : _pills)
            if (pill.button == widget) showPill(index);
    }
}

void ConcubineListWnd::enterFavourGame(bool preview) {
    const ConcubineBaseInfo* cfg = ConcubineCfg::getInstance()->getConcubineBaseInfo(_selectedUid);
    // The lady needs both a configuration and a card; otherwise nothing is blocked and the court
    // stays as it is.
    if (!cfg || !_cells.count(_selectedUid)) return;
    setBusy(true);
    if (!preview) {
        openFavourGame();
        return;
    }
    _previewText->setString(cfg->name + uiText(kTextPreview));
    const std::string picture = "pz_" + cfg->strId + ".png";
    // If the picture is missing, the preview keeps the one it already had.
    if (pictureExists(picture)) _preview->loadTexture(picture);
    _showBackdrop->setVisible(true);
    _backdrop->setVisible(true);
    _preview->setVisible(true);
    _preview->setScale(0);
    eng::WeakPtr<ConcubineListWnd> self(this);
    // The preview grows for 0.15 seconds and stands for 0.6, so the game opens after about 0.75
    // seconds. Touches have been blocked since setBusy above, so the player cannot start anything
    // else meanwhile.
    _preview->runAction(
        eng::Sequence::create({eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.15f, 1.0f)),
                               eng::Delay::create(0.6f), eng::Call::create([self] {
                                   ConcubineListWnd* wnd = self.get();
                                   if (!wnd) return;
                                   wnd->_backdrop->setVisible(false);
                                   wnd->_showBackdrop->setVisible(false);
                                   wnd->_preview->setVisible(false);
                                   wnd->openFavourGame();
                               })}));
}

void ConcubineListWnd::openFavourGame() {
    eng::Ptr<ConcubineLuck> game = ConcubineLuck::create(_selectedUid, _carriedFavour);
    if (!game) {
        // The visit could not be laid out: the court stays usable and keeps counting down.
        _backdrop->setVisible(false);
        _backdrop->setSwallowTouches(false);
        _selectPanel->setVisible(false);
        setBusy(false);
        return;
    }
    eng::WeakPtr<ConcubineListWnd> self(this);
    // The game reports its end through this call with its z order, which backThisWnd uses to place
    // the court above it.
    game->setCallFunc([self](int z) {
        if (ConcubineListWnd* wnd = self.get()) wnd->backThisWnd(z);
    });
    game->open();
    _backdrop->setVisible(false);
    _backdrop->setSwallowTouches(false);
    _selectPanel->setVisible(false);
    // The card is refreshed while the game covers it. The block from enterFavourGame is left on;
    // after the visit it is the reopening that lifts it.
    if (auto it = _cells.find(_selectedUid); it != _cells.end()) refreshCell(it->second);
    unscheduleUpdate();
}

// Brings the court back after a visit. It puts the window into the same state as init does, hidden
// panel and blocked touches, and then runs the normal opening.
void ConcubineListWnd::backThisWnd(int z) {
    // Not opened any more, but not hidden either: the court opens again at once.
    WndBase::close(false);
    stopAllActions();
    _main->setVisible(false);
    setBusy(true);
    setVisible(true);
    _backdrop->setVisible(false);
    _selectPanel->setVisible(false);
    _preview->setVisible(false);
    _goodsPanel->setVisible(false);
    setLocalZOrder(z + 1);
    ++_zOrder;
    UICommonInterface::playMusic(kMusicHarem);
    // The visit can have changed both favour and stamina, so both are read again before the cards
    // fade in.
    refreshAllCells();
    refreshStamina();
    // open returns at once for a window that counts as opened, so the closing at the top of this
    // method has to come first.
    open();
}

void ConcubineListWnd::summon(const ConcubineDetail& detail) {
    const auto clues = userInfo().getConcubineManagerHandle().getConcubineClueInfo(detail.uid);
    int gathered = 0;
    for (const auto& [clueId, value] : clues) {
        // Counting ends at the first value of 0 or below: values 1, 0, 1 give gathered = 1,
        // whatever follows.
        if (value <= 0) break;
        ++gathered;
    }
    if (gathered < kCluesToSummon) {
        MessageBoxKv::show(kTipFewClues, BtnType::Ensure);
        return;
    }
    // Kept in a member because the show starts only after the answer has come. Failure and timeout
    // set it back to -1, which stands for no lady.
    _summonedUid = detail.uid;
    ConcubineDataInteract::getInstance()->sendSummonConcubineInfo(_summonedUid);
    WaitingFor::show({.owner = this,
                      .success = DataChange::HaremConcubineSummoned,
                      .onSuccess =
                          [this] {
                              eng::WeakPtr<ConcubineListWnd> self(this);
                              // The delay of 0 leaves the start of the show to the scheduler, so
                              // it does not run inside the handler of the answer.
                              scheduleOnce(
                                  [self](float) {
                                      if (ConcubineListWnd* wnd = self.get()) wnd->playSummonShow();
                                  },
                                  0, "summonShow");
                          },
                      .onFailure = [this] { _summonedUid = -1; },
                      .onTimeout =
                          [this] {
                              _summonedUid = -1;
                              MessageBoxKv::show(Tip::NoAnswer);
                          }});
}

void ConcubineListWnd::playSummonShow() {
    const ConcubineBaseInfo* cfg = ConcubineCfg::getInstance()->getConcubineBaseInfo(_summonedUid);
    if (!cfg) return;
    setBusy(true);
    _showBackdrop->setVisible(true);
    _backdrop->setVisible(true);
    _backdrop->setSwallowTouches(true);
    _summonPicture->loadTexture(GameTools::checkedSpriteName("pz_" + cfg->strId + ".png"));
    // Hidden at first, because the animation's event fades the picture in at the right moment.
    _summonPicture->setVisible(false);
    _summonNode->setVisible(true);
    if (_summonEffect) _summonEffect->setVisible(true);
    if (_summonTimeline) {
        // The summoning plays at half speed; the callback at its end restores the normal one.
        _summonTimeline->setTimeSpeed(0.5f);
        _summonTimeline->play("animation_heCheng", false);
    } else {
        // Without the animation nobody would show the picture or release the touches later, so
        // both happen here.
        _summonPicture->setVisible(true);
        setBusy(false);
    }
    // The card changes beneath the show, so the lady already has her portrait when the show
    // closes. The uid is cleared after this last use.
    if (auto it = _cells.find(_summonedUid); it != _cells.end()) refreshCell(it->second);
    _summonedUid = -1;
}

void ConcubineListWnd::hideSummonShow() {
    eng::WeakPtr<ConcubineListWnd> self(this);
    // The backdrop itself shrinks and takes the picture and effect with it, as they are its
    // children.
    _backdrop->runAction(
        eng::Sequence::create({eng::Ease::create(eng::EaseKind::BackIn, eng::ScaleTo::create(0.25f, 0.0f)),
                               eng::Call::create([self] {
                                   ConcubineListWnd* wnd = self.get();
                                   if (!wnd) return;
                                   // The glow loops without end, so it has to be stopped
                                   // explicitly.
                                   if (wnd->_summonTimeline) wnd->_summonTimeline->pause();
                                   if (wnd->_summonEffect) wnd->_summonEffect->setVisible(false);
                                   wnd->_summonPicture->setVisible(false);
                                   wnd->_summonNode->setVisible(false);
                                   wnd->_backdrop->setVisible(false);
                                   // The other popups use the same backdrop, so it must get its
                                   // full size back after it has been hidden; left at 0 it would
                                   // cover nothing.
                                   wnd->_backdrop->setScale(1);
                                   wnd->_backdrop->setSwallowTouches(false);
                                   wnd->_showBackdrop->setVisible(false);
                                   wnd->setBusy(false);
                               })}));
}
