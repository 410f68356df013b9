/*
 * Shows the role's level before and after, and keeps the page below blocked until a button is
 * touched. init prepares the reward effect, if the level has one, hidden and paused; open waits
 * for the pop-in, plays it, and only then reports the window to UIShowMgr. Without a reward the
 * report comes at once. Confirming stores the current level as the next starting point and then
 * closes the window and runs the caller's callback, unless the trips' guide still needs the page.
 */
#include "features/pve/result/RoleUpGrade.h"

#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/BuildOpenTables.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/result/PveResults.h"
#include "features/rewards/NewHandRewardCfg.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"

namespace {
constexpr int kMaxLevel = 100;
constexpr const char* kGlow = "tx_huoDeWuJiangBeiMianGuang.csb";
// The levels of the two field lessons skip their reward show once the lesson was practised enough.
constexpr int kContactLessonLevel = 7, kHitLessonLevel = 12, kLessonPractised = 15;
constexpr float kPopInSeconds = 0.3f;
// Shares of the holder's size: in a holder 400 by 200 the glow stands at 200, 30.
const eng::Vec2 kGlowAt{0.5f, 0.15f};
constexpr float kGlowScale = 0.8f;
constexpr int kTripsGuide = 661;
} // namespace

RoleUpGrade::RoleUpGrade(std::function<void()> onClose)
    : WndBase("ccsRes/ui_role_WanJiaShengJi.csb"), _onClose(std::move(onClose)) {}

bool RoleUpGrade::init() {
    // A dialog over the result page: the page below hears no touch or key until it is answered.
    eng::Director::get().getEventDispatcher().setModal(this, true);
    _confirm = find<eng::Button>("Button_5");
    _confirm->setTag(kConfirmTag);
    _confirm2 = find<eng::Button>("Button_1");
    listen(_confirm);
    listen(_confirm2);
    _rewardPanel = find<eng::Node>("Panel_1");
    // Stays hidden unless initRewardInfo finds a reward for this level.
    _rewardPanel->setVisible(false);
    loadRoleInfo();
    _buttonsEnabled = true;
    auto* holder = find<eng::ImageView>("Image_3");
    // Taken before the empty picture is loaded, which could change the holder's size.
    const eng::Size size = holder->getContentSize();
    holder->loadTexture(GameTools::kEmptyPicture);
    if (eng::Node* glow = pveresults::playEffect(
            holder, kGlow, {size.width * kGlowAt.x, size.height * kGlowAt.y}, 0, "play"))
        glow->setScale(kGlowScale);
    initRewardInfo();
    setUIShowType(UIShowType::RoleUpGrade);
    return true;
}

// An empty text keeps the caption from the layout.
void RoleUpGrade::setConfirmText(const std::string& text) {
    if (!text.empty()) _confirm->setTitleText(text);
}

void RoleUpGrade::loadRoleInfo() {
    const UserInfo& role = userInfo();
    int previous = PveBattleStatistics::getInstance()->getPreRoleLev();
    // A stored level outside 1 to 100 is no usable snapshot, so the level below the current one
    // stands in: with 0 stored and the role at 8, the page shows 7 and 8.
    if (previous < 1 || previous > kMaxLevel) previous = role.level - 1;
    const auto& manual = cscommon::csRoleCfg::getInstance()->manual;
    find<eng::Text>("Label_8_1")->setString(fmt::format("{}", previous));
    find<eng::Text>("Label_10_11")->setString(fmt::format("{}", role.level));
    find<eng::Text>("Label_11_2")->setString(fmt::format("{}", manual.getMaxManual(previous)));
    find<eng::Text>("Label_13_1")->setString(fmt::format("{}", manual.getMaxManual(role.level)));
    find<eng::Text>("Label_7")->setString(role.name);
    find<eng::Text>("Label_14_1")
        ->setString(uitext::withLineBreaks(
            BuildOpenTipCfg::getInstance()->getBuildTipDescByLev(fmt::format("{}", role.level))));
    // The head icon's name between its first "_" and first "." names the portrait.
    const std::string& icon = role.headIcon;
    // "a_hero.png" gives "hero" and so the portrait "hero1.png". If either sign is missing, or the
    // dot comes first, the part is empty and the portrait is "dlNX.png".
    const size_t under = icon.find('_');
    const size_t dot = icon.find('.');
    const std::string part = under != std::string::npos && dot != std::string::npos && dot > under
                                 ? icon.substr(under + 1, dot - under - 1)
                                 : "";
    std::string portrait = part == "roleHeaderFemale"                 ? "dlNXN.png"
                           : part == "roleHeaderMale" || part.empty() ? "dlNX.png"
                                                                      : part + "1.png";
    GameTools::checkSpriteName(portrait);
    auto* image = find<eng::ImageView>("Image_6");
    image->loadTexture(portrait);
    image->setVisible(true);
}

