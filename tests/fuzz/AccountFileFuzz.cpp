// A sandbox account file damaged or written by hand: it reads as an account or is left out, an account
// read writes back to a text that reads as the same account, and a folder holding it loads.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "cscommon/Log.h"
#include "sandbox/AccountStore.h"

#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        cscommon::setLogSink([](std::string_view) {}); // a damaged file is the expected case here
        return true;
    }();
    (void)quiet;
    const std::string text = fuzz::text(data, size);
    if (const auto account = sandbox::accountFromJson(text)) {
        const std::string written = sandbox::accountToJson(*account);
        const auto again = sandbox::accountFromJson(written);
        FUZZ_CHECK(again);
        FUZZ_CHECK(sandbox::accountToJson(*again) == written);
    }
    std::filesystem::remove_all(fuzz::scratch() / "accounts");
    fuzz::writeScratch("accounts/10001.json", data, size);
    sandbox::AccountStore store(fuzz::scratch());
    store.load();
    FUZZ_CHECK(store.size() <= 1);
    for (const auto& [id, account] : store.all()) {
        FUZZ_CHECK(id == account.id);
        FUZZ_CHECK(store.findById(id) != nullptr);
    }
    return 0;
}
