#pragma once
// The engine as the readers of layouts and effects expect it: a director with a running scene, pictures
// registered under the names the seeds use, and files served from memory.
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <map>
#include <string>
#include <vector>

namespace fuzz {

class Files {
public:
    static Files& get() {
        static Files* files = new Files(); // served until the end, whatever the exit order
        return *files;
    }
    void put(const std::string& name, std::string contents) { _files[name] = std::move(contents); }

private:
    Files() {
        eng::assets::setReader(
            [this](const std::string& name) {
                auto it = _files.find(name);
                return it == _files.end() ? std::vector<std::uint8_t>()
                                          : std::vector<std::uint8_t>(it->second.begin(), it->second.end());
            },
            [this](const std::string& name) { return _files.count(name) > 0; });
    }
    std::map<std::string, std::string> _files;
};

inline void startEngine() {
    static const bool started = [] {
        eng::log::setSink(
            [](eng::log::Level, std::string_view, std::string_view) {}); // broken files are expected
        eng::Director::get().reset();
        eng::Director::get().runWithScene(eng::Scene::create());
        eng::Director::get().runFrame(0.025f);
        for (const char* name : {"red.png", "fx/red.png", "sheet.png", "fx/sheet.png"}) {
            std::vector<std::uint8_t> pixels(64 * 32 * 4, 200);
            eng::TextureCache::get().add(name, eng::Texture::createFromPixels(64, 32, std::move(pixels)));
        }
        (void)Files::get();
        return true;
    }();
    (void)started;
}

// Shows a tree for a few frames and takes it away again.
inline void showForFrames(const eng::Ptr<eng::Node>& node, int frames) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    scene->addChild(node);
    for (int i = 0; i < frames; ++i)
        eng::Director::get().runFrame(0.025f);
    node->removeFromParent();
}

} // namespace fuzz
