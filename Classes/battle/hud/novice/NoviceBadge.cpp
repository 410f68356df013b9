/*
 * Shows a countdown badge inside the skill panel's button and opens a full-screen overlay when a
 * count runs out. NoviceBadge::create moves the badge layout into the button and leaves it hidden;
 * initContact_hitState then picks contact or hit mode from the role record, and from then on
 * update compares that record with the last seen values. A change goes to
 * updateTimes_HitOrContact, which rewrites the texts and at zero calls playArm_beginHit. That puts
 * an Arm_TimesMeet on the running scene, which toggles the battle's pause in init and again when
 * it is tapped away.
 */
#include "battle/hud/novice/NoviceBadge.h"

#include "battle/stats/PveBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/input/Listeners.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"

namespace {
constexpr const char* kContactPortrait = "tx_xiaoQiao.png";
constexpr const char* kHitPortrait = "tx_buLianShi.png";
constexpr const char* kContactReward = "jiangLiPengZhuang.png";
constexpr const char* kHitReward = "jiangLiMingZhong.png";
constexpr const char* kRing = "tx_wuJiangShengJiJiangLiGuangQuan.csb";
constexpr const char* kContactFile = "tx_xsydGQKFzhuangJi20ChengGong.csb";
constexpr const char* kIntroFile = "tx_xsydGQKFzhuangJi50DeTaiShiCi.csb";
constexpr const char* kHitFile = "tx_xsydGQKFzhuangJi50ChengGong.csb";
constexpr const char* kIntroGirl = "tx_zhaoshouGirl.png";
constexpr eng::Vec2 kIntroGirlAt{290, -150};
constexpr eng::Size kBadgeSize{140, 140};
constexpr std::uint8_t kShadeAlpha = 200;
constexpr const char* kBubbleKey = "noviceBubble";

// The UI text with its "%d" replaced by the number (the text is data, never a format).
std::string withNumber(int index, int n) {
    std::string text = ChineseCfg::getInstance()->getChinese(index);
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

// The notification is a toggle that carries no on or off, so a second one undoes the first. Each
// overlay tracks in _paused whether its own pause is still to be undone.
void postPause() {
    DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
}
} // namespace

// ---- Arm_TimesMeet

eng::Ptr<Arm_TimesMeet> Arm_TimesMeet::create() {
    return eng::createNode<Arm_TimesMeet>();
}

Arm_TimesMeet::~Arm_TimesMeet() = default;

bool Arm_TimesMeet::init() {
    if (!initWithColor({0, 0, 0, kShadeAlpha}, eng::Director::get().getWinSize())) return false;
    // The pause is posted only after the layer has been set up, so a failed init leaves the battle
    // running.
    if (!_paused) {
        _paused = true;
        postPause();
    }
    auto listener = eng::TouchListener::create();
    // The listener claims every touch and swallows it, so that a tap on the overlay does not also
    // reach the controls underneath.
    listener->setSwallowTouches(true);
    listener->onBegan = [](eng::Touch&) { return true; };
    listener->onEnded = [this](eng::Touch&) { handleTouchEnd(); };
    addTouchListener(listener);
    return true;
}

// Loads an effect, centres it, plays its first clip once and then repeats the loop clip. The state
// stays Playing until the first clip ends and then becomes after, which is what lets a tap go on.
eng::Ptr<eng::Node> Arm_TimesMeet::play(const char* file, const char* first, const char* loop, State after) {
    _state = Playing;
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    eng::TimelineCache::get().remove(file);
    if (!node) {
        _state = after; // nothing to wait for: a tap goes on
        return nullptr;
    }
    const eng::Size win = eng::Director::get().getWinSize();
    node->setPosition({win.width / 2, win.height / 2});
    addChild(node);
    eng::Timeline* t = eng::EffectLoader::timelineOf(node.get());
    // Without a timeline no end callback would come, and the overlay would stay in Playing with
    // taps ignored and the battle paused.
    if (!t) {
        _state = after;
        return node;
    }
    // The callback belongs to the timeline and not to the overlay, so it holds a weak pointer and
    // its own copy of the clip name.
    eng::WeakPtr<Arm_TimesMeet> self(this);
    const std::string loopClip = loop;
    t->setAnimationEndCallback(first, [self, t, loopClip, after] {
        Arm_TimesMeet* overlay = self.get();
        if (!overlay || overlay->_state != Playing) return;
        overlay->_state = after;
        // The guide is marked as played only when the intro's first clip has ended;
        // initContact_hitState checks this mark before it opens the intro.
        if (after == HitIntroShown) {
            GuidesMgr::getInstance()->addGuideIdxPlayed(kHitIntroGuide);
            GuidesInteract::getInstance()->sendGuidePlayed(kHitIntroGuide);
        }
        t->play(loopClip, true);
    });
    t->play(first, false);
    return node;
}

void Arm_TimesMeet::playArm_contact_finish() {
    _contact = play(kContactFile, "animation_zhuangJi20CiHouA", "animation_zhuangJi20CiHouB", ContactShown);
}

void Arm_TimesMeet::playArm_hit_begin() {
    _intro =
        play(kIntroFile, "animation_zhuangJi50DeTaiShiCiA", "animation_zhuangJi50DeTaiShiCiB", HitIntroShown);
    if (_intro)
        if (eng::Ptr<eng::Sprite> girl = eng::Sprite::create(kIntroGirl)) {
            girl->setPosition(kIntroGirlAt);
            _intro->addChild(girl);
        }
}

void Arm_TimesMeet::playArm_hit_finish() {
    _hit = play(kHitFile, "animation_zhuangJi50CiHouA", "animation_zhuangJi50CiHouB", HitShown);
}

void Arm_TimesMeet::resumeBattle() {
    if (!_paused) return;
    _paused = false;
    postPause();
}

// A tap during Playing does nothing. On ContactShown it swaps the contact effect for the hit intro
// on the same overlay, so the battle stays paused. On HitIntroShown or HitShown it resumes the
// battle and removes the overlay.
void Arm_TimesMeet::handleTouchEnd() {
    if (_state == HitIntroShown || _state == HitShown) {
        resumeBattle();
        setVisible(false);
        // The scene may hold the last reference, so removal could destroy the overlay inside its
        // own method; keep holds it until the return.
        eng::Ptr<Arm_TimesMeet> keep(this);
        removeFromParent();
    } else if (_state == ContactShown) {
        if (_contact) _contact->removeFromParent();
        _contact = nullptr;
        playArm_hit_begin();
    }
}

// ---- NoviceBadge

eng::Ptr<NoviceBadge> NoviceBadge::create(eng::Node* skillPanel) {
    eng::Ptr<NoviceBadge> badge = eng::createNode<NoviceBadge>();
    if (!badge || !badge->bind(skillPanel)) return nullptr;
    return badge;
}

bool NoviceBadge::bind(eng::Node* skillPanel) {
    _button = skillPanel ? dynamic_cast<eng::Widget*>(skillPanel->findDescendant("Button_34")) : nullptr;
    if (!_button) return false;
    eng::Ptr<eng::Node> layout = eng::LayoutLoader::load(kBadgeLayout);
    if (!layout) return false;
    // The badge's parts go inside the skill panel's button, so that they move and hide with it.
    std::vector<eng::Ptr<eng::Node>> parts(layout->getChildren().begin(), layout->getChildren().end());
    // The loop runs over a copy, because removeFromParent changes the layout's own child list.
    for (const eng::Ptr<eng::Node>& part : parts) {
        part->removeFromParent(false);
        _button->addChild(part);
    }
    // These lookups start at the button, so they work only after the parts have moved there. One
    // missing part fails the whole bind, which lets the other methods use the pointers without
    // checks.
    _count = dynamic_cast<eng::Text*>(_button->findDescendant("Text_1"));
    _portrait = dynamic_cast<eng::ImageView*>(_button->findDescendant("Image_4"));
    _bubble = _button->findDescendant("Node_34_1");
    _bubbleText = dynamic_cast<eng::Text*>(_button->findDescendant("Text_5_1"));
    _reward = dynamic_cast<eng::ImageView*>(_button->findDescendant("Image_2"));
    if (!_count || !_portrait || !_bubble || !_bubbleText || !_reward) return false;
    _bubble->setVisible(false);
    _button->setVisible(false);
    eng::WeakPtr<NoviceBadge> self(this);
    _button->addTouchEventListener([self](eng::Ref*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::Ended)
            if (NoviceBadge* badge = self.get()) badge->showBubble();
    });
    scheduleUpdate();
    return true;
}

