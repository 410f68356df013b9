/*
 * Runs the town: it binds the building widgets of the layout, shows which buildings are open, and
 * turns touches into either a sideways drag or a visit. The button name ties everything together,
 * as it keys the widget maps, the table of buildings and the open states. init binds the widgets
 * and sets up the listeners, judgeOpenBuild then dresses the buildings, and refreshLocks later
 * changes only what has opened since. A tap goes through onHandleWithOpen, which checks the lock,
 * to goTo, which picks the destination. Red points are worked out again on every frame from the
 * managers' data, so they need no event of their own.
 */
#include "features/home/HomeLayer.h"

#include "core/KVGame.h"
#include "core/login/ReconnectManager.h"
#include "cscommon/Log.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/homage/visitManager.h"
#include "features/home/BuildOpenTables.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/HomeScene.h"
#include "features/home/UserWnd.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildManager.h"
#include "ui/FrontWindow.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/widgets/UIAnimationMgr.h"

#include <array>
#include <cmath>

namespace {

constexpr const char* kLockEffect = "tx_zjmSuoDeTeXiao.csb";
constexpr const char* kFigureEffect = "tx_zjmDaDouRen.csb";
constexpr const char* kDragSound = "faTiao.ogg";
// onUpdateRedPoint compares these with the names in the open state list, so they must stay the
// same as the button names in kBuildings.
constexpr const char* kGuildBuilding = "Button_2_11";
constexpr const char* kTripsBuilding = "Button_2_12";
constexpr const char* kHomageBuilding = "Button_2_9";
// The frame's campaign button, which the open state "Button_1_fangDa" gates.
constexpr const char* kCampaignEntry = "Button_97_zhuanHuan";
constexpr const char* kClippingMask = "homeClipping_zc.png";
constexpr const char* kClippingFinger = "tx_shouZhiDianDong.csb";
constexpr float kClippingMaskScale = 10;
constexpr float kClippingReach = 80; // a touch ending nearer the finger opens the campaign
constexpr int kClippingZ = 500000;

// The town's buildings: what gates them, what the tutorial aims at, and what draws them.
struct Building {
    const char* button;
    IsBuildOpen id;
    int tag;
    const char* effect; // null: the building keeps its own picture
};

// Each name must equal "Button_2_" plus a suffix that init passes to bindBuilding, or the building
// gets no widgets and is skipped in judgeOpenBuild and refreshLocks. The arena's two carry the
// longer suffixes 6_3 and 6_4.
constexpr std::array<Building, 11> kBuildings{{
    {"Button_2_1", IsBuildOpen::BanditSuppression, 11700, "tx_zjmJiaoFeiTeXiao.csb"},
    {"Button_2_2", IsBuildOpen::BloodBattle, 11900, "tx_zjmhuaRongDaoTeXiao.csb"},
    {"Button_2_7", IsBuildOpen::Merchant, 11400, "tx_zjmYouShangTeXiao.csb"},
    {"Button_2_8", IsBuildOpen::Rankings, 12100, "tx_zjmPaiHangBangTeXiao.csb"},
    {"Button_2_9", IsBuildOpen::Homage, 11500, "tx_zjmYingXongXiangTeXiao.csb"},
    {"Button_2_11", IsBuildOpen::GuildOfHome, 12200, "tx_zjmMaJiuTeXiao.csb"},
    {"Button_2_12", IsBuildOpen::TrainingTrips, 12300, "tx_zjmLianGongChangTeXiao.csb"},
    {"Button_2_13", IsBuildOpen::Tavern, 11100, "tx_zjmJiuGuanTeXiao.csb"},
    {"Button_2_14", IsBuildOpen::Harem, 11200, nullptr},
    {"Button_2_6_3", IsBuildOpen::Arena, 11800, "tx_zjmLeiTaiTeXiao.csb"},
    {"Button_2_6_4", IsBuildOpen::ArenaPractice, 11600, "tx_zjmLianXiChangTeXiao.csb"},
}};

const Building* buildingOf(const std::string& button) {
    for (const auto& building : kBuildings) {
        if (button == building.button) return &building;
    }
    return nullptr;
}

// A node of an effect file at the centre of its host, its timeline looping from the first frame.
void addLoopingEffect(eng::Node* host, const char* file, int z = 0) {
    auto effect = eng::EffectLoader::load(file);
    if (!effect || !host) return;
    const auto size = host->getContentSize();
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition({size.width / 2, size.height / 2});
    host->addChild(effect, z);
    if (auto* timeline = eng::EffectLoader::timelineOf(effect.get())) timeline->gotoFrameAndPlay(0, true);
}

} // namespace

