#pragma once
// The log: one line per call, with a level and a tag, to stderr (and to a sink a test may install).
// Messages are formatted with fmt, so outside text is always an argument, never a format string.
#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace eng::log {

enum class Level {
    Debug = 0,
    Info = 1,
    Warn = 2,
    Error = 3,
};

void write(Level level, std::string_view tag, std::string_view message);
// Lines below the level are dropped (default: Info; KV_LOG_LEVEL=debug turns debug lines on).
void setLevel(Level level);
// Receives every written line in place of stderr while installed; an empty function restores stderr.
using Sink = std::function<void(Level, std::string_view tag, std::string_view message)>;
void setSink(Sink sink);

template <class... A> void debug(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
    write(Level::Debug, tag, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void info(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
    write(Level::Info, tag, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void warn(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
    write(Level::Warn, tag, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void error(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
    write(Level::Error, tag, fmt::format(f, std::forward<A>(a)...));
}

} // namespace eng::log
