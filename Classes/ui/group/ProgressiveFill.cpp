#include "ui/group/ProgressiveFill.h"

#include "engine/scene/Node.h"

ProgressiveFill::~ProgressiveFill() {
    stop();
}

void ProgressiveFill::start(eng::Node& owner, int count, FillCell fill, int atOnce) {
    stop();
    _owner = eng::WeakPtr<eng::Node>(&owner);
    _fill = std::move(fill);
    _next = 0;
    _count = count < 0 ? 0 : count;
    for (int i = 0; i < atOnce && running();)
        if (fillNext()) ++i;
    if (!running()) return;
    owner.schedule(
        [this](float) {
            if (!fillNext() || !running()) stop();
        },
        0, _key);
}

void ProgressiveFill::stop() {
    if (eng::Node* owner = _owner.get()) owner->unschedule(_key);
    _owner.reset();
    _count = _next;
}

// The callback may start a new fill (a refresh from inside a cell): the counters are read again after it.
bool ProgressiveFill::fillNext() {
    const int index = _next++;
    FillCell fill = _fill; // a restart from inside the callback replaces _fill
    if (fill(index)) return true;
    if (_next == index + 1) _count = _next; // not restarted: stop here
    return false;
}
