#pragma once
// A journey script: one step a line, `#` starts a comment, words are split at blanks and "quoted text"
// stays one word. `include FILE` pulls in a shared opening (relative to the including file, then to the
// journeys folder); every step remembers the file and line it came from.
#include <string>
#include <vector>

namespace drive {

struct Step {
    std::string file;
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::vector<bool> quoted; // per argument: written in quotes (a visible text rather than a name)
    std::string text;         // the line as written, for messages

    std::string where() const { return file + ":" + std::to_string(line); }
};

struct Script {
    std::vector<Step> steps;
    std::string error; // "file:line: reason" when the script cannot be read
};

// Reads a journey (path "-" reads standard input); `journeysDir` is the second place includes are found.
Script readScript(const std::string& path, const std::string& journeysDir);
// Splits one line into words; false (with `error`) on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error,
                std::vector<bool>* quoted = nullptr);

} // namespace drive
