#include "core/AtomicFile.h"

#include <tinyxml2.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace core {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

bool saveXmlAtomically(const tinyxml2::XMLDocument& doc, const std::filesystem::path& path) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return writeFileAtomically(
        path, std::string_view(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)));
}

bool loadXmlFile(const std::filesystem::path& path, tinyxml2::XMLDocument& doc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    return !s.empty() && doc.Parse(s.c_str(), s.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

} // namespace core
