#include "features/home/HomeScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/home/HomeLayer.h"
#include "features/home/UserWnd.h"
#include "features/social/chat/Chat.h"
#include "ui/UIShowMgr.h"

namespace HomeScene {

eng::Scene* show() {
    UIShowMgr::getInstance()->clearUIList();
    auto scene = eng::Scene::create();
    auto town = HomeLayer::create();
    auto frame = UserWnd::create();
    auto chat = Chat::create(Chat::RootType::Home);
    if (!scene || !town || !frame || !chat) return nullptr;
    scene->setName(kSceneName);
    scene->addChild(town, kTownZ, "homeLayer");
    town->judgeOpenBuild();
    scene->addChild(frame, kFrameZ, UserWnd::kNodeName);
    town->setChat(chat.get());
    scene->addChild(chat, kChatZ, "chat");
    eng::Director::get().replaceScene(scene);
    return scene.get();
}

} // namespace HomeScene
