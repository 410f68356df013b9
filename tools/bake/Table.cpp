/*
 * Expands a parsed table element into a new XML document and queues the printed bytes as a job.
 * addTableJob checks the source, then TableMaker walks the template recursively: control elements
 * loop over their children, and other elements are copied as rows with their expressions
 * substituted. Loop variables travel down the recursion in a chain of Scopes. The first failure
 * reports a diagnostic and clears _ok, which stops the loops, so a table with errors adds no job.
 * A loop over another generated table builds that table again in memory with a nested TableMaker.
 */
#include "Table.h"

#include "Expr.h"

#include <map>

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace bake {

namespace {

constexpr int kMaxRows = 5000;

// One level of loop variables, linked to the enclosing level. The outer pointer is not owned, so
// an enclosing Scope must outlive the inner ones; the recursion guarantees this by keeping them on
// the stack.
struct Scope {
    std::map<std::string, std::string> values;
    const Scope* outer = nullptr;
    std::optional<std::string> find(const std::string& name) const {
        // Searches from the innermost level outwards, so a nested loop that reuses a variable name
        // hides the outer value.
        for (const Scope* s = this; s; s = s->outer) {
            auto it = s->values.find(name);
            if (it != s->values.end()) return it->second;
        }
        return std::nullopt;
    }
};

class TableMaker {
public:
    TableMaker(Registry& reg, const std::string& contentDir, const std::vector<Source>& sources,
               const Source& src)
        : _reg(reg), _contentDir(contentDir), _sources(sources), _src(src) {}

    // Returns false after a failure, possibly with a partly built document in out, so callers must
    // check the result before using it.
    bool make(const XMLElement* table, tinyxml2::XMLDocument& out) {
        const char* rootName = table->Attribute("root");
        if (!rootName || !*rootName)
            return fail(table, "a <table> needs root, the name of the table's root element");
        out.InsertEndChild(out.NewDeclaration());
        XMLElement* root = out.NewElement(rootName);
        out.InsertEndChild(root);
        for (const tinyxml2::XMLAttribute* a = table->FirstAttribute(); a; a = a->Next()) {
            std::string name = a->Name();
            // The two control attributes stay behind; others are copied to the root as written,
            // without substitution.
            if (name != "out" && name != "root") root->SetAttribute(a->Name(), a->Value());
        }
        Scope top;
        expandChildren(table, top, out, root);
        return _ok;
    }

private:
    // Reports at the element's position and returns false, so a caller can fail and return in one
    // statement.
    bool fail(const XMLElement* e, const std::string& message) {
        _reg.diag.error(_reg.at(_src, e), message);
        _ok = false;
        return false;
    }

    // Substitutes expressions using the names visible in scope. Null text counts as empty. On
    // nullopt the error is already reported and _ok is cleared, so callers can simply return.
    std::optional<std::string> sub(const XMLElement* e, const char* text, const Scope& scope) {
        std::string error;
        auto value = substitute(
            text ? text : "", [&](const std::string& n) { return scope.find(n); }, error);
        if (!value) fail(e, error);
        return value;
    }

    void expandChildren(const XMLElement* parent, const Scope& scope, tinyxml2::XMLDocument& doc,
                        XMLElement* into) {
        for (const XMLElement* e = parent->FirstChildElement(); e && _ok; e = e->NextSiblingElement()) {
            std::string tag = e->Name();
            if (tag == "repeat")
                expandRepeat(e, scope, doc, into);
            else if (tag == "each")
                expandEach(e, scope, doc, into);
            else
                expandRow(e, scope, doc, into);
        }
    }

    void expandRow(const XMLElement* e, const Scope& scope, tinyxml2::XMLDocument& doc, XMLElement* into) {
        // Counts nested elements as well as top-level ones, across the whole table, which also
        // bounds the output of loops inside loops.
        if (++_rows > kMaxRows) {
            fail(e, "a generated table is limited to " + std::to_string(kMaxRows) + " rows");
            return;
        }
        XMLElement* row = doc.NewElement(e->Name());
        into->InsertEndChild(row);
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            auto value = sub(e, a->Value(), scope);
            if (!value) return;
            row->SetAttribute(a->Name(), value->c_str());
        }
        if (e->GetText()) {
            auto text = sub(e, e->GetText(), scope);
            if (!text) return;
            row->SetText(text->c_str());
        }
        // The row's children go through the same expansion, so loops may sit inside a row and see
        // the same variables.
        expandChildren(e, scope, doc, row);
    }

    void expandRepeat(const XMLElement* e, const Scope& scope, tinyxml2::XMLDocument& doc, XMLElement* into) {
        std::string var = e->Attribute("var") ? e->Attribute("var") : "i";
        std::vector<std::string> values;
        auto number = [&](const char* name) -> std::optional<double> {
            auto text = sub(e, e->Attribute(name), scope);
            return text ? parseNumber(*text) : std::nullopt;
        };
        if (e->Attribute("from") && e->Attribute("to")) {
            auto a = number("from"), b = number("to");
            if (!a || !b || *b - *a > kMaxRows) {
                fail(e,
                     "<repeat> from and to must be numbers, at most " + std::to_string(kMaxRows) + " apart");
                return;
            }
            // Both ends are included and fractions are cut off: from 1 to 3.7 gives 1, 2, 3. When
            // from exceeds to, there are no values and nothing is written.
            for (int i = static_cast<int>(*a); i <= static_cast<int>(*b); ++i)
                values.push_back(std::to_string(i));
        } else if (e->Attribute("list")) {
            auto list = sub(e, e->Attribute("list"), scope);
            if (!list) return;
            size_t begin = 0;
            // Empty items are skipped and spaces are kept: "a,,b" gives "a" and "b". Stepping past
            // the end of the last item ends the loop.
            while (begin <= list->size()) {
                size_t end = list->find(',', begin);
                if (end == std::string::npos) end = list->size();
                if (end > begin) values.push_back(list->substr(begin, end - begin));
                begin = end + 1;
            }
        } else {
            fail(e, "<repeat> needs from and to, or list");
            return;
        }
        for (size_t k = 0; k < values.size() && _ok; ++k) {
            // With var "h" and list "x,y", the second pass sees h as "y" and h_index as "1"; the
            // index counts from zero whatever the values are.
            Scope inner{{{var, values[k]}, {var + "_index", std::to_string(k)}}, &scope};
            expandChildren(e, inner, doc, into);
        }
    }

    // One copy of the children per row of another table (a plain table below some feature's files/).
    void expandEach(const XMLElement* e, const Scope& scope, tinyxml2::XMLDocument& doc, XMLElement* into) {
        const char* file = e->Attribute("file");
        if (!file) {
            fail(e, "<each> needs file, the output path of a table below files/");
            return;
        }
        tinyxml2::XMLDocument table;
        if (!loadTable(file, table)) {
            fail(e, std::string("<each> cannot read the table ") + file);
            return;
        }
        const char* rows = e->Attribute("rows");
        std::string prefix = e->Attribute("as") ? std::string(e->Attribute("as")) + "." : "";
        int index = 0;
        // Without a rows attribute the name is null, and tinyxml2 then matches child elements of
        // any name.
        for (const XMLElement* row = table.RootElement()->FirstChildElement(rows); row && _ok;
             row = row->NextSiblingElement(rows)) {
            Scope inner{{}, &scope};
            // With as="hero", a row's id attribute becomes hero.id; without it, plain id.
            for (const tinyxml2::XMLAttribute* a = row->FirstAttribute(); a; a = a->Next())
                inner.values[prefix + a->Name()] = a->Value();
            // Set after the attributes, so it replaces an attribute called row_index.
            inner.values[prefix + "row_index"] = std::to_string(index++);
            expandChildren(e, inner, doc, into);
        }
    }

    // A table below some feature's files/, or the output of another .table (made here, once more).
    bool loadTable(const std::string& path, tinyxml2::XMLDocument& into) {
        // The first source that matches the path decides the result, even if reading or making it
        // fails.
        for (const Source& s : _sources) {
            size_t at = s.rel.find("/files/");
            // Skips the seven characters of "/files/": "heroes/files/data/a.xml" matches the path
            // "data/a.xml".
            if (s.suffix == "file" && at != std::string::npos && s.rel.substr(at + 7) == path) {
                std::string bytes;
                return readFile(_contentDir + "/" + s.rel, bytes) &&
                       into.Parse(bytes.data(), bytes.size()) == tinyxml2::XML_SUCCESS && into.RootElement();
            }
            const XMLElement* root = s.suffix == ".table" && s.doc ? s.doc->RootElement() : nullptr;
            if (root && root->Attribute("out") && path == root->Attribute("out")) {
                // The outermost maker has depth 0, so at most four further tables can be nested
                // below it.
                if (_depth >= 4) return false; // tables reading each other in a circle
                // The nested maker reports errors against its own source and has its own row count
                // and _ok; the false result makes the calling loop fail too.
                TableMaker inner(_reg, _contentDir, _sources, s);
                inner._depth = _depth + 1;
                return inner.make(root, into) && into.RootElement();
            }
        }
        return false;
    }

    // These references are borrowed, so the maker must not outlive the arguments it was built
    // from.
    Registry& _reg;
    const std::string& _contentDir;
    const std::vector<Source>& _sources;
    const Source& _src;
    bool _ok = true;
    int _rows = 0;
    int _depth = 0;
};

} // namespace

