#pragma once
// The real client, headless, on the baked assets, with nobody logged in: windows are made on its running
// scene and played with real touches. Each test process has a data folder of its own, emptied before the
// client starts and removed when the test ends.
#include "support/SourceTree.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "desktop/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class ClientFixture : public ::testing::Test {
protected:
    // `area` names the data folder and prefixes the screenshots ("battlehud" -> battlehud.NAME.png).
    explicit ClientFixture(std::string area) : _area(std::move(area)) {}

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("kv-" + _area + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        desktop::RuntimeOptions options;
        options.contentDir = std::getenv("KV_ASSET_DIR");
        options.dataDir = dataDir.string();
        std::string error;
        runtime = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(runtime) << error;
        runtime->step(2);
        ASSERT_NE(eng::Director::get().getRunningScene(), nullptr);
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }
    static eng::Scene* scene() { return eng::Director::get().getRunningScene(); }
    // Taps the middle of a node.
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const auto size = node->getContentSize();
        runtime->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        runtime->step(1);
    }
    static std::string gallery() {
        const std::string dir = std::string(testsupport::assetDir()) + "/../gallery";
        std::filesystem::create_directories(dir);
        return dir;
    }
    void shot(const std::string& name) {
        EXPECT_TRUE(runtime->screenshot(gallery() + "/" + _area + "." + name + ".png"));
    }

    std::filesystem::path dataDir;
    std::unique_ptr<desktop::Runtime> runtime;

private:
    std::string _area;
};
