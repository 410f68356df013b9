/*
 * Turns battle events into sounds and switches between the home music and the fight music. The
 * single instance is made by create, which also registers its listeners; start then changes the
 * music, and stop brings the home music back. Attack events pass through attackSound to playOnce,
 * while hits and deaths also reset the aim control's music delay.
 */
#include "battle/flow/BattleMusicManager.h"

#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "data/capture/PveCaptureManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "ui/UICommonInterface.h"

#include <fmt/format.h>

namespace {
std::unique_ptr<BattleMusicManager>& instance() {
    static std::unique_ptr<BattleMusicManager> music;
    return music;
}

void playOnce(const std::string& name) {
    // An empty name is how attackSound says that a blow is silent.
    if (!name.empty()) eng::AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}
} // namespace

BattleMusicManager* BattleMusicManager::create(BattleType type) {
    // Assigning the new manager deletes an earlier one, whose destructor switches to the home
    // music. So start() has to come after create(), or the fight music would be replaced.
    instance() = std::make_unique<BattleMusicManager>(type);
    if (!instance()->init()) {
        destroy();
        return nullptr;
    }
    return instance().get();
}

BattleMusicManager* BattleMusicManager::getInstance() {
    return instance().get();
}

void BattleMusicManager::destroy() {
    // The slot is emptied before the object dies, so getInstance() already returns null while the
    // destructor runs.
    auto old = std::move(instance());
    old.reset();
}

BattleMusicManager::~BattleMusicManager() {
    stop();
    // stop() may have kept the listeners for a pending capture. Their closures hold this object,
    // so they must go here in any case.
    unrigisteFunc();
}

bool BattleMusicManager::init() {
    return registeFunc();
}

bool BattleMusicManager::registeFunc() {
    auto* bus = BattleNotification::getInstance();
    const bool attack = bus->registeEvent(BattleEventType::Attack, this,
                                          [this](void*, void*, void* info) { onAttack(info); });
    const bool collision = bus->registeEvent(BattleEventType::Collision, this,
                                             [this](void*, void*, void* info) { onCollision(info); });
    const bool die = bus->registeEvent(BattleEventType::ElemDie, this,
                                       [this](void*, void*, void*) { resetLaunchMusic(); });
    return attack && collision && die;
}

void BattleMusicManager::unrigisteFunc() {
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteEvent(this);
}

void BattleMusicManager::start() {
    auto* audio = eng::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopMusic(false);
    // Every blow's sound is decoded before the first frame, not in the frame of the first blow.
    for (const std::string& sound : battleSounds())
        audio->preloadEffect(sound);
    auto* pvp = PvpBattleStatistics::getInstance();
    const bool watch = pvp && pvp->battleMode == PvpBattleStatistics::kModeRankedWatch;
    // A watched ranked fight gets the PvP music even when the battle type is Pve.
    if (_type != BattleType::Pve || watch)
        UICommonInterface::playMusic(UICommonInterface::Music_PvpFight);
    else if (PveCaptureManager::exists() && PveCaptureManager::getInstance()->getIsBattleWin())
        UICommonInterface::playMusic(UICommonInterface::Music_WuJiangZhuaBu);
    else
        UICommonInterface::playMusic(UICommonInterface::Music_DanTiao);
}

void BattleMusicManager::stop() {
    UICommonInterface::playMusic(UICommonInterface::Music_Home);
    // exists() is asked first, so getInstance() is not called when there is no capture manager.
    const bool capturePending =
        PveCaptureManager::exists() && !PveCaptureManager::getInstance()->getCaptureHeroId().empty();
    if (!capturePending) unrigisteFunc();
}

void BattleMusicManager::playEffect_kaiZhan() {
    playOnce(kStartSound);
}

// Gives the four fixed names and one name for each critical sound, 4 + 7 = 11. A new sound in
// attackSound belongs here too, or it is not preloaded.
std::vector<std::string> BattleMusicManager::battleSounds() {
    std::vector<std::string> sounds{kStartSound, kMissSound, kBlockSound, kCollisionSound};
    for (int crit = 1; crit <= kCritSounds; ++crit)
        sounds.push_back(fmt::format(kCritSound, crit));
    return sounds;
}

// No record means a miss. The kind is compared as a whole value, not bit by bit: 4 with a draw of
// 3 gives "music/baoJi3.ogg", 16 gives the block sound, and 3 matches no case and stays silent.
std::string BattleMusicManager::attackSound(const AttackInfo* info, int critDraw) {
    if (!info) return kMissSound;
    switch (info->hitKind) {
    case 1:
    case 2:
    case 4:
        return fmt::format(kCritSound, critDraw);
    case 8:
    case 16:
        return kBlockSound;
    default:
        return {};
    }
}

void BattleMusicManager::onAttack(void* info) {
    const auto* attack = static_cast<const AttackInfo*>(info);
    playOnce(attackSound(attack, eng::random().between(1, kCritSounds)));
    // A miss leaves the aim control's music delay as it is.
    if (attack) resetLaunchMusic();
}

void BattleMusicManager::onCollision(void* info) {
    // Plain collisions come without a record and are silent.
    if (info) playOnce(kCollisionSound);
}

void BattleMusicManager::resetLaunchMusic() {
    if (BattleHudView* hud = BattleHudView::current())
        if (AimControlView* aim = hud->aimControl()) aim->resetMusicDelay(0);
}
