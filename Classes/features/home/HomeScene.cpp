/*
 * Assembles the home scene from the town, the frame and the chat, hands the town its scene and its
 * chat, and swaps the result in for the running scene.
 */
#include "features/home/HomeScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/home/HomeLayer.h"
#include "features/home/UserWnd.h"
#include "features/social/chat/Chat.h"
#include "features/social/guild/GuildCopyManager.h"
#include "ui/UIShowMgr.h"

namespace HomeScene {

eng::Scene* show() {
    UIShowMgr::getInstance()->clearUIList();
    auto scene = eng::Scene::create();
    auto town = HomeLayer::create();
    auto frame = UserWnd::create();
    auto chat = Chat::create(Chat::RootType::Home);
    // Checked before anything is attached, so a failed part leaves the running scene in place,
    // though the UI list is already cleared.
    if (!scene || !town || !frame || !chat) return nullptr;
    scene->setName(kSceneName);
    const bool toGuildCopy = GuildCopyManager::getInstance()->isReturnToCopy;
    scene->addChild(town, kTownZ, kTownName);
    town->setHomeScene(scene.get());
    // Comes after setHomeScene, so the town already knows its scene when it judges the buildings.
    town->judgeOpenBuild();
    scene->addChild(frame, kFrameZ, UserWnd::kNodeName);
    town->setChat(chat.get());
    scene->addChild(chat, kChatZ, kChatName);
    for (eng::Node* part : {static_cast<eng::Node*>(town.get()), static_cast<eng::Node*>(frame.get()),
                            static_cast<eng::Node*>(chat.get())})
        part->setVisible(!toGuildCopy);
    eng::Director::get().replaceScene(scene);
    return scene.get();
}

} // namespace HomeScene
