#include "cscommon/Log.h"

#include <cstdio>
#include <mutex>

namespace cscommon {
namespace {
// The sandbox logs from its server thread while the client logs from the main thread.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}
} // namespace

void setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

void logLine(std::string_view line) {
    std::lock_guard lock(sinkMutex());
    if (sinkSlot()) {
        sinkSlot()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace cscommon
