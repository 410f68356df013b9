#pragma once
// Pictures named by other players: a head picture is a name another player chose and the server passes
// on as it stands, so it may only name a picture of the content. A name that is absolute or climbs out
// of the search folders counts as missing and shows the fallback picture.

#include <string>

namespace SocialPictures {

// True when the name may be looked up on the search paths at all.
bool isSafePictureName(const std::string& name);
// The head picture to load for a role's head icon: the name itself when it is safe and present, else
// the fallback picture.
std::string headPicture(const std::string& headIcon);

} // namespace SocialPictures
