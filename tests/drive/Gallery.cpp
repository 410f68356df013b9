/*
 * Keeps a folder of evidence per journey and judges all the folders together. The constructor
 * empties the journey's own folder, faults are collected in memory while it plays, and finishing
 * writes them out as small text files beside the screenshots. The checks over the whole gallery
 * and the index page read those files back, so the line formats written at the end must match what
 * the readers expect. An empty gallery folder name turns the writing off.
 */
#include "Gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace drive {

namespace {

// Escapes in a single pass, so the ampersands it adds are not escaped again. Single quotes stay as
// they are, which means attributes filled from this must be written in double quotes.
std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Writes beside the target and then renames over it, so a reader finds either the old file or the
// whole new one. The process id in the temporary name keeps journeys that run at once from writing
// into each other's copy. Errors are dropped.
void writeAtomic(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    // The unnamed stream closes at the end of this statement, so the text has left its buffer
    // before the rename.
    std::ofstream(tmp) << text;
    std::error_code ec;
    fs::rename(tmp, path, ec);
}

} // namespace

Gallery::Gallery(std::string dir, std::string journey) : _dir(std::move(dir)), _journey(std::move(journey)) {
    if (_dir.empty()) return;
    std::error_code ec;
    // Only this journey's folder is cleared, so pictures from an earlier run cannot mix with new
    // ones while the other journeys' results stay.
    fs::remove_all(fs::path(_dir) / _journey, ec);
    fs::create_directories(fs::path(_dir) / _journey, ec);
}

// Both "map" and "map.png" give "map.png". With a gallery, any folder in the name is dropped and
// the file lands in the journey's folder; without one, the name is used as given, folders
// included.
std::string Gallery::shotPath(const std::string& name) const {
    std::string file = name.size() > 4 && name.substr(name.size() - 4) == ".png" ? name : name + ".png";
    if (_dir.empty()) return file;
    return (fs::path(_dir) / _journey / fs::path(file).filename()).string();
}

namespace {

// Window layouts of the asset folder: layout files that are not effects.
std::set<std::string> windowLayouts(const std::string& assetDir) {
    std::set<std::string> found;
    std::error_code ec;
    fs::path root(assetDir);
    for (const auto& entry : fs::recursive_directory_iterator(root / "ccsRes", ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        // Only the first 64 bytes are needed. A shorter file leaves zeros behind its text and
        // simply fails the prefix test, which wants the attributes in exactly this order.
        std::string head(64, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        if (head.rfind("<layout version=\"1\" width=", 0) == 0)
            found.insert(fs::relative(entry.path(), root).generic_string());
    }
    return found;
}

} // namespace

// Compares paths as plain text: they are relative to the asset folder, with forward slashes, and
// start with "ccsRes/". A journey folder without a layouts.txt adds nothing, and the result comes
// out sorted because the layouts are held in a set.
std::vector<std::string> Gallery::unopenedLayouts(const std::string& galleryDir,
                                                  const std::string& assetDir) {
    std::set<std::string> opened;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(galleryDir, ec)) {
        std::ifstream l(entry.path() / "layouts.txt");
        for (std::string line; std::getline(l, line);)
            opened.insert(line);
    }
    std::vector<std::string> unopened;
    for (const auto& layout : windowLayouts(assetDir))
        if (!opened.count(layout)) unopened.push_back(layout);
    return unopened;
}

namespace {

// The ids of the guides of a guides.xml that have steps: each child of the root with an index and a child
// element of its own. (A guide without steps shows no overlay: the opening dialogue is a window.)
std::set<int> guidesWithSteps(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // The leading space keeps longer attribute names that merely end in "index" from matching.
    constexpr std::string_view kIndex = " index=\"";
    std::set<int> found;
    // A text search rather than a parse: from each index attribute it goes back to the start of
    // its tag and forward to the tag's end. A self-closing tag is skipped, having no children.
    for (size_t at = xml.find(kIndex); at != std::string::npos; at = xml.find(kIndex, at + 1)) {
        const size_t open = xml.rfind('<', at), end = xml.find('>', at);
        if (open == std::string::npos || end == std::string::npos || xml[end - 1] == '/') continue;
        const size_t nameEnd = xml.find_first_of(" \t\n", open);
        const std::string close = "</" + xml.substr(open + 1, nameEnd - open - 1) + ">";
        const size_t closeAt = xml.find(close, end);
        // The next opening bracket after the start tag decides. If it belongs to the closing tag,
        // the element holds no child and is left out; if it comes earlier, a child begins there
        // and the guide counts.
        if (closeAt == std::string::npos || xml.find('<', end) >= closeAt) continue;
        found.insert(std::atoi(xml.c_str() + at + kIndex.size()));
    }
    return found;
}

} // namespace

// Checks the list in both directions. A guide with steps must be either shown by a journey or
// listed, but not both; a listed number that has no steps in guides.xml is never looked at.
std::vector<std::string> Gallery::unshownGuides(const std::string& galleryDir, const std::string& assetDir,
                                                const std::string& unshownList) {
    std::set<int> shown;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(galleryDir, ec)) {
        std::ifstream g(entry.path() / "guides.txt");
        for (int id = 0; g >> id;)
            shown.insert(id);
    }
    std::map<int, std::string> listed;
    std::ifstream list(unshownList);
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        int id = 0;
        // Lines that are blank, start with '#' or do not begin with a number are skipped, so free
        // text may follow the number.
        if (line.empty() || line[0] == '#' || !(words >> id)) continue;
        listed[id] = line;
    }
    std::vector<std::string> faults;
    for (int id : guidesWithSteps(fs::path(assetDir) / "config" / "guides.xml")) {
        if (listed.count(id)) {
            if (shown.count(id))
                faults.push_back("guide " + std::to_string(id) +
                                 ": a journey shows it, yet the list of guides no rule shows names it");
        } else if (!shown.count(id)) {
            faults.push_back("guide " + std::to_string(id) + ": no journey shows this guide");
        }
    }
    return faults;
}

