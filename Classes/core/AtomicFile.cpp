#include "core/AtomicFile.h"

#include <tinyxml2.h>

#include <fstream>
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

} // namespace core
