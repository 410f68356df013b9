/*
 * Shows a unit's blood, name, stars and state marks, and keeps blood and marks current through
 * BattleNotification. init finds the layout's parts, which later methods use; setHeroInfo then
 * ties the bar to a uid, and from there HpChanged and StatePicChanged events reach updateBlood and
 * updateStatePic. Drawing runs apart from this: visit leaves the bar to a BarPass if one takes it,
 * and otherwise drawInPlace corrects the layout's scale and draws at once.
 */
#include "battle/items/BloodBar.h"

#include <algorithm>
#include <cmath>

#include "battle/control/Controller.h"
#include "battle/core/BattleDefs.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/items/BarPass.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kFirstBloodDelay = 0.05f;
constexpr const char* kFirstBloodKey = "bloodBarFirst";
constexpr float kNameGap = 6;       // between the level and the name on the plaque
constexpr float kPlaquePadding = 8; // after the name, to the plaque's right end
constexpr float kPlaqueMinWidth = 120;
constexpr const char* kOwnBar = "touBiaoXueTiao.png";
constexpr const char* kFoeBar = "touBiaoXueTiaoHong.png";
constexpr const char* kThingBar = "touBiaoXueTiaoLan.png";
constexpr const char* kStarNames[BloodBar::kStars] = {"Image_15", "Image_16", "Image_17", "Image_18",
                                                      "Image_19"};
constexpr const char* kSlotNames[BloodBar::kStateSlots] = {"Image_6",  "Image_7",  "Image_8",  "Image_9",
                                                           "Image_10", "Image_11", "Image_12", "Image_13"};
} // namespace

eng::Ptr<BloodBar> BloodBar::create() {
    return make<BloodBar>();
}

BloodBar::BloodBar() : WndBase(kLayout, Placement::ByCreator) {}

BloodBar::~BloodBar() {
    // The handlers on the bus capture a plain this, so they have to be gone before the bar is.
    unregisteFunc();
}

void BloodBar::visitNode(eng::Node* node, const std::string& name, int tag) {
    if (name != "0") return;
    if (auto* root = dynamic_cast<eng::Widget*>(node)) root->setTouchEnabled(false);
}

bool BloodBar::init() {
    // As big as its layout, so that it sits and scales where its owner places it. Its layout grows
    // against the field's zoom about its foot, which stays above the hero.
    if (eng::Node* root = getRoot()) {
        setContentSize(root->getContentSize());
        // Changing the anchor shifts the drawn box, and the position is corrected by that shift.
        // An unscaled root 100 wide, anchored at its left edge, would jump 50 to the left and is
        // moved 50 back.
        const eng::Rect before = root->getBoundingBox();
        root->setAnchorPoint({0.5f, 0.0f});
        const eng::Rect after = root->getBoundingBox();
        root->setPosition(root->getPosition() +
                          eng::Vec2{before.minX() - after.minX(), before.minY() - after.minY()});
    }
    for (int i = 0; i < kStars; ++i)
        _stars[i] = find<eng::ImageView>(kStarNames[i]);
    for (int i = 0; i < kStateSlots; ++i)
        _slots[i] = find<eng::ImageView>(kSlotNames[i]);
    _statePitch = _slots[1]->getPosition().x - _slots[0]->getPosition().x;
    _plaque = find<eng::ImageView>("Image_2");
    // The layout's own width is kept as the upper limit, since fitPlaque later changes the
    // plaque's size.
    _plaqueMaxWidth = _plaque->getContentSize().width;
    listen(_plaque);
    _name = find<eng::Text>("Label_1_1");
    _secondName = find<eng::Text>("Label_1_2");
    _secondName->setVisible(false);
    _bar = find<eng::LoadingBar>("ProgressBar_1");
    updateSkillState();
    _name->setVisible(false);
    return true;
}

void BloodBar::visit(eng::Renderer& renderer, const eng::Affine& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    // The pass later calls drawInPlace and not visit, which would only note the bar again.
    if (BarPass* pass = BarPass::of(*this)) {
        pass->note(*this, parentTransform, parentFlags);
        return;
    }
    drawInPlace(renderer, parentTransform, parentFlags);
}

void BloodBar::drawInPlace(eng::Renderer& renderer, const eng::Affine& parentTransform,
                           uint32_t parentFlags) {
    // The field's zoom is the scale of the transform the bar is drawn under, times the bar's own scale
    // from its owner; the layout makes up what is missing to its natural size on screen.
    const float shown = std::hypot(parentTransform.a, parentTransform.b) * getScaleX();
    // Only a shrunken bar is corrected: shown at 0.5 it gets a layout scale of 2, while at 1 or
    // more the scale stays 1. Zero also gives 1, which avoids a division by it.
    const float scale = shown > 0.0f && shown < 1.0f ? 1.0f / shown : 1.0f;
    if (eng::Node* root = getRoot(); root && (root->getScaleX() != scale || root->getScaleY() != scale))
        root->setScale(scale);
    WndBase::visit(renderer, parentTransform, parentFlags);
}

void BloodBar::registeFunc() {
    BattleNotification* bus = BattleNotification::getInstance();
    bus->registe(BattleNotificationType::HpChanged, this, _uid, [this](void* arg) { updateBlood(arg); });
    bus->registe(BattleNotificationType::StatePicChanged, this, _uid,
                 [this](void* arg) { updateStatePic(arg); });
}

// The cast cannot check the type, so a HpChanged event must carry a HpShow; null is ignored.
void BloodBar::updateBlood(void* data) {
    if (const auto* hp = static_cast<const HpShow*>(data)) updateBlood(hp->blood, hp->bloodMax);
}

