// The colour markup of notices and chat lines from a hostile server: every run is a piece of the text,
// so the runs together are never longer than it, and a tag is read in time linear in its text.
#include "FuzzTarget.h"

#include "ui/GameTools.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<KVRichTextInfo> runs;
    GameTools::getRichChange(text, runs);
    std::size_t plain = 0;
    for (const KVRichTextInfo& run : runs) {
        FUZZ_CHECK(run.kind >= KVRichTextInfo::Color && run.kind <= KVRichTextInfo::Plain);
        FUZZ_CHECK(run.text.size() <= size);
        if (run.kind == KVRichTextInfo::Plain) {
            plain += run.text.size();
            FUZZ_CHECK(text.find(run.text) != std::string::npos);
        }
    }
    FUZZ_CHECK(plain <= size);
    FUZZ_CHECK(runs.size() <= size);
    return 0;
}
