/*
 * Turns the content folder into parsed sources, registry entries and output jobs. readSources
 * finds and parses the files and gives each a suffix that tells its kind. The register functions
 * and claimLayout fill the registry first; addLayoutJob then resolves a layout against it, and
 * addTextJobs joins the registered texts that carry an index. Problems are reported through Diag
 * and the work goes on with the next item. The sources must outlive the registry's use of them,
 * because pieces point into their documents.
 */
#include "Sources.h"

#include "Layout.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

namespace bake {

namespace {

// The suffixes that are parsed as XML. A new kind of source must be added here, or readSources
// reports it as unknown.
const std::set<std::string> kXmlSuffixes = {".layout", ".fx",    ".styles", ".art",
                                            ".sounds", ".texts", ".table"};

// Text as written in a source, with its line breaks and indentation folded to single spaces.
std::string foldSpace(const char* text) {
    // A space is written only when another character follows it, so blanks at both ends vanish: a
    // line break, "Buy", a line break, two blanks, "now" and a blank give "Buy now". Null gives an
    // empty string.
    std::string out;
    bool space = false;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r') {
            space = !out.empty();
        } else {
            if (space) out += ' ';
            space = false;
            out += *p;
        }
    }
    return out;
}

// Covers what a value between double quotes needs in XML; a greater-than sign or an apostrophe may
// stand there as it is.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

} // namespace

std::vector<Source> readSources(const std::string& contentDir, Diag& diag) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(contentDir))
        if (entry.is_regular_file()) paths.push_back(fs::relative(entry.path(), contentDir).generic_string());
    // Directory iteration has no fixed order. Sorting makes the order of sources, and with it the
    // order of reports and claims, the same on every run.
    std::sort(paths.begin(), paths.end());
    std::vector<Source> sources;
    for (const auto& rel : paths) {
        std::string suffix = fs::path(rel).extension().string();
        // Needs a folder above files, as in login/files/config/a.xml. Everything below such a
        // folder is taken whatever its suffix, even .md.
        bool file = rel.find("/files/") != std::string::npos;
        if (!file && suffix == ".md") continue;
        if (!file && !kXmlSuffixes.count(suffix)) {
            diag.error(
                {rel, 0},
                "unknown kind of content file (see docs/content.md); tables go below <feature>/files/");
            continue;
        }
        // Plain files get the suffix "file", which has no dot and so can't clash with a real one,
        // and keep a null doc.
        Source src{rel, file ? "file" : suffix, nullptr};
        if (!file) {
            src.doc = std::make_unique<tinyxml2::XMLDocument>();
            if (src.doc->LoadFile((contentDir + "/" + rel).c_str()) != tinyxml2::XML_SUCCESS) {
                diag.error({rel, src.doc->ErrorLineNum()},
                           std::string("not well-formed: ") + src.doc->ErrorStr());
                continue;
            }
            // The functions below use the root element without a null check, so a document without
            // one must not get through.
            if (!src.doc->RootElement()) {
                diag.error({rel, 1}, "no root element");
                continue;
            }
        }
        sources.push_back(std::move(src));
    }
    return sources;
}

void registerStyles(Registry& reg, const Source& src) {
    const XMLElement* root = src.doc->RootElement();
    if (std::string(root->Name()) != "styles") {
        reg.diag.error(reg.at(src, root), "the root element of a .styles file must be <styles>");
        return;
    }
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string tag = e->Name();
        const char* name = e->Attribute("name");
        Where where = reg.at(src, e);
        if (tag == "color") {
            reg.addColor(name ? name : "", e->Attribute("value") ? e->Attribute("value") : "", where);
        } else if (tag == "style") {
            Style style{where, e->Attribute("base") ? e->Attribute("base") : "", {}};
            // Every attribute other than name and base is kept in its written order; whether it
            // makes sense is not checked here.
            for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
                std::string k = a->Name();
                if (k != "name" && k != "base") style.attrs.emplace_back(k, a->Value());
            }
            reg.addStyle(name ? name : "", std::move(style));
        } else if (tag == "piece") {
            // Stores a pointer to the element, not a copy. It stays valid when the Source is
            // moved, since the document itself lies on the heap, but not once the document is
            // destroyed.
            reg.addPiece(name ? name : "", {where, e});
        } else {
            reg.diag.error(where, "unknown element <" + tag + "> in a .styles file");
        }
    }
}

void registerTexts(Registry& reg, const Source& src) {
    const XMLElement* root = src.doc->RootElement();
    if (std::string(root->Name()) != "texts") {
        reg.diag.error(reg.at(src, root), "the root element of a .texts file must be <texts>");
        return;
    }
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string tag = e->Name();
        Where where = reg.at(src, e);
        if (tag != "ui" && tag != "tip") {
            reg.diag.error(where, "unknown element <" + tag + "> in a .texts file (ui or tip)");
            continue;
        }
        // An element without text gives a null GetText, which foldSpace turns into an empty value.
        TextEntry entry{where, tag == "tip", std::nullopt, e->Attribute("key") ? e->Attribute("key") : "",
                        foldSpace(e->GetText())};
        if (const char* index = e->Attribute("index")) {
            char* end = nullptr;
            long v = std::strtol(index, &end, 10);
            // The first test catches an index without any digits, the second one with something
            // after them, such as "12a".
            if (end == index || *end) {
                reg.diag.error(where, std::string("index must be a whole number, not '") + index + "'");
                continue;
            }
            entry.index = static_cast<int>(v);
        }
        // A key alone is enough for references from other sources, but addTextJobs writes only the
        // entries that have an index.
        if (entry.key.empty() && !entry.index) {
            reg.diag.error(where, "a text needs a key or an index");
            continue;
        }
        reg.addText(std::move(entry));
    }
}

