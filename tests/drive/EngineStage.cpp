#include "EngineStage.h"
#include "SourceTree.h"

#include "SecondClient.h"
#include "ShownLayout.h"
#include "UiGallery.h"
#include "battle/elements/Hero.h"
#include "core/login/ui/Upgrade.h"
#include "cscommon/Log.h"
#include "desktop/Runtime.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "engine/update/AssetUpdater.h"
#include "features/guide/NoviceGuide.h"
#include "sandbox/Sandbox.h"
#include "ui/WaitingFor.h"
#include "ui/WndBase.h"

#include <cxxabi.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeinfo>

namespace drive {

namespace {

std::string kindOf(const eng::Node* node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string kind = status == 0 && name ? name : typeid(*node).name();
    std::free(name);
    // Journeys name classes without their namespace: Button, ShownLayout, LoginOutTipsWnd.
    if (auto colon = kind.rfind("::"); colon != std::string::npos) kind = kind.substr(colon + 2);
    return kind;
}

bool shown(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // The displayed opacity holds the ancestors' that pass theirs on (a clear list frame does not).
    return node->getDisplayedOpacity() != 0;
}

Box worldBox(const eng::Node* node) {
    eng::Size size = node->getContentSize();
    eng::Affine t = node->getNodeToWorldTransform();
    eng::Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                            t.apply({size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The window a node belongs to, if any, and the node's path of names from that window's layout root.
WndBase* windowOf(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (auto* w = dynamic_cast<const WndBase*>(n)) return const_cast<WndBase*>(w);
    return nullptr;
}

std::string pathOf(const eng::Node* node) {
    WndBase* window = windowOf(node);
    const eng::Node* stop = window ? window->getRoot() : nullptr;
    std::vector<std::string> names;
    for (const eng::Node* n = node; n && n != window; n = n->getParent()) {
        if (!n->getName().empty()) names.push_back(n->getName());
        if (n == stop) break;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

// A window is at rest once its own opening motion is over; its contents may loop for ever (a glow, a
// turning light), which does not keep the player from using it.
bool atRest(const eng::Node* window) {
    return window->getNumberOfRunningActions() == 0;
}

std::string ownText(const eng::Node* node) {
    if (auto* text = dynamic_cast<const eng::Text*>(node)) return text->getString();
    if (auto* button = dynamic_cast<const eng::Button*>(node)) return button->getTitleText();
    if (auto* field = dynamic_cast<const eng::TextField*>(node))
        return field->getString().empty() ? field->getPlaceHolder() : field->getString();
    if (auto* label = dynamic_cast<const eng::Label*>(node)) return label->getString();
    return {};
}

// The figure of the battlefield hero a node goes with (his name bar, his aim ring), as it lies now.
std::optional<Box> heroUnder(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (auto* hero = dynamic_cast<const HeroRigidBody*>(n))
            return hero->getHeroSprite() ? std::optional(worldBox(hero->getHeroSprite())) : std::nullopt;
    return std::nullopt;
}

// The visible widgets below `node`, leaving out windows other than `node` itself (they list their own).
void collect(const eng::Node* node, const std::vector<eng::Node*>& touchables, std::vector<WidgetInfo>& out,
             const eng::Node* top) {
    if (!node->isVisible()) return;
    // A clear node hides what it holds only when its opacity passes on to it (a clear list frame does not).
    const bool clear = node->getDisplayedOpacity() == 0;
    if (clear && node->isCascadeOpacityEnabled()) return;
    // A window shown inside another without being opened itself (the common menu of a page group) lists
    // no widgets of its own: they belong to what holds it.
    const auto* window = dynamic_cast<const WndBase*>(node);
    if (node != top && ((window && window->isOpened()) || dynamic_cast<const WaitingFor*>(node))) return;
    bool touchable = std::find(touchables.begin(), touchables.end(), node) != touchables.end();
    std::string text = ownText(node);
    if (!clear && (!node->getName().empty() || !text.empty() || touchable)) {
        Box box = worldBox(node);
        std::string path = pathOf(node);
        // An unnamed node is listed under its parent's path with its kind, so that paths never look alike.
        if (node->getName().empty()) path += (path.empty() ? "(" : "/(") + kindOf(node) + ")";
        if (box.w > 0 || box.h > 0 || !text.empty())
            out.push_back({path, kindOf(node), text, box, touchable, heroUnder(node)});
    }
    for (const auto& child : node->getChildren())
        collect(child.get(), touchables, out, top);
}

// The waiting overlay is no WndBase, but to the player it is a window over everything: it takes every
// touch until the server answers. It counts as one (`wait nowindow WaitingFor`) while it waits.
bool isWindow(const eng::Node* node) {
    if (auto* w = dynamic_cast<const WndBase*>(node)) return w->isOpened();
    if (auto* w = dynamic_cast<const WaitingFor*>(node)) return !w->isFinished();
    return false;
}

// The game waits for a server while its waiting overlay is up, and while the update screen stands with its
// updater checking or downloading (that screen shows no overlay: the login behind it waits for it).
bool anyWaiting(const eng::Node* node) {
    if (!node->isVisible()) return false;
    if (auto* w = dynamic_cast<const WaitingFor*>(node); w && !w->isFinished()) return true;
    if (auto* u = dynamic_cast<const Upgrade*>(node);
        u && u->isOpened() && Upgrade::getAssetManager().state() != eng::AssetUpdater::State::Idle)
        return true;
    return std::any_of(node->getChildren().begin(), node->getChildren().end(),
                       [](const auto& child) { return anyWaiting(child.get()); });
}

void findWindows(eng::Node* node, std::vector<eng::Node*>& out) {
    if (!node->isVisible()) return;
    if (isWindow(node)) out.push_back(node);
    for (const auto& child : node->getChildren())
        findWindows(child.get(), out);
}

std::string lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::unique_ptr<EngineStage> EngineStage::start(desktop::RuntimeOptions options, std::string& error) {
    std::unique_ptr<EngineStage> stage(new EngineStage());
    EngineStage* self = stage.get();
    if (options.server.empty()) {
        stage->_sandbox = std::make_unique<sandbox::Sandbox>();
        sandbox::SandboxOptions so;
        so.dataDir = std::filesystem::path(options.dataDir) / "sandbox";
        stage->_sandboxDir = so.dataDir;
        so.assetDir = options.contentDir;
        std::filesystem::create_directories(so.dataDir);
        if (!stage->_sandbox->start(so)) {
            error = "the sandbox did not start";
            return nullptr;
        }
        options.server = stage->_sandbox->webBase();
    }
    eng::log::setSink([self](eng::log::Level level, std::string_view tag, std::string_view message) {
        self->onLog(static_cast<int>(level), std::string(tag), std::string(message));
    });
    // The shared code's plain lines (tables, the sandbox) have no level: only their missing files count.
    cscommon::setLogSink([self](std::string_view line) {
        self->onLog(static_cast<int>(eng::log::Level::Info), "game", std::string(line));
    });
    stage->_options = std::make_unique<desktop::RuntimeOptions>(options);
    stage->_runtime = desktop::Runtime::create(options, &error);
    if (!stage->_runtime) {
        eng::log::setSink({});
        cscommon::setLogSink({});
        return nullptr;
    }
    if (!options.headless) {
        stage->_x = std::make_unique<XInput>();
        if (!stage->_x->attach(options.width, options.height, error)) return nullptr;
    }
    // A game started by another journey keeps step with it.
    if (stage->_lockstep.followFromEnvironment()) stage->_leader = static_cast<int>(::getppid());
    // Fixtures of the runner's own tests (layouts with faults on purpose), behind the real content.
    eng::FileUtils::getInstance()->addResourceRoot(drive::sourceTree().string() + "/tests/drive/fixtures",
                                                   false);
    return stage;
}

EngineStage::~EngineStage() {
    _peer.reset();
    _lockstep.stop();
    _runtime.reset();
    _second.reset();
    _watcher.reset();
    if (_sandbox) _sandbox->stop();
    eng::log::setSink({});
    cscommon::setLogSink({});
}

void EngineStage::onLog(int level, const std::string& tag, const std::string& message) {
    if (level >= static_cast<int>(eng::log::Level::Info))
        std::fprintf(stderr, "[%s] %s\n", tag.c_str(), message.c_str());
    // A missing picture, sound, text, clip or widget is logged by whoever looked for it; in a journey
    // that is a fault, whatever the level of the line.
    std::string text = lower(message);
    bool missing = text.find("not exsit") != std::string::npos || text.find("missing") != std::string::npos ||
                   text.find("not found") != std::string::npos;
    // The engine warns only about faults of the content or the game (a picture or sound it cannot use, a
    // broken layout): in a journey every warning is a fault, as every error is.
    if (level >= static_cast<int>(eng::log::Level::Warn) || missing) {
        std::lock_guard lock(_mutex);
        _faults.push_back("[" + tag + "] " + message);
    }
}

void EngineStage::frame() {
    if (_x)
        _runtime->runFrames(1);
    else
        _runtime->step(1);
    if (_second) _second->play(); // the second player plays its own turns as time goes by
    if (_watcher) _watcher->play();
    if (!_lockstep.active()) return;
    if (_lockstep.leading()) {
        // The wind this game shows, for the other game to hold its own against.
        float direction = 0, strength = 0;
        const bool shown = shownWind(direction, strength);
        _lockstep.page()->windDirection = direction;
        _lockstep.page()->windStrength = strength;
        _lockstep.page()->windShown = shown ? 1 : 0;
    }
    const bool leading = _lockstep.leading();
    _lockstep.stepped(
        [this, leading] { return leading ? _peer && _peer->running() : ::getppid() == _leader; });
    if (leading ? !(_peer && _peer->running()) : ::getppid() != _leader) _lockstep.stop();
}

bool EngineStage::waitingForServer() {
    eng::Scene* scene = _runtime->scene();
    return scene && anyWaiting(scene);
}

std::vector<WindowInfo> EngineStage::windows() {
    std::vector<WindowInfo> out;
    eng::Scene* scene = _runtime->scene();
    if (!scene) return out;
    std::vector<eng::Node*> found;
    findWindows(scene, found);
    auto touchables = eng::Director::get().getEventDispatcher().touchListenerNodesInOrder();
    // The scene itself comes first, as the bottom "window": its own widgets (a battle's controls, the
    // town's buildings) can be waited for by the scene's class and tapped like any other.
    WindowInfo bottom{kindOf(scene), "", true, {}};
    collect(scene, touchables, bottom.widgets, scene);
    out.push_back(std::move(bottom));
    for (eng::Node* w : found) {
        auto* wnd = dynamic_cast<WndBase*>(w);
        WindowInfo info{kindOf(w), wnd ? wnd->getUIFile() : "", atRest(w), {}};
        collect(w, touchables, info.widgets, w);
        out.push_back(std::move(info));
    }
    return out;
}

std::string EngineStage::touchOwner(float x, float y) {
    for (eng::Node* node : eng::Director::get().getEventDispatcher().touchListenerNodesInOrder()) {
        if (!shown(node)) continue;
        // The tutorial's overlay takes every touch but those in its hole, which are meant for the target.
        if (auto* guide = dynamic_cast<NoviceGuide*>(node); guide && guide->letsThrough({x, y})) continue;
        // Widgets decide by their own hit test (clipping included); other listeners by their box.
        if (auto* widget = dynamic_cast<eng::Widget*>(node)) {
            if (widget->isEnabled() && widget->isTouchEnabled() && widget->hitTest({x, y}))
                return pathOf(node);
        } else if (worldBox(node).contains(x, y)) {
            return pathOf(node);
        }
    }
    return {};
}

namespace {
bool anyShownOfKind(const eng::Node* node, const std::string& className) {
    if (!node->isVisible()) return false;
    if (kindOf(node) == className) return true;
    return std::any_of(node->getChildren().begin(), node->getChildren().end(),
                       [&](const auto& child) { return anyShownOfKind(child.get(), className); });
}
} // namespace

namespace {

// The box a label's glyphs take inside its own area, by its alignment, in world points. `world` is the
// label's own transform to the screen.
Box glyphBox(const eng::Label* label, const eng::Affine& t) {
    const eng::Size area = label->getContentSize();
    const eng::Size text = label->getTextSize();
    const float w = std::min(text.width, area.width > 0 ? area.width : text.width);
    const float h = std::min(text.height, area.height > 0 ? area.height : text.height);
    float x = 0, y = 0;
    if (label->getHAlign() == eng::HAlign::Center) x = (area.width - w) / 2;
    if (label->getHAlign() == eng::HAlign::Right) x = area.width - w;
    if (label->getVAlign() == eng::VAlign::Top) y = area.height - h;
    if (label->getVAlign() == eng::VAlign::Center) y = (area.height - h) / 2;
    const eng::Vec2 corners[4] = {t.apply({x, y}), t.apply({x + w, y}), t.apply({x, y + h}),
                                  t.apply({x + w, y + h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool clipTo(Box& box, const Box& clip) {
    const float x0 = std::max(box.x, clip.x), y0 = std::max(box.y, clip.y);
    const float x1 = std::min(box.x + box.w, clip.x + clip.w), y1 = std::min(box.y + box.h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

struct TextWalk {
    const eng::EventDispatcher& events;
    std::vector<TextInfo> texts;
    std::vector<size_t> textOrder;              // each text's place in drawing order
    std::vector<std::pair<size_t, Box>> covers; // opaque pictures and panels, with their place
    size_t drawn = 0;
    size_t dialogFrom = 0; // texts before this index lie under the topmost dialog
    int panoramas = 0;     // ancestors larger than the screen (a town, a map) the player drags about
    int moving = 0;        // ancestors in motion: an effect playing, a word flying, a comment passing
};

bool inMotion(const eng::Node* node) {
    if (auto* armature = dynamic_cast<const eng::Armature*>(node))
        if (const_cast<eng::Armature*>(armature)->getAnimation()->isPlaying()) return true;
    return node->getNumberOfRunningActions() > 0;
}

// Pictures large enough to hide what lies under them: a window's paper, a bar, a full-screen panel. Their
// corners and edges may be clear, which does not matter for a text they stand over.
constexpr float kCoverSide = 60;

bool coversBelow(const eng::Node* node) {
    if (node->getDisplayedOpacity() < 255) return false;
    if (auto* image = dynamic_cast<const eng::ImageView*>(node)) return !image->getTextureName().empty();
    if (auto* panel = dynamic_cast<const eng::Panel*>(node)) return panel->getBackGroundColorOpacity() == 255;
    if (auto* layer = dynamic_cast<const eng::ColorLayer*>(node)) return layer->getDisplayedOpacity() == 255;
    return dynamic_cast<const eng::Sprite*>(node) || dynamic_cast<const eng::NineSlice*>(node);
}

constexpr float kScreenW = 720, kScreenH = 1280;

Box clipRegion(const eng::Node* node) {
    if (auto* clip = dynamic_cast<const eng::ClippingNode*>(node); clip && clip->getStencil()) {
        const eng::Node* stencil = clip->getStencil();
        const eng::Affine t = node->getNodeToWorldTransform() * stencil->getNodeToParentTransform();
        const eng::Rect r = t.apply(eng::Rect({0, 0}, stencil->getContentSize()));
        return {r.origin.x, r.origin.y, r.size.width, r.size.height};
    }
    return worldBox(node);
}

// Drawing order, as the renderer draws: children with negative z, the node, the rest.
void walkTexts(const eng::Node* node, TextWalk& walk, std::vector<Box>& clips) {
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
    // A dialog, or a layout the runner shows on its own, stands over what was there: that is not read.
    if (walk.events.isModal(node) || dynamic_cast<const ShownLayout*>(node))
        walk.dialogFrom = walk.texts.size();
    const bool moves = inMotion(node);
    if (moves) ++walk.moving;
    const auto* widget = dynamic_cast<const eng::Widget*>(node);
    const bool clips_ = (widget && widget->isClippingChildren()) ||
                        (dynamic_cast<const eng::ClippingNode*>(node) &&
                         !static_cast<const eng::ClippingNode*>(node)->isInverted());
    if (clips_) clips.push_back(clipRegion(node));
    const Box own = worldBox(node);
    const bool panorama = own.w > kScreenW + 2 || own.h > kScreenH + 2;
    if (panorama) ++walk.panoramas;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        walkTexts(children[i].get(), walk, clips);
    ++walk.drawn;
    if (coversBelow(node) && own.w >= kCoverSide && own.h >= kCoverSide)
        walk.covers.emplace_back(walk.drawn, own);
    // Texts and buttons draw their label themselves, within their own transform; a bare label is a child.
    const eng::Label* label = dynamic_cast<const eng::Label*>(node);
    eng::Affine world = node->getNodeToWorldTransform();
    if (auto* text = dynamic_cast<const eng::Text*>(node)) {
        label = text->getVirtualRenderer();
    } else if (auto* button = dynamic_cast<const eng::Button*>(node);
               button && !button->getTitleText().empty()) {
        label = const_cast<eng::Button*>(button)->getTitleRenderer();
    }
    if (label && label != node) world = world * label->getNodeToParentTransform();
    if (label && !label->getString().empty()) {
        Box box = glyphBox(label, world);
        bool seen = box.w > 0 && box.h > 0;
        for (const Box& clip : clips)
            seen = seen && clipTo(box, clip);
        // What lies wholly off the screen is not shown at all; on a panorama the screen is a window onto
        // it, and what it cuts is only scrolled away.
        const Box screen{0, 0, kScreenW, kScreenH};
        Box onScreen = box;
        seen = seen && clipTo(onScreen, screen);
        if (walk.panoramas > 0) box = onScreen;
        // A bare label without a name is named by its parent.
        const eng::Node* named =
            label == node && label->getName().empty() && node->getParent() ? node->getParent() : node;
        const WndBase* window = windowOf(named);
        // What moves is read once it stands still; panorama texts keep a mark, as the player scrolls them.
        if (seen && walk.moving == 0) {
            walk.texts.push_back({(window ? kindOf(window) + ":" : "") + pathOf(named), label->getString(),
                                  box, walk.panoramas > 0});
            walk.textOrder.push_back(walk.drawn);
        }
    }
    for (; i < children.size(); ++i)
        walkTexts(children[i].get(), walk, clips);
    if (clips_) clips.pop_back();
    if (panorama) --walk.panoramas;
    if (moves) --walk.moving;
}

} // namespace

std::vector<TextInfo> EngineStage::readableTexts() {
    eng::Scene* scene = _runtime->scene();
    if (!scene) return {};
    TextWalk walk{.events = eng::Director::get().getEventDispatcher()};
    std::vector<Box> clips;
    walkTexts(scene, walk, clips);
    // A text half hidden under a picture drawn after it (another window's paper) is not read.
    std::vector<TextInfo> readable;
    for (size_t i = walk.dialogFrom; i < walk.texts.size(); ++i) {
        const Box& t = walk.texts[i].box;
        const bool hidden = std::any_of(walk.covers.begin(), walk.covers.end(), [&](const auto& cover) {
            Box part = t;
            return cover.first > walk.textOrder[i] && clipTo(part, cover.second) &&
                   part.w * part.h >= t.w * t.h / 2;
        });
        if (!hidden) readable.push_back(walk.texts[i]);
    }
    return readable;
}

bool EngineStage::heardOutside(const std::string& className, std::vector<std::string>& outside,
                               std::string& error) {
    eng::Scene* scene = _runtime->scene();
    if (!scene || !anyShownOfKind(scene, className)) {
        error = "no " + className + " is shown";
        return false;
    }
    for (eng::Node* node : eng::Director::get().getEventDispatcher().lastTouchHeardBy()) {
        bool inside = false;
        for (const eng::Node* n = node; n && !inside; n = n->getParent())
            inside = kindOf(n) == className;
        // The tutorial's overlay stands over the dialog, not under it.
        if (inside || dynamic_cast<const NoviceGuide*>(node)) continue;
        const std::string path = pathOf(node);
        const WndBase* window = windowOf(node);
        outside.push_back((window ? kindOf(window) + ":" : "") + (path.empty() ? "" : path + " ") + "(" +
                          kindOf(node) + ")");
    }
    return true;
}

void EngineStage::touch(TouchPhase phase, float x, float y) {
    if (_x) {
        if (phase == TouchPhase::Began)
            _x->press(x, y);
        else if (phase == TouchPhase::Moved)
            _x->move(x, y);
        else
            _x->release(x, y);
        return;
    }
    eng::Vec2 p{x, y};
    if (phase == TouchPhase::Began)
        _runtime->touchDown(p);
    else if (phase == TouchPhase::Moved)
        _runtime->touchMove(p);
    else
        _runtime->touchUp(p);
}

bool EngineStage::key(const std::string& name) {
    static const std::map<std::string, eng::KeyCode> keys = {
        {"back", eng::KeyCode::Back},   {"menu", eng::KeyCode::Menu}, {"enter", eng::KeyCode::Enter},
        {"space", eng::KeyCode::Space}, {"tab", eng::KeyCode::Tab},   {"left", eng::KeyCode::Left},
        {"right", eng::KeyCode::Right}, {"up", eng::KeyCode::Up},     {"down", eng::KeyCode::Down},
    };
    std::string k = lower(name);
    if (_x && _x->key(k)) return true;
    if (k == "backspace") {
        _runtime->backspace();
        return true;
    }
    auto it = keys.find(k);
    if (it == keys.end()) return false;
    _runtime->key(it->second);
    return true;
}

void EngineStage::type(const std::string& text) {
    if (_x) return _x->type(text);
    _runtime->type(text);
}

bool EngineStage::screenshot(const std::string& pngPath, std::string& error) {
    return _runtime->screenshot(pngPath, &error);
}

namespace {

// Pictures a visible image asked for and did not get: the image then draws nothing.
void findMissingPictures(const eng::Node* node, std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    if (auto* image = dynamic_cast<const eng::ImageView*>(node))
        if (!image->getTextureName().empty() && image->getTextureSize().width <= 0)
            out.push_back(image->getTextureName() + " (in " + pathOf(node) + ")");
    for (const auto& child : node->getChildren())
        findMissingPictures(child.get(), out);
}

} // namespace

bool EngineStage::show(const std::string& layout, std::string& error) {
    if (isUiGalleryName(layout)) return showUiGalleryItem(layout, error);
    auto window = ShownLayout::create(layout);
    if (!window) {
        error = "the layout " + layout + " does not load";
        return false;
    }
    window->open();
    return true;
}

std::vector<std::string> EngineStage::takeFaults() {
    std::vector<std::string> missing;
    if (eng::Scene* scene = _runtime->scene()) findMissingPictures(scene, missing);
    std::lock_guard lock(_mutex);
    for (const auto& m : missing)
        if (_missingPictures.insert(m).second) _faults.push_back("missing picture " + m);
    std::vector<std::string> out;
    out.swap(_faults);
    return out;
}

bool EngineStage::ended() {
    return _runtime->hasEnded();
}

bool EngineStage::restart(std::string& error) {
    // The old game is gone before the new one starts: one game root, one connection at a time.
    _runtime.reset();
    _runtime = desktop::Runtime::create(*_options, &error);
    if (!_runtime) {
        error = "the game did not start again: " + error;
        return false;
    }
    return true;
}

} // namespace drive
