#pragma once
// A loading scene that may stand before the login: it shows the backdrop, warms the music, makes the
// game root when there is none yet, loads the pictures, sprite sheets and layout files of the image
// lists (a load that fails still counts as done), and then runs the login scene. The start-up of the
// game does not use it.
//
// Every step runs on the main thread, one a frame: the game root creates nodes and timers, which
// must not happen beside the running scene on another thread. So the worker thread's procedure
// (resPreLoadProc) is the Step sequence of update(), and the loaded flag needs no indicator shared
// with a thread (ResPreLoadIndicator).

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class ResPreLoadScene : public eng::Scene {
public:
    static constexpr const char* kBackdrop = "dljmBeiJing.jpg";
    static constexpr const char* kBattleMusic = "music/zhanDouYinYue.ogg";
    static constexpr const char* kHomeMusic = "music/background.ogg";

    static eng::Ptr<ResPreLoadScene> create();
    bool init() override;
    void update(float delta) override;

    bool isFinishLoad() const { return _loaded; }
    void updateLoadState(bool loaded) { _loaded = loaded; }
    void startImagesPreLoad();
    void ImagesPreLoadCallBack();
    void PlistPreLoadCallBack(const std::string& plist);
    void jsonPreLoadCallBack(const std::string& json);

    // What follows the preload; the login scene unless a test puts another.
    void setNextScene(std::function<eng::Ptr<eng::Scene>()> next) { _next = std::move(next); }
    bool hasMovedOn() const { return _movedOn; }

    ResPreLoadScene() = default;

private:
    void prepare();

    enum class Step {
        Music,
        GameRoot,
        Done
    };
    Step _step = Step::Music;
    bool _loaded = false;
    bool _started = false;
    bool _movedOn = false;
    std::size_t _imagesLoaded = 0;
    std::size_t _plistsLoaded = 0;
    std::size_t _jsonsLoaded = 0;
    std::vector<std::string> _images;
    std::vector<std::string> _plists;
    std::vector<std::string> _jsons;
    std::function<eng::Ptr<eng::Scene>()> _next;
};
