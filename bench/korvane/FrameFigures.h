#pragma once
// The figures of frames drawn only where they changed: what idling costs, how many frames are drawn
// when nothing moves, the pixels a frame fills, and the frame against the rasteriser's unit of cost (one
// full-screen blended picture) measured in the same run.
#include "Figures.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {
class Runtime;
}
namespace eng {
class Node;
}

namespace bench {

// The game idling in `scene` for `seconds` of real time with only `moving` (the marquee, the subtree of
// `movingNode`) moving: everything else of the running scene held still (its actions, timelines and
// timers paused), the processor time of the whole process as a share of one core. Then with it stopped
// too (`setMoving(false)`, which returns false when there was nothing to start or stop): the frames drawn
// while nothing moves. The scene as it stands, its own loops moving, is measured first for the note.
std::vector<Figure> idleFigures(desktop::Runtime& runtime, const std::string& scene,
                                const std::string& moving, const eng::Node* movingNode, double seconds,
                                const std::function<bool(bool)>& setMoving);

// Wall ms of `frames` frames of one full-screen blended picture (the framebuffer's picture is lost).
std::vector<double> blendedScreens(desktop::Runtime& runtime, int frames);

// The whole frame's p99 against the p99 of the blended picture; the pixels a frame fills, in screens.
Figure frameAgainstBlended(const std::string& scene, const std::vector<double>& frameMs,
                           const std::vector<double>& blendedMs);
Figure pixelsFilled(const std::string& scene, const std::vector<double>& screens);

} // namespace bench
