/*
 * Drops messages below the current level and passes the rest to the installed sink, or to stderr
 * without one. The level is atomic, so dropped messages take no lock; one mutex guards the sink
 * and the output.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace eng::log {
namespace {
std::mutex g_mutex;
Sink g_sink;
// Matching is case-sensitive, and an unset or unknown value means Info.
Level initialLevel() {
    const char* env = std::getenv("KV_LOG_LEVEL");
    if (env && std::strcmp(env, "debug") == 0) return Level::Debug;
    if (env && std::strcmp(env, "warn") == 0) return Level::Warn;
    if (env && std::strcmp(env, "error") == 0) return Level::Error;
    return Level::Info;
}
std::atomic<Level> g_level{initialLevel()};
const char* name(Level l) {
    switch (l) {
    case Level::Debug:
        return "debug";
    case Level::Info:
        return "info";
    case Level::Warn:
        return "warn";
    case Level::Error:
        return "error";
    }
    return "?";
}
} // namespace

void write(Level level, std::string_view tag, std::string_view message) {
    if (level < g_level.load()) return;
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        // The sink runs with g_mutex held, so it must not call setSink or log at an enabled level:
        // the mutex is not recursive.
        g_sink(level, tag, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", name(level), int(tag.size()), tag.data(), int(message.size()),
                 message.data());
}

void setLevel(Level level) {
    g_level.store(level);
}

void setSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

} // namespace eng::log
