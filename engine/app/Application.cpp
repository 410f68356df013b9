/*
 * Keeps the process-wide application pointer and the host's settings. The latest Application
 * constructed registers itself, and a destructor clears the pointer only if it still names that
 * object.
 */
#include "engine/app/Application.h"

#include "engine/scene/Director.h"

namespace eng {
namespace {
Application* g_app = nullptr;
HostSettings g_settings;
} // namespace

Application::Application() {
    g_app = this;
}
Application::~Application() {
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() {
    return g_app;
}
void Application::onQuitRequested() {
    Director::get().end();
}
const HostSettings& Application::hostSettings() {
    return g_settings;
}
void Application::setHostSettings(HostSettings settings) {
    g_settings = std::move(settings);
}

} // namespace eng
