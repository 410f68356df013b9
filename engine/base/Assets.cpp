#include "engine/base/Assets.h"

#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <sys/stat.h>

namespace eng::assets {
namespace {
std::shared_mutex g_mutex;
Reader g_reader;
Finder g_exists;

std::vector<uint8_t> readPlain(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) return {};
    return bytes;
}
bool existsPlain(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
        std::shared_lock lock(g_mutex);
        r = g_reader;
    }
    return r ? r(name) : readPlain(name);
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
    return f ? f(name) : existsPlain(name);
}

} // namespace eng::assets
