#include "ListBuild.h"

#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace bench {
namespace {

constexpr double kBudgetRatio = 12;

// A row like the game's: a plate with a frame, a face and a button on it.
eng::Ptr<eng::Widget> rowModel() {
    auto row = eng::Panel::create();
    row->setContentSize({600, 120});
    for (int i = 0; i < 3; ++i) {
        auto part = eng::Panel::create();
        part->setContentSize({100, 100});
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
    if (height < float(cells) * 120) std::fprintf(stderr, "list of %d cells placed short: %.0f\n", cells, height);
    return double(std::max<int64_t>(spent, 1));
}

double fastest(int cells, int rounds) {
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < rounds; ++r)
        best = std::min(best, buildMicros(cells));
    return best;
}

} // namespace

Figure listBuildGrowth(int shortCells, int longCells, int rounds) {
    Figure f;
    f.name = "list of " + std::to_string(longCells) + " cells builds in x the time of " + std::to_string(shortCells);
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
