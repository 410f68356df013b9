/*
 * Moves a playhead, counted in fractional frames, through a timeline and writes the tracks'
 * blended values to the bound nodes. Both clips and plain ranges begin in start, which resets the
 * range state and raises _generation; advance then moves the position, fires the hooks frame by
 * frame and has apply pose the nodes. A hook may start another play or stop this one, so advance
 * checks after each callback whether its play is still the current one. Targets are looked up once
 * in bind and held weakly, in step with the track list.
 */
#include "engine/anim/TimelinePlayer.h"

#include "engine/actions/Ease.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Turns progress between two keys into a blend weight. Step stays at 0, so the earlier key's value
// holds until the next key takes over.
float eased(KeyEase ease, float t) {
    switch (ease) {
    case KeyEase::In:
        return easeValue(EaseKind::In, t);
    case KeyEase::Out:
        return easeValue(EaseKind::Out, t);
    case KeyEase::InOut:
        return easeValue(EaseKind::InOut, t);
    case KeyEase::BackIn:
        return easeValue(EaseKind::BackIn, t);
    case KeyEase::BackOut:
        return easeValue(EaseKind::BackOut, t);
    case KeyEase::Step:
        return 0;
    default:
        return t;
    }
}

// Splits 0xRRGGBB into channels: 0xFF8000 gives 255, 128, 0. Not-a-number is tested apart because
// clamp would pass it on, and converting it to an integer is undefined.
Color3 unpack(float v) {
    // Eased keys may overshoot their range: a colour stays a colour.
    auto c = static_cast<unsigned>(std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 16777215.0f));
    return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
}

// An empty path yields the root itself; a null root or a name not found yields null.
Node* findPath(Node* root, const std::vector<std::string>& path) {
    Node* n = root;
    for (const auto& name : path) {
        if (!n) return nullptr;
        n = n->getChildByName(name);
    }
    return n;
}

} // namespace

void TimelinePlayer::bind(Node* root) {
    _targets.clear();
    // A track whose path finds nothing still gets a slot, as apply pairs targets and tracks by
    // index.
    for (const auto& track : _data->tracks)
        _targets.emplace_back(findPath(root, track.path));
    _shownImage.assign(_targets.size(), std::string());
    _bound = true;
    // apply does nothing before _bound is set, so a play started earlier gets its first pose here.
    if (_playing || _paused) apply(_position);
}

int TimelinePlayer::currentFrame() const {
    // The clamp keeps the value inside what an int can hold; converting a larger float is
    // undefined.
    return static_cast<int>(std::floor(std::clamp(_position, -2e9f, 2e9f)));
}

void TimelinePlayer::start(int from, int to, bool loop, std::string clip) {
    int last = _data->lastFrame();
    // With 30 frames, 10 to 50 becomes 10 to 29, and 20 to 5 becomes the single frame 20.
    _from = std::clamp(from, 0, last);
    _to = std::clamp(to, _from, last);
    _loop = loop;
    _clip = std::move(clip);
    _playing = true;
    _paused = false;
    _endFired = false;
    _position = static_cast<float>(_from);
    // One before the range, so that the first advance also fires the starting frame.
    _lastFired = _from - 1;
    ++_generation;
    apply(_position);
}

bool TimelinePlayer::playClip(const std::string& name, bool loop) {
    const TimelineClip* clip = _data->clip(name);
    if (!clip) return false;
    start(clip->from, clip->to, loop, name);
    return true;
}

void TimelinePlayer::playRange(int from, int to, bool loop) {
    // The empty clip name marks a plain range, for which advance works out which named clips end
    // with it.
    start(from, to, loop, {});
}

void TimelinePlayer::gotoFrameAndPause(int frame) {
    // The range runs on to the last frame, so resume() plays from here to the end.
    start(frame, _data->lastFrame(), false, {});
    _paused = true;
}

