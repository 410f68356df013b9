/*
 * Keeps one process-wide path in a function-local static, created at first use, so callers in
 * other static initialisers find it ready.
 */
#include "core/WritablePath.h"

namespace core {

namespace {
std::filesystem::path& folder() {
    static std::filesystem::path path = ".";
    return path;
}
} // namespace

void setWritablePath(std::filesystem::path path) {
    folder() = std::move(path);
}

const std::filesystem::path& writablePath() {
    return folder();
}

} // namespace core
