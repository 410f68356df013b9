/*
 * Builds the display of one held buff and runs it from arrival to removal. After build, onGetBuff
 * turns the get definitions into hidden arms, plays the begin arms in turn, then the end arms, and
 * puts the state icon on the card. The icon is filed under caster uid and buff id, so the caster
 * and the held-all-battle flag have to be set before onGetBuff. The arms hang on the cards, not on
 * this node, so they are kept by weak pointer and taken down explicitly. removeBuff clears them
 * and either plays the remove arms or leaves the field at once.
 */
#include "cardbattle/buffshow/CardBuffUI.h"

#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "ui/GameTools.h"

namespace {
constexpr float kNameSize = 22;

// An empty name or a file that does not exist is skipped silently, so an arm without sound still
// plays.
void playSound(const std::string& file) {
    if (!file.empty() && eng::FileUtils::getInstance()->isFileExist(file))
        eng::AudioEngine::getInstance()->playEffect(file, false, 1, 0, 1);
}
} // namespace

eng::Ptr<CardBuffUI> CardBuffUI::build(eng::Node* field, CardLookup cards, int uid,
                                       const std::string& displayId) {
    if (displayId.empty()) return nullptr;
    return createWithUniversal(field, std::move(cards), uid, displayId);
}

eng::Ptr<CardBuffUI> CardBuffUI::createWithUniversal(eng::Node* field, CardLookup cards, int uid,
                                                     const std::string& displayId) {
    if (!field || !cards) return nullptr;
    auto node = eng::createNode<CardBuffUI>(field, std::move(cards));
    // init runs before addChild, so a display without a definition never reaches the field.
    if (!node || !node->init(uid, displayId)) return nullptr;
    field->addChild(node);
    return node;
}

// The arms are children of other nodes and would stay on screen if this node went without removing
// them.
CardBuffUI::~CardBuffUI() {
    clearArms(_getArms);
    clearArms(_removeArms);
    for (auto& [key, show] : _trgArmSets)
        clearArms(show.arms);
}

bool CardBuffUI::init(int uid, const std::string& displayId) {
    _uiDef = CardBuffUIDefMgr::getInstance()->getBuffDef(displayId);
    if (!_uiDef) return false;
    _uid = uid;
    _clientId = displayId;
    const size_t suffix = std::char_traits<char>::length(kDisplaySuffix);
    // Cuts the suffix by its length of 7, without comparing it: cbuff_guDu_client has 17
    // characters and leaves the 10 of cbuff_guDu. A display id of 7 characters or fewer gives an
    // empty buff id.
    _buffId = displayId.size() > suffix ? displayId.substr(0, displayId.size() - suffix) : std::string();
    _getDefs = _uiDef->getCardAnimatesGetDef();
    _trgDefs = _uiDef->getCardAnimatesTrgDef();
    _removeDefs = _uiDef->getCardAnimatesRemoveDef();
    return true;
}

CardBuffAnimationInfo CardBuffUI::makeArm(const CardBuffAnimateDef& def) const {
    CardBuffAnimationInfo arm;
    arm.player = _cards(_uid);
    arm.animationName = def.animationName;
    arm.loop = def.loop;
    arm.isIcon = def.isIcon;
    arm.soundFileName = def.soundFileName;
    return arm;
}

bool CardBuffUI::attachArmNode(CardBuffAnimationInfo& arm, const CardBuffAnimateDef& def, eng::Node* parent,
                               eng::Vec2 at, int z) {
    if (!parent) return false;
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(def.filename);
    if (!node) return false;
    // Stays hidden until playArm shows it, since arms are loaded together but may start later.
    node->setVisible(false);
    node->setPosition(at);
    parent->addChild(node, z);
    arm.node = node;
    return true;
}

void CardBuffUI::playArm(CardBuffAnimationInfo& arm, std::function<void()> onEnd) {
    playSound(arm.soundFileName);
    eng::Node* node = arm.node.get();
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(node);
    if (node) node->setVisible(true);
    const bool playing = timeline && timeline->play(arm.animationName, arm.loop);
    // A clip that really loops has no end, so its onEnd is dropped; a caller that relies on onEnd
    // must clear loop first.
    if (!onEnd || (playing && arm.loop)) return;
    if (playing) {
        timeline->setAnimationEndCallback(arm.animationName, std::move(onEnd));
        return;
    }
    // No node or no such clip: over at the next frame, so the show still ends.
    runAction(eng::Call::create(std::move(onEnd)));
}

