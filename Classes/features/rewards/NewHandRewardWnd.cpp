/*
 * Drives the online gift chest from a one-second tick. timeUpdate reads the running gift from
 * NewHandRewardCfg, sets the picture, counts down and hands over to updateBtnState, which switches
 * the effects and _isClaimable. A tap either shows the remaining time or sends a claim. While
 * _isClaimable is set the tick does nothing; the end of the claim's wait clears it, so the next
 * tick reads the gift again.
 */
#include "features/rewards/NewHandRewardWnd.h"

#include "core/GloableSchedule.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesMgr.h"
#include "features/rewards/NewHandRewardCfg.h"
#include "features/rewards/NewHandRewardDataInteract.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

#include <cstdlib>

namespace {

constexpr const char* kShine = "tx_lingLiBaoZuoZiShanGuang.csb";
constexpr const char* kRing = "tx_liBaoKelingQu.csb";
constexpr const char* kSparks = "tx_lingLiBaoYanHua.csb";
constexpr const char* kClipWaiting = "animation_zuoZiA";
constexpr const char* kClipReady = "animation_zuoZi";
constexpr const char* kOpenSound = "Quest_Done.ogg";
constexpr float kPictureHeight = 90;
constexpr float kSmallPictureHeight = 78; // soul stones and idle tokens are drawn larger within their frame
constexpr float kTipSeconds = 1.5f;
constexpr unsigned kClaimSeconds = 20;
// Gifts whose picture is left as it is.
constexpr int kKeepPictureA = 1016;
constexpr int kKeepPictureB = 1022;
// The tutorial's lessons on the first three gifts.
constexpr int kFirstLessonGift = 1001, kLastLessonGift = 1003, kFirstLesson = 460;

eng::Ptr<eng::Node> effect(const char* file) {
    return eng::EffectLoader::load(file);
}

// The seconds shown on the chest; 0 for a text that is not a number.
int shownSeconds(const eng::Text* text) {
    return std::atoi(text->getString().c_str());
}

} // namespace

eng::Ptr<NewHandRewardWnd> NewHandRewardWnd::create() {
    // Ids from 0 to 1000 pass this check; timeUpdate takes such a chest away once it has a parent.
    if (NewHandRewardCfg::getInstance()->curGiftId < 0) return nullptr;
    return make<NewHandRewardWnd>();
}

std::string NewHandRewardWnd::giftPicture(int giftId) {
    const NewHandRewardInfo gift = NewHandRewardCfg::getInstance()->getNewHandRewardInfoByIndex(giftId);
    if (!gift.goods.empty()) {
        // The map is sorted by id, so the first goods is the one with the smallest id, not the
        // first in the table.
        std::string id = gift.goods.begin()->first;
        // A skill book's id carries its level in its last two characters; the picture is the book's.
        if (id.find("xs_") != std::string::npos && id.size() >= 2) id.resize(id.size() - 2);
        // A book id such as xs_ab03 has become xs_ab by now, giving xs_ab.png.
        return id + ".png";
    }
    if (!gift.heroes.empty()) return "tx_" + gift.heroes.front() + ".png";
    if (gift.ingotReward > 0) return "yuanBaoLiWu.png";
    if (gift.copperReward > 0) return "tongBiLiWu.png";
    return {};
}

