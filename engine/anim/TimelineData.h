#pragma once
// The keyframes of an effect or layout file (its <timeline> element): named clips as frame ranges, tracks
// of one property of one node (by its path of names below the file's top node), and named frame events.
// Loaded once per file and shared; the cache may drop a file while players still hold it.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace eng {

struct TimelineClip {
    std::string name;
    int from = 0, to = 0;
    bool loop = false;
};

enum class TrackProperty {
    X,
    Y,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    Opacity,
    Visible,
    Color,
    Image,
    SkewX,
    SkewY
};

enum class KeyEase {
    Linear,
    In,
    Out,
    InOut,
    BackIn,
    BackOut,
    Step
};

struct TimelineKey {
    int frame = 0;
    float value = 0;  // numbers; colours as 0xRRGGBB
    std::string text; // picture names
    KeyEase ease = KeyEase::Linear;
};

struct TimelineTrack {
    std::vector<std::string> path; // node names from the file's top-level node down
    TrackProperty property = TrackProperty::X;
    std::vector<TimelineKey> keys; // by frame
};

struct TimelineEvent {
    int frame = 0;
    std::string name;
};

struct TimelineData {
    float fps = 40;
    int frames = 0;
    std::vector<TimelineClip> clips; // in file order
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEvent> events;

    const TimelineClip* clip(const std::string& name) const;
    int lastFrame() const { return frames > 0 ? frames - 1 : 0; }

    // Parses a <timeline> element; null when it is absent or has no frames.
    static std::shared_ptr<const TimelineData> parse(const tinyxml2::XMLElement* timeline,
                                                     const std::string& source);
};

// Timelines by file name.
class TimelineCache {
public:
    static TimelineCache& get();
    // The file's timeline, loaded on first use; null when the file is missing or has none.
    std::shared_ptr<const TimelineData> load(const std::string& file);
    // Forgets the file (also one never loaded); timelines made from it go on working.
    void remove(const std::string& file);
    void clear();

private:
    std::map<std::string, std::shared_ptr<const TimelineData>> _files;
};

} // namespace eng