namespace {

std::string describeText(const TextInfo& t) {
    std::ostringstream s;
    std::string oneLine = t.text;
    // Each fault must stay on one line, because overlaps.txt is read back line by line.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    s << "\"" << oneLine << "\" (" << t.path << " at " << static_cast<int>(t.box.x) << ","
      << static_cast<int>(t.box.y) << " " << static_cast<int>(t.box.w) << "x" << static_cast<int>(t.box.h)
      << ")";
    return s.str();
}

// Boxes are the glyph lines' boxes, a little taller than the ink: neighbours on a tight grid may touch
// by a sliver without a letter meeting another.
constexpr float kSliver = 3;
// Leeway at the screen's edges: a box starting at -2 passes, one at -2.5 is reported.
constexpr float kOffScreen = 2;

} // namespace

std::vector<std::string> Gallery::unreadable(const std::vector<TextInfo>& texts, float width, float height) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box& a = texts[i].box;
        if (a.x < -kOffScreen || a.y < -kOffScreen || a.x + a.w > width + kOffScreen ||
            a.y + a.h > height + kOffScreen)
            faults.push_back(describeText(texts[i]) + " runs off the screen");
        // Starting after i visits each pair once and never compares a text with itself.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Box& b = texts[j].box;
            // What the player scrolls (a building's name, a hero's on the field) passes under what stays.
            if (texts[i].scrolled != texts[j].scrolled) continue;
            // One text drawn twice (its shadow, a copy in step) is no overlap.
            if (texts[i].text == texts[j].text && std::abs(a.x - b.x) <= kSliver &&
                std::abs(a.y - b.y) <= kSliver)
                continue;
            // Width and height of the shared area, negative when the boxes are apart. Both must
            // exceed the sliver, and the height must reach a quarter of the lower box: for heights
            // 20 and 40, an overlap 4 high is ignored and one 5 high is reported.
            const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
            const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
            if (w <= kSliver || h <= kSliver || h < std::min(a.h, b.h) / 4) continue;
            faults.push_back(describeText(texts[j]) + " lies over " + describeText(texts[i]));
        }
    }
    return faults;
}

