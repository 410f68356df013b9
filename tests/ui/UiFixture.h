#pragma once
// A running scene over the baked assets, virtual frames, and a log that fails the test on any error
// line (a missing widget, picture or text names its file there).

#include "cscommon/table/AssetFolders.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <unistd.h>

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 40;

    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->reset(assetDir());
        std::vector<std::string> folders;
        for (const auto& folder : cscommon::assetFolders())
            folders.emplace_back(folder);
        files->setSearchPaths(folders);
        eng::assets::setReader(
            [](const std::string& name) { return eng::FileUtils::getInstance()->getDataFromFile(name); },
            [](const std::string& name) { return eng::FileUtils::getInstance()->isFileExist(name); });
        eng::log::setSink([this](eng::log::Level level, std::string_view tag, std::string_view line) {
            if (level >= eng::log::Level::Error)
                errors.emplace_back(std::string(tag) + ": " + std::string(line));
        });
        eng::Director::get().reset();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        frame();
    }

    void TearDown() override {
        eng::Director::get().reset();
        eng::log::setSink({});
        eng::assets::setReader({}, {});
        if (!_broken.empty()) std::filesystem::remove_all(_broken);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // From now on the game finds a damaged file under that name in front of the real one: a layout or
    // animation that does not load.
    void breakAsset(const std::string& name) {
        if (_broken.empty()) {
            _broken = std::filesystem::temp_directory_path() / ("kv-broken-" + std::to_string(::getpid()));
            std::filesystem::create_directories(_broken);
            eng::FileUtils::getInstance()->addSearchPath(_broken.string(), true);
        }
        std::ofstream(_broken / name) << "not a layout";
    }

    // $KV_ASSET_DIR, else the assets baked beside the test program (build/<preset>/assets).
    static std::string assetDir() {
        const char* dir = std::getenv("KV_ASSET_DIR");
        if (dir && *dir) return dir;
        return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets")
            .string();
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Director::get().runFrame(kFrame);
    }
    void seconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

    eng::Ptr<eng::Scene> scene;
    std::vector<std::string> errors;

private:
    std::filesystem::path _broken;
};
