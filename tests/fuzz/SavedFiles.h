#pragma once
// The client's saved files as a fuzz input finds them: the input is the file in a writable folder of
// the program's own, and nothing is logged (a damaged file is the expected case).
#include "FuzzScratch.h"

#include "core/WritablePath.h"
#include "core/login/SignProtector.h"
#include "cscommon/Log.h"

#include <string_view>

namespace fuzz {

inline void putSavedFile(const char* name, const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        cscommon::setLogSink([](std::string_view) {});
        core::setWritablePath(scratch() / "data");
        core::SignKey key{};
        key.fill(7);
        core::setSignKey(key);
        return true;
    }();
    (void)ready;
    writeScratch(std::string("data/") + name, data, size);
}

} // namespace fuzz
