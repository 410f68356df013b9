#pragma once

namespace eng {
class Scene;
}

// The home scene: the town, the main-screen frame over it and the chat. Every way home builds it anew.
namespace HomeScene {
constexpr const char* kSceneName = "homelayerScene";
constexpr int kTownZ = 10;
constexpr int kFrameZ = 12;
constexpr int kChatZ = 20;
constexpr const char* kTownName = "homeLayer";
constexpr const char* kChatName = "chat";

// Builds the scene and has it replace the running one; null, replacing nothing, when a part fails. On the way
// back to the guild dungeon its parts start hidden (the town shows them again).
eng::Scene* show();
} // namespace HomeScene
