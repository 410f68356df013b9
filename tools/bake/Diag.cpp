#include "Diag.h"

#include <cstdio>

namespace bake {

void Diag::error(const Where& at, const std::string& message) {
    std::lock_guard lock(_mutex);
    ++_errors;
    std::string text = at.file + (at.line > 0 ? ":" + std::to_string(at.line) : "") + ": error: " + message;
    _messages.push_back(text);
    if (!_quiet) std::fprintf(stderr, "%s\n", text.c_str());
}

void Diag::warning(const Where& at, const std::string& message) {
    std::lock_guard lock(_mutex);
    std::string text = at.file + (at.line > 0 ? ":" + std::to_string(at.line) : "") + ": warning: " + message;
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