void Gallery::noteUnreadable(const std::string& shot, const std::vector<std::string>& faults) {
    for (const auto& f : faults)
        _unreadable.push_back(shot + ": " + f);
}

std::vector<std::string> Gallery::unreadableTexts(const std::string& galleryDir) {
    std::vector<std::string> all;
    std::error_code ec;
    std::vector<fs::path> dirs;
    for (const auto& entry : fs::directory_iterator(galleryDir, ec))
        if (entry.is_directory()) dirs.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(dirs.begin(), dirs.end());
    for (const auto& dir : dirs) {
        std::ifstream in(dir / "overlaps.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) all.push_back(dir.filename().string() + "/" + line);
    }
    return all;
}

// Writes this journey's own files first, since the index below is built by reading every journey
// folder again, this one included. Faults noted after this call reach neither.
void Gallery::finish(bool passed, const std::string& failure, const std::string& assetDir) {
    if (_dir.empty()) return;
    fs::path mine = fs::path(_dir) / _journey;
    std::string unreadableLines;
    for (const auto& u : _unreadable)
        unreadableLines += u + "\n";
    writeAtomic(mine / "overlaps.txt", unreadableLines);
    std::string layouts;
    for (const auto& l : _layouts)
        layouts += l + "\n";
    writeAtomic(mine / "layouts.txt", layouts);
    std::string guides;
    for (int g : _guides)
        guides += std::to_string(g) + "\n";
    writeAtomic(mine / "guides.txt", guides);
    writeAtomic(mine / "result.txt", passed ? "passed\n" : "failed: " + failure + "\n");

    // The index is made from what is on disk, so journeys running side by side each leave a whole page.
    std::map<std::string, std::vector<std::string>> shots;
    std::map<std::string, std::string> results;
    std::set<std::string> opened;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_dir, ec)) {
        if (!entry.is_directory()) continue;
        std::string name = entry.path().filename().string();
        for (const auto& f : fs::directory_iterator(entry.path(), ec))
            if (f.path().extension() == ".png") shots[name].push_back(f.path().filename().string());
        std::ifstream r(entry.path() / "result.txt");
        // Only the first line of a result is shown. A journey still playing has no result.txt yet,
        // so its result is empty and it is styled as failed until a later index is written.
        std::getline(r, results[name]);
        std::ifstream l(entry.path() / "layouts.txt");
        for (std::string line; std::getline(l, line);)
            opened.insert(line);
    }
    std::ostringstream page;
    page << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Journeys</title>\n"
         << "<style>body{background:#1f1a17;color:#f1e4c6;font-family:sans-serif}"
         << "img{height:480px;margin:6px;border:2px solid #d9ab4e}h2{color:#d9ab4e}.failed{color:#e06a5a}"
         << "figure{display:inline-block;margin:0}figcaption{text-align:center}</style>\n<h1>Journeys</h1>\n";
    // Journeys come in name order from the map, and one without a single picture gets no section.
    for (auto& [journey, files] : shots) {
        std::sort(files.begin(), files.end());
        const std::string& result = results[journey];
        page << "<h2>" << html(journey) << " <small class=\"" << (result == "passed" ? "passed" : "failed")
             << "\">" << html(result) << "</small></h2>\n";
        for (const auto& f : files)
            page << "<figure><img src=\"" << html(journey + "/" + f) << "\"><figcaption>" << html(f)
                 << "</figcaption></figure>\n";
    }
    // Without an asset folder there is nothing to compare with, so the section is left out instead
    // of claiming that nothing is missing.
    if (!assetDir.empty()) {
        std::vector<std::string> unopened = unopenedLayouts(_dir, assetDir);
        page << "<h2>Window layouts no journey opened (" << unopened.size() << ")</h2>\n<p>";
        for (const auto& l : unopened)
            page << html(l) << "<br>\n";
        page << "</p>\n";
    }
    writeAtomic(fs::path(_dir) / "index.html", page.str());
}

} // namespace drive