void BloodBar::updateStatePic(void* data) {
    const auto* change = static_cast<const StatePicChange*>(data);
    if (!change) return;
    if (change->shown)
        addSkillStatePic(change->picture);
    else
        removeSkillStatePic(change->picture);
}

void BloodBar::unregisteFunc() {
    if (_uid < 0) return;
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregiste(this, _uid);
}

void BloodBar::setHeroInfo(int uid, int blood, int maxBlood) {
    // The old uid is unregistered before _uid changes, because unregisteFunc uses _uid to name the
    // entry.
    unregisteFunc();
    _uid = uid;
    registeFunc();
    correctUiByTeam(ElementsUidMaker::teamOfUid(uid));
    scheduleOnce([this, blood, maxBlood](float) { updateBlood(blood, maxBlood); }, kFirstBloodDelay,
                 kFirstBloodKey);
}

void BloodBar::correctUiByTeam(int team) {
    switch (team) {
    case TeamSelf:
        _bar->loadTexture(kOwnBar);
        break;
    case TeamFriend:
    case TeamEnemy:
    case TeamCapturable:
        _bar->loadTexture(kFoeBar);
        break;
    case TeamItem:
    case TeamUnit:
        _bar->loadTexture(kThingBar);
        break;
    default:
        break;
    }
}

void BloodBar::updateBlood(int blood, int maxBlood) {
    // A unit without blood has maximum 0: its bar stays empty rather than dividing by it.
    const float percent = maxBlood > 0 ? static_cast<float>(std::max(blood, 0)) / maxBlood * 100.0f : 0.0f;
    _bar->setPercent(percent);
}

void BloodBar::setHeroName(const std::string& name) {
    // The text is split at the first blank: "Lv.12 Red Fox" puts "Lv.12" in _name and "Red Fox" in
    // its child Text_1. A text without a blank hides both the label and the plaque.
    const std::size_t blank = name.find(' ');
    if (name.empty() || blank == std::string::npos) {
        _name->setVisible(false);
        _plaque->setVisible(false);
        return;
    }
    _name->setString(name.substr(0, blank));
    if (auto* rest = dynamic_cast<eng::Text*>(_name->getChildByName("Text_1")))
        rest->setString(name.substr(blank + 1));
    _name->setVisible(true);
    _plaque->setVisible(true);
    fitPlaque();
}

// The name follows the level at its own width ("5", "16", "Lv.12"), and the plaque ends after the
// name, so that a short name has no long empty tail and a long one keeps its full size.
void BloodBar::fitPlaque() {
    auto* rest = dynamic_cast<eng::Text*>(_name->getChildByName("Text_1"));
    if (!rest) return;
    rest->setPositionX(_name->getAutoRenderSize().width + kNameGap);
    const float right =
        _name->getBoundingBox().minX() + rest->getPositionX() + rest->getAutoRenderSize().width;
    // With the label's left edge at 10, a level 30 wide and a name 80 wide, right is 10 + 36 + 80
    // = 126 and the plaque becomes 134 wide. A name 40 wide would give 94, which is raised to 120.
    // std::clamp needs _plaqueMaxWidth to be no less than kPlaqueMinWidth.
    const float width = std::clamp(right + kPlaquePadding, kPlaqueMinWidth, _plaqueMaxWidth);
    _plaque->setContentSize({width, _plaque->getContentSize().height});
}

// The switch goes one way: the first label leaves the tree and _name means the second from then
// on. Text set earlier is not carried over, so setHeroName has to follow to fill the new label.
void BloodBar::setNameType(nameType type) {
    if (type != kSecondNameType || _name == _secondName) return;
    _name->setVisible(false);
    _name->removeFromParent();
    _name = _secondName;
    _name->setVisible(true);
    fitPlaque();
}

void BloodBar::setStarNum(int stars) {
    for (int i = 0; i < kStars; ++i)
        _stars[i]->setVisible(i < stars);
}

void BloodBar::addSkillStatePic(const std::string& picture) {
    ++_statePics[picture];
    updateSkillState();
}

void BloodBar::removeSkillStatePic(const std::string& picture) {
    if (_statePics.erase(picture) > 0) updateSkillState();
}

void BloodBar::updateSkillState() {
    for (eng::ImageView* slot : _slots)
        slot->setVisible(false);
    _shown.clear();
    int next = 0;
    const eng::FileUtils* files = eng::FileUtils::getInstance();
    for (const auto& [picture, count] : _statePics) {
        if (next >= kStateSlots) break;
        // A picture whose file is missing takes no slot, so the marks shown leave no gap and
        // _shown lists just those with a slot.
        if (!files->isFileExist(picture)) continue;
        _slots[next]->loadTexture(picture);
        _slots[next]->setVisible(true);
        _shown.push_back(picture);
        ++next;
    }
    centreStates(next);
}

void BloodBar::centreStates(int shown) {
    // The marks shown stand side by side, centred over the bar, whatever their number.
    eng::Node* row = _slots[0]->getParent();
    if (!row || shown == 0) return;
    const float pitch = _statePitch;
    const float width = _slots[0]->getContentSize().width;
    const float used = pitch * static_cast<float>(shown - 1) + width;
    // With 3 marks, a pitch of 30, a width of 24 and a row 240 wide, used is 84 and left is 78.
    // The marks then start at 78, 108 and 138, and the last ends at 162, which leaves 78 on the
    // right as well. The anchor term below turns each left edge into a position.
    const float left = (row->getContentSize().width - used) / 2;
    for (int i = 0; i < shown; ++i)
        _slots[i]->setPositionX(left + pitch * static_cast<float>(i) + _slots[i]->getAnchorPoint().x * width);
}

std::vector<std::string> BloodBar::shownStates() const {
    return _shown;
}
