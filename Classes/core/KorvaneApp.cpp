#include "core/KorvaneApp.h"

#include "core/DataChangeNotification.h"
#include "core/KVGame.h"
#include "core/NativeEntries.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

std::atomic<int> KorvaneApp::platformState_load{0};

namespace {

constexpr double kFrameInterval = 0.025; // 40 frames a second

// Asset folders, in search order; each is looked up in the writable folder first, so a file the
// hot update brought is found before the packaged one.
constexpr const char* kAssetFolders[] = {
    "music",
    "music/skillEffect",
    "commonCfg",
    "config",
    "ccsRes",
    "ccsRes/resource",
    "page",
    "page/animation",
    "page/animation/loginAnimate",
    "page/animation/home",
    "page/animation/discovery",
    "page/guides",
    "page/general",
    "page/general/wuJiangHeader",
    "page/general/zhuangBei",
    "page/general/caiLiao",
    "page/general/hunshi",
    "page/general/daoJu",
    "page/general/skillBook",
    "page/battle/animation",
    "page/battle/general",
    "page/battle/heros",
    "page/battle/heroExpression",
    "page/battle/bg",
    "page/battle/bg/animation",
    "page/battle/props",
    "page/battle/units",
    "page/battle/units/rigid",
    "page/battle/units/bombBird",
    "page/battle/units/rollStone",
    "page/battle/skills",
    "page/battle/skills/animate",
    "page/battle/skills/state",
    "page/battle/weather",
    "page/battleComplete",
    "page/battle/biaoQingLiaoTian",
    "page/battle/pvpResult",
    "config/captureHero",
    "page/guides/homeLayer",
    "page/guides/fontAnimation",
    "page/fief",
    "page/cardBattle/general",
    "page/cardBattle/skills/animate",
    "page/cardBattle/skills/buffStatePic",
    "page/cardBattle/skills/skillsPic",
    "page/cardBattle/animation",
    "page/harem",
    "page/harem/animation",
    "page/harem/conClues",
};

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
    core::setWritablePath(writable);
    for (const char* folder : kAssetFolders) {
        files.addSearchPath(writable + folder);
        files.addSearchPath(folder);
    }
    KVGame::create();
    director.runWithScene(eng::Scene::create());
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
    const int count = ++KorvaneApp::platformState_load;
    cscommon::logf("platform state {}", count);
}
