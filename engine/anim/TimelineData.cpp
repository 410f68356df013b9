/*
 * Reads the timeline element of a layout file into clips, tracks of keys and events, and caches
 * the result per file. parse corrects doubtful values instead of failing: bad numbers get
 * defaults, unknown tracks are skipped, and the frame count grows to cover clips and keys. It
 * returns null only when there is no element or no frame. TimelineCache gets its document from
 * LayoutCache and shares one immutable result among all users.
 */
#include "engine/anim/TimelineData.h"

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutCache.h"
#include "engine/plist/PlistValue.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace eng {
namespace {

// Far above any authored effect; a larger count is a broken file.
constexpr int MaxFrames = 100000;

// Leaves out untouched and returns false for an unknown name; parse then skips the whole track.
bool property(const std::string& s, TrackProperty& out) {
    static const std::map<std::string, TrackProperty> names{{"x", TrackProperty::X},
                                                            {"y", TrackProperty::Y},
                                                            {"scale", TrackProperty::Scale},
                                                            {"sx", TrackProperty::ScaleX},
                                                            {"sy", TrackProperty::ScaleY},
                                                            {"rot", TrackProperty::Rotation},
                                                            {"opacity", TrackProperty::Opacity},
                                                            {"visible", TrackProperty::Visible},
                                                            {"color", TrackProperty::Color},
                                                            {"image", TrackProperty::Image},
                                                            {"skewx", TrackProperty::SkewX},
                                                            {"skewy", TrackProperty::SkewY}};
    auto it = names.find(s);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

KeyEase ease(const char* s) {
    if (!s) return KeyEase::Linear;
    static const std::map<std::string, KeyEase> names{
        {"in", KeyEase::In},         {"out", KeyEase::Out},         {"inout", KeyEase::InOut},
        {"backin", KeyEase::BackIn}, {"backout", KeyEase::BackOut}, {"step", KeyEase::Step}};
    auto it = names.find(s);
    // An unknown ease falls back to linear, the same as a missing one.
    return it == names.end() ? KeyEase::Linear : it->second;
}

int intAttribute(const tinyxml2::XMLElement& e, const char* name, int fallback) {
    const char* v = e.Attribute(name);
    // Clamped while still 64 bits wide, so the narrowing to int cannot wrap and the callers' + 1
    // cannot overflow.
    return v ? static_cast<int>(std::clamp<std::int64_t>(parseInt(v, fallback), -MaxFrames, MaxFrames))
             : fallback;
}

} // namespace

const TimelineClip* TimelineData::clip(const std::string& name) const {
    // The first clip of a name wins. The pointer leads into clips, so it is valid only as long as
    // the data lives.
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::shared_ptr<const TimelineData> TimelineData::parse(const tinyxml2::XMLElement* timeline,
                                                        const std::string& source) {
    if (!timeline) return nullptr;
    auto data = std::make_shared<TimelineData>();
    const char* fps = timeline->Attribute("fps");
    data->fps = fps ? static_cast<float>(parseDouble(fps, 40)) : 40;
    // Written as !(fps > 0) so that NaN is caught as well as zero and negative rates.
    if (!(data->fps > 0) || !std::isfinite(data->fps)) data->fps = 40;
    data->frames = std::max(0, intAttribute(*timeline, "frames", 0));
    for (auto* a = timeline->FirstChildElement("anim"); a; a = a->NextSiblingElement("anim")) {
        TimelineClip clip{a->Attribute("name") ? a->Attribute("name") : "", intAttribute(*a, "from", 0),
                          intAttribute(*a, "to", 0), intAttribute(*a, "loop", 0) != 0};
        // Clips given backwards are turned round: from 30 to 10 becomes 10 to 30.
        if (clip.to < clip.from) std::swap(clip.from, clip.to);
        // Frames count from 0, so a clip ending at frame 59 needs 60 of them, even if the frames
        // attribute says 50.
        data->frames = std::max(data->frames, clip.to + 1);
        data->clips.push_back(clip);
    }
    for (auto* t = timeline->FirstChildElement("track"); t; t = t->NextSiblingElement("track")) {
        TimelineTrack track;
        if (!property(t->Attribute("prop") ? t->Attribute("prop") : "", track.property)) {
            log::warn("timeline", "{}: unknown track property, track skipped", source);
            continue;
        }
        std::stringstream path(t->Attribute("node") ? t->Attribute("node") : "");
        for (std::string part; std::getline(path, part, '/');)
            if (!part.empty()) track.path.push_back(part);
        for (auto* k = t->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            TimelineKey key;
            key.frame = intAttribute(*k, "f", 0);
            const char* v = k->Attribute("v") ? k->Attribute("v") : "";
            key.ease = ease(k->Attribute("ease"));
            if (track.property == TrackProperty::Image) {
                key.text = v;
                // Image names cannot be blended, so the key steps whatever ease the file gives.
                key.ease = KeyEase::Step;
            } else if (track.property == TrackProperty::Color) {
                Color4 c = Color4::parse(v, {255, 255, 255, 255});
                // Packs the channels into 24 bits, which a float holds exactly: 255, 128, 0
                // becomes 16744448. Alpha is dropped.
                key.value = static_cast<float>((c.r << 16) | (c.g << 8) | c.b);
            } else {
                key.value = static_cast<float>(parseDouble(v));
                if (!std::isfinite(key.value)) key.value = 0;
                if (track.property == TrackProperty::Visible) key.ease = KeyEase::Step;
            }
            data->frames = std::max(data->frames, key.frame + 1);
            track.keys.push_back(key);
        }
        // Puts the keys in frame order whatever the file's order; a stable sort keeps keys on the
        // same frame as they were written.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](auto& a, auto& b) { return a.frame < b.frame; });
        // A track without keys is left out, so each stored track has at least one.
        if (!track.keys.empty()) data->tracks.push_back(std::move(track));
    }
    for (auto* e = timeline->FirstChildElement("event"); e; e = e->NextSiblingElement("event")) {
        // Unlike clips and keys, events do not extend the frame count, and they stay in file
        // order.
        data->events.push_back({intAttribute(*e, "f", 0), e->Attribute("name") ? e->Attribute("name") : ""});
    }
    // A clip end or key clamped to MaxFrames gives MaxFrames + 1 above, so the limit is applied
    // once more.
    data->frames = std::min(data->frames, MaxFrames);
    if (data->frames <= 0) return nullptr;
    return data;
}

TimelineCache& TimelineCache::get() {
    static TimelineCache cache;
    return cache;
}

std::shared_ptr<const TimelineData> TimelineCache::load(const std::string& file) {
    auto it = _files.find(file);
    if (it != _files.end()) return it->second;
    std::shared_ptr<const tinyxml2::XMLDocument> doc = LayoutCache::get().document(file);
    if (!doc) return nullptr;
    auto data = TimelineData::parse(doc->RootElement()->FirstChildElement("timeline"), file);
    // Only a successful parse is stored; a file that gave nothing is tried again on the next call.
    if (data) _files.emplace(file, data);
    return data;
}

void TimelineCache::remove(const std::string& file) {
    // Drops only the cache's share: players that hold the data keep it, and the next load parses
    // anew.
    _files.erase(file);
}

void TimelineCache::clear() {
    _files.clear();
}

} // namespace eng
