#pragma once
// Pieces of the window framework that no game window opens by itself, shown by name for the gallery:
// `show ui:NAME` in a journey. Each puts a real window or widget on the running scene.
#include <string>

namespace drive {

// False with `error` for a name that is not an entry; names starting "ui:" are entries.
bool isUiGalleryName(const std::string& name);
bool showUiGalleryItem(const std::string& name, std::string& error);

} // namespace drive