eng::Ptr<HomeLayer> HomeLayer::create() {
    auto layer = make<HomeLayer>();
    if (layer) layer->setName(kSceneName);
    return layer;
}

eng::Scene* HomeLayer::showHomeScene() {
    return HomeScene::show();
}

HomeLayer::~HomeLayer() {
    onReleaseArmature();
}

void HomeLayer::onReleaseArmature() {
    auto* animations = UIAnimationMgr::getInstance();
    // A building without an effect file has nothing to release.
    for (const auto& building : kBuildings)
        if (building.effect) animations->remove(building.effect);
    animations->remove(kLockEffect);
}

void HomeLayer::addClipping(IsBuildOpen id) {
    // Only the campaign has such an overlay; any other id is ignored.
    if (id == IsBuildOpen::Campaign) clippingBattle();
}

// Covers the scene with a touchable mask and puts a pointing finger over the campaign button,
// which belongs to the frame and not to the town. The mask takes the touch and judges by distance
// whether it was meant for the button, then opens the campaign itself.
void HomeLayer::clippingBattle() {
    eng::Scene* scene = _homeScene;
    auto* frame = scene ? scene->getChildByName(UserWnd::kNodeName) : nullptr;
    eng::Node* entry = frame ? frame->findDescendant(kCampaignEntry) : nullptr;
    auto mask = eng::ImageView::create(kClippingMask);
    auto finger = UIAnimationMgr::getInstance()->load(kClippingFinger, true, false, {});
    // A missing scene or frame also leaves entry null, so this one test covers them and scene can
    // be used below. Nothing has been added to the scene at this point, so giving up leaves
    // nothing behind.
    if (!entry || !mask || !finger) {
        eng::log::warn("home", "the campaign-entry overlay cannot be shown");
        return;
    }
    const eng::Size window = eng::Director::get().getVisibleSize();
    mask->setScale(kClippingMaskScale);
    mask->setPosition({window.width / 2, window.height / 2});
    mask->setTouchEnabled(true);
    const eng::Size size = entry->getContentSize();
    const eng::Vec2 spot = entry->convertToWorldSpace({size.width / 2, size.height / 2});
    finger->setPosition(spot);
    if (auto* timeline = eng::EffectLoader::timelineOf(finger.get())) timeline->gotoFrameAndPlay(0, true);
    // The overlay hangs on the scene and can outlive the town, so the listener holds the town
    // weakly. The two plain pointers rely on the mask and the finger being removed together.
    eng::WeakPtr<HomeLayer> self(this);
    eng::Node* fingerNode = finger.get();
    eng::ImageView* maskView = mask.get();
    mask->addTouchEventListener([self, spot, maskView, fingerNode](eng::Ref*, eng::TouchEventType type) {
        if (type != eng::TouchEventType::Ended) return;
        const float distance = spot.distance(maskView->getTouchEndPosition());
        eng::log::info("home", "distance = {} <==========", distance);
        // A touch that ends too far away leaves the overlay up for another try. With the button's
        // centre at (600, 100), an end at (650, 160) is about 78 away and opens the campaign; one
        // exactly 80 away does not.
        if (distance >= kClippingReach) return;
        // The town is fetched before the removals, because the listener belongs to the mask and
        // its captured values may go with it. After them only the local pointer is used.
        HomeLayer* town = self.get();
        fingerNode->removeFromParent();
        maskView->removeFromParent();
        if (town) town->onGotoFB();
    });
    scene->addChild(mask, kClippingZ);
    scene->addChild(finger, kClippingZ + 1);
}

