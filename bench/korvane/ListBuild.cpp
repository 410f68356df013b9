#include "ListBuild.h"

#include "engine/app/Window.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace bench {
namespace {

constexpr double kBudgetRatio = 12;
// A frame of the long list may cost this much more than one of the short list: the two draw the same
// rows, so what is left is the jitter of timing a few tens of microseconds.
constexpr double kScrollBudget = 1.1;
constexpr int kWidth = 720, kHeight = 1280;
constexpr float kRowHeight = 120, kViewHeight = 1000, kScrollStep = 12;
constexpr int kScrollRounds = 5;
constexpr int kStrokeFrames = 40;

// A row like the game's: a plate with a frame, a face and a button on it.
eng::Ptr<eng::Widget> rowModel() {
    auto row = eng::Panel::create();
    row->setContentSize({600, kRowHeight});
    row->setBackGroundColor({90, 40, 30});
    for (int i = 0; i < 3; ++i) {
        auto part = eng::Panel::create();
        part->setContentSize({100, 100});
        part->setBackGroundColor({200, 160, 60});
        part->setPosition({10.0f + 200.0f * float(i), 10});
        row->addChild(part);
    }
    return row;
}

// Microseconds to fill a list of `cells` rows and read its inner size (which places them).
double buildMicros(int cells) {
    auto list = eng::ListView::create();
    list->setContentSize({600, 1000});
    list->setItemsMargin(4);
    eng::Ptr<eng::Widget> model = rowModel();
    list->setItemModel(model.get());
    const int64_t start = threadCpuMicros();
    for (int i = 0; i < cells; ++i)
        list->pushBackDefaultItem();
    const float height = list->getInnerContainerSize().height;
    const int64_t spent = threadCpuMicros() - start;
    if (height < float(cells) * 120)
        std::fprintf(stderr, "list of %d cells placed short: %.0f\n", cells, height);
    return double(std::max<int64_t>(spent, 1));
}

double fastest(int cells, int rounds) {
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < rounds; ++r)
        best = std::min(best, buildMicros(cells));
    return best;
}

// A filled list of `cells` rows in a scene of its own, placed.
eng::Ptr<eng::Scene> listScene(int cells) {
    auto list = eng::ListView::create();
    list->setContentSize({600, kViewHeight});
    list->setPosition({60, 140});
    list->setItemsMargin(4);
    eng::Ptr<eng::Widget> model = rowModel();
    list->setItemModel(model.get());
    for (int i = 0; i < cells; ++i)
        list->pushBackDefaultItem();
    list->getInnerContainerSize();
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(list);
    return scene;
}

// Microseconds of the game's own work per frame (the touch, the frame's update and the draw list) while
// a finger drags the running list down and up again through its first screens, strokes of 40 frames;
// one median per round.
std::vector<double> scrollRounds(eng::Renderer& renderer, int w, int h, int frames) {
    eng::Director& director = eng::Director::get();
    eng::EventDispatcher& touches = director.getEventDispatcher();
    const eng::Vec2 middle{kWidth / 2.0f, 140 + kViewHeight / 2};
    std::vector<double> medians;
    for (int round = 0; round < kScrollRounds; ++round) {
        std::vector<double> samples;
        eng::Vec2 finger = middle;
        for (int f = 0; f < frames; ++f) {
            const int stroke = f % (2 * kStrokeFrames);
            // Rasterised small: the pixels are not what is measured, and the software GL is slow.
            renderer.beginFrame(std::max(1, w / 10), std::max(1, h / 10), {0, 0, 0, 255});
            const int64_t start = threadCpuMicros();
            if (stroke == 0) {
                finger = middle;
                touches.touchBegan(0, finger);
            } else if (stroke == kStrokeFrames) {
                touches.touchEnded(0, finger);
                touches.touchBegan(0, finger);
            } else {
                finger.y += stroke < kStrokeFrames ? kScrollStep : -kScrollStep;
                touches.touchMoved(0, finger);
            }
            director.runFrame(1.0f / 40);
            director.drawScene(renderer);
            samples.push_back(double(threadCpuMicros() - start));
            renderer.endFrame();
        }
        touches.touchEnded(0, finger);
        medians.push_back(percentile(samples, 0.5));
    }
    return medians;
}

// The least median of the rounds of a list of `cells` rows.
double scrollMicros(eng::Renderer& renderer, int w, int h, int cells, int frames) {
    eng::Director& director = eng::Director::get();
    director.replaceScene(listScene(cells));
    director.runFrame(1.0f / 40);
    const std::vector<double> medians = scrollRounds(renderer, w, h, frames);
    return *std::min_element(medians.begin(), medians.end());
}

} // namespace

Figure listScrollCost(int shortCells, int longCells, int frames) {
    Figure f;
    f.name = "list of " + std::to_string(longCells) + " cells scrolled, a frame against " +
             std::to_string(shortCells);
    f.unit = "x";
    f.budget = kScrollBudget;
    std::string error;
    auto window =
        eng::Window::open({.title = "bench", .width = kWidth, .height = kHeight, .visible = false}, &error);
    auto renderer = window ? eng::Renderer::create() : nullptr;
    if (!renderer) {
        f.measured = false;
        f.note = "no GL window";
        return f;
    }
    int w = 0, h = 0;
    window->drawableSize(w, h);
    scrollMicros(*renderer, w, h, shortCells, 2 * kStrokeFrames); // warm the caches
    const double shortMicros = scrollMicros(*renderer, w, h, shortCells, frames);
    const double longMicros = scrollMicros(*renderer, w, h, longCells, frames);
    f.value = longMicros / std::max(shortMicros, 1.0);
    char note[128];
    std::snprintf(note, sizeof note, "%.0f us against %.0f us a frame, the least median of %d rounds",
                  longMicros, shortMicros, kScrollRounds);
    f.note = note;
    renderer.reset();
    window.reset();
    eng::Director::get().reset();
    return f;
}

Figure listBuildGrowth(int shortCells, int longCells, int rounds) {
    Figure f;
    f.name = "list of " + std::to_string(longCells) + " cells builds in x the time of " +
             std::to_string(shortCells);
    f.unit = "x";
    f.budget = kBudgetRatio;
    fastest(shortCells, 1); // warm the allocator
    const double shortMicros = fastest(shortCells, rounds), longMicros = fastest(longCells, rounds);
    f.value = longMicros / shortMicros;
    char note[96];
    std::snprintf(note, sizeof note, "%.1f ms against %.1f ms, fastest of %d", longMicros / 1000,
                  shortMicros / 1000, rounds);
    f.note = note;
    return f;
}

} // namespace bench