bool NoviceBadge::isShown() const {
    return _button && _button->isVisible();
}

// A count above kLastCount (14) is complete, and a level above the limit skips its mode whatever
// the count. Level 4 with 3 contacts gives contact mode with 12 left; level 7 with 3 contacts
// gives hit mode; level 12, or 15 hits, hides the badge.
bool NoviceBadge::initContact_hitState() {
    const UserInfo& role = userInfo();
    // The counts are the role record's: without a role there is nothing to count.
    if (role.id <= 0 || role.pveHitTime > kLastCount || role.level > kHitLevel) {
        _button->setVisible(false);
        _active = false;
        return false;
    }
    if (role.pveContactTime > kLastCount || role.level > kContactLevel) {
        initUI_hit();
        if (!GuidesMgr::getInstance()->isGuidePlayed(Arm_TimesMeet::kHitIntroGuide))
            playArm_beginHit(Contact_Hit_State::HitIntro);
    } else {
        initUI_contact();
    }
    _button->setVisible(true);
    initArm();
    _active = true;
    return true;
}

void NoviceBadge::initUI_contact() {
    _hitMode = false;
    std::string portrait = kContactPortrait;
    GameTools::checkSpriteName(portrait);
    _portrait->loadTexture(portrait);
    _reward->loadTexture(kContactReward);
    // Remembering the count shown here makes update react only to later changes.
    _seenContacts = userInfo().pveContactTime;
    const int remaining = kTotal - _seenContacts;
    _count->setString(std::to_string(remaining));
    _bubbleText->setString(withNumber(kTextContact, remaining));
}