bool NewHandRewardWnd::init() {
    _button = find<eng::Button>("Button_34");
    _picture = findIn<eng::ImageView>(_button, "Image_4");
    _countdown = findIn<eng::Text>(_button, "Text_1");
    _bubble = findIn<eng::ImageView>(_button, "Image_5");
    _tip = findIn<eng::Text>(_button, "Text_5_1");
    _claimMark = findIn<eng::ImageView>(_button, "Image_6");
    _touchArea = findIn<eng::ImageView>(_button, "Image_7");
    _touchArea->setTag(kTouchTag);
    // These pictures take touches themselves, and onTouchEnded treats them and the button alike.
    for (eng::Widget* w : {static_cast<eng::Widget*>(_picture), static_cast<eng::Widget*>(_claimMark),
                           static_cast<eng::Widget*>(_touchArea)})
        w->setTouchEnabled(true);
    for (eng::Widget* w : {static_cast<eng::Widget*>(_button), static_cast<eng::Widget*>(_picture),
                           static_cast<eng::Widget*>(_claimMark), static_cast<eng::Widget*>(_touchArea)})
        listen(w);
    // The countdown has to start hidden: timeUpdate takes a visible one as already running and
    // would count down the layout's own text.
    for (eng::Node* hidden : {static_cast<eng::Node*>(_countdown), static_cast<eng::Node*>(_bubble),
                              static_cast<eng::Node*>(_tip), static_cast<eng::Node*>(_claimMark)})
        hidden->setVisible(false);
    initArms();
    // Called once directly so the chest has its picture and state before the first scheduled tick.
    timeUpdate();
    schedule([this](float) { timeUpdate(); }, 1.0f, "timeUpdate");
    return true;
}

// An effect that does not load leaves its pointer null, which is why later uses check it. The
// shine goes two steps below the picture in z-order, ring and sparks one above. The ring's
// timeline already loops while the ring is hidden; the sparks are paused until a claim.
void NewHandRewardWnd::initArms() {
    const int z = _picture->getLocalZOrder();
    const eng::Size size = _button->getContentSize();
    _button->loadTextureNormal(GameTools::kEmptyPicture);
    if (eng::Ptr<eng::Node> shine = effect(kShine)) {
        shine->setPosition(size.width / 2, size.height / 2);
        _button->addChild(shine, z - 2);
        _shine = shine.get();
        _shineTimeline = eng::EffectLoader::timelineOf(_shine);
        if (_shineTimeline) _shineTimeline->play(kClipWaiting, false);
    }
    if (eng::Ptr<eng::Node> ring = effect(kRing)) {
        ring->setPosition(_picture->getPosition());
        ring->setVisible(false);
        _button->addChild(ring, z + 1);
        _ring = ring.get();
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(_ring))
            timeline->gotoFrameAndPlay(0, true);
    }
    if (eng::Ptr<eng::Node> sparks = effect(kSparks)) {
        sparks->setPosition(_picture->getPosition());
        sparks->setVisible(false);
        _button->addChild(sparks, z + 1);
        _sparks = sparks.get();
        _sparksTimeline = eng::EffectLoader::timelineOf(_sparks);
        if (_sparksTimeline) _sparksTimeline->pause();
    }
}

void NewHandRewardWnd::timeUpdate() {
    if (_isClaimable) return;
    const NewHandRewardCfg* cfg = NewHandRewardCfg::getInstance();
    // The chain is over: nothing to show. A chest made before it is placed (the lord took the last gift
    // before this login) leaves as soon as it is.
    if (cfg->curGiftId <= kLastChainGift) {
        if (getParent()) runAction(eng::RemoveSelf::create());
        return;
    }
    if (cfg->curGiftId != _shownGift) {
        // The two kept gifts skip the picture but still take the new tip text.
        if (cfg->curGiftId != kKeepPictureA && cfg->curGiftId != kKeepPictureB) {
            std::string picture = giftPicture(cfg->curGiftId);
            GameTools::checkSpriteName(picture);
            _picture->ignoreContentAdaptWithSize(true);
            _picture->loadTexture(picture);
            _picture->ignoreContentAdaptWithSize(false);
            // The size is read after loading so the picture keeps its proportions: one of 120 by
            // 100 at height 90 becomes 108 by 90.
            const eng::Size loaded = _picture->getContentSize();
            const float height =
                picture.find("hs_") != std::string::npos || picture.find("dj_guaJi") != std::string::npos
                    ? kSmallPictureHeight
                    : kPictureHeight;
            if (loaded.height > 0) _picture->setContentSize({loaded.width * height / loaded.height, height});
        }
        _tipFormat = cfg->getNewHandRewardInfoByIndex(cfg->curGiftId).firstDesc;
        _shownGift = cfg->curGiftId;
    }
    // A running countdown lowers its own text and does not look at the server time again. It shows
    // 3, 2, 1, and the tick that finds 1 makes the gift claimable without showing 0.
    if (_countdown->isVisible()) {
        const int left = shownSeconds(_countdown);
        if (left <= 1)
            updateBtnState(true);
        else
            _countdown->setString(std::to_string(left - 1));
        return;
    }
    // With a begin time of 1000, a duration of 300 and a server time of 1240, 60 seconds remain; 0
    // or less means ready at once.
    const long long remaining =
        cfg->curGiftSeconds + cfg->curGiftBeginTime - GloableSchedule::getInstance()->serverTime;
    if (remaining > 0) {
        _countdown->setString(std::to_string(remaining));
        _countdown->setVisible(true);
        updateBtnState(false);
    } else {
        updateBtnState(true);
    }
}