bool HomeLayer::init() {
    // The anchor at the middle of the bottom edge is the point from which open() grows the town.
    setAnchorPoint({0.5f, 0});
    _userInfo = &userInfo();
    auto* container = find<eng::Node>("Image_2");
    _buildContainer = container;
    // These suffixes and the two for the arena below have to cover the entries of kBuildings. The
    // arena's buttons lie in a container of their own, so they are looked up there.
    for (int n : {1, 2, 7, 8, 9, 11, 12, 13, 14})
        bindBuilding(container, std::to_string(n));
    auto* arena = find<eng::Node>("Image_2_6");
    for (int m : {3, 4})
        bindBuilding(arena, "6_" + std::to_string(m));

    _imgBackground = find<eng::ImageView>("Image_0");
    _imgBackground->setTouchEnabled(true);
    listen(_imgBackground);
    _imgFigure = find<eng::ImageView>("Image_2_6_5");
    listen(_imgFigure);

    listenTo(DataChange::BuildOpenChanged, [this] { refreshLocks(); });
    // The red points follow their stores on every frame; a new guild applicant shows at once.
    schedule([this](float) { onUpdateRedPoint(); }, 0, "redPoints");
    listenTo(DataChange::GuildNewApplicant, [this] { updateGuildPoint(); });
    // The back key closes the window in front of the town; with none open, it asks before leaving the
    // game. The town, its frame and the chat are the scene itself, not windows to close.
    auto keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (code != eng::KeyCode::Back) return;
        eng::Node* scene = getParent();
        const auto* frame =
            scene ? dynamic_cast<UserWnd*>(scene->getChildByName(UserWnd::kNodeName)) : nullptr;
        // The frame's online gift is part of it, not a window to close.
        if (frontwindow::closeOnBack(scene,
                                     {this, frame, _chat.get(), frame ? frame->onlineGift() : nullptr}))
            return;
        if (KVGame* game = KVGame::getInstance()) game->onPlatformExitGame();
    };
    addKeyListener(keys);
    setUIShowType(UIShowType::Home);
    return true;
}

// Finds the widgets of one building by the layout's naming scheme and files them under the button
// name. For suffix 6_3 the button is "Button_2_6_3", its name plate "Image_2_6_3_1" and its lock
// "Image_2_6_3_2".
void HomeLayer::bindBuilding(eng::Node* container, const std::string& suffix) {
    const std::string n = "_2_" + suffix;
    BuildImgUI ui;
    ui.btnBuild = findIn<eng::Button>(container, "Button" + n);
    ui.imgNamePlate = findIn<eng::ImageView>(ui.btnBuild, "Image" + n + "_1");
    ui.imgRedPoint = findIn<eng::ImageView>(ui.imgNamePlate, "Image" + n + "_1_2");
    ui.txtName = findIn<eng::Text>(ui.imgNamePlate, "Text" + n + "_1_1");
    ui.imgBuild = findIn<eng::ImageView>(container, "Image" + n + "_0");
    ui.imgBuild->ignoreContentAdaptWithSize(false);
    // Hidden until onUpdateRedPoint finds a reason. Buildings it has no rule for never get one
    // there.
    ui.imgRedPoint->setVisible(false);
    listen(ui.btnBuild);
    _buildImgUIs["Button" + n] = ui;

    BuildLoadLockAndMarkUI lock;
    lock.imgLock = findIn<eng::ImageView>(ui.btnBuild, "Image" + n + "_2");
    lock.imgLock->ignoreContentAdaptWithSize(true);
    lock.imgLock->loadTexture(GameTools::kEmptyPicture);
    lock.imgLockMark = findIn<eng::ImageView>(lock.imgLock, "Image" + n + "_2_1");
    lock.txtLock = findIn<eng::Text>(lock.imgLock, "Text" + n + "_2_2");
    _buildLockUIs["Button" + n] = lock;
}