void TimelinePlayer::advance(float seconds, const Hooks& hooks) {
    // Written as a negated comparison so that a not-a-number step is refused too.
    if (!isPlaying() || !(seconds > 0)) return;
    const unsigned generation = _generation;
    auto interrupted = [&] { return _generation != generation || !_playing; };
    _position += seconds * _data->fps * _speed;
    // A long step may pass several loops; each pass fires its frames, so the work stays bounded by the
    // frames passed, and a huge step is cut to one pass of the range. A step beyond what a float holds
    // counts as such a huge step, rather than leaving a position no subtraction brings back.
    const float period = static_cast<float>(_to - _from + 1);
    if (!std::isfinite(_position)) _position = static_cast<float>(_to) + (_loop ? period : 0.0f);
    // For frames 10 to 19 and position 57, the offset 47 leaves 7, giving 27: this pass is
    // finished, then one wrap leads to 17.
    if (_loop && _position - static_cast<float>(_from) > 2 * period)
        _position =
            static_cast<float>(_from) + std::fmod(_position - static_cast<float>(_from), period) + period;
    for (;;) {
        // Kept within the range before it becomes a frame number: a huge position is past the end.
        const float within =
            std::max(std::min(_position, static_cast<float>(_to)), static_cast<float>(_from) - 1);
        int reached = static_cast<int>(std::floor(within));
        for (int f = _lastFired + 1; f <= reached; ++f) {
            // Noted before the hooks run, so a frame is not fired again by a later step.
            _lastFired = f;
            if (hooks.frame) hooks.frame(f);
            if (interrupted()) return;
            for (const auto& e : _data->events) {
                if (e.frame != f || !hooks.event) continue;
                hooks.event(e.name, f);
                if (interrupted()) return;
            }
        }
        apply(std::min(_position, static_cast<float>(_to)));
        if (_position < static_cast<float>(_to)) return;
        // A looping play can spend several steps between its last frame and the wrap; the end is
        // reported once per pass.
        if (!_endFired) {
            _endFired = true;
            // The clip being played, or every named clip ending on the last frame of a range.
            for (const auto& clip : _data->clips) {
                // A range of 0 to 20 reports a clip of 12 to 20, but not one of 12 to 19.
                bool ends = _clip.empty() ? clip.to == _to && clip.from >= _from : clip.name == _clip;
                if (!ends || !hooks.clipEnded) continue;
                hooks.clipEnded(clip.name);
                if (interrupted()) return;
            }
            if (hooks.rangeEnded) hooks.rangeEnded();
            if (interrupted()) return;
        }
        if (!_loop) {
            _playing = false;
            _position = static_cast<float>(_to);
            return;
        }
        if (_position < static_cast<float>(_to) + 1) return;
        // Subtracting keeps the fraction: in 10 to 19, position 20.4 becomes 10.4, and the next
        // round fires from frame 10.
        _position -= period;
        _lastFired = _from - 1;
        _endFired = false;
        if (hooks.looped) hooks.looped();
        if (interrupted()) return;
    }
}

void TimelinePlayer::apply(float frame) {
    if (!_bound) return;
    for (std::size_t i = 0; i < _data->tracks.size() && i < _targets.size(); ++i) {
        Node* node = _targets[i].get();
        if (!node) continue;
        const TimelineTrack& track = _data->tracks[i];
        const auto& keys = track.keys;
        // Finds the first key after the frame. Before the first key or past the last, a and b are
        // the same key and its value holds. Needs a non-empty key list.
        auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                     [](float f, const TimelineKey& k) { return f < k.frame; });
        const TimelineKey& a = next == keys.begin() ? keys.front() : *(next - 1);
        const TimelineKey& b = next == keys.end() || next == keys.begin() ? a : *next;
        // Keys at 10 and 20 with values 0 and 100 give t = 0.25 and v = 25 at frame 12.5 when
        // linear.
        float t = b.frame > a.frame ? (frame - a.frame) / static_cast<float>(b.frame - a.frame) : 0;
        float e = eased(a.ease, std::clamp(t, 0.0f, 1.0f));
        float v = a.value + (b.value - a.value) * e;
        switch (track.property) {
        case TrackProperty::X:
            node->setPositionX(v);
            break;
        case TrackProperty::Y:
            node->setPositionY(v);
            break;
        case TrackProperty::Scale:
            node->setScale(v);
            break;
        case TrackProperty::ScaleX:
            node->setScaleX(v);
            break;
        case TrackProperty::ScaleY:
            node->setScaleY(v);
            break;
        case TrackProperty::Rotation:
            node->setRotation(v);
            break;
        case TrackProperty::Opacity:
            node->setOpacity(static_cast<uint8_t>(std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 255.0f)));
            break;
        case TrackProperty::Visible:
            // Uses the earlier key alone, so visibility switches exactly on a key.
            node->setVisible(a.value >= 0.5f);
            break;
        case TrackProperty::Color: {
            // Blended by channel: halfway between 0xFF0000 and 0x0000FF, the packed numbers would
            // average to a colour with green in it.
            Color3 ca = unpack(a.value), cb = unpack(b.value);
            auto mix = [e](uint8_t x, uint8_t y) {
                return static_cast<uint8_t>(std::lround(x + (y - x) * e));
            };
            node->setColor({mix(ca.r, cb.r), mix(ca.g, cb.g), mix(ca.b, cb.b)});
            break;
        }
        case TrackProperty::Image:
            if (_shownImage[i] == a.text) break;
            // Remembered before loading, so a name that fails to load is not tried again every
            // frame.
            _shownImage[i] = a.text;
            if (auto* image = dynamic_cast<ImageView*>(node)) {
                image->loadTexture(a.text);
            } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                if (!sprite->setSpriteFrame(a.text)) sprite->setTexture(a.text);
            }
            break;
        default:
            break; // skew has no meaning for our nodes
        }
    }
}

} // namespace eng
