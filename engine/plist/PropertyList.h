#pragma once
// Reads and writes XML property lists (<plist><dict>...</dict></plist>).
#include "engine/plist/PlistValue.h"

#include <string>

namespace eng {

class PropertyList {
public:
    // The top value of the document text; None when the text is no property list.
    static PlistValue parse(const std::string& xml);
    // The top dictionary of a file found on the search paths; a missing or broken file is an empty map.
    static PlistDict readDictFromFile(const std::string& name);
    static PlistArray readArrayFromFile(const std::string& name);
    static std::string write(const PlistValue& value);
};

} // namespace eng
