#include "Diag.h"

#include <cstdio>

namespace bake {
namespace {
// "file:line: kind: message", or "file: kind: ..." when no line is known. Built by appending: the
// shorter chain of temporaries also keeps GCC's string overlap analysis quiet at -O3.
std::string located(const Where& at, const char* kind, const std::string& message) {
    std::string text = at.file;
    if (at.line > 0) text.append(":").append(std::to_string(at.line));
    text.append(": ").append(kind).append(": ").append(message);
    return text;
}
} // namespace

void Diag::error(const Where& at, const std::string& message) {
    std::lock_guard lock(_mutex);
    ++_errors;
    std::string text = located(at, "error", message);
    _messages.push_back(text);
    if (!_quiet) std::fprintf(stderr, "%s\n", text.c_str());
}

void Diag::warning(const Where& at, const std::string& message) {
    std::lock_guard lock(_mutex);
    std::string text = located(at, "warning", message);
    _messages.push_back(text);
    if (!_quiet) std::fprintf(stderr, "%s\n", text.c_str());
}

std::vector<std::string> Diag::messages() const {
    std::lock_guard lock(_mutex);
    return _messages;
}

bool Diag::failed() const {
    std::lock_guard lock(_mutex);
    return _errors > 0;
}

int Diag::count() const {
    std::lock_guard lock(_mutex);
    return _errors;
}

} // namespace bake