void NoviceBadge::initUI_hit() {
    _hitMode = true;
    std::string portrait = kHitPortrait;
    GameTools::checkSpriteName(portrait);
    _portrait->loadTexture(portrait);
    _reward->loadTexture(kHitReward);
    _seenHits = userInfo().pveHitTime;
    const int remaining = kTotal - _seenHits;
    _count->setString(std::to_string(remaining));
    _bubbleText->setString(withNumber(kTextHit, remaining));
}

void NoviceBadge::initArm() {
    if (auto* button = dynamic_cast<eng::Button*>(_button)) {
        button->loadTextureNormal(GameTools::kEmptyPicture);
        button->loadTexturePressed(GameTools::kEmptyPicture);
        button->loadTextureDisabled("");
    }
    _button->setContentSize(kBadgeSize);
    // The ring is looked up by name, so that running initContact_hitState again does not add a
    // second one.
    if (_button->getChildByName("noviceRing")) return;
    if (eng::Ptr<eng::Node> ring = eng::EffectLoader::load(kRing)) {
        ring->setName("noviceRing");
        ring->setPosition({kBadgeSize.width / 2, kBadgeSize.height / 2});
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(ring.get())) t->gotoFrameAndPlay(0, true);
        _button->addChild(ring, _portrait->getLocalZOrder() - 1);
    }
}

void NoviceBadge::updateTimes_HitOrContact(bool, int remaining) {
    _count->setString(std::to_string(std::max(0, remaining)));
    if (!_hitMode) {
        _bubbleText->setString(withNumber(kTextContact, remaining));
        if (remaining <= 0 && !PveBattleStatistics::getInstance()->isBackFromDanTiao()) {
            // The overlay goes on from the contact reward to the hit intro by itself, so only the
            // badge has to change mode here; initUI_hit also takes the present hit count as its
            // starting point.
            playArm_beginHit(Contact_Hit_State::ContactFinished);
            initUI_hit();
        }
    } else {
        _bubbleText->setString(withNumber(kTextHit, remaining));
        if (remaining <= 0) {
            playArm_beginHit(Contact_Hit_State::HitFinished);
            _button->setVisible(false);
            _active = false;
        }
    }
}

void NoviceBadge::update(float) {
    if (!_active) return;
    const UserInfo& role = userInfo();
    if (!_hitMode && role.pveContactTime != _seenContacts) {
        // Storing the new value first means each change is handled once. A jump works too: from 12
        // contacts to 15 between two frames gives remaining 0 and the reward.
        _seenContacts = role.pveContactTime;
        updateTimes_HitOrContact(false, kTotal - _seenContacts);
    } else if (_hitMode && role.pveHitTime != _seenHits) {
        _seenHits = role.pveHitTime;
        updateTimes_HitOrContact(true, kTotal - _seenHits);
    }
}

void NoviceBadge::showBubble() {
    _bubble->setVisible(true);
    // Touch stays off while the bubble is open, so a tap cannot start a second timer before the
    // first has hidden it.
    _button->setTouchEnabled(false);
    eng::WeakPtr<NoviceBadge> self(this);
    scheduleOnce(
        [self](float) {
            if (NoviceBadge* badge = self.get()) {
                badge->_bubble->setVisible(false);
                badge->_button->setTouchEnabled(true);
            }
        },
        kBubbleSeconds, kBubbleKey);
}

void NoviceBadge::playArm_beginHit(Contact_Hit_State state) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    // Arm_TimesMeet::init already pauses the battle, so the scene is checked before an overlay is
    // created.
    if (!scene) return;
    eng::Ptr<Arm_TimesMeet> overlay = Arm_TimesMeet::create();
    if (!overlay) return;
    scene->addChild(overlay, Arm_TimesMeet::kSceneZ);
    switch (state) {
    case Contact_Hit_State::ContactFinished:
        overlay->playArm_contact_finish();
        break;
    case Contact_Hit_State::HitIntro:
        overlay->playArm_hit_begin();
        break;
    case Contact_Hit_State::HitFinished:
        overlay->playArm_hit_finish();
        break;
    }
}