void addTableJob(Registry& reg, const std::string& contentDir, const std::vector<Source>& sources,
                 const Source& src, std::vector<Job>& jobs) {
    // Expects src.doc to be parsed and to have a root element; neither is checked here.
    const XMLElement* table = src.doc->RootElement();
    if (std::string(table->Name()) != "table" || !table->Attribute("out")) {
        reg.diag.error(reg.at(src, table), "a .table file holds one <table out=\"...\" root=\"...\">");
        return;
    }
    tinyxml2::XMLDocument out;
    TableMaker maker(reg, contentDir, sources, src);
    if (!maker.make(table, out)) return;
    tinyxml2::XMLPrinter printer;
    out.Print(&printer);
    // CStrSize counts the terminating null, which must not reach the output: three characters
    // report a size of 4.
    std::string bytes(printer.CStr(),
                      static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
    std::string path = table->Attribute("out");
    // The path is claimed after the table is built, so a failed table does not occupy it.
    if (!reg.claimOutput(path, reg.at(src, table))) return;
    // The job holds its own copy of the bytes, because the document and printer end with this
    // function.
    jobs.push_back({path, digestOf(bytes), reg.at(src, table), [bytes](std::string& into) {
                        into = bytes;
                        return true;
                    }});
}

} // namespace bake
