/*
 * Wraps shared instances in short free functions and carries plain ints through a widget's
 * user-data pointer.
 */
#include "features/harem/wnd/HaremWndTools.h"

#include <cstdint>

#include "core/ChineseCfg.h"
#include "core/login/BehaviorRecordInteract.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"

namespace harem {

std::string uiText(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

bool pictureExists(const std::string& name) {
    return eng::FileUtils::getInstance()->isFileExist(name);
}

void behaviour(int id) {
    BehaviorRecordInteract::getInstance()->sendBehavior(id);
}

void* asUserData(int value) {
    // The pointer holds the number itself, so it must not be dereferenced or freed; fromUserData
    // turns it back.
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int fromUserData(const eng::Node* node) {
    return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
}

} // namespace harem