void RoleUpGrade::initRewardInfo() {
    const UserInfo& role = userInfo();
    if (role.level == kContactLessonLevel && role.pveContactTime >= kLessonPractised) return;
    if (role.level == kHitLessonLevel && role.pveHitTime >= kLessonPractised) return;
    auto [file, clip] = NewHandRewardCfg::getInstance()->getRoleUpRewardArmInfoByLevel(role.level);
    // Each early return leaves _reward null, which open() takes as nothing to play.
    if (file.empty()) return;
    eng::Ptr<eng::Node> reward = eng::EffectLoader::load(file);
    if (!reward) return;
    const eng::Size size = _rewardPanel->getContentSize();
    reward->setPosition(size.width / 2, size.height / 2);
    // Held still on its first frame until the window has popped in.
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(reward.get())) timeline->pause();
    reward->setVisible(false);
    _rewardPanel->addChild(reward);
    _rewardPanel->setVisible(true);
    // The panel holds the effect; this pointer only refers to it.
    _reward = reward.get();
    _rewardClip = std::move(clip);
}

// Plays the prepared reward, which may be an armature or a timeline effect. Each branch has to end
// in done, since that hides the panel and reports the window to UIShowMgr.
void RoleUpGrade::playReward() {
    if (!_reward) return;
    eng::WeakPtr<RoleUpGrade> self(this);
    auto done = [self] {
        RoleUpGrade* window = self.get();
        if (!window) return;
        window->_rewardPanel->setVisible(false);
        UIShowMgr::getInstance()->setCurUIType(UIShowType::RoleUpGrade, window, true);
    };
    _reward->setVisible(true);
    if (auto* armature = dynamic_cast<eng::Armature*>(_reward)) {
        armature->getAnimation()->setMovementEventCallFunc(
            [done](eng::Armature*, eng::MovementEventType type, const std::string&) {
                // Any event other than the start counts as the end, a completed loop included.
                if (type != eng::MovementEventType::Start) done();
            });
        // A clip that cannot start sends no event, so the end is called directly.
        if (!armature->getAnimation()->play(_rewardClip, -1, 0)) done();
    } else if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(_reward)) {
        timeline->setAnimationEndCallback(_rewardClip, done);
        timeline->play(_rewardClip, false);
    } else {
        done();
    }
}

void RoleUpGrade::open() {
    // A repeated call must not start the reward a second time.
    if (isOpened()) return;
    WndBase::open();
    if (!_reward) {
        UIShowMgr::getInstance()->setCurUIType(UIShowType::RoleUpGrade, this, true);
        return;
    }
    // The delay matches the pop-in, and the window may be closed meanwhile, hence the weak
    // pointer.
    eng::WeakPtr<RoleUpGrade> self(this);
    runAction(eng::Sequence::create({eng::Delay::create(kPopInSeconds), eng::Call::create([self] {
                                         if (RoleUpGrade* window = self.get()) window->playReward();
                                     })}));
}

void RoleUpGrade::onTouchBegan(eng::Widget* widget) {
    if (widget == _confirm || widget == _confirm2) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void RoleUpGrade::onTouchEnded(eng::Widget* widget) {
    // Both buttons do the same, and the first release switches them off, so the callback cannot
    // run twice.
    if (!_buttonsEnabled || (widget != _confirm && widget != _confirm2)) return;
    // The next level-up page starts counting from this level.
    PveBattleStatistics::getInstance()->initPreRoleLev(userInfo().level);
    _buttonsEnabled = false;
    setVisible(false);
    // The trips' guide leads on from this page: it stays, hidden, for the guide.
    const bool tutorialRuns = dataHooks().tutorialOver && !dataHooks().tutorialOver();
    // On this path the window is neither closed nor its callback run.
    if (tutorialRuns && GuidesMgr::getInstance()->getNextGuideIndex() == kTripsGuide) {
        eng::Director::get().getEventDispatcher().setModal(this, false); // hidden, it holds no touch
        return;
    }
    // Taken out before closing, which may destroy the window and its members; the callback then
    // runs from the local copy.
    std::function<void()> next = std::move(_onClose);
    close(true);
    if (next) next();
}