eng::Vec2 CardBuffUI::centreOf(const eng::Node* card) {
    return {card->getContentSize().width / 2, card->getContentSize().height / 2};
}

eng::Vec2 CardBuffUI::worldOf(const CardPlayerAndBloodbar* card) const {
    if (!card) return {};
    const eng::Node* parent = card->getParent();
    // The qualified call takes the position as Node keeps it, in the parent's space, which is what
    // the conversion expects.
    return parent ? parent->convertToWorldSpace(card->eng::Node::getPosition())
                  : card->eng::Node::getPosition();
}

// ---- got ----

void CardBuffUI::onGetBuff() {
    initBuffGetShow();
    playCardBuffGetShowBegin();
    // The stances of passive skills, which a hero holds the whole battle, show when they act rather than
    // as states on the card: a row of them would hide the states that come and go.
    if (_heldAllBattle) return;
    addBuffStatePic();
    // The state's name rises over the card as it comes.
    CardPlayerAndBloodbar* card = _cards(_uid);
    const std::string name = CardRuleTexts::getInstance()->name(_buffId);
    if (card && !name.empty())
        card->showFloatingText(
            name, CardRuleTexts::getInstance()->harmful(_buffId) ? cardlook::kDamage : cardlook::kHeal,
            kNameSize);
}

// Arms are numbered by those kept, not by definition index: if the first of three definitions is
// of another type, the other two become arms 0 and 1.
void CardBuffUI::initBuffGetShow() {
    int i = 0;
    for (const auto& [index, def] : _getDefs)
        if (def.armType == kBuffArmBegin || def.armType == kBuffArmEnd) addBuffGetArm(i++, def);
}

void CardBuffUI::addBuffGetArm(int index, const CardBuffAnimateDef& def) {
    CardBuffAnimationInfo arm = makeArm(def);
    if (def.filename == kAttributeArmFile) {
        arm.isAttrUp = true;
    } else if (CardPlayerAndBloodbar* card = arm.player.get()) {
        attachArmNode(arm, def, card, centreOf(card), kGetZ);
    }
    _getArms[index] = {def.armType, std::move(arm)};
}

void CardBuffUI::playCardBuffGetShowBegin() {
    std::vector<int> begins;
    for (const auto& [index, entry] : _getArms)
        if (entry.first == kBuffArmBegin) begins.push_back(index);
    if (begins.empty()) return playCardBuffGetShowEnd();
    // Begin arms start kBeginStep apart, so three of them start at 0, 0.4 and 0.8 seconds. With
    // none, the end arms play directly.
    for (size_t k = 0; k < begins.size(); ++k) {
        const int index = begins[k];
        const bool last = k + 1 == begins.size();
        eng::WeakPtr<CardBuffUI> self(this);
        runAction(eng::Sequence::create(
            {eng::Delay::create(static_cast<float>(k) * kBeginStep), eng::Call::create([self, index, last] {
                 if (CardBuffUI* ui = self.get()) ui->startGetBeginArm(index, last);
             })}));
    }
}

void CardBuffUI::startGetBeginArm(int index, bool last) {
    auto it = _getArms.find(index);
    if (it == _getArms.end() || _removed) return;
    CardBuffAnimationInfo& arm = it->second.second;
    if (arm.isAttrUp) {
        if (CardPlayerAndBloodbar* card = arm.player.get()) card->playAttributeUpAmt(arm.animationName);
        playSound(arm.soundFileName);
        return;
    }
    if (!last || arm.loop) return playArm(arm, {});
    eng::WeakPtr<CardBuffUI> self(this);
    playArm(arm, [self, index] {
        CardBuffUI* ui = self.get();
        if (!ui) return;
        // Looked up again by index because removeBuff may have emptied the map since the clip
        // began; a kept reference would dangle.
        auto found = ui->_getArms.find(index);
        if (found != ui->_getArms.end())
            if (eng::Node* node = found->second.second.node.get()) node->setVisible(false);
        ui->playCardBuffGetShowEnd();
    });
}

