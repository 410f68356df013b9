#pragma once
// The home scene on the real runtime, headless, with its buildings from an open-state list.

#include <optional>
#include <string>

#include "features/home/HomeLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "support/ClientFixture.h"
#include "ui/MessageBoxKv.h"

class HomeSceneTest : public ClientFixture {
protected:
    HomeSceneTest() : ClientFixture("home") {}
    void SetUp() override {
        ClientFixture::SetUp();
        if (HasFatalFailure()) return;
        auto* builds = HomeLayerOpenStateMgr::getInstance();
        for (const char* open :
             {"Button_1_fangDa", "Button_5_fangDa", "Button_4_fangDa", "Button_2_13", "Button_2_7"}) {
            builds->addBuidInfo(open, std::string(open) + " is open.", "1", true);
        }
        for (const char* closed :
             {"Button_2_1", "Button_2_2", "Button_2_8", "Button_2_9", "Button_2_11", "Button_2_12",
              "Button_2_14", "Button_2_6_3", "Button_2_6_4", "Button_100", "zjmAnNiuHaoYou"}) {
            builds->addBuidInfo(closed, "", "10", false);
        }
        ASSERT_NE(HomeLayer::showHomeScene(), nullptr);
        // Nobody logged in, so the first requests of the town and its frame go unanswered for 20 s.
        runtime->step(20 * 40 + 20);
    }
    // The world centre of the first node under `root` with that tag, or nothing.
    static std::optional<eng::Vec2> centreOfTag(eng::Node* root, int tag) {
        if (!root) return std::nullopt;
        for (const auto& child : root->getChildren()) {
            if (child->getTag() == tag && child->isVisible()) {
                const auto size = child->getContentSize();
                return child->convertToWorldSpace({size.width / 2, size.height / 2});
            }
            if (auto found = centreOfTag(child.get(), tag)) return found;
        }
        return std::nullopt;
    }
    static std::optional<eng::Vec2> centreOfName(eng::Node* root, const std::string& name) {
        eng::Node* node = root ? root->findDescendant(name) : nullptr;
        if (!node) return std::nullopt;
        const auto size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Answers the box that announces the newly opened buildings; false when none shows.
    bool dismissAnnouncement() {
        auto* scene = eng::Director::get().getRunningScene();
        auto* box = scene ? scene->findDescendant(MessageBoxKv::kNodeName) : nullptr;
        const auto ok = box ? centreOfTag(box, MessageBoxKv::kEnsureTag) : std::nullopt;
        if (!ok) return false;
        runtime->tap(*ok);
        runtime->step(20);
        return scene->findDescendant(MessageBoxKv::kNodeName) == nullptr;
    }
    HomeLayer* town() const {
        auto* scene = eng::Director::get().getRunningScene();
        return scene ? dynamic_cast<HomeLayer*>(scene->getChildByName("homeLayer")) : nullptr;
    }
};