void claimLayout(Registry& reg, const Source& src) {
    const XMLElement* root = src.doc->RootElement();
    const char* out = root->Attribute("out");
    if (!out || !*out) {
        reg.diag.error(reg.at(src, root), "a layout or effect needs out=\"the name the game asks for\"");
        return;
    }
    // Claims for all layouts come before the first addLayoutJob, so that a layout can refer to the
    // output of another whatever their order.
    reg.claimOutput(out, reg.at(src, root));
}

void addLayoutJob(const Registry& reg, const Source& src, std::vector<Job>& jobs) {
    const char* out = src.doc->RootElement()->Attribute("out");
    // Returns without a report, because claimLayout has already reported the empty name.
    if (!out || !*out) return;
    // Baked now rather than when the job runs, so that the digest covers the finished text. A
    // change to a style that alters this layout therefore changes its digest too, though its own
    // source is the same.
    auto doc = bakeLayout(reg, src);
    if (!doc) return;
    std::string text = writeLayout(*doc);
    jobs.push_back({out, digestOf(text), reg.at(src, src.doc->RootElement()), [text](std::string& bytes) {
                        bytes = text;
                        return true;
                    }});
}

void addTextJobs(Registry& reg, std::vector<Job>& jobs) {
    // These point into the registry's vector of texts, so no text may be added while they are in
    // use.
    std::vector<const TextEntry*> ui, tips;
    for (const auto& t : reg.texts())
        if (t.index) (t.tip ? tips : ui).push_back(&t);
    // Dereferences both indexes, which holds because only entries with an index were collected
    // above.
    auto byIndex = [](const TextEntry* a, const TextEntry* b) { return *a->index < *b->index; };
    std::sort(ui.begin(), ui.end(), byIndex);
    std::sort(tips.begin(), tips.end(), byIndex);
    std::string chinese = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ChineseCfg>\n";
    for (const auto* t : ui)
        chinese +=
            "  <text index=\"" + std::to_string(*t->index) + "\" value=\"" + escape(t->value) + "\"/>\n";
    chinese += "</ChineseCfg>\n";
    std::string tipText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tipsCfg>\n  <tips begin=\"0\">\n";
    for (const auto* t : tips)
        tipText +=
            "    <tip index=\"" + std::to_string(*t->index) + "\" value=\"" + escape(t->value) + "\"/>\n";
    tipText += "  </tips>\n</tipsCfg>\n";
    const Where joined{"(joined texts)", 0};
    const std::pair<const char*, std::string*> outputs[] = {{"config/ChineseCfg.xml", &chinese},
                                                            {"config/tipsCfg.xml", &tipText}};
    for (const auto& [out, text] : outputs) {
        if (!reg.claimOutput(out, joined)) continue;
        Job job;
        job.out = out;
        // Must come before the move below, which takes the contents out of the string.
        job.digest = digestOf(*text);
        job.where = joined;
        job.make = [bytes = std::move(*text)](std::string& into) {
            into = bytes;
            return true;
        };
        jobs.push_back(std::move(job));
    }
}

// Expects a source that readSources marked as "file", whose path contains /files/. What follows
// the first such folder is the output path: login/files/config/a.xml becomes config/a.xml, the 7
// being the length of "/files/".
void addFileJob(Registry& reg, const std::string& contentDir, const Source& src, std::vector<Job>& jobs) {
    size_t at = src.rel.find("/files/");
    std::string out = src.rel.substr(at + 7);
    std::string bytes;
    if (!readFile(contentDir + "/" + src.rel, bytes)) {
        reg.diag.error({src.rel, 0}, "cannot read");
        return;
    }
    std::string suffix = fs::path(src.rel).extension().string();
    if (suffix == ".xml" || suffix == ".plist") {
        tinyxml2::XMLDocument doc;
        // Parsed only to find errors early. The job writes the bytes as they were read, so layout
        // and comments in the file are kept.
        if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
            reg.diag.error({src.rel, doc.ErrorLineNum()}, std::string("not well-formed: ") + doc.ErrorStr());
            return;
        }
    }
    bool picture = suffix == ".png";
    if (picture) {
        reg.diag.error({src.rel, 0},
                       "pictures are made from SVG templates, not committed (see docs/content.md)");
        return;
    }
    // Claimed only after the checks, so a rejected file doesn't occupy its output name.
    if (!reg.claimOutput(out, {src.rel, 0})) return;
    jobs.push_back({out, digestOf(bytes), {src.rel, 0}, [bytes](std::string& into) {
                        into = bytes;
                        return true;
                    }});
}

} // namespace bake
