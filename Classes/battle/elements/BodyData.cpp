/*
 * Gives plain body data its starting blood; at -0.5 it still counts as alive, at -1 not.
 */
#include "battle/elements/BodyData.h"

eng::Ptr<BodyData> BodyData::create() {
    auto data = eng::make<BodyData>();
    data->init();
    return data;
}

bool BodyData::init() {
    attribute.xue = {1, 1, -1};
    return true;
}

bool BodyData::isLifecycleEnd() const {
    return static_cast<int>(attribute.xue.value) < 0;
}
