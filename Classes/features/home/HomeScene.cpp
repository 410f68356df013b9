#include "features/home/HomeScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/home/HomeLayer.h"
#include "features/home/UserWnd.h"
#include "ui/UIShowMgr.h"

namespace HomeScene {

eng::Scene* show() {
    UIShowMgr::getInstance()->clearUIList();
    auto scene = eng::Scene::create();
    auto town = HomeLayer::create();
    auto frame = UserWnd::create();
    if (!scene || !town || !frame) return nullptr;
    scene->setName(kSceneName);
    scene->addChild(town, kTownZ, "homeLayer");
    town->judgeOpenBuild();
    scene->addChild(frame, kFrameZ, UserWnd::kNodeName);
    eng::Director::get().replaceScene(scene);
    return scene.get();
}

} // namespace HomeScene
