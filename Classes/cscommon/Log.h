#pragma once
// One plain line to the log, without levels. The client points the sink at the platform log; the sandbox and
// the tests leave the default (standard error) or capture the lines.

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace cscommon {

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink for the whole process; an empty sink restores the default.
void setLogSink(LogSink sink);
void logLine(std::string_view line);

template <typename... Args> void logf(fmt::format_string<Args...> format, Args&&... args) {
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace cscommon