// Dresses the town for the first time: moving effects replace the still pictures, and each
// building shows either its lock or its name plate. It adds effect nodes without removing earlier
// ones, so later changes of the open state go through refreshLocks instead.
void HomeLayer::judgeOpenBuild() {
    _imgFigure->loadTexture(GameTools::kEmptyPicture);
    addLoopingEffect(_imgFigure, kFigureEffect);

    for (const auto& [name, info] : HomeLayerOpenStateMgr::getInstance()->buildInfos()) {
        auto img = _buildImgUIs.find(name);
        auto lock = _buildLockUIs.find(name);
        const Building* building = buildingOf(name);
        if (img == _buildImgUIs.end() || lock == _buildLockUIs.end() || !building) continue;
        auto* button = img->second.btnBuild;
        // The button's own pictures are emptied and it stays as the touch area; what the player
        // sees is drawn by the picture behind it or by the effect.
        button->loadTextures(GameTools::kEmptyPicture, GameTools::kEmptyPicture, "");
        if (building->effect) {
            img->second.imgBuild->loadTexture(GameTools::kEmptyPicture);
            addLoopingEffect(img->second.imgBuild, building->effect);
        }
        button->setTag(building->tag);
        // Open as a tap finds it: the trips open with the campaign as well as with the level.
        const bool open = HomeLayerOpenStateMgr::getInstance()->isBuildOpen(building->id);
        lock->second.imgLock->setVisible(!open);
        img->second.imgNamePlate->setVisible(open);
        if (!open) {
            // The lock's effect goes one below the lower of its text and its mark, so that it
            // covers neither: with orders 0 and 1 it gets -1.
            const int z =
                std::min(lock->second.txtLock->getLocalZOrder(), lock->second.imgLockMark->getLocalZOrder());
            addLoopingEffect(lock->second.imgLock, kLockEffect, z - 1);
        }
    }
    auto* builds = HomeLayerOpenStateMgr::getInstance();
    // The parent is the scene only once the town has been added to it, so this method belongs
    // after that step.
    if (builds->isNewBuildOpen()) builds->onShowBuildDesc(getParent());
}

// Only ever unlocks: a building that is not open is passed over and keeps its look. The lock's
// effect is a child of the lock picture and disappears with it.
void HomeLayer::refreshLocks() {
    HomeLayerOpenStateMgr* builds = HomeLayerOpenStateMgr::getInstance();
    for (const auto& [name, info] : builds->buildInfos()) {
        auto img = _buildImgUIs.find(name);
        auto lock = _buildLockUIs.find(name);
        const Building* building = buildingOf(name);
        if (img == _buildImgUIs.end() || lock == _buildLockUIs.end() || !building ||
            !builds->isBuildOpen(building->id))
            continue;
        lock->second.imgLock->setVisible(false);
        img->second.imgNamePlate->setVisible(true);
    }
}

void HomeLayer::open() {
    // A town already shown is left alone; otherwise a second call would start the growing from
    // nothing again.
    if (_isShown) return;
    setVisible(true);
    _isShown = true;
    setScale(0);
    runAction(eng::easeBackOut(eng::ScaleTo::create(kOpenSeconds, 1)));
    UIShowMgr::getInstance()->setCurUIType(UIShowType::Home, this, true);
}

void HomeLayer::close(bool remove) {
    // Cleared first, because removing the town from its parent may destroy it, after which no
    // member may be touched.
    _isShown = false;
    if (remove) {
        removeFromParent();
    } else {
        setVisible(false);
    }
}

