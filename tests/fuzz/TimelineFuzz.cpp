// The timeline reader over a hostile effect file: a timeline parses or is refused, its clips and keys
// keep to its frames, and every clip plays through on a tree of the named nodes.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "FuzzEngine.h"
#include "engine/anim/TimelineData.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/layout/LayoutLoader.h"

#include <tinyxml2.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startEngine();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS) return 0;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) return 0;
    auto timeline = eng::TimelineData::parse(root->FirstChildElement("timeline"), "fuzz/timeline.csb");
    if (!timeline) return 0;
    FUZZ_CHECK(timeline->frames > 0);
    for (const auto& track : timeline->tracks)
        for (std::size_t i = 1; i < track.keys.size(); ++i)
            FUZZ_CHECK(track.keys[i - 1].frame <= track.keys[i].frame);
    eng::Ptr<eng::Node> tree = eng::LayoutLoader::loadFromDocument(doc, "fuzz/timeline.csb");
    if (!tree) tree = eng::Node::create();
    eng::TimelinePlayer player(timeline);
    player.bind(tree.get());
    for (const auto& clip : timeline->clips) {
        player.playClip(clip.name, clip.loop);
        for (int i = 0; i < 4; ++i)
            player.advance(0.1f, {});
    }
    player.playRange(0, timeline->lastFrame(), false);
    player.advance(1e9f, {});
    player.gotoFrameAndPause(timeline->lastFrame() + 7);
    return 0;
}
