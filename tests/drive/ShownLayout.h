#pragma once
// A window that only shows a layout: journeys open with it the layouts that nothing in the game opens
// yet, so that every layout can be looked at, tapped and kept in the gallery.
#include "ui/WndBase.h"

#include <string>

namespace drive {

class ShownLayout : public WndBase {
public:
    static eng::Ptr<ShownLayout> create(const std::string& layout) { return make<ShownLayout>(layout); }
    explicit ShownLayout(const std::string& layout) : WndBase(layout) {}

private:
    bool init() override { return true; }
};

} // namespace drive