void CardBuffUI::playCardBuffGetShowEnd() {
    for (auto& [index, entry] : _getArms) {
        CardBuffAnimationInfo& arm = entry.second;
        // Looping icon arms are left hidden. Other looping arms run until removeBuff, and the rest
        // hide themselves when their clip ends.
        if (entry.first != kBuffArmEnd || (arm.loop && arm.isIcon)) continue;
        if (arm.loop) {
            playArm(arm, {});
            continue;
        }
        eng::WeakPtr<eng::Node> node = arm.node;
        playArm(arm, [node] {
            if (eng::Node* n = node.get()) n->setVisible(false);
        });
    }
}

void CardBuffUI::addBuffStatePic() {
    std::string picture = _uiDef ? _uiDef->statePic() : std::string();
    CardPlayerAndBloodbar* card = _cards(_uid);
    // Without a card or a known sprite, _iconShown stays false and removeBuff will not ask the
    // card to drop an icon.
    if (!card || picture.empty() || !GameTools::checkSpriteName(picture)) return;
    card->addBuffStatePic(_fromUid, _buffId, picture);
    _iconShown = true;
}

void CardBuffUI::onOverLapBuff(int stackTimes) {
    if (CardPlayerAndBloodbar* card = _cards(_uid))
        card->changeBuffStatePicTiers(_fromUid, _buffId, stackTimes);
}

// ---- removed ----

void CardBuffUI::removeBuff(bool withShow) {
    if (_removed) return;
    // Set before anything is torn down, so a repeated call does nothing and a late begin arm does
    // not start.
    _removed = true;
    unscheduleUpdate();
    // Drops the begin arms still waiting on their delay, along with the next-frame callbacks of
    // playArm.
    stopAllActions();
    CardPlayerAndBloodbar* card = _cards(_uid);
    if (card && _iconShown) card->removeBuffStatePic(_fromUid, _buffId);
    _iconShown = false;
    clearArms(_getArms);
    for (auto& [key, show] : _trgArmSets)
        clearArms(show.arms);
    _trgArmSets.clear();
    _pendingTrgKeys.clear();
    if (card && withShow && !_removeDefs.empty()) {
        initBuffRemoveShow();
        // A remove list without an end animation has nothing to wait for.
        if (!_removeArms.empty()) return playCardBuffRemoveShow();
    }
    leaveField();
}

void CardBuffUI::initBuffRemoveShow() {
    int i = 0;
    for (const auto& [index, def] : _removeDefs)
        if (def.armType == kBuffArmEnd) addBuffRemoveArm(i++, def);
}

void CardBuffUI::addBuffRemoveArm(int index, const CardBuffAnimateDef& def) {
    CardBuffAnimationInfo arm = makeArm(def);
    if (CardPlayerAndBloodbar* card = arm.player.get()) attachArmNode(arm, def, card, centreOf(card), kGetZ);
    _removeArms[index] = {def.armType, std::move(arm)};
}

void CardBuffUI::playCardBuffRemoveShow() {
    eng::WeakPtr<CardBuffUI> self(this);
    for (auto& [index, entry] : _removeArms) {
        // The first remove animation to end takes the whole display away, looping or not.
        CardBuffAnimationInfo& arm = entry.second;
        // playArm would drop the callback of a looping clip, and the display would then never
        // leave the field.
        arm.loop = false;
        playArm(arm, [self] {
            if (CardBuffUI* ui = self.get()) {
                // Takes down the slower arms too: with clips of 0.5 and 1 second, all are gone
                // after 0.5.
                ui->clearArms(ui->_removeArms);
                ui->leaveField();
            }
        });
    }
}

void CardBuffUI::clearArms(CardBuffArms& arms) {
    for (auto& [index, entry] : arms)
        if (eng::Node* node = entry.second.node.get()) node->removeFromParent();
    arms.clear();
}

void CardBuffUI::leaveField() {
    unscheduleUpdate();
    // Leaving may release the last reference to this node, so callers do nothing after it. The
    // parent check makes a second call harmless.
    if (getParent()) removeFromParent();
}
