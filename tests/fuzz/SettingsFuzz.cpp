// The settings file ("myUserDefault.xml") damaged or written by hand: every read answers, and once the
// file has its root, a value set is kept across a restart.
#include "FuzzTarget.h"
#include "SavedFiles.h"

#include "core/AtomicFile.h"
#include "core/MyUserDefault.h"

#include <tinyxml2.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::putSavedFile("myUserDefault.xml", data, size);
    MyUserDefault* settings = MyUserDefault::getInstance();
    (void)settings->getIntegerForKey("userInfo.lastLogoutTime");
    (void)settings->getBoolForKey("music", true);
    (void)settings->getStringForKey("userName");
    (void)settings->getStringForKey("bad key<");
    settings->setIntegerForKey("fuzz.count", 42);
    settings->setStringForKey("fuzz.text", "<&\"'>");
    MyUserDefault::destroyInstance();
    tinyxml2::XMLDocument doc;
    if (core::loadXmlFile(fuzz::scratch() / "data/myUserDefault.xml", doc)) {
        settings = MyUserDefault::getInstance();
        FUZZ_CHECK(settings->getIntegerForKey("fuzz.count") == 42);
        FUZZ_CHECK(settings->getStringForKey("fuzz.text") == "<&\"'>");
        MyUserDefault::destroyInstance();
    }
    return 0;
}
