/*
 * Starts the game for the host and passes its background, foreground and quit events on to the
 * engine and the game root. Launch sets the writable path, the search paths and the content source
 * before it creates KVGame and the login scene, so both start with them in place. The quit request
 * goes to that game root, and the destructor destroys it. The free functions at the end are the
 * host's entries and work without a running game.
 */
#include "core/KorvaneApp.h"

#include "cscommon/table/AssetFolders.h"

#include "core/DataChangeNotification.h"
#include "core/EngineContentFiles.h"
#include "core/KVGame.h"
#include "core/NativeEntries.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "core/login/BehaviorRecordInteract.h"
#include "core/login/ui/UserLogin.h"
#include "cscommon/Log.h"
#include "data/ClientContent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

std::atomic<int> KorvaneApp::platformState_load{0};

namespace {

constexpr double kFrameInterval = 0.025; // 40 frames a second

} // namespace

eng::SurfaceAttributes KorvaneApp::surfaceAttributes() const {
    eng::SurfaceAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

bool KorvaneApp::onLaunch() {
    auto& director = eng::Director::get();
    director.setAnimationInterval(kFrameInterval);
    auto& files = *eng::FileUtils::getInstance();
    const std::string writable = files.getWritablePath();
    // MyUserDefault and PveScoreRecord build their file paths from this value in their
    // constructors, so it must be set before either is first used.
    core::setWritablePath(writable);
    // Each asset folder is looked up in the writable folder first, so a file the hot update brought is
    // found before the packaged one.
    for (const std::string& folder : cscommon::assetFolders()) {
        // An empty name would add the bare writable folder and an empty path to the search list.
        if (!folder.empty()) {
            files.addSearchPath(writable + folder);
            files.addSearchPath(folder);
        }
    }
    // KVGame reads XML through clientContent(), so the source must be set before the game root
    // uses it.
    setClientContent(std::make_shared<EngineContentFiles>());
    KVGame::create();
    director.runWithScene(UserLogin::createScene());
    return true;
}

void KorvaneApp::onBackground() {
    eng::Director::get().stopAnimation();
    BehaviorRecordInteract::getInstance()->sendBehavior(BehaviorRecordInteract::kBackground);
    eng::AudioEngine::getInstance()->pauseMusic();
}

void KorvaneApp::onForeground() {
    eng::Director::get().startAnimation();
    BehaviorRecordInteract::getInstance()->sendBehavior(BehaviorRecordInteract::kForeground);
    eng::AudioEngine::getInstance()->resumeMusic();
    // Listeners are told last, after animation and music have been started again.
    DataChangeNotification::getInstance()->notification(DataChange::ForegroundReturned);
    DataChangeNotification::getInstance()->notification(DataChange::BackToForeground);
}

KorvaneApp::~KorvaneApp() {
    Singleton<KVGame>::destroy();
}

std::unique_ptr<eng::Application> korvaneAppInit() {
    cscommon::logf("main: application created");
    return std::make_unique<KorvaneApp>();
}

void setPackageName(const char* name) {
    cscommon::logf("packageName: {}", name ? name : "");
}

void setPlatformState() {
    // The atomic increment returns the new count, so three calls from different threads log 1, 2
    // and 3 once each.
    const int count = ++KorvaneApp::platformState_load;
    cscommon::logf("platform state {}", count);
}

void KorvaneApp::onQuitRequested() {
    if (KVGame* game = KVGame::getInstance()) {
        game->logout();
    } else {
        eng::Application::onQuitRequested();
    }
}
