#pragma once
// Error collection for the bake: every message names a source file and line, so a content author can go
// straight to the fault. The bake keeps going after an error to report as many as it can in one run.
#include <mutex>
#include <string>
#include <vector>

namespace bake {

struct Where {
    std::string file; // path relative to the content folder
    int line = 0;
};

class Diag {
public:
    void error(const Where& at, const std::string& message);
    // Reported like an error but does not fail the bake.
    void warning(const Where& at, const std::string& message);
    bool failed() const;
    int count() const;
    // Every message so far, as printed ("file:line: error: ...").
    std::vector<std::string> messages() const;
    void setQuiet(bool quiet) { _quiet = quiet; }

private:
    std::vector<std::string> _messages;
    bool _quiet = false;
    mutable std::mutex _mutex;
    int _errors = 0;
};

} // namespace bake
