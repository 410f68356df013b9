/*
 * Runs the preload as a small state machine that update drives once a frame. prepare walks through
 * _step until the loaded flag is set, then startImagesPreLoad queues the loads and their callbacks
 * raise three counters. When each counter equals the size of its list, update stops itself and
 * replaces the scene with the one _next makes; an empty list is complete from the start.
 */
#include "core/login/ResPreLoadScene.h"

#include "core/KVGame.h"
#include "core/login/GameImagesMgr.h"
#include "core/login/ui/UserLogin.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

eng::Ptr<ResPreLoadScene> ResPreLoadScene::create() {
    return eng::createNode<ResPreLoadScene>();
}

bool ResPreLoadScene::init() {
    if (!eng::Scene::init()) {
        return false;
    }
    auto backdrop = eng::Sprite::create(kBackdrop);
    if (!backdrop) {
        return false;
    }
    const eng::Size window = eng::Director::get().getWinSize();
    backdrop->setPosition({window.width * 0.5f, window.height * 0.5f});
    addChild(backdrop);
    _loaded = false;
    // init writes the default, so setNextScene has to be called after init to have an effect.
    _next = [] { return UserLogin::createScene(); };
    scheduleUpdate();
    return true;
}

void ResPreLoadScene::prepare() {
    switch (_step) {
    case Step::Music: {
        auto* audio = eng::AudioEngine::getInstance();
        audio->preloadMusic(kBattleMusic);
        audio->preloadMusic(kHomeMusic);
        _step = Step::GameRoot;
        break;
    }
    case Step::GameRoot:
        // An existing game root is kept; only a missing one is made.
        if (!KVGame::getInstance()) {
            KVGame::create();
        }
        _step = Step::Done;
        updateLoadState(true);
        break;
    case Step::Done:
        break;
    }
}

void ResPreLoadScene::update(float) {
    if (!isFinishLoad()) {
        prepare();
        return;
    }
    // Called on every frame after the preparation; the _started guard makes it queue the loads
    // once.
    startImagesPreLoad();
    if (_started && !_movedOn && _imagesLoaded == _images.size() && _plistsLoaded == _plists.size() &&
        _jsonsLoaded == _jsons.size()) {
        // Marked and unscheduled before _next runs, so the change of scene is made once.
        _movedOn = true;
        unscheduleUpdate();
        if (_next) {
            if (auto next = _next()) {
                eng::Director::get().replaceScene(next);
            }
        }
    }
}

void ResPreLoadScene::startImagesPreLoad() {
    if (_started) {
        return;
    }
    _started = true;
    GameImagesMgr* lists = GameImagesMgr::getInstance();
    _images = lists->getImageFiles();
    _plists = lists->getPlistFiles();
    _jsons = lists->getJsonFiles();
    // A picture may finish loading after the scene is gone. The weak pointer lets the callback
    // notice that without keeping the scene alive.
    eng::WeakPtr<ResPreLoadScene> self(this);
    for (const std::string& image : _images) {
        eng::TextureCache::get().loadAsync(image, [self](eng::Ptr<eng::Texture>) {
            if (auto scene = self.lock()) {
                scene->ImagesPreLoadCallBack();
            }
        });
    }
    // Sheets and layout files load one a frame from the next frame on.
    const float frame = eng::Director::get().getAnimationInterval();
    // The delay runs on across both loops, so layout files follow the sheets: two sheets and one
    // layout file come after 1, 2 and 3 frames. The index in each key keeps the timers apart.
    float delay = 0;
    for (std::size_t i = 0; i < _plists.size(); ++i) {
        delay += frame;
        scheduleOnce([this, i](float) { PlistPreLoadCallBack(_plists[i]); }, delay,
                     "plist" + std::to_string(i));
    }
    for (std::size_t i = 0; i < _jsons.size(); ++i) {
        delay += frame;
        scheduleOnce([this, i](float) { jsonPreLoadCallBack(_jsons[i]); }, delay, "json" + std::to_string(i));
    }
}

void ResPreLoadScene::ImagesPreLoadCallBack() {
    ++_imagesLoaded;
}

void ResPreLoadScene::PlistPreLoadCallBack(const std::string& plist) {
    // A sheet that does not load still counts, so a bad entry cannot hold the game at this screen.
    eng::SpriteFrameCache::get().addSheet(plist);
    ++_plistsLoaded;
}

void ResPreLoadScene::jsonPreLoadCallBack(const std::string& json) {
    // The data is not kept, and the count rises whatever the read returns.
    eng::FileUtils::getInstance()->getDataFromFile(json);
    ++_jsonsLoaded;
}