void HomeLayer::onEnter() {
    constexpr float kGuideDelay = 0.2f;
    constexpr float kShowAgainDelay = 1.0f;
    WndBase::onEnter();
    // Back in town: a connection lost from now on is met at home, and no battle is resumed or re-ended. A
    // PvP battle that waits to be taken up again keeps its state.
    if (ReconnectManager::getUserStateDuringGame() != UserStateDuringGame::PvpFighting)
        ReconnectManager::setUserStateDuringGame(UserStateDuringGame::Home);
    UICommonInterface::playMusic(UICommonInterface::Music_Home);
    // The homage building's red point needs the state of today's homage.
    visitDataInteract::getInstance()->sendGetInfo();
    _isCanDrag = true;
    _isGuideTap = false;
    // This uses the homage state known so far. An answer to the request above shows up later
    // through the update on every frame.
    onUpdateRedPoint();
    cscommon::logLine("homeLayer onENter ------------------ preGuide ============= true");
    if (!NoviceGuide::_guideOver) {
        // A tutorial step may start from the town, unless a message box is up.
        scheduleOnce(
            [this](float) {
                const eng::Scene* running = eng::Director::get().getRunningScene();
                // Without a running scene there can be no message box in the way, so that case
                // counts as clear.
                const bool check = !running || !running->getChildByName(MessageBoxKv::kNodeName);
                UIShowMgr::getInstance()->setCurUIType(UIShowType::Home, this, check);
                cscommon::logLine("homeLayer onENter ------------------ enterGuide ============= true");
            },
            kGuideDelay, "enterGuide");
    }
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    if (copy->isReturnToCopy) {
        // Home only on the way back to the guild dungeon, which opens at once over the hidden town.
        copy->isReturnToCopy = false;
        UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::GuildCopySecond);
        scheduleOnce(
            [this](float) {
                // The parts are looked up by name when the timer fires, since the scene may have
                // changed by then; one that is gone is skipped.
                if (eng::Node* scene = getParent())
                    for (const char* name : {UserWnd::kNodeName, HomeScene::kTownName, HomeScene::kChatName})
                        if (eng::Node* part = scene->getChildByName(name)) part->setVisible(true);
            },
            kShowAgainDelay, "showAgain");
    }
}

bool HomeLayer::isTripWaiting() {
    // One finished trip in any chapter is enough. A trip counts only while it is marked as
    // running: with a leftTime of 0 it is finished, and an entry not running is ignored whatever
    // its time says.
    for (const auto& [chapter, trip] : LiLianDataManager::getInstance()->getLiLianInfo_allChapter())
        if (trip.isLiLianing && trip.leftTime < 1) return true;
    return false;
}

bool HomeLayer::isHomageReady() {
    // "0" is nobody: without a hero there is nothing to collect, whatever the countdown says.
    const visitManager* homage = visitManager::getInstance();
    return homage->hasHero() && homage->getCurTime() < 1;
}

// Someone waits for approval, or the guild dungeon is open.
void HomeLayer::updateGuildPoint() {
    auto found = _buildImgUIs.find(kGuildBuilding);
    if (found == _buildImgUIs.end()) return;
    // The point lies inside the name plate, so when the applicant event comes while the guild is
    // still locked, the hidden plate keeps it out of sight.
    found->second.imgRedPoint->setVisible(GuildManager::getInstance()->getIsNewMember_join() ||
                                          GuildCopyManager::getInstance()->judgeOpen_guildCopy());
}

void HomeLayer::onUpdateRedPoint() {
    for (const auto& [name, info] : HomeLayerOpenStateMgr::getInstance()->buildInfos()) {
        auto found = _buildImgUIs.find(name);
        // This runs on every frame, so it should stay cheap: it reads what the managers hold and
        // sends no requests.
        if (!info.isOpen || found == _buildImgUIs.end()) continue;
        eng::ImageView* point = found->second.imgRedPoint;
        if (name == kGuildBuilding) {
            updateGuildPoint();
        } else if (name == kTripsBuilding) {
            point->setVisible(isTripWaiting()); // a finished trip waits to be collected
        } else if (name == kHomageBuilding) {
            point->setVisible(isHomageReady()); // the soul stones can be collected
        }
    }
}

// Multiplies the present scale instead of setting one, so each press must be followed by exactly
// one release with the inverse factor: a scale of 1 pressed by 0.9 becomes 0.9, and 1 / 0.9 brings
// it back. Widgets that are no building, such as the background, are left alone.
void HomeLayer::scaleBuilding(eng::Widget* widget, float factor) {
    auto found = _buildImgUIs.find(widget->getName());
    if (found != _buildImgUIs.end())
        found->second.imgBuild->setScale(found->second.imgBuild->getScale() * factor);
}

