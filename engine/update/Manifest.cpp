/*
 * Parses manifest text, orders version strings and hashes bytes with libsodium. Parsing is all or
 * nothing: the first fault found ends it, and the caller gets nullopt instead of a half-filled
 * manifest. Hashes leave here as lower-case hex, the same form that parsing demands of the
 * manifest's own, so the two can be compared as plain strings. The one-shot hash runs on the
 * incremental hasher, so data hashed whole or in pieces gives the same digest.
 */
#include "engine/update/Manifest.h"

#include <rapidjson/document.h>
#include <sodium.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace eng {
namespace {

constexpr std::size_t HashBytes = crypto_generichash_BYTES; // 32: BLAKE2b-256
// The header holds the hasher state as a plain 384-byte buffer without naming libsodium's type;
// the build stops here if that type outgrows it.
static_assert(sizeof(crypto_generichash_state) <= 384, "hasher state does not fit");

// Each byte gives two digits, the high half first: 0x3f becomes "3f".
std::string hex(const unsigned char* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[i * 2] = digits[bytes[i] >> 4];
        out[i * 2 + 1] = digits[bytes[i] & 15];
    }
    return out;
}

// A missing member and one that is not a string both read as empty, so callers need one test for
// either.
std::string member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString())
                                                            : std::string();
}

} // namespace

std::optional<Manifest> Manifest::parse(const std::string& text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Manifest> {
        if (error) *error = why;
        return std::nullopt;
    };
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return fail("not a JSON object");
    Manifest m;
    m.version = member(doc, "version");
    if (m.version.empty()) return fail("no version");
    m.remoteManifestUrl = member(doc, "remoteManifestUrl");
    m.packageUrl = member(doc, "packageUrl");
    auto reboot = doc.FindMember("reboot");
    m.reboot = reboot != doc.MemberEnd() && reboot->value.IsBool() && reboot->value.GetBool();
    auto assets = doc.FindMember("assets");
    if (assets == doc.MemberEnd() || !assets->value.IsObject()) return fail("no assets");
    for (const auto& entry : assets->value.GetObject()) {
        if (!entry.value.IsObject()) return fail("an asset is not an object");
        ManifestAsset asset;
        asset.hash = member(entry.value, "hash");
        // Upper-case digits are refused too: hex() writes lower case, so such a hash could not
        // equal a computed one.
        if (asset.hash.size() != HashBytes * 2 ||
            asset.hash.find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail("an asset has no valid hash");
        // A size that is missing or not an integer leaves the default of -1 and does not fail the
        // manifest.
        auto size = entry.value.FindMember("size");
        if (size != entry.value.MemberEnd() && size->value.IsInt64()) asset.size = size->value.GetInt64();
        auto compressed = entry.value.FindMember("compressed");
        asset.compressed = compressed != entry.value.MemberEnd() && compressed->value.IsBool() &&
                           compressed->value.GetBool();
        // emplace keeps the first entry if a name occurs twice.
        m.assets.emplace(std::string(entry.name.GetString(), entry.name.GetStringLength()), asset);
    }
    return m;
}

namespace {
// The next dot-separated part of a version, taken from `rest`; false when none is left (a trailing dot
// ends the version, as an empty one has no parts at all).
bool nextVersionPart(std::string_view& rest, std::string_view& part) {
    if (rest.empty()) return false;
    // "1.10" gives the part "1" and leaves "10". Without a dot, substr takes all that is left and
    // the rest becomes empty, which ends the next call.
    const std::size_t dot = rest.find('.');
    part = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    return true;
}

// A part made of digits only, short enough to fit; nullopt for any other part.
std::optional<long long> versionNumber(std::string_view part) {
    // Seventeen digits stay below 10^17 and a long long holds more than 9 * 10^18, so from_chars
    // cannot overflow and its result needs no check.
    constexpr std::size_t kMaxDigits = 17;
    if (part.empty() || part.size() > kMaxDigits || part.find_first_not_of("0123456789") != part.npos)
        return std::nullopt;
    long long n = 0;
    std::from_chars(part.data(), part.data() + part.size(), n);
    return n;
}
} // namespace

// Parts are compared in pairs until two differ. For "1.10" and "1.9" the first pair is equal, then
// 10 > 9 gives 1; "1" and "1.0" are equal.
int compareVersions(const std::string& a, const std::string& b) {
    std::string_view restA(a), restB(b);
    for (;;) {
        std::string_view pa, pb;
        const bool moreA = nextVersionPart(restA, pa);
        const bool moreB = nextVersionPart(restB, pb);
        if (!moreA && !moreB) return 0;
        // A version that has run out of parts goes on with zeros.
        if (!moreA) pa = "0";
        if (!moreB) pb = "0";
        const std::optional<long long> x = versionNumber(pa), y = versionNumber(pb);
        // Numbers compare by value, so "01" equals "1". If either part is not a number both
        // compare as text: "10b" sorts before "2".
        if (x && y) {
            if (*x != *y) return *x < *y ? -1 : 1;
        } else if (pa != pb) {
            return pa < pb ? -1 : 1;
        }
    }
}

std::string assetHash(const void* data, std::size_t size) {
    AssetHasher hasher;
    hasher.add(data, size);
    return hasher.finish();
}

AssetHasher::AssetHasher() {
    // The first hasher built starts libsodium; a local static is initialised once, even with
    // several threads.
    [[maybe_unused]] static const int sodiumReady = sodium_init();
    crypto_generichash_init(reinterpret_cast<crypto_generichash_state*>(_state), nullptr, 0, HashBytes);
}

void AssetHasher::add(const void* data, std::size_t size) {
    crypto_generichash_update(reinterpret_cast<crypto_generichash_state*>(_state),
                              static_cast<const unsigned char*>(data), size);
}

// Ends the hash and spends the state: one hasher makes one digest, and nothing may be added
// afterwards.
std::string AssetHasher::finish() {
    unsigned char out[HashBytes];
    crypto_generichash_final(reinterpret_cast<crypto_generichash_state*>(_state), out, HashBytes);
    return hex(out, HashBytes);
}

} // namespace eng
