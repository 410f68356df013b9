/*
 * Builds the whole game process in dependency order, drives it frame by frame and takes it down
 * again. Creation settles folders, SDL, clock and chance, then window, renderer and services, and
 * launches the application last, since it may use all of them. The headless calls feed input to
 * the dispatcher and let step() move the virtual clock and run the frames that react to it. Clock,
 * director, files and text input are shared by the whole process, so the destructor has to put
 * them back.
 */
#include "desktop/RuntimeImpl.h"

#include "desktop/Paths.h"
#include "desktop/Services.h"
#include "desktop/recorder/MicrophoneRecorder.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/Recorder.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"

#ifdef KV_GAME_ENTRIES
#include "core/NativeEntries.h"
#endif

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cxxabi.h>
#include <fmt/format.h>

namespace desktop {
namespace {
constexpr int64_t kFrameMicros = 25000; // headless frames: 1/40 s of virtual time
constexpr int kHeadlessWidth = 360, kHeadlessHeight = 640;
constexpr const char* kPackageName = "com.korvane.game";
constexpr int kPlatformStateCalls = 3;

// Shown when the build has no game yet: the host still opens, draws and reacts.
class EmptyApplication final : public eng::Application {
public:
    bool onLaunch() override {
        auto scene = eng::Scene::create();
        scene->addChild(eng::ColorLayer::create({31, 26, 23, 255}));
        auto title = eng::Label::create("Korvane", "Arial", 64);
        title->setTextColor({217, 171, 78, 255});
        title->setPosition(360, 640);
        scene->addChild(title);
        eng::Director::get().runWithScene(scene);
        return true;
    }
};

// typeid on the reference gives the node's real class, and the demangler turns "N3eng5LabelE" into
// "eng::Label". Its buffer comes from malloc, hence free; if demangling fails the raw name is
// used.
std::string kindOf(const eng::Node& n) {
    const char* mangled = typeid(n).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

// Takes 90% of the usable height at 9:16, then shrinks to 90% of the width if that is too wide. A
// usable area of 1920x1080 gives 546x972; one of 600x1200 first gives 607x1080 and is cut to
// 540x960. The initial rectangle serves when SDL cannot report one.
void fitToScreen(int& w, int& h) {
    SDL_Rect usable{0, 0, 1080, 1920};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = int(usable.h * 0.9);
    w = h * 9 / 16;
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
}
} // namespace

Runtime::Runtime() : _impl(std::make_unique<Impl>()) {}

// Each failure returns null with its reason. Once the Runtime object exists, returning early also
// runs its destructor on a half-built state, so members must stay valid to reset while still
// empty.
std::unique_ptr<Runtime> Runtime::create(const RuntimeOptions& given, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    RuntimeOptions o = given;
    if (o.contentDir.empty()) o.contentDir = defaultContentDir();
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    if (!o.dataDir.empty() && o.dataDir.back() != '/') o.dataDir += '/';
    std::string why;
    // Content is checked first, so a start without content creates no data folder.
    if (!checkContentDir(o.contentDir, &why)) return fail(why);
    if (!prepareWritableDir(o.dataDir, &why)) return fail(why);

    std::unique_ptr<Runtime> rt(new Runtime);
    Impl& m = *rt->_impl;
    m.options = o;
    // The last argument 0 keeps a driver already chosen in the environment. This must precede
    // SDL_Init, which reads it.
    if (o.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!o.headless && !set("SDL_VIDEODRIVER")) {
        if (!set("DISPLAY") && !set("WAYLAND_DISPLAY"))
            return fail("no display (set DISPLAY or WAYLAND_DISPLAY)");
        if (!set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // Without this SDL would catch SIGINT and SIGTERM and turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    m.sdlStarted = true;
    // Without a display SDL quietly falls back to an invisible surface; a window nobody can see is
    // an error unless that surface was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (!o.headless && invisible && !(asked && *asked))
        return fail("no display (set DISPLAY or WAYLAND_DISPLAY)");

    // One clock and one source of chance for the whole run.
    if (o.headless) {
        m.virtualClock = std::make_shared<eng::VirtualClock>();
        eng::setClock(m.virtualClock);
    } else {
        eng::setClock(nullptr);
    }
    // The seed is drawn after the clock is set: a headless run repeats with its seed, a windowed
    // one varies with the start time.
    eng::random().seed(o.headless ? o.seed : uint64_t(eng::clock().epochSeconds()));

    auto* files = eng::FileUtils::getInstance();
    files->setContentRoot(o.contentDir);
    files->setWritablePath(o.dataDir);

    eng::WindowOptions wo;
    wo.visible = !o.headless;
    wo.width = o.width;
    wo.height = o.height;
    if (wo.width <= 0 || wo.height <= 0) {
        if (o.headless) {
            wo.width = kHeadlessWidth, wo.height = kHeadlessHeight;
        } else {
            fitToScreen(wo.width, wo.height);
        }
    }
    m.window = eng::Window::open(wo, &why);
    if (!m.window) return fail(why);
    m.renderer = eng::Renderer::create();
    if (!m.renderer) return fail("no usable OpenGL ES 2 drawing");
    m.renderer->setKeepsImage(m.window->keepsImage());

    if (!o.headless) {
        eng::Window* window = m.window.get();
        eng::TextInput::setHostSwitch([window](bool on, eng::Rect r) {
            if (!on) return SDL_StopTextInput();
            int w = 1, h = 1;
            window->windowSize(w, h);
            const eng::Size d = eng::Director::get().getWinSize();
            // Design points have y up and window coordinates y down, so the top edge is mirrored.
            // In a 1280-high design and a 640-high window, a field whose top is at 320 lands at
            // 480.
            SDL_Rect rect{int(r.minX() / d.width * float(w)), int((1 - r.maxY() / d.height) * float(h)),
                          int(r.size.width / d.width * float(w)), int(r.size.height / d.height * float(h))};
            SDL_SetTextInputRect(&rect);
            SDL_StartTextInput();
        });
        // SDL may begin with text input on; it stays off until a text field asks for it.
        SDL_StopTextInput();
    }

    eng::Recorder::install(MicrophoneRecorder::createForHost());

    ServiceSettings ss{o.server, o.dataDir, o.contentDir, o.account, o.headless};
    m.services = startServices(ss, &why);
    if (!m.services) return fail(why);
    eng::Application::setHostSettings(
        {m.services->serverUrl(), o.account, o.dataDir, o.contentDir, o.headless, o.seed});

#ifdef KV_GAME_ENTRIES
    // The package name and platform state are set before onLaunch runs.
    m.app = korvaneAppInit();
    setPackageName(kPackageName);
    for (int i = 0; i < kPlatformStateCalls; ++i)
        setPlatformState();
#else
    (void)kPackageName;
    (void)kPlatformStateCalls;
    m.app = std::make_unique<EmptyApplication>();
#endif
    if (!m.app) return fail("the game did not start");
    if (!m.app->onLaunch()) return fail("the game refused to launch");
    return rt;
}

// The order matters. The host switch holds a plain pointer to the window, so it is cleared before
// the window goes. The application ends while the engine and services still stand, and the
// renderer is released before its window.
Runtime::~Runtime() {
    Impl& m = *_impl;
    eng::TextInput::setHostSwitch(nullptr);
    m.app.reset();
    // The web client's worker ends with the game, not among the exit handlers after it.
    eng::HttpClient::destroyInstance();
    eng::Director::get().reset();
    eng::Recorder::install(nullptr);
    eng::AudioEngine::destroyInstance();
    m.services.reset();
    m.blendedScreen.reset();
    m.renderer.reset();
    m.window.reset();
    if (m.virtualClock) eng::setClock(nullptr);
    if (m.sdlStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// ---- headless

void Runtime::step(int frames) {
    Impl& m = *_impl;
    for (int i = 0; i < frames && !m.director().hasEnded(); ++i) {
        // Time moves before the frame, so the game sees the clock and the 0.025 s step agree.
        if (m.virtualClock) m.virtualClock->advanceMicros(kFrameMicros);
        SDL_PumpEvents();
        // SDL's queue is pumped and thrown away, so real events from the host cannot disturb a
        // scripted run.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        m.frame(float(kFrameMicros) / 1e6f);
    }
}

double Runtime::elapsedSeconds() const {
    return eng::clock().nowSeconds();
}
// Input may change anything on screen: the next frame is walked (and drawn where it changed).
void Runtime::touchDown(eng::Vec2 p, int id) {
    eng::Director::markChanged();
    _impl->events().touchBegan(id, p);
}
void Runtime::touchMove(eng::Vec2 p, int id) {
    eng::Director::markChanged();
    _impl->events().touchMoved(id, p);
}
void Runtime::touchUp(eng::Vec2 p, int id) {
    eng::Director::markChanged();
    _impl->events().touchEnded(id, p);
}

void Runtime::tap(eng::Vec2 p) {
    touchDown(p);
    step(1);
    touchUp(p);
    step(1);
}

// Each move is seen by the step after it, and the last one gets its own frame before the release.
// With 4 frames, a drag from x 0 to x 100 moves to 25, 50, 75 and 100 and runs 6 frames in all;
// counts below 1 become 1.
void Runtime::drag(eng::Vec2 from, eng::Vec2 to, int frames) {
    frames = std::max(1, frames);
    touchDown(from);
    for (int i = 1; i <= frames; ++i) {
        step(1);
        touchMove(eng::Vec2::lerp(from, to, float(i) / float(frames)));
    }
    step(1);
    touchUp(to);
    step(1);
}

// Both events are sent before the next frame, so code that polls for a held key between frames
// will not see it.
void Runtime::key(eng::KeyCode k) {
    eng::Director::markChanged();
    _impl->events().keyPressed(k);
    _impl->events().keyReleased(k);
}

void Runtime::type(const std::string& utf8) {
    eng::Director::markChanged();
    eng::TextInput::insertText(utf8);
}
void Runtime::backspace() {
    eng::Director::markChanged();
    eng::TextInput::deleteBackward();
}

eng::Scene* Runtime::scene() const {
    return eng::Director::get().getRunningScene();
}
bool Runtime::hasEnded() const {
    return eng::Director::get().hasEnded();
}
eng::Application* Runtime::application() const {
    return _impl->app.get();
}

// Writes parents before children, indented two spaces per level; tag, hidden and opacity appear
// only when they differ from the usual value.
void Runtime::Impl::tree(const eng::Node* n, int depth, std::string& out) const {
    const eng::Vec2 p = n->getPosition();
    const eng::Size s = n->getContentSize();
    out += fmt::format("{:{}}{} \"{}\"", "", depth * 2, kindOf(*n), n->getName());
    if (n->getTag() != eng::Node::kInvalidTag) out += fmt::format(" tag={}", n->getTag());
    out += fmt::format(" pos=({:.0f},{:.0f}) size=({:.0f},{:.0f})", p.x, p.y, s.width, s.height);
    if (!n->isVisible()) out += " hidden";
    if (n->getOpacity() != 255) out += fmt::format(" opacity={}", n->getOpacity());
    if (auto* l = dynamic_cast<const eng::Label*>(n)) out += fmt::format(" text=\"{}\"", l->getString());
    out += '\n';
    for (auto& c : n->getChildren())
        tree(c.get(), depth + 1, out);
}

std::string Runtime::tree(const eng::Node* from) const {
    std::string out;
    // With no node given and no running scene the result is an empty string.
    if (!from) from = scene();
    if (from) _impl->tree(from, 0, out);
    return out;
}

bool Runtime::screenshot(const std::string& path, std::string* error) {
    Impl& m = *_impl;
    // Drawing here does not advance the clock, so the picture shows the state left by the last
    // step.
    m.draw();
    int w = 0, h = 0;
    std::vector<uint8_t> px = m.renderer->readPixels(w, h);
    if (!eng::Renderer::writePng(path, w, h, px)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace desktop
