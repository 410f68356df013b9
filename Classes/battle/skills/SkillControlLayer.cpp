/*
 * Binds the buttons of the layout to skills, energy bars and touch handling, and turns a tap into
 * a skill use. init finds the widgets and subscribes to the battle's notifications; setBattleType
 * relies on those widgets, picks the hero for the battle and fills the slots with skills and
 * costs. Energy changes pass through refreshEnergy into a start and target for each slot, and
 * update moves the bars between them frame by frame once startAction has run. A press starts in
 * onTouchBegan and is settled by its length in onBtnSkill, which spends the energy and the round's
 * single use. onRoundBegin gives that use back and slides the strip in or out.
 */
#include "battle/skills/SkillControlLayer.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/skills/SkillClientDef.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/battle/SkillDefManager.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/tables/SkillsCfg.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRingScale = 0.67f;
constexpr float kShowTime = 0.5f, kHideAfterUse = 0.3f, kEaseRate = 2.0f;
constexpr float kTimerStep = 0.1f;
constexpr float kDescMinX = 100, kDescX = 112;
constexpr int kDescRaise = 30;
constexpr int kLowEnergyZ = 10;

std::string iconOf(const std::string& skillId) {
    return "page/battle/skills/" + skillId + ".png";
}
} // namespace

SkillControlLayer::~SkillControlLayer() {
    // The registered handlers capture a raw this, so they must be dropped before the object goes.
    // No bus means nothing is left to undo.
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

Controller* SkillControlLayer::getSelf() const {
    UserControlerManager* u = battleUsers();
    return u ? u->getSelf() : nullptr;
}

int SkillControlLayer::getSelfEnergy() const {
    Controller* self = getSelf();
    // The cast drops the fraction, so 49.9 energy counts as 49 and does not pay for a skill
    // costing 50. Without a hero the energy is 0.
    return self ? static_cast<int>(self->readReal(AttrAnger)) : 0;
}

bool SkillControlLayer::init() {
    _bar = find<eng::Widget>("Image_1");
    _bar->setPositionY(kHiddenY);
    for (int k = 0; k < kButtons; ++k) {
        // Names are derived from the index: k = 0 takes Image_1_1, ProgressBar_30 and Button_1, k
        // = 3 takes Image_1_4, ProgressBar_33 and Button_4. Text_skill is the same in every
        // holder, so it has to be searched for inside the slot's own holder.
        Slot& s = _slots[k];
        s.holder = findIn<eng::Widget>(_bar, "Image_1_" + std::to_string(k + 1));
        s.bar = findIn<eng::LoadingBar>(s.holder, "ProgressBar_" + std::to_string(30 + k));
        s.button = findIn<eng::Button>(s.holder, "Button_" + std::to_string(k + 1));
        s.label = findIn<eng::Text>(s.holder, "Text_skill");
        listen(s.button);
    }
    _heroSlot = find<eng::Widget>("ProgressBar_35");
    _heroButton = findIn<eng::Button>(_heroSlot, "Button_6");
    listen(_heroButton);
    _heroSkill.button = _heroButton;
    _heroSkill.bar = dynamic_cast<eng::LoadingBar*>(_heroSlot);
    _badge = find<eng::Widget>("Button_34");
    _badge->setVisible(false);
    _desc = find<eng::Widget>("Image_3");
    _descText = findIn<eng::Text>(_desc, "Text_2");
    _desc->setVisible(false);
    if (eng::Node* root = getRoot()) {
        if (auto* w = dynamic_cast<eng::Widget*>(root)) w->setTouchEnabled(false);
    }

    // Stays 0 when the hero is not on the field yet; onHandleSelfEnter then supplies the uid.
    if (Controller* self = getSelf()) _selfUid = self->getHCtrl();
    registeFunc();
    _role = &userInfo();
    setVisible(false);
    _lowEnergy = eng::EffectLoader::load(kLowEnergy);
    if (_lowEnergy) {
        _lowEnergy->setVisible(false);
        addChild(_lowEnergy, kLowEnergyZ);
    }
    return true;
}

void SkillControlLayer::registeFunc() {
    BattleNotification* bus = BattleNotification::getInstance();
    bus->registeEvent(BattleEventType::RoundBegin, this,
                      [this](void* uid, void*, void*) { onRoundBegin(argUid(uid)); });
    bus->registeEvent(BattleEventType::RoundEnd, this, [](void*, void*, void*) {});
    listenTo(DataChange::RankedRoomHeroEntered, [this] { onHandleSelfEnter(); });
    // In a ranked room the player's hero may enter later; the energy is heard once it has.
    if (getSelf()) registeFunc_selfEnter();
}

void SkillControlLayer::onHandleSelfEnter() {
    // The uid must be current before the next call, because the energy subscription is keyed by
    // _selfUid.
    if (Controller* self = getSelf()) _selfUid = self->getHCtrl();
    registeFunc_selfEnter();
    refreshEnergy();
}

void SkillControlLayer::registeFunc_selfEnter() {
    BattleNotification::getInstance()->registe(BattleNotificationType::AngerChanged, this, _selfUid,
                                               [this](void*) { refreshEnergy(); });
}

void SkillControlLayer::refreshEnergy() {
    // With no hero the bars are computed from 0 energy, so they empty, apart from those of free
    // skills.
    Controller* self = getSelf();
    updateEnergyInfo(self ? static_cast<int>(self->readReal(AttrAnger)) : 0,
                     self ? static_cast<int>(self->readReal(AttrAngerMax)) : kNoHeroMaxEnergy);
}

void SkillControlLayer::setBattleType(BattleType type) {
    _type = type;
    // The skills are loaded before the energy is refreshed: updateEnergyInfo skips a slot until
    // its cost is known.
    loadGeneralSkillInfo();
    loadHeroSkillInfo();
    refreshEnergy();
    if (type == BattleType::RankedRoom) _desc->setPositionY(_desc->getPosition().y + kDescRaise);
}

void SkillControlLayer::loadGeneralSkillInfo() {
    UserWuJiangManager& heroes = wuJiangManager();
    // Stays null when no case finds a hero, for instance in PvE without statistics, where chapter
    // is 0. The skill list is then empty and the loop below hides all the buttons.
    const WuJiangInfo* hero = nullptr;
    switch (_type) {
    case BattleType::Pve: {
        PveBattleStatistics* pve = PveBattleStatistics::getInstance();
        const int chapter = pve ? static_cast<int>(pve->getPveChapterType()) : 0;
        if (chapter == 1) {
            hero = heroes.getPVEWuJiang();
            // The tutorial flag is raised only in this branch, while mission 1 of chapter 1 is
            // unfinished; it is what allows the hint to be built below.
            _tutorial = !PveScoreRecord::getInstance()->isMissionFinished(1, 1);
        } else if (chapter == 2) {
            hero = heroes.getXZWuJiang();
        } else if (chapter == 3) {
            hero = heroes.getJiaoFeiWuJiang();
        }
        break;
    }
    case BattleType::LivePvp:
    case BattleType::VirtualPvp: {
        // The arena's matches fight with the arena hero, the ranked lobby's with the ranked-room hero.
        PvpBattleStatistics* pvp = PvpBattleStatistics::getInstance();
        const int lobby = pvp ? pvp->pvpMode : static_cast<int>(PvpBattleType::Arena);
        if (lobby == static_cast<int>(PvpBattleType::Arena))
            hero = heroes.getPVPWuJiang();
        else if (lobby == static_cast<int>(PvpBattleType::RankedRooms))
            hero = heroes.getPaiWeiWujiang();
        break;
    }
    case BattleType::RankedRoom: {
        // The stored flag chooses which of two saved settings holds the hero's id.
        const bool elite = MyUserDefault::getInstance()->getBoolForKey("pwsType");
        hero = heroes.getWuJiangById(
            MyUserDefault::getInstance()->getStringForKey(elite ? "pwsElite" : "pwsNormal"));
        break;
    }
    }
    std::vector<std::string> skills;
    if (hero && SkillClientDefMgr::exists())
        skills = SkillClientDefMgr::getInstance()->getGenSkillsOfChapter(0, hero->level);

    for (int k = 0; k < kButtons; ++k) {
        Slot& s = _slots[k];
        // Slots beyond the list are emptied: with two skills, k = 2 and 3 are hidden. The empty
        // name makes onBtnSkill ignore the button, and hasCost is not set here, so the bar is left
        // alone.
        if (k >= static_cast<int>(skills.size())) {
            s.button->setName("");
            s.holder->setVisible(false);
            continue;
        }
        const std::string& id = skills[k];
        // The button's name carries the skill id; onBtnSkill, showSkillDesc and shownSkills all
        // read it back from there.
        s.button->setName(id);
        // Without an icon file the button keeps the textures it already has.
        if (eng::FileUtils::getInstance()->isFileExist(iconOf(id))) {
            s.button->loadTextureNormal(iconOf(id));
            s.button->loadTexturePressed(iconOf(id));
        }
        if (SkillsCfg::exists()) s.label->setString(SkillsCfg::getInstance()->base.getSkillName(id));
        s.ring = eng::EffectLoader::load(kReadyRing);
        if (s.ring) {
            s.ring->setName(kReadyRingName);
            s.ring->setScale(kRingScale);
            // The ring takes over the glyph's z order and the glyph moves one up, so the ring is
            // drawn beneath it: a glyph at 3 goes to 4 and the ring gets 3. Without a glyph the
            // ring is added at 0.
            int z = 0;
            if (eng::Node* glyph = s.button->getChildByName("Image_5_1")) {
                z = glyph->getLocalZOrder();
                glyph->setLocalZOrder(z + 1);
            }
            const eng::Size size = s.button->getContentSize();
            s.ring->setPosition({size.width / 2, size.height / 2});
            s.ring->setVisible(false);
            s.button->addChild(s.ring, z);
            // The animation loops from the start even while the ring is hidden, so
            // updateEnergyInfo only has to switch its visibility.
            if (eng::Timeline* t = eng::EffectLoader::timelineOf(s.ring.get())) t->gotoFrameAndPlay(0, true);
        }
        if (!s.hasCost) {
            s.cost = getEnergyCost(id);
            s.hasCost = true;
        }
        // A level already stored for the skill is kept; a new skill starts at 1.
        _levels.try_emplace(id, 1);
        // Built at most once, and only on the tutorial skill's button. The position is relative to
        // the button's size: on a 100 by 100 button it is (130, 150), beyond the upper right
        // corner.
        if (id == kTutorialSkill && _tutorial && !_hint) {
            _hint = eng::EffectLoader::load(kHintFile);
            if (_hint) {
                const eng::Size size = s.button->getContentSize();
                _hint->setPosition({size.width * 1.3f, size.height * 1.5f});
                _hint->setVisible(false);
                s.button->addChild(_hint);
            }
        }
    }
}

void SkillControlLayer::loadHeroSkillInfo() {
    // The separate hero skill button is hidden whatever the battle type.
    _heroSlot->setVisible(false);
    _heroButton->setVisible(false);
}

int SkillControlLayer::getEnergyCost(const std::string& skillId) {
    const cscommon::SkillDef* def = cscommon::SkillDefManager::getInstance()->getSkillDef(skillId);
    const cscommon::ConditionDef* use = def ? def->getConditionOfUse() : nullptr;
    return use ? static_cast<int>(use->value) : 0;
}

float SkillControlLayer::barTarget(int current, int cost) {
    if (cost <= 0) return 100; // a free skill is always ready
    // The percentage is cut to a whole number and capped: 50 energy for a cost of 80 gives 62.5
    // and so 62, while 90 gives 112 and so 100.
    return std::min(100.0f, static_cast<float>(static_cast<int>(static_cast<float>(current) / cost * 100)));
}

float SkillControlLayer::barStep(float percent, float start, float target) {
    // The step is a share of the whole distance from start to target, not of what remains, so the
    // bar moves evenly: from 20 to 70 it gains 5 a frame and arrives after about ten. The min or
    // max below keeps the last step from overshooting, upwards or downwards.
    if (start == target) return percent;
    const float next = percent + (target - start) * kBarRate;
    return (target > start) ? std::min(next, target) : std::max(next, target);
}

void SkillControlLayer::updateEnergyInfo(int current, int) {
    for (Slot& s : _slots) {
        if (!s.hasCost) continue;
        // A change during a movement starts a new one from where the bar stands now. The value is
        // cut to a whole number like the target, so a bar resting on its target gets start equal
        // to target and stays put.
        s.start = std::trunc(s.bar->getPercent());
        s.target = barTarget(current, s.cost);
        // The same comparison as in isEnergyEnough, so a lit ring and a payable skill agree.
        if (s.ring) s.ring->setVisible(current >= s.cost);
    }
}

void SkillControlLayer::update(float) {
    // The step is per frame and ignores the elapsed time.
    for (Slot& s : _slots)
        if (s.hasCost) s.bar->setPercent(barStep(s.bar->getPercent(), s.start, s.target));
}

bool SkillControlLayer::isEnable() const {
    UserControlerManager* u = battleUsers();
    // The player's hero must exist, hold the current turn and have used nothing since its round
    // began.
    return u && u->getSelf() && u->getCur() == u->getSelf() && _usedThisRound == 0;
}

SkillControlLayer::Slot* SkillControlLayer::slotOf(eng::Widget* button) {
    for (Slot& s : _slots)
        if (s.button == button) return &s;
    return nullptr;
}
const SkillControlLayer::Slot* SkillControlLayer::slotOf(eng::Widget* button) const {
    for (const Slot& s : _slots)
        if (s.button == button) return &s;
    return nullptr;
}

bool SkillControlLayer::isEnergyEnough(eng::Widget* button) const {
    const Slot* s = slotOf(button);
    // Knows only the buttons in _slots; for another widget the answer is false.
    return s && s->hasCost && getSelfEnergy() >= s->cost;
}

std::vector<std::string> SkillControlLayer::shownSkills() const {
    std::vector<std::string> out;
    for (const Slot& s : _slots)
        out.push_back(s.button->getName());
    return out;
}

eng::Widget* SkillControlLayer::skillButton(int index) const {
    return index >= 0 && index < kButtons ? _slots[index].button : nullptr;
}

void SkillControlLayer::onRoundBegin(int uid) {
    if (uid == _selfUid) {
        _usedThisRound = 0;
        // The sign of y tells whether the strip is hidden (-180) or raised (81 or 111). Two own
        // rounds in a row reset the use but leave a raised strip where it is.
        if (_bar->getPosition().y < 0) {
            // Over a room's chat line the bar stands higher.
            auto* hud = dynamic_cast<BattleControlLayer*>(BattleHudView::current());
            const float y = hud && hud->getChatWnd() ? kShownYWithChat : kShownY;
            _bar->stopAllActions();
            _bar->runAction(eng::easeIn(eng::MoveTo::create(kShowTime, {kBarX, y}), kEaseRate));
        }
    } else if (_bar->getPosition().y > 0) {
        hideBar(kShowTime);
    }
}

void SkillControlLayer::hideBar(float seconds) {
    // A slide still running is stopped first, or two movements would pull the strip at once.
    _bar->stopAllActions();
    _bar->runAction(eng::easeOut(eng::MoveTo::create(seconds, {kBarX, kHiddenY}), kEaseRate));
}

void SkillControlLayer::startAction() {
    _started = true;
    setVisible(true);
    schedule(
        [this](float dt) {
            // The timer runs on without a press; onTouchBegan sets it to 0. Checked every 0.1
            // seconds, the description opens on the first tick past half a second.
            _pressTimer += dt;
            if (_pressTimer > kLookSeconds && _pressed && !_desc->isVisible()) showSkillDesc(_pressed);
        },
        kTimerStep, "skillPress");
    scheduleUpdate();
}

void SkillControlLayer::stopAction() {
    _started = false;
    setVisible(false);
    unschedule("skillPress");
}

void SkillControlLayer::onTouchBegan(eng::Widget* widget) {
    if (!slotOf(widget) && widget != _heroButton) return;
    _pressTimer = 0;
    _pressed = widget;
    playClickSound();
}

void SkillControlLayer::showSkillDesc(eng::Widget* button) {
    // Forgetting the button keeps the timer from opening the description again during the same
    // press.
    _pressed = nullptr;
    const Slot* s = slotOf(button);
    const float x = s && s->holder ? s->holder->getPosition().x : 0;
    // A holder too far left is replaced by a fixed place: x = 60 gives 112, x = 240 stays 240. The
    // hero button has no slot, counts as 0 and also gets 112.
    _desc->setPositionX(x < kDescMinX ? kDescX : x);
    const std::string id = button->getName();
    auto level = _levels.find(id);
    if (SkillsCfg::exists())
        _descText->setString(
            SkillsCfg::getInstance()->base.getSkillDesc(id, level == _levels.end() ? 1 : level->second));
    _desc->setVisible(true);
}

void SkillControlLayer::hideSkilLDesc() {
    _desc->setVisible(false);
}

void SkillControlLayer::onTouchCanceled(eng::Widget*) {
    hideSkilLDesc();
}

void SkillControlLayer::onTouchEnded(eng::Widget* widget) {
    hideSkilLDesc();
    if (slotOf(widget) || widget == _heroButton) onBtnSkill(widget);
}

// The low-energy hint is built with the panel and kept hidden: this game shows a skill it cannot pay for
// only by its unlit ring.
void SkillControlLayer::playArmOfEnergyNotEnough() {}

void SkillControlLayer::onBtnSkill(eng::Widget* button) {
    // The length is read before the timer is reset. A press of 0.3 seconds uses the skill, one of
    // 0.7 shows the description and still uses it, and one of 1.2 only looks.
    const bool onlyLooked = _pressTimer > kOnlyLookSeconds;
    _pressed = nullptr;
    _pressTimer = 0;
    if (onlyLooked) return;
    const std::string id = button ? button->getName() : std::string();
    // A null button gives an empty id too, so it ends here like a button without a skill.
    if (id.empty() || !isEnable()) return;
    if (!isEnergyEnough(button)) {
        playArmOfEnergyNotEnough();
        return;
    }
    const int level = _levels.contains(id) ? _levels[id] : 1;
    UserControlerManager* u = battleUsers();
    if (!u) return;
    // The direct skill, and any skill outside PvE, goes to the user manager at once. Other PvE
    // skills are announced to the round manager now and applied after kApplyDelay.
    if (id == kDirectSkill || _type != BattleType::Pve) {
        u->onUseSkill(_selfUid, id, level);
    } else if (cscommon::RoundMgr* rounds = u->getRoundMgr()) {
        rounds->onHeroSkillUsed(_selfUid, id);
        // The rules take the skill once its show has played, on the hero who used it: the round may have
        // passed to another hero meanwhile, and a hero who has gone gets nothing.
        const int uid = _selfUid;
        scheduleOnce(
            [uid, id, level](float) {
                // Only copied values are captured, and the managers are looked up again when the
                // timer fires, as those of the moment of the tap may be gone.
                UserControlerManager* now = battleUsers();
                cscommon::RoundMgr* r = now ? now->getRoundMgr() : nullptr;
                if (cscommon::HeroAgent* agent = r ? r->getHero(uid) : nullptr) agent->onSkill(id, level);
            },
            kApplyDelay, "applySkill");
    }
    // Closes isEnable until onRoundBegin sees the next own round.
    ++_usedThisRound;
    if (Controller* self = getSelf()) {
        const Slot* s = slotOf(button);
        // The cost is written as a negative change: a skill costing 30 passes -30. It comes before
        // refreshEnergy so that the bars and rings are computed from the energy left.
        self->setAttribute(AttrAngerAdd, common::Value::ofReal(-(s ? s->cost : 0)));
    }
    refreshEnergy();
    if (_bar->getPosition().y > 0) hideBar(kHideAfterUse);
    if (_tutorial && _hint) _hint->setVisible(false);
}