void HomeLayer::onTouchBegan(eng::Widget* widget) {
    if (auto* chat = _chat.get()) chat->onBtnTakeBack();
    // Despite its name this is true until the drag sound has played; onTouchMoved clears it, so
    // the sound comes at most once a touch.
    _isMoved = true;
    _lastTouch = _beganTouch = widget->getTouchBeganPosition();
    scaleBuilding(widget, kPressedScale);
}

void HomeLayer::onTouchMoved(eng::Widget* widget) {
    if (!_isCanDrag) return;
    const eng::Vec2 at = widget->getTouchMovePosition();
    // The step since the last move event, not the distance from where the touch began. The tap
    // test in onTouchEnded uses that distance instead.
    const float dx = at.x - _lastTouch.x;
    if (_isMoved && std::fabs(dx) >= kTapSlop) {
        eng::AudioEngine::getInstance()->playEffect(kDragSound);
        _isMoved = false;
    }
    const float newX = getPositionX() + dx;
    // A step that would leave the range is dropped whole, not clamped.
    if ((dx >= 0 && newX <= kDragLimit) || (dx <= 0 && newX >= -kDragLimit)) setPositionX(newX);
    // Updated even when the step was dropped, so the town answers at once when the finger turns
    // back.
    _lastTouch = at;
}

// A cancelled touch only undoes the press and never counts as a tap.
void HomeLayer::onTouchCanceled(eng::Widget* widget) {
    scaleBuilding(widget, 1 / kPressedScale);
}

void HomeLayer::onTouchEnded(eng::Widget* widget) {
    // Comes before the early return, so that a drag which began on a building restores its size
    // too.
    scaleBuilding(widget, 1 / kPressedScale);
    const float dx = widget->getTouchEndPosition().x - _beganTouch.x;
    // Only the sideways distance matters; moving up or down does not spoil a tap. _isGuideTap lets
    // a touch count whatever its distance and even while dragging is off, and it is used up by
    // that one touch.
    const bool tap = (dx >= -kTapSlop && dx <= kTapSlop && _isCanDrag) || _isGuideTap;
    if (!tap) return;
    _isGuideTap = false;
    auto found = _buildImgUIs.find(widget->getName());
    if (found != _buildImgUIs.end() && found->second.btnBuild == widget)
        onHandleWithOpen(found->second.btnBuild);
}

void HomeLayer::onHandleWithOpen(eng::Button* button) {
    const Building* building = buildingOf(button->getName());
    if (!building) return;
    if (HomeLayerOpenStateMgr::getInstance()->isBuildOpen(building->id)) {
        goTo(building->button);
        return;
    }
    // A locked building explains itself with the text configured for its button; without a text
    // the tap has no effect.
    const std::string text = BuildOpenConfig::getInstance()->getBuildFunction(button->getName());
    if (!text.empty()) {
        MessageBoxKv::showDelay(text, eng::Director::get().getRunningScene(), MType::MessageBox,
                                BtnType::Ensure);
    }
}

// Opens the building without looking at its lock, which is the caller's part, as in
// onHandleWithOpen. An unknown name does nothing.
void HomeLayer::goTo(const std::string& button) {
    const Building* building = buildingOf(button);
    if (!building) return;
    switch (building->id) {
    case IsBuildOpen::BanditSuppression:
        onGotoJiaoFei();
        break;
    case IsBuildOpen::BloodBattle:
        onGotoHRD();
        break;
    case IsBuildOpen::Merchant:
        onGotoShop();
        break;
    case IsBuildOpen::Rankings:
        onGotoRankingList();
        break;
    case IsBuildOpen::Homage:
        onGotoCanBai();
        break;
    case IsBuildOpen::GuildOfHome:
        onGotoGuild();
        break;
    case IsBuildOpen::TrainingTrips:
        onGotoLiLian();
        break;
    case IsBuildOpen::Tavern:
        onGotoRaffle();
        break;
    case IsBuildOpen::Harem:
        onGotoHarem();
        break;
    case IsBuildOpen::Arena:
        // Both arena buildings lead to the same method, and the flag alone tells practice from the
        // real arena.
        onGotoPvpPk(false);
        break;
    case IsBuildOpen::ArenaPractice:
        onGotoPvpPk(true);
        break;
    default:
        break;
    }
}
