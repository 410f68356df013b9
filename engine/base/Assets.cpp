/*
 * Routes asset reads and existence checks to an installed pair of functions or, for an empty one,
 * to FileUtils. The pair is swapped under an exclusive lock and copied out under a shared one, so
 * lookups can run side by side.
 */
#include "engine/base/Assets.h"

#include "engine/files/FileUtils.h"

#include <mutex>
#include <shared_mutex>

namespace eng::assets {
namespace {
std::shared_mutex g_mutex;
Reader g_reader;
Finder g_exists;

std::vector<uint8_t> readFound(const std::string& name) {
    return FileUtils::getInstance()->getDataFromFile(name);
}
bool existsFound(const std::string& name) {
    return FileUtils::getInstance()->isFileExist(name);
}
} // namespace

void setReader(Reader reader, Finder exists) {
    std::unique_lock lock(g_mutex);
    g_reader = std::move(reader);
    g_exists = std::move(exists);
}

std::vector<uint8_t> read(const std::string& name) {
    if (name.empty()) return {};
    Reader r;
    {
        // The lock covers only the copy; the call comes after it, so a slow read does not hold up
        // setReader.
        std::shared_lock lock(g_mutex);
        r = g_reader;
    }
    return r ? r(name) : readFound(name);
}

std::string readText(const std::string& name) {
    auto bytes = read(name);
    return std::string(bytes.begin(), bytes.end());
}

bool exists(const std::string& name) {
    if (name.empty()) return false;
    Finder f;
    {
        std::shared_lock lock(g_mutex);
        f = g_exists;
    }
    return f ? f(name) : existsFound(name);
}

} // namespace eng::assets
