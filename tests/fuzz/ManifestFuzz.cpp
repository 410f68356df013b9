// The update manifest from a hostile server: a text either is a manifest with a version and well-formed
// hashes, or is refused with a reason; versions compare as an order.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "engine/update/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto manifest = eng::Manifest::parse(fuzz::text(data, size), &error);
    if (!manifest) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(!manifest->version.empty());
    FUZZ_CHECK(eng::compareVersions(manifest->version, manifest->version) == 0);
    for (const auto& [name, asset] : manifest->assets) {
        FUZZ_CHECK(asset.hash.size() == 64);
        FUZZ_CHECK(eng::compareVersions(manifest->version, name) ==
                   -eng::compareVersions(name, manifest->version));
    }
    return 0;
}
