#include "core/Singleton.h"

#include <algorithm>
#include <vector>

namespace core {
namespace {
// Never destroyed, so that it outlives every singleton whatever the order of static destruction.
std::vector<void (*)()>& live() {
    static auto* list = new std::vector<void (*)()>();
    return *list;
}
} // namespace

void noteSingletonMade(void (*destroy)()) {
    auto& list = live();
    std::erase(list, destroy);
    list.push_back(destroy);
}

void noteSingletonGone(void (*destroy)()) {
    std::erase(live(), destroy);
}

void destroyAllSingletons() {
    auto& list = live();
    // A destructor may end others, or make one anew: take the latest each time.
    while (!list.empty()) {
        void (*destroy)() = list.back();
        list.pop_back();
        destroy();
    }
}

} // namespace core
