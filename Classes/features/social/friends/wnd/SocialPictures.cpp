/*
 * Screens picture names before they are loaded: headPicture swaps a name that isSafePictureName
 * refuses for the fallback, then runs either through checkSpriteName.
 */
#include "features/social/friends/wnd/SocialPictures.h"

#include "ui/GameTools.h"

namespace SocialPictures {

bool isSafePictureName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false; // a drive letter
    if (name.find('\0') != std::string::npos) return false;
    // Any ".." path part, with either separator.
    std::size_t start = 0;
    // Compares whole parts, so "a/../b" is refused while "a..b" passes. A trailing separator
    // leaves one last empty part, hence <=.
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

std::string headPicture(const std::string& headIcon) {
    std::string name = isSafePictureName(headIcon) ? headIcon : std::string(GameTools::kMissingPicture);
    GameTools::checkSpriteName(name);
    return name;
}

} // namespace SocialPictures
