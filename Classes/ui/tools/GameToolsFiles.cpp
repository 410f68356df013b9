// Picture checks, the text dictionary and the unit texts of times: what needs the search paths.
#include "ui/GameTools.h"

#include "core/ChineseCfg.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/plist/PropertyList.h"

namespace {

constexpr int kDaysText = 5;
constexpr int kHoursText = 6;
constexpr int kMinutesText = 7;
constexpr const char* kI18NFile = "i18n.xml";

} // namespace

bool GameTools::checkSpriteName(std::string& name) {
    if (eng::FileUtils::getInstance()->isFileExist(name)) return true;
    eng::log::warn("ui", "resource =============== {} not exsit ===============", name);
    name = kMissingPicture;
    return false;
}

std::string GameTools::convertDyTimeToString(int days, int hours, int minutes) {
    const ChineseCfg* texts = ChineseCfg::getInstance();
    return convertDyTimeToString(days, hours, minutes, texts->getChinese(kDaysText),
                                 texts->getChinese(kHoursText), texts->getChinese(kMinutesText));
}

// Read once; a missing or empty file is read again at the next call.
std::map<std::string, std::string> GameTools::getI18NMap() {
    static std::map<std::string, std::string> dictionary;
    if (dictionary.empty()) {
        for (const auto& [key, value] : eng::PropertyList::readDictFromFile(kI18NFile))
            dictionary.emplace(key, value.asString());
    }
    return dictionary;
}
