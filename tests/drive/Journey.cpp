/*
 * Reads a journey script into one flat list of steps. readScript opens the source and hands it to
 * readInto, which splits each line with splitWords and either appends a step or calls itself for
 * an include, so included steps land where the include line stood. Every level writes to the same
 * Script and shares the set of open files. The first error ends the reading at every level, and
 * the steps read before it stay in the list.
 */
#include "Journey.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace drive {

namespace {

// The journey itself is depth 0, so a file at depth 8 is still read but an include inside it is
// refused.
constexpr int kMaxIncludeDepth = 8;

void readInto(std::istream& in, const std::string& name, const std::string& journeysDir, int depth,
              std::set<std::string>& open, Script& script) {
    std::string line;
    int number = 0;
    while (script.error.empty() && std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string error;
        if (!splitWords(line, words, error, &quoted)) {
            script.error = name + ":" + std::to_string(number) + ": " + error;
            return;
        }
        if (words.empty()) continue;
        if (words[0] == "include") {
            if (words.size() != 2) {
                script.error = name + ":" + std::to_string(number) + ": include takes one file";
                return;
            }
            // Standard input has no folder of its own, so its includes start from the working
            // directory.
            fs::path here = name == "-" ? fs::current_path() : fs::path(name).parent_path();
            fs::path target = here / words[1];
            if (!fs::exists(target)) target = fs::path(journeysDir) / words[1];
            // The canonical form gives two spellings of one path the same key; otherwise a cycle
            // could slip past the check.
            std::string key = fs::weakly_canonical(target).string();
            if (!fs::exists(target) || depth >= kMaxIncludeDepth || open.count(key)) {
                script.error = name + ":" + std::to_string(number) + ": cannot include " + words[1] +
                               (open.count(key) ? " (it includes itself)" : "");
                return;
            }
            std::ifstream file(target);
            open.insert(key);
            readInto(file, target.lexically_normal().string(), journeysDir, depth + 1, open, script);
            // Only files still being read count as open, so a script may include the same file
            // twice in a row.
            open.erase(key);
            continue;
        }
        Step step{
            name, number, words[0], {words.begin() + 1, words.end()}, {quoted.begin() + 1, quoted.end()},
            line};
        script.steps.push_back(std::move(step));
    }
}

} // namespace

// Appends to `words` and `quoted` without clearing them, so pass them in empty. For example, `tap
// "a \"b" x#y` gives tap, a "b and x, with quoted false, true, false.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error,
                std::vector<bool>* quoted) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash keeps the next character as it is, so `\n` yields a plain n.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
            words.push_back(word);
            if (quoted) quoted->push_back(true);
        } else {
            // A quote inside a bare word does not end it: `ab"c` stays one word, quote included.
            size_t end = line.find_first_of(" \t\r#", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            if (quoted) quoted->push_back(false);
            i = end;
        }
    }
    return true;
}

Script readScript(const std::string& path, const std::string& journeysDir) {
    Script script;
    std::set<std::string> open;
    if (path == "-") {
        readInto(std::cin, "-", journeysDir, 0, open, script);
        return script;
    }
    std::ifstream file(path);
    if (!file) {
        script.error = path + ": cannot read the journey";
        return script;
    }
    // Registers the journey itself, so that an included file cannot pull it in again.
    open.insert(fs::weakly_canonical(path).string());
    readInto(file, path, journeysDir, 0, open, script);
    return script;
}

} // namespace drive
