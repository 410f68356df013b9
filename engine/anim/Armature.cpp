/*
 * Keeps armature files as shared data under their base names and builds animated nodes from them.
 * The manager stores a timeline and a node tree per name; an armature copies the tree's children
 * and owns an animation that plays the shared timeline. A scheduled step drives the animation,
 * whose player reports range ends, loops and frame events through hooks that end in the user's
 * callbacks. A file has to be added before an armature of its name can be created.
 */
#include "engine/anim/Armature.h"

#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutCache.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"

#include <tinyxml2.h>

#include <cstring>

namespace eng {
namespace {
constexpr const char* StepKey = "eng.armature";
} // namespace

ArmatureDataManager& ArmatureDataManager::get() {
    static ArmatureDataManager manager;
    return manager;
}

std::string ArmatureDataManager::armatureName(const std::string& file) {
    std::string base =
        file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    // Only the last extension is cut, so "boom.v2.csb" gives "boom.v2".
    auto dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    std::string name = armatureName(file);
    // The base name is the key, so a name already present returns before the file is looked at; to
    // read it again, remove it first.
    if (_data.count(name)) return true;
    std::shared_ptr<const tinyxml2::XMLDocument> doc = LayoutCache::get().document(file);
    if (!doc) return false;
    const tinyxml2::XMLElement* root = doc->RootElement();
    const char* kind = root ? root->Attribute("kind") : nullptr;
    if (!kind || std::strcmp(kind, "armature") != 0) return false; // a timeline or a layout: nothing to add
    auto timeline = TimelineData::parse(root->FirstChildElement("timeline"), file);
    Ptr<Node> tree = LayoutLoader::loadFromDocument(*doc, file);
    // An entry is stored only when both parts exist, which lets Armature::init use the tree and
    // the timeline without tests.
    if (!timeline || !tree) return false;
    _data.emplace(name,
                  std::make_shared<ArmatureData>(ArmatureData{name, std::move(timeline), std::move(tree)}));
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    _data.erase(armatureName(file));
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _data.find(name);
    return it == _data.end() ? nullptr : it->second;
}

Ptr<Armature> Armature::create(const std::string& name) {
    auto data = ArmatureDataManager::get().getArmatureData(name);
    return data ? createNode<Armature>(std::move(data)) : nullptr;
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : _data(std::move(data)) {}

Armature::~Armature() = default;

bool Armature::init() {
    setContentSize(_data->tree->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    for (const auto& child : _data->tree->getChildren())
        if (Ptr<Node> copy = cloneNode(child.get())) addChild(copy);
    _animation.reset(new ArmatureAnimation(this, _data->timeline));
    _animation->_player.bind(this);
    schedule([this](float dt) { _animation->advance(dt); }, 0, StepKey);
    return true;
}

bool ArmatureAnimation::play(const std::string& movement, int durationTo, int loop) {
    const TimelineClip* clip = _player.data().clip(movement);
    if (!clip) return false;
    // A negative loop takes the clip's own setting, 0 plays once and a positive value loops.
    bool looped = loop < 0 ? clip->loop : loop > 0;
    _player.playClip(movement, looped);
    // Fired after the player has switched, so a callback that asks for the current movement gets
    // the new one.
    fire(MovementEventType::Start, movement);
    return true;
}

bool ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const auto& clips = _player.data().clips;
    if (index < 0 || index >= static_cast<int>(clips.size())) return false;
    return play(clips[static_cast<std::size_t>(index)].name, durationTo, loop);
}

void ArmatureAnimation::stop() {
    _player.stop();
}

void ArmatureAnimation::fire(MovementEventType type, const std::string& movement) {
    if (!_movement) return;
    Ptr<Armature> keep(_owner); // the callback may remove the armature
    // Runs a copy, since the callback may set another one and so destroy the function object that
    // is still running.
    MovementCallback callback = _movement;
    callback(_owner, type, movement);
}

void ArmatureAnimation::advance(float seconds) {
    // The armature owns this animation and its player. Holding it for the whole step keeps both
    // alive when a callback removes the node while the player is still advancing; the frame event
    // hook relies on this too.
    Ptr<Armature> keep(_owner);
    TimelinePlayer::Hooks hooks;
    hooks.rangeEnded = [this] {
        // Complete is meant for movements played once; a looping one reports through the looped
        // hook instead.
        if (!_player.isLooping()) fire(MovementEventType::Complete, _player.currentClip());
    };
    hooks.looped = [this] { fire(MovementEventType::LoopComplete, _player.currentClip()); };
    hooks.event = [this](const std::string& name, int frame) {
        if (!_frameEvent) return;
        FrameCallback callback = _frameEvent;
        callback(_owner, name, frame);
    };
    _player.advance(seconds, hooks);
}

} // namespace eng