void NewHandRewardWnd::updateBtnState(bool claimable) {
    if (claimable) {
        _countdown->setVisible(false);
        if (_ring) _ring->setVisible(true);
        if (_shineTimeline) _shineTimeline->play(kClipReady, true);
        _claimMark->setVisible(true);
        const int gift = NewHandRewardCfg::getInstance()->curGiftId;
        // Until the tutorial is over, gifts 1001 to 1003 lead to lessons 460 to 462: gift 1002
        // gives 460 + 1002 - 1001 = 461.
        if (!NoviceGuide::_guideOver && gift >= kFirstLessonGift && gift <= kLastLessonGift) {
            if (GuidesMgr::getInstance()->setNextGuideIndex(kFirstLesson + gift - kFirstLessonGift)) {
                UIShowMgr* shown = UIShowMgr::getInstance();
                const auto [type, node] = shown->getCurUIType();
                shown->setCurUIType(type, node, true);
            }
        }
    } else {
        if (_ring) _ring->setVisible(false);
        if (_shineTimeline) _shineTimeline->play(kClipWaiting, false);
        _claimMark->setVisible(false);
    }
    _isClaimable = claimable;
}

void NewHandRewardWnd::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void NewHandRewardWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _picture || widget == _button || widget == _claimMark || widget == _touchArea)
        onBtnGetReward();
}

void NewHandRewardWnd::onBtnGetReward() {
    if (!_isClaimable) {
        showTip();
        return;
    }
    // The pictures over the button still take touches: one claim at a time.
    if (_isClaiming) return;
    _isClaiming = true;
    _button->setTouchEnabled(false);
    eng::AudioEngine::getInstance()->playEffect(kOpenSound);
    // Success and failure end alike. Clearing _isClaimable lets the next tick look at the gift and
    // its time again, so after a failed claim a gift that is still running and due becomes
    // claimable once more.
    const auto settle = [this] {
        _isClaiming = false;
        _isClaimable = false;
        _button->setTouchEnabled(true);
        if (_sparks) _sparks->setVisible(false);
    };
    // The wait is set up before the request is sent, so the answer's event finds it in place.
    WaitingFor::show({.owner = this,
                      .success = DataChange::OnlineRewardTaken,
                      .onSuccess = settle,
                      .onFailure = settle,
                      .seconds = kClaimSeconds});
    if (_sparks) {
        _sparks->setVisible(true);
        if (_sparksTimeline) _sparksTimeline->gotoFrameAndPlay(0, false);
    }
    NewHandRewardDataInteract::getInstance()->requestGetReward();
}

// How long the gift still needs, for a second and a half.
void NewHandRewardWnd::showTip() {
    // Stops the hiding still pending from an earlier tap. Without this, a second tap one second
    // after the first would lose its tip after half a second.
    _bubble->stopAllActions();
    std::string text = _tipFormat;
    const size_t at = text.find("%d");
    // Fills in the first %d by hand; a text without one is shown unchanged. With 45 on the
    // countdown, %d becomes 45.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(shownSeconds(_countdown)));
    _tip->setString(text);
    _bubble->setOpacity(255);
    _bubble->setVisible(true);
    _tip->setVisible(true);
    _bubble->runAction(eng::Sequence::create({eng::Delay::create(kTipSeconds), eng::Call::create([this] {
                                                  _bubble->setVisible(false);
                                                  _tip->setVisible(false);
                                              })}));
}
